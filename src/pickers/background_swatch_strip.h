#pragma once

#include "pickers/background_palette_swatches.h"
#include "ui/tovira_fade.h"

#include <QList>
#include <QScrollArea>

class BackgroundSwatchButton;

// A horizontally scrolling row of swatch buttons, one per preset of a list in list order, without scroll
// indicators. Compact: spacing 6, padded 26 pt leading and 18 pt trailing; full: spacing 8, padded 20 pt
// on both sides, each swatch with its name as tooltip. Both pad 2 pt at top and bottom and are
// BackgroundPaletteSwatches::stripOverhang wider than the row they stand in.
//
// The full strip brings the selected swatch to the centre: scrollDelay after each time it is shown (the
// selection read when that time comes) and on every change of the selection, over scrollDuration
// (ease-in-out, on kit's clock). The compact strip never scrolls by itself.
class BackgroundSwatchStrip : public QScrollArea
{
    Q_OBJECT

public:
    BackgroundSwatchStrip(BackgroundPaletteSwatches &picker, const QList<BackgroundPreset> &presets,
        bool showsCaptions, QWidget *parent = nullptr);
    ~BackgroundSwatchStrip() override;

    QList<BackgroundSwatchButton *> buttons() const { return m_buttons; }
    BackgroundSwatchButton *button(BackgroundPreset preset) const;
    bool contains(BackgroundPreset preset) const { return button(preset) != nullptr; }

    // The horizontal scroll offset (points) now, and the one that centres `preset`'s swatch (clamped to
    // the scrollable range; none when the strip does not hold it).
    int scrollOffset() const;
    std::optional<int> centringOffset(BackgroundPreset preset) const;
    // Scrolls `preset`'s swatch to the centre over scrollDuration; nothing when the strip does not hold it.
    void scrollToCentre(BackgroundPreset preset);

    // The picker's selection changed to `preset` (full form: scrolls to it when shown).
    void selectionDidChange(BackgroundPreset preset);
    // Re-reads the picker in every swatch.
    void pickerDidChange();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    qreal contentWidth() const;

    BackgroundPaletteSwatches &m_picker;
    bool m_compact;
    bool m_showsCaptions;
    QList<BackgroundSwatchButton *> m_buttons;
    ToviraFade m_scroll;
};
