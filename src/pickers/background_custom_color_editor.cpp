/*
 * Keeps the custom colour rows in step with the picker's selection. Each report from the picker
 * enters through pickerDidChange(), which rebuilds the rows only when the shown preset differs and
 * then updates the values. The rows write through the picker.
 */
#include "pickers/background_custom_color_editor.h"

#include "pickers/background_color_well.h"

namespace {

constexpr int kCompactInset = 8;

} // namespace

BackgroundCustomColorEditor::BackgroundCustomColorEditor(BackgroundPaletteSwatches &picker, QWidget *parent)
    : CustomColorEditor(
        picker.isCompact() ? kCompactInset : 0, picker.isCompact() ? kCompactInset : 0, parent)
    , m_picker(picker)
{
    // Shown only once a custom preset is selected.
    hide();
    pickerDidChange();
}

BackgroundCustomColorEditor::~BackgroundCustomColorEditor() = default;

BackgroundColorWell *BackgroundCustomColorEditor::well(BackgroundPaletteSwatches::Well well) const
{
    // The base class lists plain wells, so each is cast before its role is compared.
    for (ColorWell *candidate : wells()) {
        auto *shown = qobject_cast<BackgroundColorWell *>(candidate);
        if (shown && shown->well() == well)
            return shown;
    }
    return nullptr;
}

void BackgroundCustomColorEditor::pickerDidChange()
{
    const BackgroundPreset selection = m_picker.selection();
    const bool custom
        = selection == BackgroundPreset::customSolid || selection == BackgroundPreset::customGradient;
    // Empty stands for "no rows". Moving from customSolid to customGradient rebuilds, while moving
    // from one plain preset to another leaves both sides empty and does not.
    const std::optional<BackgroundPreset> wanted = custom ? std::optional(selection) : std::nullopt;
    if (wanted != m_shownPreset)
        rebuild(selection);
    valuesDidChange();
}

void BackgroundCustomColorEditor::addWell(BackgroundPaletteSwatches::Well which)
{
    CustomColorEditor::addWellRow(
        BackgroundPaletteSwatches::wellLabel(which), new BackgroundColorWell(m_picker, which));
}

void BackgroundCustomColorEditor::rebuild(BackgroundPreset preset)
{
    clearRows();
    // Reset first, so that a plain preset leaves it empty and hides the editor below.
    m_shownPreset.reset();

    if (preset == BackgroundPreset::customSolid) {
        m_shownPreset = preset;
        addWell(BackgroundPaletteSwatches::Well::color);
    } else if (preset == BackgroundPreset::customGradient) {
        m_shownPreset = preset;
        addWell(BackgroundPaletteSwatches::Well::start);
        addWell(BackgroundPaletteSwatches::Well::end);
        // The angle callbacks capture the picker, not this editor; the picker must outlive the
        // row.
        BackgroundPaletteSwatches *picker = &m_picker;
        addAngleRow({ [picker] { return picker->customGradientAngle(); },
            [picker](const double &degrees) {
                // The dial reports every pointer move; only a new whole degree is a step worth writing.
                if (degrees != picker->customGradientAngle())
                    picker->setCustomGradientAngle(degrees);
            } });
    }
    setVisible(m_shownPreset.has_value());
    updateGeometry();
}
