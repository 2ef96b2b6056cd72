/*
 * Builds one swatch button per preset and keeps the picker and the strip's scroll position in step
 * with them. The public constructor makes the buttons and hands them to the private one, which
 * passes them to the SwatchStrip base and keeps its own typed list. Lookups, scrolling and
 * refreshes all go through that list. The picker is held by reference, so it must outlive the
 * strip.
 */
#include "pickers/background_swatch_strip.h"

#include "pickers/background_swatch_button.h"

namespace {

QList<BackgroundSwatchButton *> makeButtons(
    BackgroundPaletteSwatches &picker, const QList<BackgroundPreset> &presets, bool showsCaptions)
{
    QList<BackgroundSwatchButton *> buttons;
    for (const BackgroundPreset preset : presets) {
        auto *button = new BackgroundSwatchButton(picker, preset, showsCaptions);
        if (!picker.isCompact())
            button->setToolTip(BackgroundPaletteSwatches::swatchName(preset));
        buttons.append(button);
    }
    return buttons;
}

} // namespace

BackgroundSwatchStrip::BackgroundSwatchStrip(BackgroundPaletteSwatches &picker,
    const QList<BackgroundPreset> &presets, bool showsCaptions, QWidget *parent)
    : BackgroundSwatchStrip(picker, makeButtons(picker, presets, showsCaptions), showsCaptions, parent)
{
}

// The base needs the finished buttons, so they are made before this constructor runs. The iterator
// pair is needed because a list of derived pointers does not convert to a list of base pointers.
BackgroundSwatchStrip::BackgroundSwatchStrip(BackgroundPaletteSwatches &picker,
    const QList<BackgroundSwatchButton *> &buttons, bool showsCaptions, QWidget *parent)
    : SwatchStrip(QList<SwatchButton *>(buttons.begin(), buttons.end()), picker.isCompact(),
        showsCaptions ? BackgroundPaletteSwatches::captionedStripHeight
                      : BackgroundPaletteSwatches::stripHeight,
        parent)
    , m_picker(picker)
    , m_buttons(buttons)
{
    if (!isCompact()) {
        // The lambda reads the selection when it is called, so a choice made in the meantime is
        // the one centred.
        centreSelectionWhenShown([this] { return button(m_picker.selection()); },
            BackgroundPaletteSwatches::scrollDelay, BackgroundPaletteSwatches::scrollDuration);
    }
}

BackgroundSwatchStrip::~BackgroundSwatchStrip() = default;

BackgroundSwatchButton *BackgroundSwatchStrip::button(BackgroundPreset preset) const
{
    for (BackgroundSwatchButton *button : m_buttons) {
        if (button->preset() == preset)
            return button;
    }
    // Null means the preset is not in this strip; contains() relies on it.
    return nullptr;
}

std::optional<int> BackgroundSwatchStrip::centringOffset(BackgroundPreset preset) const
{
    return SwatchStrip::centringOffset(button(preset));
}

void BackgroundSwatchStrip::scrollToCentre(BackgroundPreset preset)
{
    SwatchStrip::scrollToCentre(button(preset), BackgroundPaletteSwatches::scrollDuration);
}

void BackgroundSwatchStrip::selectionDidChange(BackgroundPreset preset)
{
    // A hidden strip skips the scroll, since showing it centres the current selection anyway.
    if (!isCompact() && isVisible() && contains(preset))
        scrollToCentre(preset);
}

void BackgroundSwatchStrip::pickerDidChange()
{
    for (BackgroundSwatchButton *button : m_buttons)
        button->pickerDidChange();
}
