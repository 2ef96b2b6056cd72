// What a renderer draws a face on: the background description, its one colour, and the palette text is
// drawn with.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "settings/color_functions.h"
#include "settings/user_settings_p.h"

using UserSettingsFaceVisualResolver::ResolvedFaceVisuals;

namespace {

// Works on its own copy; the alpha the colour had is replaced, not multiplied.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// The step the background methods share. Callers have already settled the date, the display and
// the content token, so this body reads no context stack.
BackgroundRenderColors UserSettings::renderSpecOf(const ResolvedFaceVisuals &visuals, const QDateTime &date,
    const QString &contentToken, const std::optional<QString> &displayId) const
{
    // Missing custom colours show the fallback colours; a transparent background stands for the desktop.
    const BackgroundColorSuppliers suppliers {
        .transparentToken = [&] { return desktopSampleKeyForDisplay(displayId); },
        .transparentColor = [&] { return desktopRepresentativeColor(displayId); },
        .solidColor = [&] { return customSolidColorOrFallback(visuals); },
        .gradientColors =
            [&] {
                const UserSettingsFallbackColorState::ColorPair pair = customGradientColorsOrFallback(visuals);
                return BackgroundGradientColors { pair[0], pair[1] };
            },
    };
    // The identifier and the colours are built from the same preset, date, suppliers and angle;
    // feed a new input to both, or equal identifiers could stand for different pictures. The
    // suppliers refer to this call's arguments and must not outlive it.
    const QString id
        = identifier(visuals.backgroundPreset, date, contentToken, suppliers, visuals.customGradientAngle);
    return renderColors(visuals.backgroundPreset, id, date, suppliers, visuals.customGradientAngle);
}

// A date on the date stack wins over the argument. An absent display is passed on as it is,
// whereas backgroundColor puts the display in context in its place.
BackgroundRenderColors UserSettings::backgroundRenderSpec(
    const std::optional<QString> &displayId, const QDateTime &date) const
{
    return renderSpecOf(faceBackgroundVisuals(displayId), m_renderContextState.currentRenderingDate(date),
        contentColorToken(displayId), displayId);
}

// Tries the gallery override, then the preview override, then the resolved background of the
// display, then the global one; the first that applies gives the colour.
QColor UserSettings::backgroundColor(const std::optional<QString> &displayId, const QDateTime &date) const
{
    const QDateTime renderDate = m_renderContextState.currentRenderingDate(date);
    if (const std::optional<GalleryBackgroundOverride> gallery
        = m_renderContextState.currentGalleryBackgroundOverride())
        return gallery->color;
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    // With a preview for display A, asking for A gives the preview colour; asking for B, or for no
    // display with none in context, goes on to the stored background.
    const std::optional<QColor> preview = m_previewOverrideState.previewBackgroundOverride();
    const std::optional<QString> previewDisplay = m_previewOverrideState.previewBackgroundOverrideDisplayId();
    if (preview) {
        // An override without a display applies only where no display is in context.
        if (previewDisplay && display && *previewDisplay == *display)
            return *preview;
        if (!previewDisplay && !display)
            return *preview;
    }
    if (display)
        return renderSpecOf(faceBackgroundVisuals(display), renderDate, contentColorToken(display), display)
            .color;
    return renderSpecOf(
        globalBackgroundVisuals(), renderDate, id(contentColorMode(), customContentColor()), std::nullopt)
        .color;
}

// With a matching red preview and a blue gallery override this gives red, while backgroundColor
// gives blue. A preview for another display is passed over, and the gallery colour is next.
QColor UserSettings::currentBackgroundColor() const
{
    const std::optional<QString> display = m_renderContextState.currentRenderingDisplayId();
    const std::optional<QColor> preview = m_previewOverrideState.previewBackgroundOverride();
    const std::optional<QString> previewDisplay = m_previewOverrideState.previewBackgroundOverrideDisplayId();
    // Here the preview override comes before the gallery override.
    if (preview
        && ((!previewDisplay && !display) || (previewDisplay && display && *previewDisplay == *display)))
        return *preview;
    if (const std::optional<GalleryBackgroundOverride> gallery
        = m_renderContextState.currentGalleryBackgroundOverride())
        return gallery->color;
    return backgroundColor(display, m_renderContextState.currentRenderingDate(kit::Clock::current().now()));
}

// Derives four strengths of one text colour. That colour is the explicit content colour if there
// is one, else chosen by readability over the desktop, else by contrast with the background
// colour.
ThemePalette UserSettings::themePalette(const std::optional<QString> &displayId, const QDateTime &date) const
{
    const QDateTime renderDate = m_renderContextState.currentRenderingDate(date);
    const std::optional<GalleryBackgroundOverride> gallery
        = m_renderContextState.currentGalleryBackgroundOverride();
    // Settled once and handed to the lookups below, so that background, content colour, preset and
    // wallpaper preference concern the same display.
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    const QColor background = backgroundColor(display, renderDate);
    const std::optional<QColor> explicitColor = contentColor(display);
    // The gallery flag has to come first because backgroundColor returns the gallery colour first;
    // the stored preset would describe a different background.
    const bool transparent = gallery ? gallery->isTransparent
        : display ? faceBackgroundVisuals(display).backgroundPreset == BackgroundPreset::transparent
                  : backgroundPreset() == BackgroundPreset::transparent;

    ThemePalette palette;
    palette.background = background;
    palette.isTransparent = transparent;
    if (explicitColor) {
        palette.textBase = *explicitColor;
    } else if (transparent) {
        // Only over the desktop does the wallpaper decide between white and dark.
        const TextReadability readability
            = ThemePalette::readability(background, desktopPrefersWhiteText(display));
        palette.textBase = readability.textColor;
        palette.readabilityConfidence = readability.confidence;
        palette.shadowStrategy = readability.shadowStrategy;
    } else {
        palette.textBase = contrastingTextColor(background);
    }
    // White text gets alpha 0.95 over the desktop and 0.80 over an opaque background, where
    // primary and secondary text are equally strong.
    palette.textPrimary = withAlpha(palette.textBase, transparent ? 0.95 : 0.80);
    palette.textSecondary = withAlpha(palette.textBase, transparent ? 0.88 : 0.80);
    palette.stroke = withAlpha(palette.textBase, transparent ? 0.22 : 0.18);
    palette.surface = withAlpha(palette.textBase, transparent ? 0.10 : 0.08);
    return palette;
}

// For each display in turn, takes the first preset found along display-and-face entry, face entry
// and display record, and stops at the first dynamic one; an empty list gives false.
bool UserSettings::anyDisplayUsesDynamicBackground(const QStringList &displayIds) const
{
    for (const QString &displayId : displayIds) {
        const QString faceId = faceIdForDisplay(displayId);
        std::optional<QString> rawPreset
            = faceColorConfigForDisplayFace(faceId, displayId).backgroundPresetRawValue;
        if (!rawPreset)
            rawPreset = faceColorConfigForFace(faceId).backgroundPresetRawValue;
        // A preset that names nothing counts as black and ends the search at its level.
        const BackgroundPreset preset = rawPreset
            ? fromRawValue<BackgroundPreset>(*rawPreset).value_or(BackgroundPreset::black)
            : displayBackgroundVisuals(displayId).backgroundPreset;
        if (preset == BackgroundPreset::dynamic)
            return true;
    }
    return false;
}

BackgroundRenderColors UserSettings::galleryBackgroundRenderSpec(const QDateTime &date) const
{
    if (const std::optional<QString> display = m_renderContextState.currentRenderingDisplayId())
        return backgroundRenderSpec(display, date);
    return renderSpecOf(globalBackgroundVisuals(), m_renderContextState.currentRenderingDate(date),
        id(contentColorMode(), customContentColor()), std::nullopt);
}

// Swaps only the preset in a local copy: the custom colours and angle remain those resolved for
// the display, so a custom preset is previewed with the user's own colours.
BackgroundRenderColors UserSettings::previewBackgroundRenderSpec(
    BackgroundPreset preset, const std::optional<QString> &displayId, const QDateTime &date) const
{
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    ResolvedFaceVisuals visuals = faceBackgroundVisuals(display);
    visuals.backgroundPreset = preset;
    return renderSpecOf(
        visuals, m_renderContextState.currentRenderingDate(date), contentColorToken(display), display);
}
