// Per-display value resolution: which face, seconds switch, complication layout, clock colour and
// placement apply to a display and a face now.
#include "settings/user_settings.h"

#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

#include <cmath>

namespace Property = UserSettingsProperty;

namespace {

// An absent value and one that names no mode both come out as none, so a caller can go on to the
// next level after one test.
std::optional<ContentColorMode> validMode(const std::optional<QString> &rawValue)
{
    if (!rawValue)
        return std::nullopt;
    return fromRawValue<ContentColorMode>(*rawValue);
}

bool hasOffset(const FacePlacement &placement)
{
    return placement.clockOffsetX || placement.clockOffsetY;
}

} // namespace

// The record's own face wins only if the record does not follow the global face, names a face, and
// that face is known. A record naming an unknown face thus falls back to the global choice.
QString UserSettings::faceIdForDisplay(const QString &displayId) const
{
    const DisplaySettingsById &records = displaySettingsById();
    const QString global = selectedFaceId();
    const auto it = records.constFind(displayId);
    if (it != records.constEnd() && !it->useGlobalFace && it->faceId && isKnownFaceId(*it->faceId))
        return *it->faceId;
    return global;
}

// QHash::value gives a default configuration when the face has no entry, so callers test single
// fields rather than whether an entry exists.
FaceColorConfig UserSettings::faceColorConfigForFace(const QString &faceId) const
{
    m_registrar.access(Property::faceColorConfigRevision);
    return m_faceColorConfigsByFaceId.value(faceId);
}

// Takes the display literally: none means an empty configuration, not the display in context.
FaceColorConfig UserSettings::faceColorConfigForDisplayFace(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    m_registrar.access(Property::faceColorConfigRevision);
    if (!displayId)
        return {};
    return m_faceColorConfigsByDisplayFaceId.value(displayFaceKey(*displayId, faceId));
}

FacePlacement UserSettings::facePlacement(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    // Accessed before the early return, so a read without a display is registered too.
    m_registrar.access(Property::faceColorConfigRevision);
    if (!displayId)
        return {};
    return m_facePlacementsByDisplayFaceId.value(displayFaceKey(*displayId, faceId));
}

// Resolves display record, then face entry, then global switch. With no switch in the record, off
// in the face entry and on globally, the result is off.
bool UserSettings::showsSecondsForFace(const QString &faceId, const std::optional<QString> &displayId) const
{
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    if (display) {
        const DisplaySettingsById &records = displaySettingsById();
        const auto it = records.constFind(*display);
        if (it != records.constEnd() && it->showsSeconds)
            return *it->showsSeconds;
    }
    // Display-and-face entries are not consulted for the seconds switch.
    if (const std::optional<bool> face = faceColorConfigForFace(faceId).showsSeconds)
        return *face;
    return showsSeconds();
}

// Takes one whole configuration and does not merge levels: an entry for this display and face
// hides the face's entry even if it is empty. With neither stored, the layout is empty.
ComplicationConfig UserSettings::complicationConfig(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    m_registrar.access(Property::complicationConfigRevision);
    const std::optional<QString> display
        = displayId ? displayId : m_renderContextState.currentRenderingDisplayId();
    if (display) {
        const auto it = m_complicationConfigsByDisplayFaceId.constFind(displayFaceKey(*display, faceId));
        if (it != m_complicationConfigsByDisplayFaceId.constEnd())
            return *it;
    }
    const auto it = m_complicationConfigsByFaceId.constFind(faceId);
    if (it != m_complicationConfigsByFaceId.constEnd())
        return *it;
    return ComplicationConfig::empty();
}

ContentColorMode UserSettings::contentColorModeForDisplay(const QString &displayId) const
{
    return contentColorModeForFace(faceIdForDisplay(displayId), displayId);
}

// Goes from the display-and-face entry to the face entry, then to the display record and the
// global mode. Without a display the first and third steps are left out; the display in context is
// not consulted.
ContentColorMode UserSettings::contentColorModeForFace(
    const QString &faceId, const std::optional<QString> &displayId) const
{
    // An entry whose raw value names no mode is skipped, not read as automatic.
    if (displayId) {
        if (const auto mode
            = validMode(faceColorConfigForDisplayFace(faceId, displayId).contentColorModeRawValue))
            return *mode;
    }
    if (const auto mode = validMode(faceColorConfigForFace(faceId).contentColorModeRawValue))
        return *mode;
    if (!displayId)
        return contentColorMode();
    const DisplaySettingsById &records = displaySettingsById();
    const ContentColorMode global = contentColorMode();
    const auto it = records.constFind(*displayId);
    // A missing record is passed as none, which leaves it to contentColorModeOfDisplayRecord to
    // settle how a record and the global mode combine.
    return contentColorModeOfDisplayRecord(
        it != records.constEnd() ? std::optional<DisplaySettings>(*it) : std::nullopt, global);
}

// The presence of text decides here, whereas contentColorModeForFace asks for a readable value:
// unreadable text in the display-and-face entry ends the search although the face entry may hold a
// valid colour.
std::optional<QColor> UserSettings::customContentColorForDisplay(const QString &displayId) const
{
    const QString faceId = faceIdForDisplay(displayId);
    // A configuration's colour text decides even when it cannot be read.
    const FaceColorConfig displayFace = faceColorConfigForDisplayFace(faceId, displayId);
    if (displayFace.customContentColorHex)
        return colorFromStoredHex(displayFace.customContentColorHex);
    const FaceColorConfig face = faceColorConfigForFace(faceId);
    if (face.customContentColorHex)
        return colorFromStoredHex(face.customContentColorHex);
    const DisplaySettingsById &records = displaySettingsById();
    const std::optional<QColor> global = customContentColor();
    const auto it = records.constFind(displayId);
    return customContentColorOfDisplayRecord(
        it != records.constEnd() ? std::optional<DisplaySettings>(*it) : std::nullopt, global);
}

