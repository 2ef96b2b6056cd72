#pragma once

#include "screensaver/screen_saver_preference_domains.h"
#include "settings/background_preset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kit {
class Defaults;
}

// How the application hands a face assigned to the screen saver to the screen-saver program, which runs
// as a process of its own: the face, palette and background mode written into the shared suite and
// mirrored into three preference domains (current host and any host each), marked pending until the
// screen saver takes it over. The screen saver removes the pending mark through the same store.
//
// A value: it holds the suite and the domains' access, neither owned (both must outlive it). Main thread.
class ScreenSaverAssignmentStore
{
public:
    using Host = ScreenSaverPreferenceDomains::Host;

    // The process-wide suite "group.quenbar.Tovira.ScreenSaver" (the standard defaults when it cannot be
    // opened), made on first use.
    static kit::Defaults &suiteDefaults();
    // "quenbar.Tovira.ScreenSaver", "Tovira", "ToviraScreenSaver", in this order.
    static const QStringList &mirrorDomains();
    // The current host, then any host.
    static constexpr Host hosts[] { Host::current, Host::any };

    explicit ScreenSaverAssignmentStore(
        kit::Defaults &suite, ScreenSaverPreferenceDomains &domains = ScreenSaverPreferenceDomains::system());

    // The suite.
    kit::Defaults &defaults() const { return *m_defaults; }
    ScreenSaverPreferenceDomains &domains() const { return *m_domains; }

    // Writes one assignment: the three face keys, the palette (custom presets become dynamic) and the
    // resolved mode when there is one, and the date into the suite; the same but the date into every
    // mirror domain and host, each synchronised once. Everything this process wrote is on disk when it
    // returns, so a screen saver started at once reads it.
    void assignFace(const QString &faceId, std::optional<BackgroundPreset> palettePreset,
        const std::optional<QString> &backgroundMode) const;

    // A non-empty mode when it is "solid", "animatedGradient", "fluidGradient" or "meshGradient" (any other
    // gives none); without a mode: "animatedGradient" for dynamic and the gradient presets, "solid" for the
    // others, none without a preset.
    static std::optional<QString> resolveBackgroundMode(
        const std::optional<QString> &backgroundMode, std::optional<BackgroundPreset> palettePreset);

    // The mirror half of assignFace(): the face keys, palette and mode into each domain and host, then that
    // domain and host synchronised.
    void mirrorToPreferenceDomains(const QString &faceId, std::optional<BackgroundPreset> palettePreset,
        const std::optional<QString> &backgroundMode) const;

    // Removes the pending mark from the suite (written at once) and from every mirror domain and host, each
    // synchronised; the assigned and selected faces stay.
    void clearPendingAssignment() const;

private:
    kit::Defaults *m_defaults;
    ScreenSaverPreferenceDomains *m_domains;
};
