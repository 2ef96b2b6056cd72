// What the settings store answers about a display's wallpaper and desktop sample: the wallpaper facts
// (resolved at most once a minute), the sampling key, the desktop's colour and identity, and the colours
// custom backgrounds show.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "settings/user_settings_p.h"

namespace Property = UserSettingsProperty;
using UserSettingsFaceVisualResolver::ResolvedFaceVisuals;

namespace {

// How long resolved wallpaper facts answer without asking the seam again (seconds).
constexpr double wallpaperFactsMaximumAge = 60.0;

template <typename T> std::optional<T> entry(const QHash<QString, T> &table, const QString &key)
{
    const auto found = table.constFind(key);
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

template <typename T> void storeOrRemove(QHash<QString, T> &table, const QString &key, const std::optional<T> &value)
{
    if (value)
        table.insert(key, *value);
    else
        table.remove(key);
}

// The facts kept for the display (the global ones without a display), with `imageURL`.
DesktopWallpaperFacts keptFacts(const UserSettingsDesktopSamplingState &state,
    const std::optional<QString> &displayId, const std::optional<QUrl> &imageURL)
{
    if (!displayId) {
        return DesktopWallpaperFacts {
            .imageURL = imageURL,
            .wallpaperVariantToken = state.globalDesktopWallpaperVariantToken,
            .prefersDarkVariant = state.globalDesktopWallpaperPrefersDark,
            .representativeColor = state.globalDesktopWallpaperRepresentativeColor,
            .usesRepresentativeColorSampling = state.globalDesktopWallpaperUsesRepresentativeSampling.value_or(false),
        };
    }
    const QString &key = *displayId;
    return DesktopWallpaperFacts {
        .imageURL = imageURL,
        .wallpaperVariantToken = entry(state.desktopWallpaperVariantTokenByDisplayID, key),
        .prefersDarkVariant = entry(state.desktopWallpaperPrefersDarkByDisplayID, key),
        .representativeColor = entry(state.desktopWallpaperRepresentativeColorByDisplayID, key),
        .usesRepresentativeColorSampling
        = state.desktopWallpaperUsesRepresentativeSamplingByDisplayID.value(key, false),
    };
}

std::optional<QUrl> keptURL(const UserSettingsDesktopSamplingState &state, const std::optional<QString> &displayId)
{
    if (!displayId)
        return state.globalDesktopWallpaperURL;
    return entry(state.desktopWallpaperURLByDisplayID, *displayId);
}

// Marks the display's facts (the global ones without a display) as resolved at `now`.
void stamp(
    UserSettingsDesktopSamplingState &state, const std::optional<QString> &displayId, const QDateTime &now)
{
    if (displayId)
        state.desktopWallpaperURLValidationByDisplayID.insert(*displayId, now);
    else
        state.globalDesktopWallpaperURLValidationDate = now;
}

void keep(UserSettingsDesktopSamplingState &state, const std::optional<QString> &displayId,
    const DesktopWallpaperFacts &facts, const QDateTime &now)
{
    stamp(state, displayId, now);
    if (!displayId) {
        state.globalDesktopWallpaperURL = facts.imageURL;
        state.globalDesktopWallpaperVariantToken = facts.wallpaperVariantToken;
        state.globalDesktopWallpaperPrefersDark = facts.prefersDarkVariant;
        state.globalDesktopWallpaperRepresentativeColor = facts.representativeColor;
        state.globalDesktopWallpaperUsesRepresentativeSampling = facts.usesRepresentativeColorSampling;
        return;
    }
    const QString &key = *displayId;
    storeOrRemove(state.desktopWallpaperURLByDisplayID, key, facts.imageURL);
    storeOrRemove(state.desktopWallpaperVariantTokenByDisplayID, key, facts.wallpaperVariantToken);
    storeOrRemove(state.desktopWallpaperPrefersDarkByDisplayID, key, facts.prefersDarkVariant);
    storeOrRemove(state.desktopWallpaperRepresentativeColorByDisplayID, key, facts.representativeColor);
    state.desktopWallpaperUsesRepresentativeSamplingByDisplayID.insert(key, facts.usesRepresentativeColorSampling);
}

} // namespace

std::optional<QString> UserSettings::samplingDisplayKey(const std::optional<QString> &displayId) const
{
    if (displayId)
        return displayId;
    if (std::optional<QString> rendering = m_renderContextState.currentRenderingDisplayId())
        return rendering;
    const QList<DisplayDescriptor> displays = connectedDisplays();
    if (displays.isEmpty())
        return std::nullopt;
    return displays.first().id;
}

DesktopWallpaperFacts UserSettings::resolveWallpaperContext(
    const std::optional<QString> &displayId, const QDateTime &now) const
{
    UserSettingsDesktopSamplingState &state = m_desktopSamplingState;
    // Facts resolved within the minute answer from memory, a desktop without a picture (a plain colour)
    // as well: resolving reads the desktop's settings files, and this is asked on every tick.
    if (state.wallpaperFactsFresh(displayId, wallpaperFactsMaximumAge, now))
        return keptFacts(state, displayId, keptURL(state, displayId));
    const std::optional<DesktopWallpaperFacts> resolved = WallpaperSamplingSource::current().resolveWallpaperContext(
        displayId, m_renderContextState.currentRenderingDisplayId());
    if (!resolved) {
        // Finding nothing (a session without a desktop that shows a picture) is an answer for the minute
        // too: the kept facts stand, and the desktop's settings are not read again at every tick.
        stamp(state, displayId, now);
        return keptFacts(state, displayId, keptURL(state, displayId));
    }
    keep(state, displayId, *resolved, now);
    return *resolved;
}

QColor UserSettings::desktopRepresentativeColor(const std::optional<QString> &displayId) const
{
    m_registrar.access(Property::desktopColorSampleGeneration);
    const std::optional<QString> key = samplingDisplayKey(displayId);
    const DesktopWallpaperFacts facts = resolveWallpaperContext(key, kit::Clock::current().now());
    const QColor serviceColor = WallpaperSamplingSource::current().representativeColorForDisplay(key);
    if (isWallpaperFileSampled(key))
        return serviceColor;
    // A wallpaper that follows the appearance shows its context's colour for the current appearance.
    if (facts.representativeColor
        && facts.wallpaperVariantToken.value_or(QString()).toLower().contains(QLatin1String("style:automatic")))
        return *facts.representativeColor;
    return serviceColor;
}

bool UserSettings::isWallpaperFileSampled(const std::optional<QString> &displayId) const
{
    if (!displayId)
        return false;
    return WallpaperSamplingSource::current().lastSamplingReadWallpaper(*displayId);
}

QString UserSettings::desktopSampleKeyForDisplay(const std::optional<QString> &displayId) const
{
    m_registrar.access(Property::desktopColorSampleGeneration);
    const DesktopWallpaperFacts facts = resolveWallpaperContext(displayId, kit::Clock::current().now());
    return desktopSampleKey(
        facts.imageURL, m_desktopSamplingState.desktopColorSampleToken(displayId), facts.wallpaperVariantToken);
}

DisplayWallpaperRecord UserSettings::desktopWallpaperTraits(const std::optional<QString> &displayId) const
{
    // The wallpaper subsystem bumps the generation whenever what it knows of a wallpaper changes.
    m_registrar.access(Property::desktopColorSampleGeneration);
    const DesktopWallpaperFacts facts = resolveWallpaperContext(displayId, kit::Clock::current().now());
    return DisplayWallpaperRecord {
        .wallpaperVariantToken = facts.wallpaperVariantToken,
        .prefersDarkVariant = facts.prefersDarkVariant,
        .representativeColor = facts.representativeColor,
        .usesRepresentativeColorSampling = facts.usesRepresentativeColorSampling,
    };
}

QString UserSettings::contentColorToken(const std::optional<QString> &displayId) const
{
    // Read through the observable getters in every case, so a tracked caller follows the global colour.
    ContentColorMode mode = contentColorMode();
    std::optional<QColor> color = customContentColor();
    if (displayId) {
        mode = contentColorModeForDisplay(*displayId);
        color = customContentColorForDisplay(*displayId);
    }
    return id(mode, color);
}

QColor UserSettings::customSolidColorOrFallback(const ResolvedFaceVisuals &visuals) const
{
    return visuals.customSolidColor.value_or(m_fallbackColorState.lastSolidFallbackColor());
}

UserSettingsFallbackColorState::ColorPair UserSettings::customGradientColorsOrFallback(
    const ResolvedFaceVisuals &visuals) const
{
    return shownGradientColors(visuals.customGradientStartColor, visuals.customGradientEndColor);
}

UserSettingsFallbackColorState::ColorPair UserSettings::shownGradientColors(
    const std::optional<QColor> &start, const std::optional<QColor> &end) const
{
    if (start && end)
        return { *start, *end };
    if (start)
        return { *start, *start };
    if (end)
        return { *end, *end };
    return m_fallbackColorState.lastGradientFallbackPair();
}

void UserSettings::handleWallpaperStoreChange(const QString &displayId, const QUrl &imageURL,
    const std::optional<QString> &variantToken, std::optional<bool> prefersDarkVariant)
{
    UserSettingsDesktopSamplingState &state = m_desktopSamplingState;
    state.desktopWallpaperURLByDisplayID.insert(displayId, imageURL);
    state.desktopWallpaperURLValidationByDisplayID.insert(displayId, kit::Clock::current().now());
    storeOrRemove(state.desktopWallpaperVariantTokenByDisplayID, displayId, variantToken);
    storeOrRemove(state.desktopWallpaperPrefersDarkByDisplayID, displayId, prefersDarkVariant);
    state.desktopWallpaperRepresentativeColorByDisplayID.remove(displayId);
    state.desktopWallpaperUsesRepresentativeSamplingByDisplayID.remove(displayId);
}
