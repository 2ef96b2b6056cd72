#pragma once

#include "kit/observation_registrar.h"
#include "kit/work_item.h"
#include "settings/background_preset.h"
#include "settings/background_render_colors.h"
#include "settings/complication_config.h"
#include "settings/content_color_mode.h"
#include "settings/display_descriptor.h"
#include "settings/display_settings.h"
#include "settings/display_wallpaper_record.h"
#include "settings/face_color_config.h"
#include "settings/face_placement.h"
#include "settings/settings_value_types.h"
#include "settings/theme_palette.h"
#include "settings/user_settings_desktop_sampling_state.h"
#include "settings/user_settings_fallback_color_state.h"
#include "settings/user_settings_keys.h"
#include "settings/user_settings_preview_override_state.h"
#include "settings/user_settings_render_context_state.h"
#include "settings/wallpaper_sampling_source.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kit {
class Defaults;
}

class MultiDisplayDiagnostics;

// What a settings store reads besides its defaults. Empty members take the process-wide ones; tests pass
// their own.
struct UserSettingsEnvironment
{
    // The connected displays, primary first.
    using ConnectedDisplays = std::function<QList<DisplayDescriptor>()>;

    ConnectedDisplays connectedDisplays; // empty: DisplayDescriptor::connectedDisplays
    MultiDisplayDiagnostics *diagnostics = nullptr; // null: MultiDisplayDiagnostics::shared()
    kit::Defaults *screenSaverSuite = nullptr; // null: ScreenSaverSuite::suiteDefaults()
};

// The one settings store of the application: what the user chose (face, background, clock colour,
// placement, units, language, time format), globally, per display and per display and face. Every
// view, face and service reads its choices here; per-display values resolve from the most specific
// level to the global one: preview override, display-and-face entry, face entry, the display's own
// record when it does not follow the global value, the global value.
//
// Observation: every getter of an observable value and of the three revision counters registers the
// read with the store's observation registrar (kit::withObservationTracking). The five configuration
// dictionaries are not observed themselves: every change of one of them bumps its revision counter, and
// every resolver that reads one registers on that counter.
//
// Keys live in UserSettingsKeys; the store keeps them all in its own defaults domain. Colours are QColor
// in memory and "#RRGGBB" texts in the defaults.
//
// Main thread only; an identity (not copyable) with one owner. The process-wide instance is shared().
class UserSettings
{
public:
    // Display identifier -> the display's record.
    using DisplaySettingsById = QHash<QString, DisplaySettings>;
    using ConnectedDisplays = UserSettingsEnvironment::ConnectedDisplays;
    using GalleryBackgroundOverride = ::GalleryBackgroundOverride;
    using GalleryContentColorOverride = ::GalleryContentColorOverride;
    using DesktopColorSample = ::DesktopColorSample;

    using Environment = UserSettingsEnvironment;

    // The process-wide store over kit::Defaults::standard(), created on first use; lives for the process.
    static UserSettings &shared();

    // A store over `defaults` (not owned; it must outlive the store), loaded: legacy keys copied, every
    // key read and normalised, the multi-display document loaded or migrated and reconciled with the
    // connected displays, the configuration dictionaries loaded, normalised values written back. Never
    // fails: an unreadable value keeps its initial value. Queues follow-ups on the main queue.
    explicit UserSettings(kit::Defaults &defaults, Environment environment = {});
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    // ---- State --------------------------------------------------------------------------------------

    kit::Defaults &defaults() const { return m_defaults; }
    MultiDisplayDiagnostics &diagnostics() const { return m_diagnostics; }
    UserSettingsFallbackColorState &fallbackColorState() { return m_fallbackColorState; }
    const UserSettingsFallbackColorState &fallbackColorState() const { return m_fallbackColorState; }
    UserSettingsRenderContextState &renderContextState() { return m_renderContextState; }
    const UserSettingsRenderContextState &renderContextState() const { return m_renderContextState; }
    UserSettingsPreviewOverrideState &previewOverrideState() { return m_previewOverrideState; }
    const UserSettingsPreviewOverrideState &previewOverrideState() const { return m_previewOverrideState; }
    UserSettingsDesktopSamplingState &desktopSamplingState() { return m_desktopSamplingState; }
    const UserSettingsDesktopSamplingState &desktopSamplingState() const { return m_desktopSamplingState; }
    // The connected displays as the store sees them.
    QList<DisplayDescriptor> connectedDisplays() const;

    // While raised, changes of the selected face and of the per-display dictionary do not write the
    // multi-display document; whoever raised it lowers it and persists once. Not observable.
    bool isBatchingUpdates() const { return m_isBatchingUpdates; }
    void setBatchingUpdates(bool batching) { m_isBatchingUpdates = batching; }

