// The background of a face on a display and the complication documents.
#include "settings/user_settings.h"

#include "kit/defaults.h"
#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

namespace Property = UserSettingsProperty;
using UserSettingsFaceVisualResolver::ResolvedFaceVisuals;

namespace {

// Gives black both when no preset is stored and when the stored text matches no preset, so callers
// can't tell the two apart. Code that needs to know whether a preset was set must test the raw
// value itself, as faceBackgroundVisuals does.
BackgroundPreset presetOrBlack(const std::optional<QString> &rawValue)
{
    if (!rawValue)
        return BackgroundPreset::black;
    return fromRawValue<BackgroundPreset>(*rawValue).value_or(BackgroundPreset::black);
}

// The background a colour configuration or a display record stores, with the same field names in both:
// unreadable colour texts give none, an absent angle 0.
template <typename Stored> ResolvedFaceVisuals storedBackgroundVisuals(const Stored &stored)
{
    ResolvedFaceVisuals visuals;
    // The colours and angle below are filled in whichever preset results, so a record without a
    // preset yields black together with its stored custom colours.
    visuals.backgroundPreset = presetOrBlack(stored.backgroundPresetRawValue);
    visuals.customSolidColor = colorFromStoredHex(stored.customSolidColorHex);
    visuals.customGradientStartColor = colorFromStoredHex(stored.customGradientStartColorHex);
    visuals.customGradientEndColor = colorFromStoredHex(stored.customGradientEndColorHex);
    visuals.customGradientAngle = UserSettingsDetail::clampedAngle(stored.customGradientAngle.value_or(0.0));
    return visuals;
}

} // namespace

ResolvedFaceVisuals UserSettings::visualsOfConfig(const FaceColorConfig &config) const
{
    return storedBackgroundVisuals(config);
}

ResolvedFaceVisuals UserSettings::visualsOfRecord(const DisplaySettings &record) const
{
    return storedBackgroundVisuals(record);
}

// Reads through the getters, not stored raw texts, so the black fallback of presetOrBlack plays no
// part here.
ResolvedFaceVisuals UserSettings::globalBackgroundVisuals() const
{
    ResolvedFaceVisuals visuals;
    visuals.backgroundPreset = backgroundPreset();
    visuals.customSolidColor = customSolidColor();
    visuals.customGradientStartColor = customGradientStartColor();
    visuals.customGradientEndColor = customGradientEndColor();
    visuals.customGradientAngle = customGradientAngle();
    return visuals;
}

// Without a display id, or with an id that has no record, the result is the global background.
ResolvedFaceVisuals UserSettings::displayBackgroundVisuals(const std::optional<QString> &displayId) const
{
    const ResolvedFaceVisuals global = globalBackgroundVisuals();
    if (!displayId)
        return global;
    const DisplaySettingsById &records = displaySettingsById();
    const auto it = records.constFind(*displayId);
    // Only an explicit false gives the display its own background; an absent flag follows the global one
    // even when the record holds a preset.
    if (it != records.constEnd() && it->useGlobalBackground == false)
        return visualsOfRecord(*it);
    return global;
}

// Tries the most specific source first: the configuration for this face on this display, then the
// one for the face on any display, then the display's own or global background. Without a display
// id there is no face to look up, so face configurations are not consulted.
ResolvedFaceVisuals UserSettings::faceBackgroundVisuals(const std::optional<QString> &displayId) const
{
    if (!displayId)
        return displayBackgroundVisuals(std::nullopt);
    const QString faceId = faceIdForDisplay(*displayId);
    // A configuration without a preset is skipped as a whole, colours and angle included.
    const FaceColorConfig displayFace = faceColorConfigForDisplayFace(faceId, displayId);
    // Tests that a raw value is present, not that it is readable. If the display's face stores an
    // unknown preset text and the face itself stores transparent, the result is black, because the
    // first configuration already won.
    if (displayFace.backgroundPresetRawValue)
        return visualsOfConfig(displayFace);
    const FaceColorConfig face = faceColorConfigForFace(faceId);
    if (face.backgroundPresetRawValue)
        return visualsOfConfig(face);
    return displayBackgroundVisuals(displayId);
}

// Works from its arguments alone. A transparent global preset is enough for true, even if each
// display in the hash has its own opaque background or the hash is empty.
bool UserSettings::anyDisplayUsesTransparentBackground(
    const DisplaySettingsById &displays, BackgroundPreset globalPreset, bool anyFaceUsesTransparent)
{
    if (anyFaceUsesTransparent || globalPreset == BackgroundPreset::transparent)
        return true;
    for (const DisplaySettings &record : displays) {
        // A record counts only if it isn't explicitly disabled and explicitly opts out of the
        // global background. A record with a transparent preset but no useGlobalBackground flag is
        // skipped, which matches displayBackgroundVisuals.
        if (record.enabled == false || record.useGlobalBackground != false
            || !record.backgroundPresetRawValue)
            continue;
        // An unreadable preset converts to an empty optional, which never equals transparent, so
        // it needs no black fallback.
        if (fromRawValue<BackgroundPreset>(*record.backgroundPresetRawValue) == BackgroundPreset::transparent)
            return true;
    }
    return false;
}

// Looks at every stored configuration, whether or not a display currently shows that face.
bool UserSettings::anyFaceUsesTransparentBackground() const
{
    // The hashes below are read directly as members, so this call registers the read under the
    // revision property. It stays ahead of the loops because they can return early.
    m_registrar.access(Property::faceColorConfigRevision);
    const auto namesTransparent = [](const FaceColorConfig &config) {
        return config.backgroundPresetRawValue
            && fromRawValue<BackgroundPreset>(*config.backgroundPresetRawValue)
            == BackgroundPreset::transparent;
    };
    for (const FaceColorConfig &config : m_faceColorConfigsByFaceId) {
        if (namesTransparent(config))
            return true;
    }
    for (const FaceColorConfig &config : m_faceColorConfigsByDisplayFaceId) {
        if (namesTransparent(config))
            return true;
    }
    return false;
}

QHash<QString, ComplicationConfig> UserSettings::loadComplicationConfigs(
    const kit::Defaults &defaults, const QString &key)
{
    return UserSettingsDetail::loadDictionary<ComplicationConfig>(defaults, key);
}

// Counterpart of loadComplicationConfigs: a dictionary is found again only under the same key in
// the same defaults.
void UserSettings::saveComplicationConfigs(
    const QHash<QString, ComplicationConfig> &configs, kit::Defaults &defaults, const QString &key)
{
    UserSettingsDetail::saveDictionary(configs, defaults, key);
}
