/*
 * Builds the rows of a custom colour editor on demand and refreshes them in place. The owner adds
 * rows, calls valuesDidChange() when the values behind them move, and clears the rows to build
 * another set. The raw pointers kept here lead to widgets inside the rows, so they are valid only
 * as long as those rows.
 */
#include "pickers/custom_color_editor.h"

#include "kit/localization.h"
#include "pickers/background_palette_text_p.h"
#include "pickers/color_well.h"
#include "pickers/menu_row_controls.h"
#include "ui/tovira_setting_row.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kRowSpacing = 6;
constexpr int kAngleSpacing = 8;
constexpr int kAngleTopPadding = 2;

} // namespace

CustomColorEditor::CustomColorEditor(int leadingInset, int trailingInset, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(leadingInset, 0, trailingInset, 0);
    layout->setSpacing(kRowSpacing);
}

CustomColorEditor::~CustomColorEditor() = default;

QString CustomColorEditor::angleText(double degrees)
{
    // std::round rounds halves away from zero.
    const auto whole = static_cast<long long>(std::isfinite(degrees) ? std::round(degrees) : 0.0);
    return kit::tr("%1°").arg(QLocale().toString(whole));
}

ToviraSettingRow *CustomColorEditor::addWellRow(const QString &label, ColorWell *well)
{
    m_wells.append(well);
    auto *row = new ToviraSettingRow(std::nullopt, label, ToviraSettingRowStyle::card, well);
    layout()->addWidget(row);
    return row;
}

void CustomColorEditor::addAngleRow(ToviraBinding<double> angle)
{
    // Stored before the text is built, which calls the binding's getter at once; the binding must
    // have one.
    m_angle = std::move(angle);
    auto *controls = new QWidget;
    controls->setAttribute(Qt::WA_TranslucentBackground);
    auto *controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(kAngleSpacing);
    m_angleValue = new BackgroundPaletteText(angleText(m_angle.get()),
        kit::Font::monospacedSystemFont(12, kit::FontWeight::medium),
        BackgroundPaletteText::Style::secondary);
    m_angleValue->setTrailingColumnWidth(angleColumnWidth);
    m_dial = new AngleDial(m_angle);
    m_dial->setFixedSize(int(dialSize), int(dialSize));
    controlsLayout->addWidget(m_angleValue, 0, Qt::AlignVCenter);
    controlsLayout->addWidget(m_dial, 0, Qt::AlignVCenter);

    auto *angleRow = new QWidget;
    angleRow->setAttribute(Qt::WA_TranslucentBackground);
    // The wrapper's padding adds to the column's spacing: 6 + 2 = 8 below a preceding row.
    auto *padding = new QVBoxLayout(angleRow);
    padding->setContentsMargins(0, kAngleTopPadding, 0, 0);
    padding->addWidget(
        new ToviraSettingRow(std::nullopt, kit::tr("Angle"), ToviraSettingRowStyle::card, controls));
    layout()->addWidget(angleRow);
}

void CustomColorEditor::clearRows()
{
    QLayout *rows = layout();
    while (QLayoutItem *item = rows->takeAt(0)) {
        // Deletes at once, not later, so clearRows() must not run from a signal handler of a
        // widget inside these rows.
        delete item->widget();
        delete item;
    }
    m_wells.clear();
    m_angle = {};
    m_dial = nullptr;
    m_angleValue = nullptr;
}

void CustomColorEditor::valuesDidChange()
{
    for (ColorWell *well : m_wells)
        well->update();
    // The text holds a finished string and needs a new one; the dial reads its binding as it
    // paints, so a repaint is enough there.
    if (m_angleValue)
        m_angleValue->setText(angleText(m_angle.get()));
    if (m_dial)
        m_dial->update();
}
