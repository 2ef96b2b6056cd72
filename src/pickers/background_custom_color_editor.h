#pragma once

#include "pickers/background_palette_swatches.h"
#include "pickers/custom_color_editor.h"

class BackgroundColorWell;

// The editor (see CustomColorEditor) of the picker's custom presets: while `customSolid` is selected one
// "Color" well row; while `customGradient` is, "Start" and "End" well rows and the angle row; nothing for
// any other selection (then it is hidden). Inset 8 pt at both sides in the compact form. The rows are made
// again when the selection moves between the two custom presets, so a well's fallback is the one of that
// moment.
class BackgroundCustomColorEditor : public CustomColorEditor
{
    Q_OBJECT

public:
    explicit BackgroundCustomColorEditor(BackgroundPaletteSwatches &picker, QWidget *parent = nullptr);
    ~BackgroundCustomColorEditor() override;

    // The well shown now; null when not shown.
    BackgroundColorWell *well(BackgroundPaletteSwatches::Well well) const;

    // Follows the picker: the rows of its selection, the shown colours and angle.
    void pickerDidChange();

private:
    void rebuild(BackgroundPreset preset);
    void addWell(BackgroundPaletteSwatches::Well well);

    BackgroundPaletteSwatches &m_picker;
    std::optional<BackgroundPreset> m_shownPreset;
};
