#include "mainwindow/reset_section.h"

#include "kit/localization.h"
#include "mainwindow/sidebar_action_section.h"
#include "mainwindow/sidebar_pill_label.h"
#include "settings/background_preset.h"
#include "settings/content_color_mode.h"
#include "settings/user_settings.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

struct ResetRowLook
{
    ResetSection::Row row;
    const char *title;
    const char *icon;
    double red, green, blue;
    const char *objectName;
};

// In the order shown.
constexpr ResetRowLook resetRowLooks[] = {
    { ResetSection::Row::position, "Reset Position", "arrow.up.and.down.and.arrow.left.and.right", 0.34, 0.78,
        0.56, "resetPositionRow" },
    { ResetSection::Row::size, "Reset Size", "arrow.up.left.and.arrow.down.right", 0.34, 0.78, 0.56,
        "resetSizeRow" },
    { ResetSection::Row::backgrounds, "Reset All Backgrounds", "paintpalette", 0.44, 0.42, 0.73,
        "resetBackgroundsRow" },
    { ResetSection::Row::clockColors, "Reset All Clock Colors", "paintbrush", 0.85, 0.45, 0.25,
        "resetClockColorsRow" },
    { ResetSection::Row::flapColors, "Reset All Flap Colors", "rectangle.split.2x1", 0.58, 0.48, 0.74,
        "resetFlapColorsRow" },
    { ResetSection::Row::all, "Reset All", "arrow.counterclockwise", 0.82, 0.34, 0.30, "resetAllRow" },
};

} // namespace

ResetSection::ResetSection(UserSettings &settings, std::function<void()> askResetAll)
    : m_settings(settings)
    , m_askResetAll(std::move(askResetAll))
{
}

QWidget *ResetSection::makeBody()
{
    // One body of its own: the rows come and go by their tests alone, whatever the section's fade does
    // with the widgets it holds.
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("resetRows"));
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const ResetRowLook &look : resetRowLooks) {
        const Row row = look.row;
        // The section's body is inset already: the rows add no padding of their own.
        auto *widget = new SidebarActionSection(
            QString::fromLatin1(look.icon), kit::tr(look.title),
            QColor::fromRgbF(float(look.red), float(look.green), float(look.blue), 1.0f), 0, false,
            // The rows go with the window, which owns this section.
            [this, row] { perform(row); },
            new SidebarPillLabel(kit::tr("Reset"), QStringLiteral("arrow.counterclockwise")));
        widget->setObjectName(QLatin1String(look.objectName));
        m_rows.emplace_back(row, widget);
        layout->addWidget(widget);
    }
    configure();
    return rows;
}

void ResetSection::configure()
{
    for (const auto &[row, widget] : m_rows)
        widget->setVisible(isRowShown(row));
}

SidebarActionSection *ResetSection::row(Row row) const
{
    for (const auto &[key, widget] : m_rows) {
        if (key == row)
            return widget;
    }
    return nullptr;
}

bool ResetSection::isRowShown(Row row) const
{
    const UserSettings &settings = m_settings;
    switch (row) {
    case Row::position:
        return settings.hasAnyCustomOffset();
    case Row::size:
        return settings.hasAnyCustomScale();
    case Row::backgrounds:
        return settings.hasCustomBackground();
    case Row::clockColors:
        return settings.hasCustomContentColor();
    case Row::flapColors:
        // Read as a change token: the answer is asked again whenever a face colour configuration changes.
        (void)settings.faceColorConfigRevision();
        return settings.hasFaceColorOverrides();
    case Row::all:
        return true;
    }
    return false;
}

void ResetSection::perform(Row row)
{
    UserSettings &settings = m_settings;
    switch (row) {
    case Row::position:
        settings.setClockOffsetX(0.0);
        settings.setClockOffsetY(0.0);
        settings.resetClockOffsets();
        break;
    case Row::size:
        settings.setClockScale(1.0);
        settings.resetClockScales();
        break;
    case Row::backgrounds:
        settings.setBackgroundPreset(BackgroundPreset::gradientSunset);
        settings.setCustomSolidColor(std::nullopt);
        settings.setCustomGradientStartColor(std::nullopt);
        settings.setCustomGradientEndColor(std::nullopt);
        settings.setCustomGradientAngle(0.0);
        settings.clearBackgroundOverrides();
        break;
    case Row::clockColors:
        settings.setContentColorMode(ContentColorMode::automatic);
        settings.setCustomContentColor(std::nullopt);
        settings.clearContentColorOverrides();
        break;
    case Row::flapColors:
        settings.clearRemainingColorOverrides();
        break;
    case Row::all:
        if (m_askResetAll)
            m_askResetAll();
        break;
    }
}

QColor ResetSection::resetAllDestructiveColor()
{
    return QColor::fromRgbF(0.86f, 0.2f, 0.18f);
}

QMessageBox *ResetSection::makeResetAllConfirmation(QWidget *parent)
{
    auto *alert = new QMessageBox(
        QMessageBox::Warning, kit::tr("Reset All"), kit::tr("Reset All"), QMessageBox::NoButton, parent);
    alert->setInformativeText(
        kit::tr("This will reset the clock position, size, background and clock colors to their defaults."));
    QPushButton *cancel = alert->addButton(kit::tr("Cancel"), QMessageBox::RejectRole);
    QPushButton *reset = alert->addButton(kit::tr("Reset All"), QMessageBox::DestructiveRole);
    alert->setEscapeButton(cancel);
    alert->setDefaultButton(cancel);
    // The destructive choice reads as one: its title in the system's red.
    QPalette destructive = reset->palette();
    destructive.setColor(QPalette::ButtonText, resetAllDestructiveColor());
    reset->setPalette(destructive);
    // A message box is as wide as its title line; ours is two words, so the explanation would wrap into a
    // narrow column. An alert's usual width instead.
    if (auto *grid = qobject_cast<QGridLayout *>(alert->layout()))
        grid->addItem(new QSpacerItem(resetAllAlertWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    // The settings store outlives every window and its alerts.
    UserSettings *settings = &m_settings;
    QObject::connect(reset, &QPushButton::clicked, alert, [settings] { settings->resetAllCustomizations(); });
    return alert;
}
