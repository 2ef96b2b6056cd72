// The Reset section of the settings sidebar: one row per kind of customisation that exists now, each
// returning it to the default at once, and "Reset All" behind its confirmation.
#include "mainwindow/app_view.h"

#include "kit/localization.h"
#include "mainwindow/sidebar_action_section.h"
#include "mainwindow/sidebar_pill_label.h"
#include "settings/background_preset.h"
#include "settings/content_color_mode.h"
#include "settings/user_settings.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

namespace {

struct ResetRowLook
{
    AppView::ResetRow row;
    const char *title;
    const char *icon;
    double red, green, blue;
    const char *objectName;
};

// In the order shown.
constexpr ResetRowLook resetRowLooks[] = {
    { AppView::ResetRow::position, "Reset Position", "arrow.up.and.down.and.arrow.left.and.right", 0.34, 0.78,
        0.56, "resetPositionRow" },
    { AppView::ResetRow::size, "Reset Size", "arrow.up.left.and.arrow.down.right", 0.34, 0.78, 0.56,
        "resetSizeRow" },
    { AppView::ResetRow::backgrounds, "Reset All Backgrounds", "paintpalette", 0.44, 0.42, 0.73,
        "resetBackgroundsRow" },
    { AppView::ResetRow::clockColors, "Reset All Clock Colors", "paintbrush", 0.85, 0.45, 0.25,
        "resetClockColorsRow" },
    { AppView::ResetRow::flapColors, "Reset All Flap Colors", "rectangle.split.2x1", 0.58, 0.48, 0.74,
        "resetFlapColorsRow" },
    { AppView::ResetRow::all, "Reset All", "arrow.counterclockwise", 0.82, 0.34, 0.30, "resetAllRow" },
};

} // namespace

QList<QWidget *> AppView::resetSection()
{
    // One body of its own: the rows come and go by their tests alone, whatever the section's fade does
    // with the widgets it holds.
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("resetRows"));
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QPointer<AppView> view(this);
    for (const ResetRowLook &look : resetRowLooks) {
        const ResetRow row = look.row;
        // The section's body is inset already: the rows add no padding of their own.
        auto *widget = new SidebarActionSection(
            QString::fromLatin1(look.icon), kit::tr(look.title),
            QColor::fromRgbF(float(look.red), float(look.green), float(look.blue), 1.0f), 0, false,
            [view, row] {
                if (view)
                    view->performReset(row);
            },
            sidebarPillLabel("Reset", QStringLiteral("arrow.counterclockwise")));
        widget->setObjectName(QLatin1String(look.objectName));
        m_resetRows.emplace_back(row, widget);
        layout->addWidget(widget);
    }
    configureResetSection();
    addEvaluationStep([this] { configureResetSection(); });
    return { rows };
}

void AppView::configureResetSection()
{
    // Read in the pass, so that a change of what a test reads shows or hides its row on the next pass.
    for (const auto &[row, widget] : m_resetRows)
        widget->setVisible(isResetRowShown(row));
}

SidebarActionSection *AppView::resetRow(ResetRow row) const
{
    for (const auto &[key, widget] : m_resetRows) {
        if (key == row)
            return widget;
    }
    return nullptr;
}

bool AppView::isResetRowShown(ResetRow row) const
{
    const UserSettings &settings = *m_settings;
    switch (row) {
    case ResetRow::position:
        return settings.hasAnyCustomOffset();
    case ResetRow::size:
        return settings.hasAnyCustomScale();
    case ResetRow::backgrounds:
        return settings.hasCustomBackground();
    case ResetRow::clockColors:
        return settings.hasCustomContentColor();
    case ResetRow::flapColors:
        // Read as a change token: the answer is asked again whenever a face colour configuration changes.
        (void)settings.faceColorConfigRevision();
        return settings.hasFaceColorOverrides();
    case ResetRow::all:
        return true;
    }
    return false;
}

void AppView::performReset(ResetRow row)
{
    UserSettings &settings = *m_settings;
    switch (row) {
    case ResetRow::position:
        settings.setClockOffsetX(0.0);
        settings.setClockOffsetY(0.0);
        settings.resetClockOffsets();
        break;
    case ResetRow::size:
        settings.setClockScale(1.0);
        settings.resetClockScales();
        break;
    case ResetRow::backgrounds:
        settings.setBackgroundPreset(BackgroundPreset::gradientSunset);
        settings.setCustomSolidColor(std::nullopt);
        settings.setCustomGradientStartColor(std::nullopt);
        settings.setCustomGradientEndColor(std::nullopt);
        settings.setCustomGradientAngle(0.0);
        settings.clearBackgroundOverrides();
        break;
    case ResetRow::clockColors:
        settings.setContentColorMode(ContentColorMode::automatic);
        settings.setCustomContentColor(std::nullopt);
        settings.clearContentColorOverrides();
        break;
    case ResetRow::flapColors:
        settings.clearRemainingColorOverrides();
        break;
    case ResetRow::all:
        setShowResetAllConfirmation(true);
        break;
    }
}

QColor AppView::resetAllDestructiveColor()
{
    return QColor::fromRgbF(0.86f, 0.2f, 0.18f);
}

QMessageBox *AppView::makeResetAllConfirmation(QWidget *parent)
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
        grid->addItem(new QSpacerItem(resetAllAlertWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
            0, 1, grid->columnCount());
    const QPointer<AppView> view(this);
    connect(reset, &QPushButton::clicked, alert, [view] {
        if (view)
            view->m_settings->resetAllCustomizations();
    });
    return alert;
}
