#pragma once

#include "pickers/background_palette_swatches.h"
#include "pickers/palette_accordion_section.h"
#include "ui/tovira_plain_button_style.h"

class BackgroundPaletteText;

// The header of a full-form section: a chevron (down while open), the title and an optional subtitle,
// over a rounded band that shows faintly while the pointer is over it. A click opens the section through
// the picker's expandCategory.
class BackgroundPaletteSectionHeader : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    BackgroundPaletteSectionHeader(BackgroundPaletteSwatches &picker,
        BackgroundPaletteSwatches::PaletteCategory category, QWidget *parent = nullptr);

    BackgroundPaletteSwatches::PaletteCategory category() const { return m_category; }
    // The chevron symbol now: "chevron.down" while the section is open, "chevron.right" otherwise.
    QString chevronSymbol() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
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