    // Observable values (each read registers with the registrar).
    QString selectedFaceId() const; // the global face; "flip-type" at start
    BackgroundPreset backgroundPreset() const; // gradientSunset
    std::optional<QColor> customSolidColor() const;
    std::optional<QColor> customGradientStartColor() const;
    std::optional<QColor> customGradientEndColor() const;
    double customGradientAngle() const; // degrees; 315
    TimeFormatPreference timeFormat() const;
    bool showsSeconds() const;
    TemperatureUnit temperatureUnit() const;
    SpeedUnit speedUnit() const;
    ClockLanguage clockLanguage() const;
    const DisplaySettingsById &displaySettingsById() const;
    QSet<QString> favoriteFaceIds() const;
    bool isEnergyOptimizationEnabled() const;
    bool isBurnInProtectionEnabled() const;
    bool showsDockIcon() const;
    std::optional<QString> assignedScreenSaverFaceId() const;
    ContentColorMode contentColorMode() const;
    std::optional<QColor> customContentColor() const;
    double clockScale() const; // 1.0
    double clockOffsetX() const; // 0.0
    double clockOffsetY() const;

    // Revision counters, in memory only: each change of the dictionaries they stand for adds 1.
    quint64 desktopColorSampleGeneration() const;
    quint64 faceColorConfigRevision() const;
    quint64 complicationConfigRevision() const;
    // Set a counter and announce the change; an equal value does nothing at all.
    void setDesktopColorSampleGeneration(quint64 value);
    void setFaceColorConfigRevision(quint64 value);
    void setComplicationConfigRevision(quint64 value);

    // The five configuration dictionaries, read without observation (readers register on the counters).
    // Keys are face identifiers or display-and-face keys (displayFaceKey()).
    const QHash<QString, ComplicationConfig> &complicationConfigsByFaceId() const
    {
        return m_complicationConfigsByFaceId;
    }
    const QHash<QString, ComplicationConfig> &complicationConfigsByDisplayFaceId() const
    {
        return m_complicationConfigsByDisplayFaceId;
    }
    const QHash<QString, FaceColorConfig> &faceColorConfigsByFaceId() const
    {
        return m_faceColorConfigsByFaceId;
    }
    const QHash<QString, FaceColorConfig> &faceColorConfigsByDisplayFaceId() const
    {
        return m_faceColorConfigsByDisplayFaceId;
    }
    const QHash<QString, FacePlacement> &facePlacementsByDisplayFaceId() const
    {
        return m_facePlacementsByDisplayFaceId;
    }

    // The display identifier, "|" and the face identifier.
    static QString displayFaceKey(const QString &displayId, const QString &faceId);
    // Whether the face registry knows `faceId` (retired identifiers included).
    static bool isKnownFaceId(const QString &faceId);

    // ---- Display record edits --------------------------------------------------------------------------
    // Pure: each takes the records and gives new ones; the caller stores them (setDisplaySettingsById).
    // The edits of one display take the record of `displayId`, or a new one of the connected display's
    // kind (external when it is not connected), apply the edit, set lastSeenAt to `date` and give the
    // records, even when only the date changed. The background edits first seed the record from the
    // global background when it still follows it.

