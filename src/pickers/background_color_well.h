#pragma once

#include "pickers/background_palette_swatches.h"
#include "pickers/color_well.h"

// A colour well (see ColorWell) of the custom background editor: filled with the bound colour, else the
// fallback taken when the well is made. Each colour the panel reports goes to the well that opened it
// last, converted to sRGB, through the picker (one binding write and the matching remembered colour).
class BackgroundColorWell : public ColorWell
{
    Q_OBJECT

public:
    BackgroundColorWell(
        BackgroundPaletteSwatches &picker, BackgroundPaletteSwatches::Well well, QWidget *parent = nullptr);
    ~BackgroundColorWell() override;

    BackgroundPaletteSwatches::Well well() const { return m_well; }
    QColor color() const override;
    // The well the colour panel writes to: the last one that opened it (none once it is gone).
    static BackgroundColorWell *activeWell();

    void openColorPanel() override;

private:
    void storeColor(const QColor &picked) override;

    BackgroundPaletteSwatches &m_picker;
    BackgroundPaletteSwatches::Well m_well;
    QColor m_fallback;
};
