#pragma once

#include "pickers/background_palette_swatches.h"
#include "pickers/swatch_strip.h"

#include <QList>

class BackgroundSwatchButton;

// A strip (see SwatchStrip) of swatch buttons, one per preset of a list in list order; in the full form
// each swatch has its name as tooltip. BackgroundPaletteSwatches::stripOverhang wider than the row it
// stands in.
//
// The full strip brings the selected swatch to the centre: scrollDelay after each time it is shown (the
// selection read when that time comes) and on every change of the selection, over scrollDuration
// (ease-in-out, on kit's clock). The compact strip never scrolls by itself.
class BackgroundSwatchStrip : public SwatchStrip
{
    Q_OBJECT

public:
    BackgroundSwatchStrip(BackgroundPaletteSwatches &picker, const QList<BackgroundPreset> &presets,
        bool showsCaptions, QWidget *parent = nullptr);
    ~BackgroundSwatchStrip() override;

    QList<BackgroundSwatchButton *> buttons() const { return m_buttons; }
    BackgroundSwatchButton *button(BackgroundPreset preset) const;
    bool contains(BackgroundPreset preset) const { return button(preset) != nullptr; }

    // The offset (points) that centres `preset`'s swatch (clamped to the scrollable range; none when the
    // strip does not hold it).
    std::optional<int> centringOffset(BackgroundPreset preset) const;
    // Scrolls `preset`'s swatch to the centre over scrollDuration; nothing when the strip does not hold it.
    void scrollToCentre(BackgroundPreset preset);

    // The picker's selection changed to `preset` (full form: scrolls to it when shown).
    void selectionDidChange(BackgroundPreset preset);
    // Re-reads the picker in every swatch.
    void pickerDidChange();

private:
    BackgroundSwatchStrip(BackgroundPaletteSwatches &picker, const QList<BackgroundSwatchButton *> &buttons,
        bool showsCaptions, QWidget *parent);

    BackgroundPaletteSwatches &m_picker;
    QList<BackgroundSwatchButton *> m_buttons;
};
