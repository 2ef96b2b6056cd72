// Taking customisations back: at the face and display-and-face levels, per display for the editor, and
// everything at once.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "settings/user_settings_p.h"

namespace Property = UserSettingsProperty;

namespace {

// Clears the fields of every entry that meets the condition; entries left empty go. True when any entry
// changed.
template <typename T, typename Meets, typename ClearFields>
bool clearEntries(QHash<QString, T> &entries, Meets meets, ClearFields clearFields)
{
    bool changed = false;
    // The loop walks a snapshot because removing or inserting in the hash being iterated could
    // invalidate the iterator. QHash shares its data implicitly, so the contents are copied only
    // when the first entry changes.
    const QHash<QString, T> snapshot = entries;
    for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it) {
        if (!meets(it.value()))
            continue;
        T cleared = it.value();
        clearFields(cleared);
        // An entry that held only a preset equals a default one after clearing and is removed; one
        // that also holds a seconds switch is stored again with that.
        if (cleared == T())
            entries.remove(it.key());
        else
            entries.insert(it.key(), cleared);
        changed = true;
    }
    return changed;
}

bool hasBackgroundPreset(const FaceColorConfig &config)
{
    return config.backgroundPresetRawValue.has_value();
}

void clearBackground(FaceColorConfig &config)
{
    config.backgroundPresetRawValue.reset();
    config.customSolidColorHex.reset();
    config.customGradientStartColorHex.reset();
    config.customGradientEndColorHex.reset();
    config.customGradientAngle.reset();
}

bool hasContentMode(const FaceColorConfig &config)
{
    return config.contentColorModeRawValue.has_value();
}

void clearContent(FaceColorConfig &config)
{
    config.contentColorModeRawValue.reset();
    config.customContentColorHex.reset();
}

bool hasFlapValue(const FaceColorConfig &config)
{
    return config.departureFlapColorModeRawValue || config.departureCustomFlapColorHex
        || config.departureFlapColorHex;
}

void clearFlap(FaceColorConfig &config)
{
    config.departureFlapColorModeRawValue.reset();
    config.departureCustomFlapColorHex.reset();
    config.departureFlapColorHex.reset();
}

// Serves face entries, placements and display records alike. Presence counts, not value: a stored
// offset of 0 is an offset.
template <typename T> bool hasOffset(const T &value)
{
    return value.clockOffsetX || value.clockOffsetY;
}

template <typename T> void clearOffsets(T &value)
{
    value.clockOffsetX.reset();
    value.clockOffsetY.reset();
}

template <typename T> bool hasScale(const T &value)
{
    return value.clockScale.has_value();
}

template <typename T> void clearScale(T &value)
{
    value.clockScale.reset();
}

} // namespace

// The face level and the display-and-face level are handled apart because they are kept in
// separate hashes; a level in which nothing matched is neither saved nor announced. Display
// records and the global preset are left alone.
void UserSettings::clearBackgroundOverrides()
{
    if (clearEntries(m_faceColorConfigsByFaceId, hasBackgroundPreset, clearBackground))
        faceColorConfigsChanged();
    if (clearEntries(m_faceColorConfigsByDisplayFaceId, hasBackgroundPreset, clearBackground)) {
        saveDisplayFaceColorConfigs();
        bumpFaceColorConfigRevision();
    }
}

void UserSettings::clearContentColorOverrides()
{
    if (clearEntries(m_faceColorConfigsByFaceId, hasContentMode, clearContent))
        faceColorConfigsChanged();
    if (clearEntries(m_faceColorConfigsByDisplayFaceId, hasContentMode, clearContent)) {
        saveDisplayFaceColorConfigs();
        bumpFaceColorConfigRevision();
    }
}

void UserSettings::clearRemainingColorOverrides()
{
    if (clearEntries(m_faceColorConfigsByFaceId, hasFlapValue, clearFlap))
        faceColorConfigsChanged();
    if (clearEntries(m_faceColorConfigsByDisplayFaceId, hasFlapValue, clearFlap)) {
        saveDisplayFaceColorConfigs();
        bumpFaceColorConfigRevision();
    }
}

// Only the face level is cleared: the seconds switch is not resolved from display-and-face
// entries, and display records are dealt with by scheduleShowsSecondsOverrideClear.
void UserSettings::clearShowsSecondsOverrides()
{
    const auto hasSeconds = [](const FaceColorConfig &config) { return config.showsSeconds.has_value(); };
    const auto clearSeconds = [](FaceColorConfig &config) { config.showsSeconds.reset(); };
    if (clearEntries(m_faceColorConfigsByFaceId, hasSeconds, clearSeconds))
        faceColorConfigsChanged();
}