    DisplaySettingsById setBackgroundPresetForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, BackgroundPreset preset) const;
    DisplaySettingsById setCustomSolidColorForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, const std::optional<QColor> &color) const;
    DisplaySettingsById setGradientStartColorForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, const std::optional<QColor> &color) const;
    DisplaySettingsById setGradientEndColorForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, const std::optional<QColor> &color) const;
    // The angle (degrees) is limited to 0…360; NaN counts as 0.
    DisplaySettingsById setGradientAngleForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, double angle) const;
    DisplaySettingsById setContentColorModeForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, ContentColorMode mode) const;
    DisplaySettingsById setCustomContentColorForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, const std::optional<QColor> &color) const;
    DisplaySettingsById setShowsSecondsForDisplay(const DisplaySettingsById &records,
        const QString &displayId, const QDateTime &date, std::optional<bool> showsSeconds) const;
    DisplaySettingsById clearClockOffsetsInDisplayRecord(
        const DisplaySettingsById &records, const QString &displayId, const QDateTime &date) const;
    DisplaySettingsById clearClockScaleInDisplayRecord(
        const DisplaySettingsById &records, const QString &displayId, const QDateTime &date) const;
    // A record that follows the global background takes the global preset, colours and angle; a record
    // with a background of its own is left unchanged.
    void seedDisplayBackgroundFromGlobal(DisplaySettings &record) const;

    // Edits of every record, connected or not; none when no record changed. lastSeenAt is not touched.
    static std::optional<DisplaySettingsById> clearDisplayFaceOverrides(const DisplaySettingsById &records);
    static std::optional<DisplaySettingsById> clearDisplayBackgroundOverrides(
        const DisplaySettingsById &records);
    static std::optional<DisplaySettingsById> clearDisplayContentColorOverrides(
        const DisplaySettingsById &records);
    static std::optional<DisplaySettingsById> clearDisplayClockScales(const DisplaySettingsById &records);
    static std::optional<DisplaySettingsById> clearDisplayClockOffsets(const DisplaySettingsById &records);
    static std::optional<DisplaySettingsById> clearDisplayShowsSecondsOverrides(
        const DisplaySettingsById &records);

    // The clock colour of one record: without a record, or when it follows the global colour, the
    // global mode; else its own mode, automatic when that is absent or names no mode.
    static ContentColorMode contentColorModeOfDisplayRecord(
        const std::optional<DisplaySettings> &record, ContentColorMode globalMode);
    // A record with its own clock colour and a colour text: that colour (unreadable text: black); else
    // the global colour.
    static std::optional<QColor> customContentColorOfDisplayRecord(
        const std::optional<DisplaySettings> &record, const std::optional<QColor> &globalColor);

    // ---- Per-display resolution ---------------------------------------------------------------------
    // Read-only; each registers what it reads. "The current rendering display" is the top of the render
    // context's display stack (none when empty or absent).

    // The record's own face when it does not follow the global face and the registry knows it (returned
    // as stored, aliases included); else the global face (not validated).
    QString faceIdForDisplay(const QString &displayId) const;
    // The face's entry, or the empty configuration.
    FaceColorConfig faceColorConfigForFace(const QString &faceId) const;
    // The display-and-face entry; empty without a display or entry.
    FaceColorConfig faceColorConfigForDisplayFace(
        const QString &faceId, const std::optional<QString> &displayId) const;
    // The display-and-face placement; empty without a display or entry.
    FacePlacement facePlacement(const QString &faceId, const std::optional<QString> &displayId) const;
    // The display record's switch, else the face entry's, else the global one. Without a display, the
    // current rendering display; display-and-face entries are not consulted.
    bool showsSecondsForFace(
        const QString &faceId, const std::optional<QString> &displayId = std::nullopt) const;
    // The display-and-face layout (display: given, else the current rendering display), else the
    // face's, else the empty configuration.
    ComplicationConfig complicationConfig(
        const QString &faceId, const std::optional<QString> &displayId = std::nullopt) const;
    // Display-and-face entry, face entry (valid raw values only), then the display record, then global.
    ContentColorMode contentColorModeForDisplay(const QString &displayId) const;
    std::optional<QColor> customContentColorForDisplay(const QString &displayId) const;
    // As contentColorModeForDisplay for a given face; without a display the display levels are skipped.
    ContentColorMode contentColorModeForFace(
        const QString &faceId, const std::optional<QString> &displayId = std::nullopt) const;
    // The stored scale and offsets (points) of a display record, each falling back to the global value.
    double clockScaleForDisplay(const std::optional<QString> &displayId) const;
    QPointF clockOffsetForDisplay(const std::optional<QString> &displayId) const;
    // What the display shows: the preview placement override, the display-and-face placement, the
    // record, the global value.
    double effectiveClockScale(const std::optional<QString> &displayId) const;
    QPointF effectiveClockOffset(const std::optional<QString> &displayId) const;
    // Presence counts, not the value: a stored 0 offset or 1.0 scale makes them true.
    bool hasCustomScale(const QString &faceId, const QString &displayId) const;
    bool hasCustomOffset(const QString &faceId, const QString &displayId) const;
    // A global value off its default, or any face entry or placement with one; records are not read.
    bool hasAnyCustomScale() const;
    bool hasAnyCustomOffset() const;

    // ---- Backgrounds ----------------------------------------------------------------------------------

    // The five global background values, the angle as stored.
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals globalBackgroundVisuals() const;
    // The record's background when it has one of its own (absent or unknown preset: black; angle
    // clamped to 0…360), else the global one.
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals displayBackgroundVisuals(
        const std::optional<QString> &displayId) const;
    // The background of the face the display shows: the display-and-face entry, then the face entry
    // (either only when it names a preset), then displayBackgroundVisuals().
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals faceBackgroundVisuals(
        const std::optional<QString> &displayId) const;
    // Whether the resolved background of any of `displayIds` is the dynamic sky; the desktop windows ask
    // it before each sky step. The same rule as anyDisplayUsesDynamicBackground().
    bool anyDisplayUsesDynamicSky(const QStringList &displayIds) const
    {
        return anyDisplayUsesDynamicBackground(displayIds);
    }
    // Whether any enabled display shows a transparent background of its own, the global preset is
    // transparent, or `anyFaceUsesTransparent`.
    static bool anyDisplayUsesTransparentBackground(
        const DisplaySettingsById &displays, BackgroundPreset globalPreset, bool anyFaceUsesTransparent);
    // Whether any face or display-and-face entry names the transparent preset.
    bool anyFaceUsesTransparentBackground() const;

    // The complication documents, read entry by entry: an entry that does not decode is left out (logged)
    // and stays in the defaults; a save writes the dictionary's JSON under `key` together with those
    // stored entries whose keys the dictionary does not hold.
    static QHash<QString, ComplicationConfig> loadComplicationConfigs(
        const kit::Defaults &defaults, const QString &key);
    static void saveComplicationConfigs(
        const QHash<QString, ComplicationConfig> &configs, kit::Defaults &defaults, const QString &key);

    // ---- Desktop sample queries (samples and wallpaper facts kept here, the rest from the wallpaper seam)
    // A display argument left out means the display being drawn, else the main one.

    // The key of a display's desktop samples: the display, else the current rendering display, else the
    // first connected display; none without a display.
    std::optional<QString> samplingDisplayKey(const std::optional<QString> &displayId) const;
    // What is known of the display's wallpaper (none: the global facts). Answered from the facts kept in
    // desktopSamplingState() while they were resolved less than 60 s before `now`; otherwise the wallpaper
    // seam resolves them afresh (for the screen of the display, else of the one being drawn, else the main
    // one) and they are kept; without an answer from the seam, the kept facts, however old.
    DesktopWallpaperFacts resolveWallpaperContext(const std::optional<QString> &displayId, const QDateTime &now) const;
    // The colour that stands for the display's desktop: the contrast service's colour, except that a
    // wallpaper whose style follows the appearance shows the colour its context gives until the service
    // has sampled the wallpaper itself.
    QColor desktopRepresentativeColor(const std::optional<QString> &displayId) const;
    // Whether the contrast service's last sampling of the display read its wallpaper; false without one.
    bool isWallpaperFileSampled(const std::optional<QString> &displayId) const;
    // The identity of the display's desktop (desktopSampleKey of its facts and sample), for
    // transparent-background identifiers. The display itself, not its sampling key.
    QString desktopSampleKeyForDisplay(const std::optional<QString> &displayId) const;
    // The display's wallpaper facts without the file: what faces that follow the wallpaper read.
    DisplayWallpaperRecord desktopWallpaperTraits(const std::optional<QString> &displayId) const;
    // The content-colour part of a background identifier for the display: the token (id()) of the
    // display's resolved clock colour, of the global one without a display. Always observes the global
    // mode and colour.
    QString contentColorToken(const std::optional<QString> &displayId) const;
    // The colours a custom background shows: its own, else the fallback ones. The gradient takes the one
    // present colour twice.
    QColor customSolidColorOrFallback(const UserSettingsFaceVisualResolver::ResolvedFaceVisuals &visuals) const;
    UserSettingsFallbackColorState::ColorPair customGradientColorsOrFallback(
        const UserSettingsFaceVisualResolver::ResolvedFaceVisuals &visuals) const;
    // The two colours a gradient of `start` and `end` shows: both when both are given, the one given twice,
    // else the store's last fallback pair (what the background colour picker offers in its colour wells).
    UserSettingsFallbackColorState::ColorPair shownGradientColors(
        const std::optional<QColor> &start, const std::optional<QColor> &end) const;
    // A new wallpaper of the display, seen by the wallpaper poll: its URL (resolved now), token and dark
    // preference replace the kept facts; its representative colour and sampling flag are dropped. The
    // display's sample stays until its next sampling replaces it.
    void handleWallpaperStoreChange(const QString &displayId, const QUrl &imageURL,
        const std::optional<QString> &variantToken, std::optional<bool> prefersDarkVariant);

    // ---- Recording desktop colour samples ------------------------------------------------------------
    // Each stores through desktopSamplingState() and adds 1 to desktopColorSampleGeneration when the
    // stored colour text or white-text decision changed; the result says whether it did.

    // A colour the contrast service applies to the display (none: the global sample). The decision: the
    // sampler's `decision` when given, or the colour's own contrast when white and dark differ by 0.8 or
    // more; else the variant token's preference, `fallbackPrefersWhiteText`, the current sample's
    // decision, the colour's contrast. Input equal to the current sample (colour text, URL, token,
    // decision) stores nothing. A `decisionMargin` that is not finite counts as not given.
    bool updateDesktopColorSample(const std::optional<QString> &displayId, const QColor &color,
        const QUrl &imageURL, const std::optional<QString> &variantToken,
        std::optional<bool> fallbackPrefersWhiteText, std::optional<bool> prefersWhiteText,
        std::optional<double> decisionMargin);
    // A sample from the system appearance alone: white text when dark; the colour given, else the
    // current sample's, else a grey of 0.15 (dark) or 0.85 (light).
    bool updateAppearanceDerivedSample(
        const std::optional<QString> &displayId, bool isDark, const std::optional<QColor> &color);
    // Cancels the pending deferred clear, drops every desktop colour sample and adds 1 to
    // desktopColorSampleGeneration.
    void performDeferredDesktopSampleClear();

    // ---- Setters and persistence -------------------------------------------------------------------
    // Every setter writes its key (or runs its store function) on every call, also when the value is
    // unchanged; observers are told only of a real change (doubles by plain inequality, so NaN always
    // counts). Follow-up edits of the display records are queued on the main queue and run on a later
    // turn, in the order queued.

    // Any string: validation is selectFace()'s business. Writes the document unless batching.
    void setSelectedFaceId(const QString &faceId);
    // Refreshes the fallback colours, queues clearDisplayBackgroundOverrides, re-checks the desktop
    // sampling need, asks for fresh wallpaper samples and bumps desktopColorSampleGeneration.
    void setBackgroundPreset(BackgroundPreset preset);
    // Each colour setter removes its key for none and queues clearDisplayBackgroundOverrides.
    void setCustomSolidColor(const std::optional<QColor> &color);
    void setCustomGradientStartColor(const std::optional<QColor> &color);
    void setCustomGradientEndColor(const std::optional<QColor> &color);
    // Degrees, stored unclamped.
    void setCustomGradientAngle(double angle);
    void setShowsSeconds(bool showsSeconds);
    // Writes the document and re-checks the desktop sampling need, unless batching.
    void setDisplaySettingsById(const DisplaySettingsById &records);
    void setFavoriteFaceIds(const QSet<QString> &faceIds);
    void setAssignedScreenSaverFaceId(const std::optional<QString> &faceId);
    // Queues clearDisplayContentColorOverrides.
    void setContentColorMode(ContentColorMode mode);
    void setCustomContentColor(const std::optional<QColor> &color);
    // Queue clearDisplayClockScales and clearDisplayClockOffsets.
    void setClockScale(double scale);
    void setClockOffsetX(double offset);
    void setClockOffsetY(double offset);

    // The second half of each setter: writes the current value under its key, with the effects above.
    // Callers that changed a value another way (a reset) call them directly.
    void storeSelectedFaceId();
    void storeBackgroundPreset();
    void storeCustomSolidColor();
    void storeCustomGradientStartColor();
    void storeCustomGradientEndColor();
    void storeCustomGradientAngle();
    void storeShowsSeconds();
    void storeDisplaySettingsById();
    void storeFavoriteFaceIds();
    void storeEnergyOptimizationEnabled();
    void storeBurnInProtectionEnabled();
    void storeShowsDockIcon();
    void storeAssignedScreenSaverFaceId();
    void storeContentColorMode();
    void storeCustomContentColor();
    void storeClockScale();
    void storeClockOffsetX();
    void storeClockOffsetY();
    // Writes the clock language and rebuilds the clock-text formatters in its locale.
    void applyClockLanguage();

    // Writes the multi-display document (version 2, the global face, the records sorted by identifier)
    // and its schema version. Writes nothing when it cannot be encoded.
    void persistMultiDisplaySettings();
    // With a transparent background in use the pending clear of the desktop colour samples is
    // cancelled; without one the samples are dropped 8 s from now (a newer check replaces the wait).
    void refreshDesktopSamplingNeed();
    // Refreshes the fallback colours a custom background shows from `preset`.
    void fallbackCustomColors(BackgroundPreset preset);
    // Stores what `transform` gives for the current records; none stores nothing.
    void updateDisplaySettings(
        const std::function<std::optional<DisplaySettingsById>(const DisplaySettingsById &)> &transform);
    // Same size and every record equal (lastSeenAt included).
    static bool displaySettingsEqual(const DisplaySettingsById &a, const DisplaySettingsById &b);
    // Runs `step` on a later turn of the main queue; dropped when the store is gone by then.
    void performOnMain(std::function<void()> step);

    // The display-and-face colour configurations and the placements, as JSON under their keys, read and
    // saved entry by entry as the complication documents are. A save writes nothing when a value cannot
    // be encoded.
    void saveDisplayFaceColorConfigs();
    void loadDisplayFaceColorConfigs();
    void saveFacePlacements();
    void loadFacePlacements();

    // ---- Loading and reconciling the display records ----------------------------------------------------

    struct MultiDisplayLoadResult
    {
        DisplaySettingsById records;
        bool migrated = false; // the legacy per-screen map held at least one entry
        // The stored document was there at a current schema version but did not decode: it is left in
        // place, and the store does not write over it until the display records are edited.
        bool keptUnreadableDocument = false;
    };

    // The records of the stored document when its schema version is at least `requiredSchemaVersion`
    // and it decodes (connected displays get a record, their kind and lastSeenAt refreshed and faces the
    // registry no longer knows cleared); otherwise the records migrated from `legacyMap` for the
    // connected displays, with the schema version and, for a non-empty map, the notice flag written.
    static MultiDisplayLoadResult loadMultiDisplaySettings(kit::Defaults &defaults,
        const QString &documentKey, const QString &schemaVersionKey, const QString &noticeKey,
        qint64 requiredSchemaVersion, const QList<DisplayDescriptor> &connectedDisplays,
        const QHash<QString, QString> &legacyMap, const QString &globalFaceId);
    // One new record per connected display, in display order; a display whose number has a legacy entry
    // for a known face other than the global one shows that face.
    static QList<DisplaySettings> migrateLegacyPerScreenFaces(
        const QList<DisplayDescriptor> &connectedDisplays, const QHash<QString, QString> &legacyMap,
        const QString &globalFaceId, const QDateTime &date);
    // A record for every connected display, each kind corrected and lastSeenAt stamped; none when no
    // record was added and no kind changed (or no display is connected). Other records stay.
    static std::optional<DisplaySettingsById> ensureDisplayRecords(
        const QList<DisplayDescriptor> &connectedDisplays, const DisplaySettingsById &records,
        const QDateTime &date);
    struct DisplaySync
    {
        std::optional<DisplaySettingsById> records;
        int displayCount = 0;
        int builtInCount = 0;
        int externalCount = 0;
    };
    static DisplaySync syncConnectedDisplays(const QList<DisplayDescriptor> &connectedDisplays,
        const DisplaySettingsById &records, const QDateTime &date);
    // Every connected display enabled exactly when its identifier is in `enabledIds` (records created as
    // needed, stamped); the records of other displays keep their switch.
    static DisplaySettingsById setDisplayEnabled(const QSet<QString> &enabledIds,
        const QList<DisplayDescriptor> &connectedDisplays, const DisplaySettingsById &records,
        const QDateTime &date);
    // The store's own assignment when the registry knows it, else the screen-saver suite's, else none.
    static std::optional<QString> loadAssignedScreenSaverFaceId(
        const kit::Defaults &defaults, const QString &key, const kit::Defaults &screenSaverSuite);
    // The per-face colour configurations, read and saved entry by entry as the complication documents are.
    static QHash<QString, FaceColorConfig> loadFaceColorConfigs(
        const kit::Defaults &defaults, const QString &key);
    // Writes nothing when a configuration cannot be encoded.
    static void saveFaceColorConfigs(
        const QHash<QString, FaceColorConfig> &configs, kit::Defaults &defaults, const QString &key);

    // ---- Face selection, preferences and configurations --------------------------------------------

    // The global face; an identifier the registry does not hold changes nothing and records the
    // diagnostics error "invalid_face_id". The current face writes the document again.
    void selectFace(const QString &faceId);
    // Gives one display its own face (a new record follows the global background and clock colour, is
    // enabled and counts as external) and records an "override" event; an unknown identifier changes
    // nothing and records "invalid_face_id".
    void setFaceForDisplay(const QString &faceId, const QString &displayId);
    // Observable change only, and only when the value differs; the views that offer them write the keys.
    void setTemperatureUnit(TemperatureUnit unit);
    void setSpeedUnit(SpeedUnit unit);
    void setTimeFormat(TimeFormatPreference format);
    // Tells observers of a change, then writes the key and rebuilds the formatters (also when equal).
    void setClockLanguage(ClockLanguage language);
    // Tell observers of a change; write the key on every call.
    void setShowsDockIcon(bool shows);
    void setEnergyOptimizationEnabled(bool enabled);
    void setBurnInProtectionEnabled(bool enabled);
    // Adds or removes a favourite and writes the whole list.
    void toggleFavoriteFace(const QString &faceId);
    // Stores a face the registry knows as the screen saver's and hands it, with the palette of the
    // global background, to the screen-saver suite; an unknown identifier is ignored.
    void assignScreenSaverFace(const QString &faceId);
    // Cancels the pending deferred clear; when no transparent background is configured, also clears the
    // desktop colour samples at once and adds 1 to desktopColorSampleGeneration. True when it cleared.
    bool clearDesktopSamplesIfUnused();

    // Stores a face's complication layout for one display (the empty layout removes the entry) or for
    // every display (stored as given); nothing when unchanged. Bumps complicationConfigRevision and
    // saves both documents.
    void persistComplicationConfig(
        const ComplicationConfig &config, const QString &faceId, const std::optional<QString> &displayId);
    // Stores the placement, or removes it when every field is absent; saves; bumps the revision.
    void setFacePlacement(const FacePlacement &placement, const QString &faceId, const QString &displayId);
    // Stores the face entry (also an empty one), saves, re-checks the sampling need, bumps the revision.
    void setFaceColorConfig(const FaceColorConfig &config, const QString &faceId);
    void removeFaceColorConfig(const QString &faceId);
    // Stores the display-and-face entry, or removes it when empty; saves; bumps the revision.
    void setDisplayFaceColorConfig(
        const FaceColorConfig &config, const QString &faceId, const QString &displayId);
    // The editor's preview placement (its display stays as set); bumps faceColorConfigRevision.
    void setPreviewPlacementOverride(const std::optional<FacePlacement> &placement);

    // Whether something is customised (the reset actions are enabled by these).
    bool hasCustomBackground() const;
    bool hasCustomContentColor() const;
    bool hasFaceBackgroundOverrides() const;
    bool hasFaceContentColorOverrides() const;
    bool hasFaceColorOverrides() const;

    // The colours of an "Apply to" target: with `consultFaceEntries`, the face's display-and-face and
    // face entries first; then the display record's own values (display target) or the global ones.
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals colorSummaryForTarget(
        const std::optional<QString> &faceId, const std::optional<QString> &displayId,
        bool consultFaceEntries) const;

    // ---- Clock and flap colours --------------------------------------------------------------------------
    // A display argument left out means the display being drawn (the top of the display stack).

    // The clock's explicit colour; none means automatic (also custom without a colour).
    std::optional<QColor> contentColor(const std::optional<QString> &displayId = std::nullopt) const;
    // The top gallery content override when it is meant for exactly `displayId` (as passed).
    std::optional<GalleryContentColorOverride> galleryContentColorOverride(
        const std::optional<QString> &displayId) const;
    // The entry that carries the face's flap colour: the display-and-face entry, else the face entry,
    // each only when it has a flap value.
    std::optional<FaceColorConfig> faceColorConfig(
        const QString &faceId, const std::optional<QString> &displayId = std::nullopt) const;
    ContentColorMode departureFlapColorModeForFace(
        const QString &faceId, const std::optional<QString> &displayId = std::nullopt) const;
    // The flap colour mode of the split-flap face "flip-type".
    ContentColorMode departureFlapColorMode(const std::optional<QString> &displayId = std::nullopt) const;
    // The flap colour; none means automatic.
    std::optional<QColor> departureFlapColor(
        const QString &faceId, const std::optional<QString> &displayId = std::nullopt) const;
    // Store a flap colour choice in the face entry (no display) or the display-and-face entry.
    void setDepartureFlapColorMode(
        ContentColorMode mode, const QString &faceId, const std::optional<QString> &displayId);
    void setDepartureCustomFlapColor(
        const std::optional<QColor> &color, const QString &faceId, const std::optional<QString> &displayId);

    // ---- Render descriptions and the text palette ----------------------------------------------------
    // `date` is used when no render date is pushed.

    // The background of the face on the display (the global background without one) at the render date.
    BackgroundRenderColors backgroundRenderSpec(
        const std::optional<QString> &displayId, const QDateTime &date) const;
    // The gallery override, else the preview override where it applies, else the render colour.
    QColor backgroundColor(const std::optional<QString> &displayId, const QDateTime &date) const;
    // For complications: the preview override before the gallery override, then backgroundColor().
    QColor currentBackgroundColor() const;
    // The colours text is drawn with over the display's background.
    ThemePalette themePalette(const std::optional<QString> &displayId, const QDateTime &date) const;
    // Whether the face of any of `displayIds` shows the sky background.
    bool anyDisplayUsesDynamicBackground(const QStringList &displayIds) const;
    BackgroundRenderColors galleryBackgroundRenderSpec(const QDateTime &date) const;
    // The display's background with its preset replaced by `preset`.
    BackgroundRenderColors previewBackgroundRenderSpec(
        BackgroundPreset preset, const std::optional<QString> &displayId, const QDateTime &date) const;

    // ---- White or dark text over the desktop --------------------------------------------------------

    // What is known of the desktop behind a display, for the white-or-dark decision.
    struct DesktopTextEvidence
    {
        double whiteContrast = 1.0; // contrast ratio of white over the wallpaper colour
        double darkContrast = 1.0; // of "#111111"
        std::optional<bool> samplePrefersWhite; // the desktop colour sample's decision
        std::optional<double> sampleDecisionMargin;
        std::optional<bool> serviceDecision; // the contrast service's decision (true: white)
        std::optional<bool> tokenPrefersDark; // from the wallpaper's variant token
        bool isVideo = false;
        bool isDynamic = false; // token holds "style:dynamic"
        bool isAutomatic = false; // token holds "style:automatic"
    };
    // True for white text. Contrast decides at once when the two contrasts differ by 2.0 or more; then
    // the sample, the contrast service and the token by their rules; a sample whose margin is below 1.1
    // gives way to a differing service decision; contrast decides again at a difference of 0.8.
    static bool prefersWhiteText(const DesktopTextEvidence &evidence);
    // The decision for the display's desktop (the display being drawn, else the main display).
    bool desktopPrefersWhiteText(const std::optional<QString> &displayId = std::nullopt) const;

    // ---- Resets -------------------------------------------------------------------------------------------
    // Each dictionary that changes is saved and bumps faceColorConfigRevision by one; nothing that
    // meets no condition is saved or bumped. Entries left empty are removed.

    void clearBackgroundOverrides();
    void clearContentColorOverrides();
    void clearRemainingColorOverrides();
    // Face entries only: display-and-face entries keep their seconds.
    void clearShowsSecondsOverrides();
    void resetClockOffsets();
    void resetClockScales();
    void resetClockOffsetsForDisplay(const QString &displayId);
    void resetClockScaleForDisplay(const QString &displayId);
    void resetPlacementOffsets(const QString &faceId, const QString &displayId);
    void resetPlacementScale(const QString &faceId, const QString &displayId);
    // Queues the removal of every display record's seconds value.
    void scheduleShowsSecondsOverrideClear();
    // The global switch off, or any record or face entry with a seconds value.
    bool hasCustomShowsSeconds() const;
    // Every customisation back to its default.
    void resetAllCustomizations();

