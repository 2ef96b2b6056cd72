#pragma once

#include "settings/settings_value_types.h"
#include "ui/tovira_binding.h"
#include "ui/tovira_pill_picker.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class ToviraPanelHeader;
class ToviraPanelSurface;
class ToviraToggleSettingRow;
class UserSettings;

// The panel of the editor's Settings tab: a header ("Settings", Reset when `onReset` is given, a close
// button calling `onDismiss`) over three rows: "Display Seconds", a switch that writes `showsSeconds` and
// nothing else (what that binding stores is the caller's); "Temperature" and "Speed", pickers of the
// global units that follow the store (observed reads) and write through chooseTemperatureUnit() and
// chooseSpeedUnit(). `settings` must outlive the panel. Keeps no state of its own. Main thread.
class SettingsPanel : public QWidget
{
    Q_OBJECT

public:
    SettingsPanel(UserSettings &settings, ToviraBinding<bool> showsSeconds, std::function<void()> onDismiss,
        bool showsPanelShadow, std::function<void()> onReset = {}, QWidget *parent = nullptr);
    ~SettingsPanel() override;

    // A unit chosen in the panel: the store's unit is set only when it differs (observers hear of real
    // changes only); the stored form ("celsius"/"fahrenheit", "kmh"/"mph") goes into the store's defaults
    // under its unit key on every choice, also of the unit already in force.
    static void chooseTemperatureUnit(UserSettings &settings, TemperatureUnit unit);
    static void chooseSpeedUnit(UserSettings &settings, SpeedUnit unit);

    ToviraPanelSurface *surface() const { return m_surface; }
    ToviraPanelHeader *header() const { return m_header; }
    // Null without `onReset`.
    QAbstractButton *resetButton() const { return m_reset; }
    QAbstractButton *closeButton() const { return m_close; }
    ToviraToggleSettingRow *secondsRow() const { return m_secondsRow; }
    ToviraPillPicker<TemperatureUnit> *temperaturePicker() const { return m_temperature; }
    ToviraPillPicker<SpeedUnit> *speedPicker() const { return m_speed; }

    static constexpr qreal topPadding = 16;
    static constexpr qreal bottomPadding = 14;
    static constexpr qreal sectionSpacing = 14;
    static constexpr qreal rowSpacing = 4;
    static constexpr qreal rowSideInset = 16;
    static constexpr qreal rowBottomInset = 2;

private:
    ToviraPanelSurface *m_surface = nullptr;
    ToviraPanelHeader *m_header = nullptr;
    QAbstractButton *m_reset = nullptr;
    QAbstractButton *m_close = nullptr;
    ToviraToggleSettingRow *m_secondsRow = nullptr;
    ToviraPillPicker<TemperatureUnit> *m_temperature = nullptr;
    ToviraPillPicker<SpeedUnit> *m_speed = nullptr;
};
