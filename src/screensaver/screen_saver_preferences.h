#pragma once

#include "kit/published.h"
#include "screensaver/screen_saver_assignment_store.h"
#include "screensaver/screen_saver_background_mode.h"
#include "settings/background_preset.h"
#include "settings/settings_value_types.h"

#include <QColor>
#include <QDateTime>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class UserSettings;

namespace kit {
class Defaults;
}

// The screen saver's options: face, time format, seconds, power saving, background mode and palette,
// kept in the screen saver's own store (its "module defaults"), plus the face the application assigned
// through the shared suite (ScreenSaverAssignmentStore).
//
// Each option is published; its setter publishes, then persists the value: written into the module
// defaults, on disk before the setter returns, every shared domain synchronised, and
// didChangeNotification posted (no object) on the default notification centre. Values loaded from the
// stores are checked: a value of the wrong kind counts as absent, a string outside its set as invalid.
//
// Main thread only; an identity, not copyable. The stores must outlive it.
class ScreenSaverPreferences
{
public:
    // The screen saver's own identifier, which names its store.
    static constexpr QLatin1StringView moduleIdentifier { "quenbar.Tovira.ScreenSaver" };
    static constexpr QLatin1StringView didChangeNotification { "quenbar.Tovira.ScreenSaver.PreferencesDidChange" };

    // The screen saver's own store: the current-host domain of the first of `bundleIdentifier`,
    // moduleIdentifier and "Tovira" that opens, else the suite "group.quenbar.Tovira.ScreenSaver", else
    // the standard defaults. Lives for the process.
    static kit::Defaults &moduleDefaults(const std::optional<QString> &bundleIdentifier);
    // The suite, then the three mirror domains: the domains synchronised before every load and after every
    // write, each for the current host, then for any host.
    static const QStringList &preferenceDomains();
    // The 38 palettes offered, in picker order: the solids, dynamic, the gradients (no custom entries).
    // Built once.
    static const QList<BackgroundPreset> &palettePresets();
    // customSolid and customGradient give dynamic; a listed palette stays; any other gives gradientNight.
    static BackgroundPreset normalizedPalettePreset(BackgroundPreset preset);

    // Loads the options (nothing is written): the face from the pending, selected and assigned ones (the
    // pending mark stays), every other option from the module defaults, with its default for an absent or
    // invalid value.
    ScreenSaverPreferences(kit::Defaults &defaults, const ScreenSaverAssignmentStore &assignmentStore);
    ScreenSaverPreferences(const ScreenSaverPreferences &) = delete;
    ScreenSaverPreferences &operator=(const ScreenSaverPreferences &) = delete;

    kit::Defaults &defaults() const { return *m_defaults; }
    const ScreenSaverAssignmentStore &assignmentStore() const { return m_assignmentStore; }

    const kit::Published<QString> &selectedFaceId() const { return m_selectedFaceId; }
    const kit::Published<TimeFormatPreference> &timeFormat() const { return m_timeFormat; }
    const kit::Published<bool> &showsSeconds() const { return m_showsSeconds; }
    const kit::Published<bool> &powerSavingMode() const { return m_powerSavingMode; }
    const kit::Published<ScreenSaverBackgroundMode> &backgroundMode() const { return m_backgroundMode; }
    // Always a normalised palette.
    const kit::Published<BackgroundPreset> &palettePreset() const { return m_palettePreset; }
    const kit::Published<bool> &fluidEnabled() const { return m_fluidEnabled; }

    void setSelectedFaceId(const QString &faceId);
    void setTimeFormat(TimeFormatPreference format);
    void setShowsSeconds(bool showsSeconds);
    void setPowerSavingMode(bool enabled);
    void setBackgroundMode(ScreenSaverBackgroundMode mode);
    // Normalised first: a palette the list lacks is published, then replaced by its normalised value, and
    // only that is persisted.
    void setPalettePreset(BackgroundPreset preset);
    void setFluidEnabled(bool enabled);

    // Reads the stores again. The face: the pending assignment when `consumePendingAssignment` (taking it
    // over, see ScreenSaverFaceInstallationCoordinator), then the screen saver's selected face, then the
    // assigned one; the first the face registry holds is set, else the face stays. Every other option: a
    // valid stored value replaces the current one, else it stays; then all six are set again (each
    // persisted, also when unchanged).
    void reloadFromDefaults(bool consumePendingAssignment);

    // Hands the time format and the seconds flag to `settings`, which the faces read: the time format's
    // raw value under its key, the process's hour format (formatters rebuilt), the seconds setting.
    void applyToSharedSettings(UserSettings &settings) const;
    // The same for UserSettings::shared().
    void applyToSharedSettings() const;

    // The one colour that stands for the background at `date`: for dynamic the midpoint of the sky colours
    // at that clock time; in solid mode the palette's representative colour; in the gradient modes the
    // midpoint of the palette's two colours, or its representative colour without them.
    QColor backgroundColor(const QDateTime &date) const;

    // Synchronises every preference domain, the current host then any host of each.
    void synchronizePreferenceDomains() const;

private:
    void persist(const QString &key, const QVariant &value);
    void loadStoredValues();
    void reloadStoredValues();

    kit::Defaults *m_defaults;
    ScreenSaverAssignmentStore m_assignmentStore;
    kit::Published<QString> m_selectedFaceId;
    kit::Published<TimeFormatPreference> m_timeFormat { TimeFormatPreference::system };
    kit::Published<bool> m_showsSeconds { true };
    kit::Published<bool> m_powerSavingMode { false };
    kit::Published<ScreenSaverBackgroundMode> m_backgroundMode { ScreenSaverBackgroundMode::animatedGradient };
    kit::Published<BackgroundPreset> m_palettePreset { BackgroundPreset::gradientNight };
    kit::Published<bool> m_fluidEnabled { true };
};
