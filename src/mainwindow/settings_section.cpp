// The sidebar's Settings and Energy sections: their rows, the global writes behind them and "Display
// Tovira on Screen" over the apply target.
#include "mainwindow/settings_section.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/localization.h"
#include "mainwindow/clock_language_picker.h"
#include "mainwindow/face_selection.h"
#include "services/launch_at_login.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"
#include "ui/tovira_pill_picker.h"
#include "ui/tovira_setting_row.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// A switch row of the sidebar: card style, no extra padding; Tab reaches it and Space flips it.
ToviraToggleSettingRow *switchRow(const QString &icon, const char *label, ToviraBinding<bool> isOn)
{
    // The label arrives untranslated and goes through kit::tr here, so callers pass the plain
    // English text.
    auto *row = new ToviraToggleSettingRow(
        icon, kit::tr(label), ToviraSettingRowStyle::card, 0, 0, std::move(isOn));
    row->setFocusPolicy(Qt::TabFocus);
    return row;
}

} // namespace

// The bodies and the writes use settings, selection and connectedDisplays without a null check, so
// the inputs must have them set before those methods run.
SettingsSection::SettingsSection(Inputs inputs)
    : m_inputs(std::move(inputs))
{
}

SettingsSection::~SettingsSection() = default;

// ---- Bodies -----------------------------------------------------------------------------------------------

QList<QWidget *> SettingsSection::makeSettingsBody()
{
    // The setters that go through the section test this pointer, so a control that outlives the
    // section does nothing when used. The getters hold the bare settings pointer instead, so the
    // settings must outlive the controls.
    const QPointer<SettingsSection> section(this);
    UserSettings *settings = m_inputs.settings;
    auto *time = new ToviraPillPicker<TimeFormatPreference>(
        ToviraBinding<TimeFormatPreference> { [settings] { return settings->timeFormat(); },
            [section](const TimeFormatPreference &format) {
                if (section)
                    section->chooseTimeFormat(format);
            } },
        { TimeFormatPreference::system, TimeFormatPreference::twelveHour,
            TimeFormatPreference::twentyFourHour },
        ToviraPillPickerStyle::prominent, [](const TimeFormatPreference &format) {
            // Without a default case, a compiler that checks enum switches can point out a newly
            // added format here. The system case leaves the switch for the shared return below,
            // which also covers an unexpected value.
            switch (format) {
            case TimeFormatPreference::twelveHour:
                return QStringLiteral("12h");
            case TimeFormatPreference::twentyFourHour:
                return QStringLiteral("24h");
            case TimeFormatPreference::system:
                break;
            }
            return kit::tr("Auto");
        });
    auto *temperature = new ToviraPillPicker<TemperatureUnit>(
        ToviraBinding<TemperatureUnit> { [settings] { return settings->temperatureUnit(); },
            [section](const TemperatureUnit &unit) {
                if (section)
                    section->chooseTemperatureUnit(unit);
            } },
        { TemperatureUnit::celsius, TemperatureUnit::fahrenheit }, ToviraPillPickerStyle::prominent,
        [](const TemperatureUnit &unit) {
            return unit == TemperatureUnit::celsius ? QStringLiteral("°C") : QStringLiteral("°F");
        });
    auto *speed = new ToviraPillPicker<SpeedUnit>(
        ToviraBinding<SpeedUnit> { [settings] { return settings->speedUnit(); },
            [section](const SpeedUnit &unit) {
                if (section)
                    section->chooseSpeedUnit(unit);
            } },
        { SpeedUnit::kmh, SpeedUnit::mph }, ToviraPillPickerStyle::prominent, [](const SpeedUnit &unit) {
            return unit == SpeedUnit::kmh ? QStringLiteral("km/h") : QStringLiteral("mph");
        });
    // Kept for configure(), which updates the pickers later. The three have different template
    // types, so the list holds them by their common base.
    m_pillPickers = { time, temperature, speed };
    for (ToviraPillPickerBase *picker : m_pillPickers) {
        for (QWidget *pill : picker->pills())
            pill->setFocusPolicy(Qt::TabFocus);
    }
    m_clockLanguagePicker = new ClockLanguagePicker(
        ToviraBinding<ClockLanguage> { [settings] { return settings->clockLanguage(); },
            [section](const ClockLanguage &language) {
                if (section)
                    section->chooseClockLanguage(language);
            } });

    LaunchAtLogin *launchAtLogin = m_inputs.launchAtLogin;
    // The rows are kept as well as returned, because configure() walks them later to refresh the
    // switches among them.
    m_settingsRows = {
        new ToviraSettingRow(QStringLiteral("clock"), kit::tr("Time"), ToviraSettingRowStyle::card, time),
        switchRow(QStringLiteral("timer"), "Display Seconds",
            { [settings] { return settings->showsSeconds(); },
                [section](const bool &shows) {
                    if (section)
                        section->chooseShowsSeconds(shows);
                } }),
        new ToviraSettingRow(QStringLiteral("thermometer.medium"), kit::tr("Temperature"),
            ToviraSettingRowStyle::card, temperature),
        new ToviraSettingRow(QStringLiteral("wind"), kit::tr("Speed"), ToviraSettingRowStyle::card, speed),
        new ToviraSettingRow(QStringLiteral("character.bubble"), kit::tr("Clock Language"),
            ToviraSettingRowStyle::card, m_clockLanguagePicker),
        // The switch asks the system to change and then shows what it reports, whatever was asked.
        switchRow(QStringLiteral("power"), "Launch at Login",
            { [launchAtLogin] { return launchAtLogin->isEnabled().get(); },
                [launchAtLogin](const bool &) { launchAtLogin->toggle(); } }),
        switchRow(QStringLiteral("macwindow"), "Show in Taskbar",
            { [settings] { return settings->showsDockIcon(); },
                [settings](const bool &shows) { settings->setShowsDockIcon(shows); } }),
        switchRow(QStringLiteral("eye"), "Display Tovira on Screen",
            { [section] { return section && section->isClockShownOnTarget(); },
                [section](const bool &shown) {
                    if (section)
                        section->setClockShownOnTarget(shown);
                } }),
    };
    return m_settingsRows;
}