// Offsets are held in face entries and in placements, each with its own saving. Scales are kept:
// an entry with scale 1.2 and X offset 10 remains, with its scale.
void UserSettings::resetClockOffsets()
{
    if (clearEntries(m_faceColorConfigsByFaceId, hasOffset<FaceColorConfig>, clearOffsets<FaceColorConfig>))
        faceColorConfigsChanged();
    if (clearEntries(
            m_facePlacementsByDisplayFaceId, hasOffset<FacePlacement>, clearOffsets<FacePlacement>)) {
        saveFacePlacements();
        bumpFaceColorConfigRevision();
    }
}

void UserSettings::resetClockScales()
{
    if (clearEntries(m_faceColorConfigsByFaceId, hasScale<FaceColorConfig>, clearScale<FaceColorConfig>))
        faceColorConfigsChanged();
    if (clearEntries(m_facePlacementsByDisplayFaceId, hasScale<FacePlacement>, clearScale<FacePlacement>)) {
        saveFacePlacements();
        bumpFaceColorConfigRevision();
    }
}

// Nothing is written when the display has no record or its record has no offset. Placements for
// the display stay, and effectiveClockOffset prefers those to the record.
void UserSettings::resetClockOffsetsForDisplay(const QString &displayId)
{
    const DisplaySettingsById &records = displaySettingsById();
    const auto it = records.constFind(displayId);
    if (it == records.constEnd() || !hasOffset(*it))
        return;
    setDisplaySettingsById(clearClockOffsetsInDisplayRecord(records, displayId, kit::Clock::current().now()));
}

void UserSettings::resetClockScaleForDisplay(const QString &displayId)
{
    const DisplaySettingsById &records = displaySettingsById();
    const auto it = records.constFind(displayId);
    if (it == records.constEnd() || !it->clockScale)
        return;
    setDisplaySettingsById(clearClockScaleInDisplayRecord(records, displayId, kit::Clock::current().now()));
}

void UserSettings::resetPlacementOffsets(const QString &faceId, const QString &displayId)
{
    const auto it = m_facePlacementsByDisplayFaceId.constFind(displayFaceKey(displayId, faceId));
    if (it == m_facePlacementsByDisplayFaceId.constEnd() || !hasOffset(*it))
        return;
    setFacePlacement(FacePlacement { .clockScale = it->clockScale, .clockOffsetX = {}, .clockOffsetY = {} },
        faceId, displayId);
}

void UserSettings::resetPlacementScale(const QString &faceId, const QString &displayId)
{
    const auto it = m_facePlacementsByDisplayFaceId.constFind(displayFaceKey(displayId, faceId));
    if (it == m_facePlacementsByDisplayFaceId.constEnd() || !it->clockScale)
        return;
    setFacePlacement(
        FacePlacement {
            .clockScale = {}, .clockOffsetX = it->clockOffsetX, .clockOffsetY = it->clockOffsetY },
        faceId, displayId);
}

// The closure holds a plain pointer to this store, so the store must exist until the closure has
// run.
void UserSettings::scheduleShowsSecondsOverrideClear()
{
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayShowsSecondsOverrides); });
}

bool UserSettings::hasCustomShowsSeconds() const
{
    // The revision is accessed before the early returns, so the read is registered whichever level
    // decides.
    m_registrar.access(Property::faceColorConfigRevision);
    // On is the value a full reset gives, so a global off counts as custom. Below, presence
    // counts: a face entry that stores on is custom even while the global switch is on.
    if (!showsSeconds())
        return true;
    for (const DisplaySettings &record : displaySettingsById()) {
        if (record.showsSeconds)
            return true;
    }
    // Display-and-face entries are not consulted: the seconds switch is not resolved from them.
    for (const FaceColorConfig &config : m_faceColorConfigsByFaceId) {
        if (config.showsSeconds)
            return true;
    }
    return false;
}

// Each group sets global values and clears overrides that would win over them in resolution; a
// leftover placement, for instance, would still move the clock after the global offset is 0.
void UserSettings::resetAllCustomizations()
{
    setClockOffsetX(0.0);
    setClockOffsetY(0.0);
    resetClockOffsets();
    setClockScale(1.0);
    resetClockScales();

    setBackgroundPreset(BackgroundPreset::gradientSunset);
    setCustomSolidColor(std::nullopt);
    setCustomGradientStartColor(std::nullopt);
    setCustomGradientEndColor(std::nullopt);
    // 0, not the 315 of an empty store: the angle the reset shows.
    setCustomGradientAngle(0.0);
    clearBackgroundOverrides();

    setContentColorMode(ContentColorMode::automatic);
    setCustomContentColor(std::nullopt);
    clearContentColorOverrides();
    clearRemainingColorOverrides();

    setShowsSeconds(true);
    // Display records come before face entries when the switch is resolved, so both levels need
    // clearing for the global on to show.
    scheduleShowsSecondsOverrideClear();
    clearShowsSecondsOverrides();
}
