#include "pickers/background_custom_color_editor.h"

#include "kit/localization.h"
#include "pickers/background_color_well.h"
#include "pickers/background_palette_text_p.h"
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
constexpr int kCompactInset = 8;

} // namespace

BackgroundCustomColorEditor::BackgroundCustomColorEditor(BackgroundPaletteSwatches &picker, QWidget *parent)
    : QWidget(parent)
    , m_picker(picker)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    const int inset = picker.isCompact() ? kCompactInset : 0;
    layout->setContentsMargins(inset, 0, inset, 0);
    layout->setSpacing(kRowSpacing);
    // Shown only once a custom preset is selected.
    hide();
    pickerDidChange();
}

BackgroundCustomColorEditor::~BackgroundCustomColorEditor() = default;

QString BackgroundCustomColorEditor::angleText(double degrees)
{
    // std::round rounds halves away from zero.
    const auto whole = static_cast<long long>(std::isfinite(degrees) ? std::round(degrees) : 0.0);
    return kit::tr("%1°").arg(QLocale().toString(whole));
}

BackgroundColorWell *BackgroundCustomColorEditor::well(BackgroundPaletteSwatches::Well well) const
{
    for (BackgroundColorWell *candidate : m_wells) {
        if (candidate->well() == well)
            return candidate;
    }
    return nullptr;
}

void BackgroundCustomColorEditor::pickerDidChange()
{
    const BackgroundPreset selection = m_picker.selection();
    const bool custom
        = selection == BackgroundPreset::customSolid || selection == BackgroundPreset::customGradient;
    const std::optional<BackgroundPreset> wanted = custom ? std::optional(selection) : std::nullopt;
    if (wanted != m_shownPreset)
        rebuild(selection);
    for (BackgroundColorWell *well : m_wells)
        well->update();
    if (m_angleValue)
        m_angleValue->setText(angleText(m_picker.customGradientAngle()));
    if (m_dial)
        m_dial->update();
}

ToviraSettingRow *BackgroundCustomColorEditor::wellRow(BackgroundPaletteSwatches::Well which)
{
    auto *well = new BackgroundColorWell(m_picker, which);
    m_wells.append(well);
    return new ToviraSettingRow(
        std::nullopt, BackgroundPaletteSwatches::wellLabel(which), ToviraSettingRowStyle::card, well);
}

void BackgroundCustomColorEditor::rebuild(BackgroundPreset preset)
{
    QLayout *rows = layout();
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_wells.clear();
    m_dial = nullptr;
    m_angleValue = nullptr;
    m_shownPreset.reset();

    if (preset == BackgroundPreset::customSolid) {
        m_shownPreset = preset;
        rows->addWidget(wellRow(BackgroundPaletteSwatches::Well::color));
    } else if (preset == BackgroundPreset::customGradient) {
        m_shownPreset = preset;
        rows->addWidget(wellRow(BackgroundPaletteSwatches::Well::start));
        rows->addWidget(wellRow(BackgroundPaletteSwatches::Well::end));

        auto *angle = new QWidget;
        angle->setAttribute(Qt::WA_TranslucentBackground);
        auto *angleLayout = new QHBoxLayout(angle);
        angleLayout->setContentsMargins(0, 0, 0, 0);
        angleLayout->setSpacing(kAngleSpacing);
        m_angleValue = new BackgroundPaletteText(angleText(m_picker.customGradientAngle()),
            kit::Font::monospacedSystemFont(12, kit::FontWeight::medium),
            BackgroundPaletteText::Style::secondary);
        m_angleValue->setTrailingColumnWidth(angleColumnWidth);
        BackgroundPaletteSwatches *picker = &m_picker;
        m_dial = new AngleDial(ToviraBinding<double> { [picker] { return picker->customGradientAngle(); },
            [picker](const double &degrees) {
                // The dial reports every pointer move; only a new whole degree is a step worth writing.
                if (degrees != picker->customGradientAngle())
                    picker->setCustomGradientAngle(degrees);
            } });
        m_dial->setFixedSize(int(dialSize), int(dialSize));
        angleLayout->addWidget(m_angleValue, 0, Qt::AlignVCenter);
        angleLayout->addWidget(m_dial, 0, Qt::AlignVCenter);

        auto *angleRow = new QWidget;
        angleRow->setAttribute(Qt::WA_TranslucentBackground);
        auto *padding = new QVBoxLayout(angleRow);
        padding->setContentsMargins(0, kAngleTopPadding, 0, 0);
        padding->addWidget(
            new ToviraSettingRow(std::nullopt, kit::tr("Angle"), ToviraSettingRowStyle::card, angle));
        rows->addWidget(angleRow);
    }
    setVisible(m_shownPreset.has_value());
    updateGeometry();
}