// These setters write straight to the settings and need nothing from the section, so they work
// without the section pointer that the settings rows test.
QList<QWidget *> SettingsSection::makeEnergyBody()
{
    UserSettings *settings = m_inputs.settings;
    m_energyRows = {
        switchRow(QStringLiteral("pause.circle"), "Pause when hidden",
            { [settings] { return settings->isEnergyOptimizationEnabled(); },
                [settings](const bool &enabled) { settings->setEnergyOptimizationEnabled(enabled); } }),
        switchRow(QStringLiteral("shield"), "Burn-in protection",
            { [settings] { return settings->isBurnInProtectionEnabled(); },
                [settings](const bool &enabled) { settings->setBurnInProtectionEnabled(enabled); } }),
    };
    // Copies the kept rows into the list of plain widgets that the caller expects.
    return { m_energyRows.begin(), m_energyRows.end() };
}

// Brings the controls back in line with the settings. No value is handed over: the controls hold
// bindings that read the current value themselves, so they are only told to update. Called before
// makeSettingsBody(), it finds empty lists and no language picker, and changes nothing.
void SettingsSection::configure()
{
    UserSettings &settings = *m_inputs.settings;
    (void)settings.timeFormat();
    (void)settings.temperatureUnit();
    (void)settings.speedUnit();
    for (ToviraPillPickerBase *picker : m_pillPickers)
        picker->update();
    (void)settings.clockLanguage();
    if (m_clockLanguagePicker)
        m_clockLanguagePicker->refresh();
    // The switches follow observable settings themselves; the login item and the apply target are not.
    for (QWidget *row : m_settingsRows) {
        // The list mixes kinds of row. The cast yields null for those that are not switch rows,
        // such as the pickers' rows, which were dealt with above.
        if (auto *switchRow = qobject_cast<ToviraToggleSettingRow *>(row))
            switchRow->toggle()->refresh();
    }
}

// ---- Writes -----------------------------------------------------------------------------------------------

void SettingsSection::chooseTimeFormat(TimeFormatPreference format)
{
    // The setter is skipped when the format is already the current one, but the steps after it run
    // regardless. Choosing "24h" while it is in force therefore still writes the stored value and
    // rebuilds the formatters.
    UserSettings &settings = *m_inputs.settings;
    if (settings.timeFormat() != format)
        settings.setTimeFormat(format);
    settings.defaults().set(QString(UserSettingsKeys::timeFormatKey), rawValue(format));
    // The active preference is set first because rebuildTimeFormatters() takes no argument: the
    // new format has to be in place by the time it runs.
    setActiveTimeFormatPreference(format);
    rebuildTimeFormatters();
}

