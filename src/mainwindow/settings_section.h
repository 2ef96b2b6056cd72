#pragma once

#include "settings/display_descriptor.h"
#include "settings/settings_value_types.h"

#include <QList>
#include <QObject>

#include <functional>

class ClockLanguagePicker;
class FaceSelection;
class LaunchAtLogin;
class QWidget;
class ToviraPillPickerBase;
class ToviraToggleSettingRow;
class UserSettings;

// The Settings and Energy sections of the settings sidebar: the time, temperature and speed pickers, the
// clock language, the switch rows, and the writes behind them. All are global except "Display Tovira on
// Screen", which acts on the resolved apply target. Main thread only.
//
// A QObject only so that its rows can tell it went away: a row that outlives the section writes nothing.
class SettingsSection : public QObject
{
public:
    struct Inputs
    {
        // What the rows read and write, and the login item the "Launch at Login" switch shows.
        UserSettings *settings = nullptr;
        LaunchAtLogin *launchAtLogin = nullptr;
        // The apply target "Display Tovira on Screen" acts on.
        const FaceSelection *selection = nullptr;
        // The connected displays in screen order.
        std::function<QList<DisplayDescriptor>()> connectedDisplays;
    };

    explicit SettingsSection(Inputs inputs);
    ~SettingsSection() override;
    SettingsSection(const SettingsSection &) = delete;
    SettingsSection &operator=(const SettingsSection &) = delete;

    // The sections' bodies, each made once: the Settings section's rows and the Energy section's.
    QList<QWidget *> makeSettingsBody();
    QList<QWidget *> makeEnergyBody();
    // Shows the stored choices again in the pickers and the Settings section's switches. Run inside the
    // window's evaluation pass, so that what they read asks for the next one.
    void configure();

    // The Settings section's writes, all global.
    // The time format: the property when it differs, the key always, then the formatters rebuilt.
    void chooseTimeFormat(TimeFormatPreference format);
    // Seconds on or off everywhere: the global value, then every display's override (on the next turn of
    // the main queue) and every face's.
    void chooseShowsSeconds(bool showsSeconds);
    // The property when it differs, then the key always.
    void chooseTemperatureUnit(TemperatureUnit unit);
    void chooseSpeedUnit(SpeedUnit unit);
    void chooseClockLanguage(ClockLanguage language);
    // "Display Tovira on Screen" over the apply target: a display's own switch (absent counts as on), or for
    // the global target whether any connected display shows the clock (false without displays).
    bool isClockShownOnTarget() const;
    // Turns the clock on or off on the target display, or on every connected display for the global target.
    void setClockShownOnTarget(bool shown);

    // The Settings section's rows, in order, and the Energy section's; empty until their body is made.
    QList<QWidget *> settingsRows() const { return m_settingsRows; }
    QList<ToviraToggleSettingRow *> energyRows() const { return m_energyRows; }
    ClockLanguagePicker *clockLanguagePicker() const { return m_clockLanguagePicker; }

private:
    Inputs m_inputs;
    QList<QWidget *> m_settingsRows;
    QList<ToviraToggleSettingRow *> m_energyRows;
    QList<ToviraPillPickerBase *> m_pillPickers;
    ClockLanguagePicker *m_clockLanguagePicker = nullptr;
};
