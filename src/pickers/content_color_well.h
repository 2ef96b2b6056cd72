#pragma once

#include "pickers/color_well.h"

class ContentColorPaletteSwatches;

// The colour well (see ColorWell) of the clock colour picker's custom row: filled with the colour the
// picker shows for the custom swatch; colours picked in the panel go to the picker (takeWellColor).
// Accessible as "Custom content color". Main thread.
class ContentColorWell : public ColorWell
{
    Q_OBJECT

public:
    explicit ContentColorWell(ContentColorPaletteSwatches &picker, QWidget *parent = nullptr);
    ~ContentColorWell() override;

    QColor color() const override;

private:
    void storeColor(const QColor &picked) override;

    ContentColorPaletteSwatches &m_picker;
};
