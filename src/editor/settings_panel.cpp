/*
 * Assembles the settings panel and connects its rows to their values. The constructor builds from
 * the inside out: header buttons, header, rows, content column, then the surface that fills the
 * widget. The seconds row works on the caller's binding, while the two unit pickers read the store
 * directly and send each choice through the static choose methods. Those methods update the live
 * unit first and then write its word into the defaults.
 */
#include "editor/settings_panel.h"

#include "kit/defaults.h"
#include "kit/localization.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"
#include "ui/tovira_panel_close_button.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_reset_button.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_setting_row.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QVBoxLayout>

SettingsPanel::SettingsPanel(UserSettings &settings, ToviraBinding<bool> showsSeconds,
    std::function<void()> onDismiss, bool showsPanelShadow, std::function<void()> onReset, QWidget *parent)
    : QWidget(parent)
{
    QList<QWidget *> trailing;
    // Tested before the callback is moved away. Without one, m_reset stays null and the close
    // button is the only trailing item; with one, reset comes before close.
    if (onReset) {
        m_reset = new ToviraPanelResetButton(std::move(onReset));
        trailing.append(m_reset);
    }
    m_close = new ToviraPanelCloseButton(std::move(onDismiss));
    trailing.append(m_close);
    m_header = new ToviraPanelHeader(kit::tr("Settings"), std::nullopt, QStringLiteral("slider.horizontal.3"),
        QColor::fromRgbF(0.35f, 0.47f, 0.68f, 1.0f), QColor(), QColor(), QColor(Qt::white), trailing);

    m_secondsRow = new ToviraToggleSettingRow(QStringLiteral("timer"), kit::tr("Display Seconds"),
        ToviraSettingRowStyle::card, 0, 0, std::move(showsSeconds));
    // The picker bindings are called long after this constructor returns, so they capture a
    // pointer to the caller's store and read its current unit on each call.
    UserSettings *store = &settings;
    m_temperature = new ToviraPillPicker<TemperatureUnit>(
        ToviraBinding<TemperatureUnit> { [store] { return store->temperatureUnit(); },
            [store](const TemperatureUnit &unit) { chooseTemperatureUnit(*store, unit); } },
        { TemperatureUnit::celsius, TemperatureUnit::fahrenheit }, ToviraPillPickerStyle::menu,
        [](const TemperatureUnit &unit) {
            // Anything other than celsius is labelled °F, so a further unit would need its own
            // case here as well as in chooseTemperatureUnit().
            return unit == TemperatureUnit::celsius ? QStringLiteral("°C") : QStringLiteral("°F");
        });
    m_speed = new ToviraPillPicker<SpeedUnit>(
        ToviraBinding<SpeedUnit> { [store] { return store->speedUnit(); },
            [store](const SpeedUnit &unit) { chooseSpeedUnit(*store, unit); } },
        { SpeedUnit::kmh, SpeedUnit::mph }, ToviraPillPickerStyle::menu,
        [](const SpeedUnit &unit) { return unit == SpeedUnit::kmh ? QStringLiteral("km/h") : QStringLiteral("mph"); });

    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    // Qt margins and spacing are whole numbers; the constants are qreal but hold whole values, so
    // the casts lose nothing. A fractional constant would be truncated.
    rowsLayout->setContentsMargins(int(rowSideInset), 0, int(rowSideInset), int(rowBottomInset));
    rowsLayout->setSpacing(int(rowSpacing));
    rowsLayout->addWidget(m_secondsRow);
    rowsLayout->addWidget(new ToviraSettingRow(QStringLiteral("thermometer.medium"), kit::tr("Temperature"),
        ToviraSettingRowStyle::plain, m_temperature));
    rowsLayout->addWidget(
        new ToviraSettingRow(QStringLiteral("wind"), kit::tr("Speed"), ToviraSettingRowStyle::plain, m_speed));

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    // Zeroed because a layout otherwise takes its margins from the style, which would add to the
    // surface's padding and the rows' own insets.
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(int(sectionSpacing));
    contentLayout->addWidget(m_header);
    contentLayout->addWidget(rows);

    m_surface = new ToviraPanelSurface(
        topPadding, bottomPadding, ToviraSurfaceTone::standard(), showsPanelShadow, content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the surface to the layout makes this widget its parent, so Qt deletes it together
    // with the panel.
    layout->addWidget(m_surface);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::chooseTemperatureUnit(UserSettings &settings, TemperatureUnit unit)
{
    if (settings.temperatureUnit() != unit)
        settings.setTemperatureUnit(unit);
    // Outside the condition above, and after the setter, so the word chosen here is the last value
    // this method puts under the key. Everything except fahrenheit is stored as "celsius".
    settings.defaults().set(QString(UserSettingsKeys::temperatureUnitKey),
        unit == TemperatureUnit::fahrenheit ? QStringLiteral("fahrenheit") : QStringLiteral("celsius"));
}

void SettingsPanel::chooseSpeedUnit(UserSettings &settings, SpeedUnit unit)
{
    if (settings.speedUnit() != unit)
        settings.setSpeedUnit(unit);
    // Same order as for temperature: everything except mph is stored as "kmh", whether or not the
    // setter ran.
    settings.defaults().set(
        QString(UserSettingsKeys::speedUnitKey), unit == SpeedUnit::mph ? QStringLiteral("mph") : QStringLiteral("kmh"));
}
