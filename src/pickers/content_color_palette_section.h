#pragma once

#include "pickers/content_color_palette_swatches.h"
#include "pickers/palette_accordion_section.h"
#include "pickers/palette_section_header.h"

// The header of a full-form section of the clock colour picker (see PaletteSectionHeader) with the title
// widget it is given (owned). The whole row takes clicks, which open the section through the picker;
// controls inside the title (the info button) keep their own.
class ContentColorSectionHeader : public PaletteSectionHeader
{
    Q_OBJECT

public:
    ContentColorSectionHeader(ContentColorPaletteSwatches &picker,
        ContentColorPaletteSwatches::ContentPaletteCategory category, QWidget *title,
        QWidget *parent = nullptr);

    ContentColorPaletteSwatches::ContentPaletteCategory category() const { return m_category; }
    QWidget *title() const { return m_title; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isExpanded() const override;
    bool isShownHovered() const override;

    ContentColorPaletteSwatches &m_picker;
    ContentColorPaletteSwatches::ContentPaletteCategory m_category;
    QWidget *m_title;
};

// One section of the full form: its header and, while it is the open one, its content (see
// PaletteAccordionSection), opening and closing over accordionDuration.
class ContentColorPaletteSection : public PaletteAccordionSection
{
    Q_OBJECT

public:
    ContentColorPaletteSection(ContentColorPaletteSwatches &picker,
        ContentColorPaletteSwatches::ContentPaletteCategory category, QWidget *title, QWidget *content,
        qreal headerInset, QWidget *parent = nullptr);
    ~ContentColorPaletteSection() override;

    ContentColorSectionHeader *header() const
    {
        return static_cast<ContentColorSectionHeader *>(headerWidget());
    }
};
