#pragma once

#include "kit/work_item.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kit {
class Defaults;
}

// The colour that stands for the desktop behind a display, and whether text over it is to be white.
// Known to the settings store as UserSettings::DesktopColorSample. A value type.
struct DesktopColorSample
{
    QUrl imageURL {}; // the wallpaper it was taken from; "file:///appearance-derived" without one
    QColor color {};
    bool prefersWhiteText = true;
    std::optional<double> decisionMargin {}; // how clearly the decision was made; finite when present
    std::optional<bool> isDarkAppearance {}; // set by appearance-derived samples, carried over by later ones
    std::optional<QString> wallpaperVariantToken {}; // of the wallpaper that was sampled

    friend bool operator==(const DesktopColorSample &, const DesktopColorSample &) = default;
};

// What the settings store knows of the desktop behind each display: the latest colour sample per display
// (persisted, so that a launch starts with them) and the wallpaper facts last resolved (in memory only),
// plus the pending deferred clear of everything. Tables are keyed by display identifier; the global
// fields serve calls that name no display.
//
// Persisted in the store's defaults: "tovira_desktop_sample_cache_version" (4), the per-display samples
// under "tovira_persisted_desktop_color_samples" (absent while there is none) and the global sample under
// "tovira_persisted_desktop_color_sample_global" (absent while there is none). Stored data that does not
// decode is skipped and left as stored until the next store or clear writes both keys.
//
// Main thread only; an identity owned by the settings store (not copyable).
class UserSettingsDesktopSamplingState
{
public:
    static const QString cacheVersionKey;
    static const QString persistedSamplesKey;
    static const QString persistedGlobalSampleKey;
    static constexpr qint64 currentCacheVersion = 4;

    // Keeps `defaults` (not owned; it must outlive the state) and loads the persisted samples.
    explicit UserSettingsDesktopSamplingState(kit::Defaults &defaults);
    ~UserSettingsDesktopSamplingState();
    UserSettingsDesktopSamplingState(const UserSettingsDesktopSamplingState &) = delete;
    UserSettingsDesktopSamplingState &operator=(const UserSettingsDesktopSamplingState &) = delete;

    // The display's sample, else the global one; none when neither exists.
    std::optional<DesktopColorSample> desktopColorSampleForDisplay(
        const std::optional<QString> &displayId) const;
    // Stores the sample for the display (none: the global sample) and persists every sample. True when
    // there was no sample before, or its colour text or white-text decision differs; a change of anything
    // else is stored but reports false. A margin that is not finite is stored as absent.
    bool storeDesktopColorSample(const DesktopColorSample &sample, const std::optional<QString> &displayId);
    // "-#RRGGBB-fgw" (white text) or "-#RRGGBB-fgd" of the display's current sample; empty without one.
    QString desktopColorSampleToken(const std::optional<QString> &displayId) const;
    // The display's wallpaper URL when it was resolved less than `maximumAge` seconds before `now` (a
    // resolution time after `now` counts as fresh); none otherwise.
    std::optional<QUrl> cachedWallpaperURLForDisplay(
        const std::optional<QString> &displayId, double maximumAge, const QDateTime &now) const;
    // Whether the display's wallpaper facts were resolved less than `maximumAge` seconds before `now`,
    // whether or not they named a picture (a resolution time after `now` counts as fresh).
    bool wallpaperFactsFresh(
        const std::optional<QString> &displayId, double maximumAge, const QDateTime &now) const;
    // Empties every table and global field and removes both sample keys; a pending clear stays pending.
    void clearDesktopColorSamples();
    // Runs `work` `delay` seconds from now on the main queue, replacing a pending clear. The item clears
    // its own field before `work` runs; `work` runs even when the state is gone by then, so it must hold
    // what it needs weakly.
    void scheduleDeferredClear(std::function<void()> work, double delay);
    void cancelDeferredClear();
    // Forgets when the URLs were resolved (the URLs and other facts stay).
    void invalidateWallpaperURLValidation();

    // Reads the persisted samples (run by the constructor). A cache version of 3 or less (or none) drops
    // both keys and writes 4 instead. A per-display dictionary with a value that is not a dictionary
    // loads no per-display sample; a sample that does not decode is skipped alone.
    void loadPersistedSamples();
    // Writes both sample keys from the tables (removing a key with nothing to write).
    void persistSamples();
    // The sample of a stored dictionary: "imageURL" (a string that parses as a URL), "colorHex" (a
    // string; unreadable text gives black) and "prefersWhiteText" (a Boolean) are required;
    // "decisionMargin" (a finite number), "isDarkAppearance" (a Boolean) and "wallpaperVariantToken" (a
    // string) read as absent when missing or of another type.
    static std::optional<DesktopColorSample> decodeSample(const QVariantMap &dictionary);
    static QVariantMap encodeSample(const DesktopColorSample &sample);

    const QHash<QString, DesktopColorSample> &desktopColorSamplesByDisplayID() const
    {
        return m_desktopColorSamplesByDisplayID;
    }
    const std::optional<DesktopColorSample> &globalDesktopColorSample() const
    {
        return m_globalDesktopColorSample;
    }
    // The pending deferred clear; none when idle.
    const std::optional<kit::WorkItem> &deferredDesktopColorClearWorkItem() const
    {
        return m_deferredDesktopColorClearWorkItem;
    }

    // The wallpaper facts as last resolved, written and read by the settings store's wallpaper queries;
    // in memory only. Each table has a global field for calls without a display.
    QHash<QString, QUrl> desktopWallpaperURLByDisplayID;
    std::optional<QUrl> globalDesktopWallpaperURL;
    QHash<QString, QDateTime> desktopWallpaperURLValidationByDisplayID;
    std::optional<QDateTime> globalDesktopWallpaperURLValidationDate;
    QHash<QString, QString> desktopWallpaperVariantTokenByDisplayID;
    std::optional<QString> globalDesktopWallpaperVariantToken;
    QHash<QString, bool> desktopWallpaperPrefersDarkByDisplayID;
    std::optional<bool> globalDesktopWallpaperPrefersDark;
    QHash<QString, QColor> desktopWallpaperRepresentativeColorByDisplayID;
    std::optional<QColor> globalDesktopWallpaperRepresentativeColor;
    QHash<QString, bool> desktopWallpaperUsesRepresentativeSamplingByDisplayID;
    std::optional<bool> globalDesktopWallpaperUsesRepresentativeSampling;

private:
    kit::Defaults &m_defaults;
    QHash<QString, DesktopColorSample> m_desktopColorSamplesByDisplayID;
    std::optional<DesktopColorSample> m_globalDesktopColorSample;
    std::optional<kit::WorkItem> m_deferredDesktopColorClearWorkItem;
    // Pending work items hold this weakly.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// A finite margin, else none: a margin that is not a number says nothing about the decision.
std::optional<double> finiteDecisionMargin(std::optional<double> margin);

// Whether a wallpaper shows its dark variant, from its lower-cased variant token: "style:dark" true,
// "style:light" false; a token without "style:automatic" none; then "appearance:dark" true,
// "appearance:light" false; otherwise `fallback`.
std::optional<bool> variantTokenPrefersDark(const QString &token, std::optional<bool> fallback);