double UserSettings::clockScaleForDisplay(const std::optional<QString> &displayId) const
{
    if (displayId) {
        const DisplaySettingsById &records = displaySettingsById();
        const auto it = records.constFind(*displayId);
        if (it != records.constEnd() && it->clockScale)
            return *it->clockScale;
    }
    return clockScale();
}

// Each axis falls back on its own: a record with X 12 and no Y over a global (5, 7) gives (12, 7).
QPointF UserSettings::clockOffsetForDisplay(const std::optional<QString> &displayId) const
{
    const QPointF global(clockOffsetX(), clockOffsetY());
    if (!displayId)
        return global;
    const DisplaySettingsById &records = displaySettingsById();
    const auto it = records.constFind(*displayId);
    if (it == records.constEnd())
        return global;
    return QPointF(it->clockOffsetX.value_or(global.x()), it->clockOffsetY.value_or(global.y()));
}

// Preview, placement, display record, global value: the first that has a scale wins. A preview
// that only moves the clock has none and lets the stored scale through.
double UserSettings::effectiveClockScale(const std::optional<QString> &displayId) const
{
    const std::optional<FacePlacement> preview = m_previewOverrideState.previewPlacementOverride();
    if (preview && preview->clockScale) {
        const std::optional<QString> previewDisplay
            = m_previewOverrideState.previewPlacementOverrideDisplayId();
        // A preview tied to a display needs the caller to name that display; a call without one
        // skips it.
        if (!previewDisplay || (displayId && *displayId == *previewDisplay))
            return *preview->clockScale;
    }
    if (!displayId)
        return clockScale();
    if (const std::optional<double> placed
        = facePlacement(faceIdForDisplay(*displayId), displayId).clockScale)
        return *placed;
    return clockScaleForDisplay(displayId);
}

// Same order as effectiveClockScale, but a preview or placement supplies both axes once either is
// present, where clockOffsetForDisplay falls back per axis.
QPointF UserSettings::effectiveClockOffset(const std::optional<QString> &displayId) const
{
    const std::optional<FacePlacement> preview = m_previewOverrideState.previewPlacementOverride();
    if (preview && hasOffset(*preview)) {
        const std::optional<QString> previewDisplay
            = m_previewOverrideState.previewPlacementOverrideDisplayId();
        // A preview with only Y 8 gives (0, 8), even if the stored X is 12.
        if (!previewDisplay || (displayId && *displayId == *previewDisplay))
            return QPointF(preview->clockOffsetX.value_or(0.0), preview->clockOffsetY.value_or(0.0));
    }
    if (!displayId)
        return clockOffsetForDisplay(std::nullopt);
    // A placement with one offset gives 0, not the stored value, for the other axis.
    const FacePlacement placement = facePlacement(faceIdForDisplay(*displayId), displayId);
    // With only X 10 placed and a stored offset of (3, 7), the result is (10, 0).
    if (placement.clockOffsetX)
        return QPointF(*placement.clockOffsetX, placement.clockOffsetY.value_or(0.0));
    if (placement.clockOffsetY)
        return QPointF(0.0, *placement.clockOffsetY);
    return clockOffsetForDisplay(displayId);
}

bool UserSettings::hasCustomScale(const QString &faceId, const QString &displayId) const
{
    const DisplaySettingsById &records = displaySettingsById();
    const auto it = records.constFind(displayId);
    if (it != records.constEnd() && it->clockScale)
        return true;
    return facePlacement(faceId, displayId).clockScale.has_value();
}

bool UserSettings::hasCustomOffset(const QString &faceId, const QString &displayId) const
{
    const DisplaySettingsById &records = displaySettingsById();
    const auto it = records.constFind(displayId);
    if (it != records.constEnd() && (it->clockOffsetX || it->clockOffsetY))
        return true;
    return hasOffset(facePlacement(faceId, displayId));
}

bool UserSettings::hasAnyCustomScale() const
{
    m_registrar.access(Property::faceColorConfigRevision);
    // The global scale has a tolerance: 1.005 passes as not customised, 1.02 does not. The entries
    // below have none: a stored scale counts whatever its value.
    if (std::abs(clockScale() - 1.0) > 0.01)
        return true;
    for (const FaceColorConfig &config : m_faceColorConfigsByFaceId) {
        if (config.clockScale)
            return true;
    }
    for (const FacePlacement &placement : m_facePlacementsByDisplayFaceId) {
        if (placement.clockScale)
            return true;
    }
    return false;
}

bool UserSettings::hasAnyCustomOffset() const
{
    m_registrar.access(Property::faceColorConfigRevision);
    // Compared exactly, unlike the scale: a global offset of 0.001 already counts as custom.
    if (clockOffsetX() != 0.0 || clockOffsetY() != 0.0)
        return true;
    for (const FaceColorConfig &config : m_faceColorConfigsByFaceId) {
        if (config.clockOffsetX || config.clockOffsetY)
            return true;
    }
    for (const FacePlacement &placement : m_facePlacementsByDisplayFaceId) {
        if (hasOffset(placement))
            return true;
    }
    return false;
}
