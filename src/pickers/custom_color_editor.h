#pragma once

#include "ui/tovira_binding.h"

#include <QList>
#include <QWidget>

class AngleDial;
class BackgroundPaletteText;
class ColorWell;
class ToviraSettingRow;

// The editor of a picker's custom colour: a column of card rows 6 pt apart, inset at the sides as given.
// A well row holds a label and a colour well (owned); the angle row, for a custom gradient, holds "%1°"
// in a 32 pt trailing column, then a 56 × 56 AngleDial bound to the angle, 2 pt below the row above it.
// Whether it shows, and which rows, is its owner's business. Main thread.
class CustomColorEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal angleColumnWidth = 32;
    static constexpr qreal dialSize = 56;

    CustomColorEditor(int leadingInset, int trailingInset, QWidget *parent = nullptr);
    ~CustomColorEditor() override;

    // The angle's text: whole degrees, halves away from zero, and the degree sign.
    static QString angleText(double degrees);

    ToviraSettingRow *addWellRow(const QString &label, ColorWell *well);
    void addAngleRow(ToviraBinding<double> angle);
    // Removes (and deletes) every row.
    void clearRows();

    // The rows shown now; the angle's parts are null without the angle row.
    QList<ColorWell *> wells() const { return m_wells; }
    AngleDial *angleDial() const { return m_dial; }
    BackgroundPaletteText *angleValue() const { return m_angleValue; }

    // Shows the wells' colours and the angle as they are now.
    void valuesDidChange();

private:
    QList<ColorWell *> m_wells;
    ToviraBinding<double> m_angle;
    AngleDial *m_dial = nullptr;
    BackgroundPaletteText *m_angleValue = nullptr;
};