private:
    friend class UserSettingsTestAccess;

    void load();
    void seedFallbackColorsFromLoadedValues();
    // The render description of `visuals` at `date` with the suppliers of `displayId`.
    BackgroundRenderColors renderSpecOf(const UserSettingsFaceVisualResolver::ResolvedFaceVisuals &visuals,
        const QDateTime &date, const QString &contentToken, const std::optional<QString> &displayId) const;
    void bumpFaceColorConfigRevision();
    // The face entries change: saved, the sampling need re-checked, the revision bumped.
    void faceColorConfigsChanged();
    // Stores `value`; when `differs`, observers of `property` are told first.
    template <typename T> void assignObservable(const QString &property, T &field, T value, bool differs)
    {
        if (differs)
            m_registrar.willSet(property);
        field = std::move(value);
    }

    std::optional<DisplaySettings> recordFor(const QString &displayId) const;
    DisplayKind connectedKind(const QString &displayId) const;
    // Applies `edit` to the record of `displayId` (or a new one) and stamps it.
    DisplaySettingsById editDisplay(const DisplaySettingsById &records, const QString &displayId,
        const QDateTime &date, const std::function<void(DisplaySettings &)> &edit) const;
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals visualsOfConfig(const FaceColorConfig &config) const;
    UserSettingsFaceVisualResolver::ResolvedFaceVisuals visualsOfRecord(const DisplaySettings &record) const;
    void stepDesktopColorSampleGeneration();

    kit::Defaults &m_defaults;
    ConnectedDisplays m_connectedDisplays;
    MultiDisplayDiagnostics &m_diagnostics;
    kit::Defaults &m_screenSaverSuite;
    bool m_isBatchingUpdates = false;
    // A stored multi-display document that did not decode is not written over until an edit changes the
    // display records; the load's own reconciliation and writes that change no record leave it.
    bool m_keepsStoredDocument = false;
    bool m_isLoading = false;
    UserSettingsFallbackColorState m_fallbackColorState;
    UserSettingsRenderContextState m_renderContextState;
    UserSettingsPreviewOverrideState m_previewOverrideState;

    quint64 m_desktopColorSampleGeneration = 0;
    quint64 m_faceColorConfigRevision = 0;
    quint64 m_complicationConfigRevision = 0;
    // Mutable: the wallpaper facts in it are a cache that the const queries refresh.
    mutable UserSettingsDesktopSamplingState m_desktopSamplingState;

    QString m_selectedFaceId;
    BackgroundPreset m_backgroundPreset = BackgroundPreset::gradientSunset;
    std::optional<QColor> m_customSolidColor;
    std::optional<QColor> m_customGradientStartColor;
    std::optional<QColor> m_customGradientEndColor;
    double m_customGradientAngle = 315.0;
    TimeFormatPreference m_timeFormat = TimeFormatPreference::system;
    bool m_showsSeconds = true;
    TemperatureUnit m_temperatureUnit = TemperatureUnit::celsius;
    SpeedUnit m_speedUnit = SpeedUnit::kmh;
    ClockLanguage m_clockLanguage = ClockLanguage::system;
    DisplaySettingsById m_displaySettingsById;
    QSet<QString> m_favoriteFaceIds;
    bool m_isEnergyOptimizationEnabled = true;
    bool m_isBurnInProtectionEnabled = true;
    bool m_showsDockIcon = true;
    std::optional<QString> m_assignedScreenSaverFaceId;
    ContentColorMode m_contentColorMode = ContentColorMode::automatic;
    std::optional<QColor> m_customContentColor;
    double m_clockScale = 1.0;
    double m_clockOffsetX = 0.0;
    double m_clockOffsetY = 0.0;

    QHash<QString, ComplicationConfig> m_complicationConfigsByFaceId;
    QHash<QString, ComplicationConfig> m_complicationConfigsByDisplayFaceId;
    QHash<QString, FaceColorConfig> m_faceColorConfigsByFaceId;
    QHash<QString, FaceColorConfig> m_faceColorConfigsByDisplayFaceId;
    QHash<QString, FacePlacement> m_facePlacementsByDisplayFaceId;

    kit::ObservationRegistrar m_registrar;
    // Queued steps hold this weakly: a step that outlives the store does nothing.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// A flap colour choice applied to `base`: `mode`, or without one the base's own (its valid mode, else
// custom when it holds a flap colour text, else automatic). Automatic clears the three flap fields;
// custom stores `color`, or the base's readable flap colour, as "#RRGGBB" in departureCustomFlapColorHex;
// every write drops the older departureFlapColorHex. The other fields are copied from `base`.
FaceColorConfig withColors(
    std::optional<ContentColorMode> mode, const std::optional<QColor> &color, const FaceColorConfig &base);
