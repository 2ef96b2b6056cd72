#pragma once

#include "pickers/background_palette_swatches.h"
#include "pickers/palette_accordion_section.h"
#include "pickers/palette_section_header.h"

// The header of a full-form section (see PaletteSectionHeader) with the title and an optional subtitle.
// A click opens the section through the picker's expandCategory.
class BackgroundPaletteSectionHeader : public PaletteSectionHeader
{
    Q_OBJECT

public:
    BackgroundPaletteSectionHeader(BackgroundPaletteSwatches &picker,
        BackgroundPaletteSwatches::PaletteCategory category, QWidget *parent = nullptr);

    BackgroundPaletteSwatches::PaletteCategory category() const { return m_category; }

private:
    bool isExpanded() const override;
    bool isShownHovered() const override;
    void drawTitle(QPainter &painter) const override;

    BackgroundPaletteSwatches &m_picker;
    BackgroundPaletteSwatches::PaletteCategory m_category;
};

// One section of the full form: its header and, while it is the open one, its content (the strip, and
// for the custom presets the custom editor below it; see PaletteAccordionSection), opening and closing
// over accordionDuration.
class BackgroundPaletteSection : public PaletteAccordionSection
{
    Q_OBJECT

public:
    BackgroundPaletteSection(BackgroundPaletteSwatches &picker,
        BackgroundPaletteSwatches::PaletteCategory category, QWidget *content, qreal headerInset,
        QWidget *parent = nullptr);
    ~BackgroundPaletteSection() override;

    BackgroundPaletteSectionHeader *header() const
    {
        return static_cast<BackgroundPaletteSectionHeader *>(headerWidget());
    }
};
