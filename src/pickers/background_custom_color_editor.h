#pragma once

#include "pickers/background_palette_swatches.h"

#include <QWidget>

class AngleDial;
class BackgroundColorWell;
class BackgroundPaletteText;
class ToviraSettingRow;

// The editor of the picker's custom presets: while `customSolid` is selected one "Color" well row; while
// `customGradient` is, "Start" and "End" well rows and the angle row ("%1°" in a 32 pt trailing column,
// then a 56 × 56 AngleDial bound to the angle); nothing for any other selection (then it is hidden).
// Rows are cards, 6 pt apart, inset 8 pt at both sides in the compact form. The rows are made again when
// the selection moves between the two custom presets, so a well's fallback is the one of that moment.
class BackgroundCustomColorEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal angleColumnWidth = 32;
    static constexpr qreal dialSize = 56;

    explicit BackgroundCustomColorEditor(BackgroundPaletteSwatches &picker, QWidget *parent = nullptr);
    ~BackgroundCustomColorEditor() override;

    // The angle's text: whole degrees, halves away from zero, and the degree sign.
    static QString angleText(double degrees);

    // The rows shown now; null when not shown.
    BackgroundColorWell *well(BackgroundPaletteSwatches::Well well) const;
    AngleDial *angleDial() const { return m_dial; }
    BackgroundPaletteText *angleValue() const { return m_angleValue; }

    // Follows the picker: the rows of its selection, the shown colours and angle.
    void pickerDidChange();

private:
    void rebuild(BackgroundPreset preset);
    ToviraSettingRow *wellRow(BackgroundPaletteSwatches::Well well);

    BackgroundPaletteSwatches &m_picker;
    std::optional<BackgroundPreset> m_shownPreset;
    QList<BackgroundColorWell *> m_wells;
    AngleDial *m_dial = nullptr;
    BackgroundPaletteText *m_angleValue = nullptr;
};
