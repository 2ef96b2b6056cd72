// The clock's explicit colour and the split-flap face's flap colour.
#include "settings/user_settings.h"

#include "settings/color_functions.h"
#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

namespace {

// departureFlapColorMode() asks about this face, since its callers name none.
const QString splitFlapFaceId = QStringLiteral("flip-type");

// Presence alone counts here. A raw mode that flapModeOf() can't read still makes the entry count,
// so such a display entry hides the face entry and then resolves to custom or automatic.
bool hasFlapValue(const FaceColorConfig &config)
{
    return config.departureFlapColorModeRawValue || config.departureCustomFlapColorHex
        || config.departureFlapColorHex;
}

// The flap mode a configuration carries: its valid mode, else custom when it holds a flap colour text,
// else automatic.
ContentColorMode flapModeOf(const FaceColorConfig &config)
{
    if (config.departureFlapColorModeRawValue) {
        // An unknown raw value falls through to the colour texts below instead of failing.
        if (const auto mode = fromRawValue<ContentColorMode>(*config.departureFlapColorModeRawValue))
            return *mode;
    }
    if (config.departureCustomFlapColorHex || config.departureFlapColorHex)
        return ContentColorMode::custom;
    return ContentColorMode::automatic;
}

// The flap colour text of a configuration: the custom one, else the older single one.
std::optional<QString> flapColorTextOf(const FaceColorConfig &config)
{
    return config.departureCustomFlapColorHex ? config.departureCustomFlapColorHex
                                              : config.departureFlapColorHex;
}

// A flap colour choice (withColors()) stored in the display-and-face entry, or without a display in the
// face entry, which goes when nothing is left in it.
void storeFlapColors(UserSettings &settings, ContentColorMode mode, const std::optional<QColor> &color,
    const QString &faceId, const std::optional<QString> &displayId)
{
    // Choosing automatic for a display leaves its entry without flap values, and faceColorConfig()
    // skips such an entry, so the display then follows the face entry again.
    if (displayId) {
        settings.setDisplayFaceColorConfig(
            withColors(mode, color, settings.faceColorConfigForDisplayFace(faceId, displayId)), faceId,
            *displayId);
        return;
    }
    // Automatic resets the three flap fields, so an entry that held nothing else equals a default
    // one and is removed.
    const FaceColorConfig result = withColors(mode, color, settings.faceColorConfigForFace(faceId));
    if (result == FaceColorConfig())
        settings.removeFaceColorConfig(faceId);
    else
        settings.setFaceColorConfig(result, faceId);
}

} // namespace

// The current override answers only for exactly the display it was made for. One made without a
// display matches a query without a display, but not a query for a named one.
std::optional<UserSettings::GalleryContentColorOverride> UserSettings::galleryContentColorOverride(
    const std::optional<QString> &displayId) const
{
    const std::optional<GalleryContentColorOverride> top
        = m_renderContextState.currentGalleryContentColorOverride();
    if (top && top->displayId == displayId)
        return top;
    return std::nullopt;
}

// Without an argument the display being rendered counts, and without that the global values. A
// gallery override beats the stored mode, but one without its own colour borrows the stored custom
// colour.
std::optional<QColor> UserSettings::contentColor(const std::optional<QString> &displayId) const
{
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    // This is a lambda so that the stored colour is read only where it is needed: an override that
    // brings its own colour skips the read.
    const auto customColor
        = [&] { return display ? customContentColorForDisplay(*display) : customContentColor(); };
    if (const std::optional<GalleryContentColorOverride> forced = galleryContentColorOverride(display))
        return resolvedColor(forced->mode, forced->customColor ? forced->customColor : customColor());
    const ContentColorMode mode = display ? contentColorModeForDisplay(*display) : contentColorMode();
    return resolvedColor(mode, customColor());
}

// The display-and-face entry is tried first, then the face entry. One entry is returned whole and
// the two are not merged, so mode and colour text come from the same place.
std::optional<FaceColorConfig> UserSettings::faceColorConfig(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    // A display-and-face entry without flap values does not hide the face entry's.
    if (display) {
        const FaceColorConfig displayFace = faceColorConfigForDisplayFace(faceId, display);
        if (hasFlapValue(displayFace))
            return displayFace;
    }
    const FaceColorConfig face = faceColorConfigForFace(faceId);
    if (hasFlapValue(face))
        return face;
    return std::nullopt;
}

ContentColorMode UserSettings::departureFlapColorModeForFace(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    const std::optional<FaceColorConfig> config = faceColorConfig(faceId, displayId);
    return config ? flapModeOf(*config) : ContentColorMode::automatic;
}

ContentColorMode UserSettings::departureFlapColorMode(const std::optional<QString> &displayId) const
{
    return departureFlapColorModeForFace(splitFlapFaceId, displayId);
}

// Automatic yields nullopt, just as having no entry does, so the caller has to supply the face's
// own colour in both cases.
std::optional<QColor> UserSettings::departureFlapColor(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    const std::optional<FaceColorConfig> config = faceColorConfig(faceId, displayId);
    if (!config)
        return std::nullopt;
    const ContentColorMode mode = flapModeOf(*config);
    switch (mode) {
    case ContentColorMode::automatic:
        return std::nullopt;
    case ContentColorMode::custom:
        return colorFromStoredHex(flapColorTextOf(*config));
    default:
        // The remaining modes take their colour from the mode itself; a colour text in the entry
        // plays no part.
        return color(mode);
    }
}

// No colour is passed, so withColors() keeps a stored colour only while the mode is custom. Going
// from custom to another mode and back therefore ends in custom without a colour.
void UserSettings::setDepartureFlapColorMode(
    ContentColorMode mode, const QString &faceId, const std::optional<QString> &displayId)
{
    storeFlapColors(*this, mode, std::nullopt, faceId, displayId);
}

// A missing colour means automatic, which clears the stored flap values rather than keeping custom
// mode with nothing to show.
void UserSettings::setDepartureCustomFlapColor(
    const std::optional<QColor> &flapColor, const QString &faceId, const std::optional<QString> &displayId)
{
    const ContentColorMode mode = flapColor ? ContentColorMode::custom : ContentColorMode::automatic;
    storeFlapColors(*this, mode, flapColor, faceId, displayId);
}

// Without a mode the base's own mode is kept, so a colour passed with an automatic base is
// dropped. A base holding only the older single colour counts as custom: the result has the custom
// mode and that colour in the custom field, with the older field empty.
FaceColorConfig withColors(
    std::optional<ContentColorMode> mode, const std::optional<QColor> &color, const FaceColorConfig &base)
{
    const ContentColorMode effective = mode ? *mode : flapModeOf(base);
    FaceColorConfig result = base;
    // The older field goes in every mode. Its value is still read from the untouched base further
    // down, so the base must not be changed here.
    result.departureFlapColorHex.reset();
    // Automatic is stored as the absence of values, which is what lets storeFlapColors() recognise
    // an empty entry.
    if (effective == ContentColorMode::automatic) {
        result.departureFlapColorModeRawValue.reset();
        result.departureCustomFlapColorHex.reset();
        return result;
    }
    result.departureFlapColorModeRawValue = rawValue(effective);
    result.departureCustomFlapColorHex.reset();
    if (effective == ContentColorMode::custom) {
        // Without a new colour the base's own (or its older single) colour carries over.
        const std::optional<QColor> flapColor = color ? color : colorFromStoredHex(flapColorTextOf(base));
        if (flapColor)
            result.departureCustomFlapColorHex = hexString(*flapColor);
    }
    return result;
}