void SettingsSection::chooseShowsSeconds(bool showsSeconds)
{
    UserSettings &settings = *m_inputs.settings;
    // Not compared with the current value first, so choosing the value already set still clears
    // the overrides. The global value is written before either clearing call.
    settings.setShowsSeconds(showsSeconds);
    settings.scheduleShowsSecondsOverrideClear();
    settings.clearShowsSecondsOverrides();
}

void SettingsSection::chooseTemperatureUnit(TemperatureUnit unit)
{
    UserSettings &settings = *m_inputs.settings;
    // Same pattern as chooseTimeFormat(): the setter runs only on a change, the write to the
    // defaults each time. There are no formatters to rebuild for a unit.
    if (settings.temperatureUnit() != unit)
        settings.setTemperatureUnit(unit);
    settings.defaults().set(QString(UserSettingsKeys::temperatureUnitKey), rawValue(unit));
}

void SettingsSection::chooseSpeedUnit(SpeedUnit unit)
{
    UserSettings &settings = *m_inputs.settings;
    // The test guards the setter alone; the raw value below is stored even when the unit stays the
    // same.
    if (settings.speedUnit() != unit)
        settings.setSpeedUnit(unit);
    settings.defaults().set(QString(UserSettingsKeys::speedUnitKey), rawValue(unit));
}

void SettingsSection::chooseClockLanguage(ClockLanguage language)
{
    // Stores the language and rebuilds the clock-text formatters in its locale.
    m_inputs.settings->setClockLanguage(language);
}

// For a single display, tells whether that display shows the clock; for the global target, whether
// at least one connected display does. With A shown and B hidden the global switch is therefore
// on. With no display connected the global answer is false.
bool SettingsSection::isClockShownOnTarget() const
{
    const QList<DisplayDescriptor> displays = m_inputs.connectedDisplays();
    const UserSettings::DisplaySettingsById &records = m_inputs.settings->displaySettingsById();
    // A display counts as showing unless its record says otherwise: no record, or a record whose
    // enabled is unset, means shown, and only an explicit false hides it.
    const auto shows = [&records](const QString &displayId) {
        const auto record = records.constFind(displayId);
        return record == records.cend() || record->enabled.value_or(true);
    };
    const DisplayApplyTarget target = m_inputs.selection->resolvedApplyTarget();
    // The id is looked up directly and not compared with the connected displays, so a target
    // without a record reads as shown even if it is not in that list.
    if (!target.isGlobal())
        return shows(target.displayId());
    return std::any_of(displays.cbegin(), displays.cend(),
        [&shows](const DisplayDescriptor &display) { return shows(display.id); });
}

// Works out the full set of displays that should show the clock, then has setDisplayEnabled() turn
// it into new records. For a single target the set starts from what shows now: with A and B
// showing and B the target, switching off gives {A}, and switching on again gives {A, B}.
void SettingsSection::setClockShownOnTarget(bool shown)
{
    const QList<DisplayDescriptor> displays = m_inputs.connectedDisplays();
    UserSettings &settings = *m_inputs.settings;
    const UserSettings::DisplaySettingsById &records = settings.displaySettingsById();
    QSet<QString> showing;
    const DisplayApplyTarget target = m_inputs.selection->resolvedApplyTarget();
    if (target.isGlobal()) {
        // For the global target, on means every connected display and off leaves the set empty. If
        // only A of A and B was showing, the switch reads as on, so one flip hides both and the
        // next shows both.
        if (shown) {
            for (const DisplayDescriptor &display : displays)
                showing.insert(display.id);
        }
    } else {
        // Collects the displays that show now, so that changing the target leaves the others in
        // the set. The test has to treat missing records and unset values as
        // isClockShownOnTarget() does, or a display without a record would drop out when another
        // one is switched.
        for (const DisplayDescriptor &display : displays) {
            const auto record = records.constFind(display.id);
            if (record == records.cend() || record->enabled.value_or(true))
                showing.insert(display.id);
        }
        // Adding an id already in the set, or removing one that is not, changes nothing, so asking
        // for the present state yields the same set.
        if (shown)
            showing.insert(target.displayId());
        else
            showing.remove(target.displayId());
    }
    // The new records are computed from the old ones, the chosen set and the current time before
    // the setter is entered, and the whole map is then stored in one call.
    settings.setDisplaySettingsById(
        UserSettings::setDisplayEnabled(showing, displays, records, kit::Clock::current().now()));
}
