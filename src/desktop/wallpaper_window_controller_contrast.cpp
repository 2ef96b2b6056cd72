// The contrast sampling profiles of the desktop windows, and the faces' activity following the visibility
// of their windows.
#include "desktop/wallpaper_window_controller.h"

#include "desktop/contrast_sampling_hotspot_template.h"
#include "desktop/wallpaper_window_controller_p.h"
#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "settings/clock_text.h"

#include <algorithm>
#include <cmath>

namespace {

// The longer side of the face snapshot a refinement scans (points, at one pixel per point).
constexpr double maximumSnapshotSide = 420.0;
// The face size is bucketed in steps of this many points in the visual token.
constexpr double visualTokenSizeStep = 48.0;
// The share of the measured hotspots in a blend; the grid has the rest.
constexpr double measuredShare = 0.75;

// Maps a point given in fractions of the face to fractions of the canvas. With unitRect at (0.25,
// 0.25) sized 0.5 by 0.5, the point (0.5, 0) lands at (0.5, 0.25). Nothing is clamped, so a face
// that hangs over the edge gives points outside 0..1.
QPointF placedIn(const QRectF &unitRect, QPointF point)
{
    return { unitRect.x() + point.x() * unitRect.width(), unitRect.y() + point.y() * unitRect.height() };
}

QList<QPointF> placedIn(const QRectF &unitRect, const QList<QPointF> &points)
{
    QList<QPointF> placed;
    placed.reserve(points.size());
    for (const QPointF &point : points)
        placed.append(placedIn(unitRect, point));
    return placed;
}

} // namespace

// ---- Profiles -----------------------------------------------------------------------------------------

void WallpaperWindowController::refreshContrastProfiles(
    const QSet<QString> &displayIds, const QDateTime &date, bool refined)
{
    for (const QString &displayId : displayIds) {
        const auto state = m_displayStates.find(displayId);
        if (state == m_displayStates.end())
            continue;
        // A copy: rendering a face may not change the table under us, but the state must outlive the call.
        const DisplayWindowState current = state->second;
        const std::optional<ContrastSamplingProfile> profile
            = contrastSamplingProfile(displayId, current, date, refined);
        // An empty profile is passed on as well, so the receiver hears about a display whose face
        // has no usable area.
        if (m_updateSamplingProfile)
            m_updateSamplingProfile(profile, displayId);
    }
}

// Gives the region and weighted points to sample, in fractions of the layer. The fast path uses
// the standard grid alone; the refined path renders the face, or takes an earlier measurement from
// the cache, and blends the measured points with that grid.
std::optional<ContrastSamplingProfile> WallpaperWindowController::contrastSamplingProfile(
    const QString &displayId, const DisplayWindowState &state, const QDateTime &date, bool refine)
{
    const double width = state.layerSize.width();
    const double height = state.layerSize.height();
    // Written as negated comparisons so that NaN fails too. The divisions by width and height
    // below rely on this.
    if (!(width > 0) || !(height > 0) || !state.face)
        return std::nullopt;

    std::optional<QRectF> hostFrame = state.hostView ? state.hostView->faceContentFrame() : std::nullopt;
    QRectF face;
    if (hostFrame) {
        face = *hostFrame;
    } else {
        // faceFrame may ask the face for its content bounds, so the render context has to be alive
        // around the call.
        const DesktopRenderContext context(m_settings, displayId, date);
        face = faceFrame(*state.face, displayId, state.layerSize);
    }
    const QRectF unit(face.x() / width, face.y() / height, face.width() / width, face.height() / height);
    const std::optional<QRectF> region = samplingRegion(unit);
    if (!region)
        return std::nullopt;

    const QString faceId = state.face->id();
    if (!refine) {
        // Empty points make blendedHotspots return the standard grid, so this path neither renders
        // nor touches the cache.
        const Hotspots grid = blendedHotspots(unit, {}, {});
        return ContrastSamplingProfile::make(
            region, grid.points, grid.weights, QStringLiteral("contrast-profile-fast-") + faceId);
    }

    const QString token = visualToken(face.size(), displayId, state);
    ContrastSamplingHotspotTemplate hotspotTemplate = ContrastSamplingHotspotTemplate::standard();
    const auto cached = m_contrastSamplingHotspotCache.find(token);
    // A null or standard entry counts as a miss and is measured again; only a template that
    // differs from the standard one is reused.
    if (cached != m_contrastSamplingHotspotCache.end() && cached->second && !cached->second->isStandard()) {
        hotspotTemplate = *cached->second;
    } else if (face.width() > 0 && face.height() > 0) {
        QSizeF snapshotSize = face.size();
        const double longer = std::max(face.width(), face.height());
        if (longer > maximumSnapshotSide) {
            // Keeps the proportions: a face of 1000 by 500 is rendered at 420 by 210. The lower
            // limit of 1 matters for thin faces, as 2000 by 2 would otherwise floor to a height of
            // 0.
            snapshotSize = QSizeF(std::max(std::floor(face.width() * maximumSnapshotSide / longer), 1.0),
                std::max(std::floor(face.height() * maximumSnapshotSide / longer), 1.0));
        }
        const std::shared_ptr<ClockFace> temporary = makeFace(faceId);
        // The face on the desktop is rendered only when no separate instance can be made.
        ClockFace &rendered = temporary ? *temporary : *state.face;
        QImage snapshot;
        {
            const DesktopRenderContext context(m_settings, displayId, date);
            snapshot = rendered.snapshotImage(snapshotSize.width(), snapshotSize.height(), 1.0);
        }
        // Only the separate instance is switched off. The fallback is the face on show, whose
        // activity belongs to syncFaceActivity.
        if (temporary)
            temporary->setActive(false);
        const std::optional<ContrastSamplingHotspotTemplate> measured
            = ContrastSamplingHotspotTemplate::fromSnapshot(snapshot);
        if (measured) {
            hotspotTemplate = *measured;
            m_contrastSamplingHotspotCache[token] = std::make_shared<const ContrastSamplingHotspotTemplate>(*measured);
        } else {
            // After a failed measurement the standard template stays in use and no entry is kept,
            // so the next refinement tries again.
            m_contrastSamplingHotspotCache.erase(token);
        }
    }
    const Hotspots blended = blendedHotspots(unit, placedIn(unit, hotspotTemplate.points), hotspotTemplate.weights);
    return ContrastSamplingProfile::make(
        region, blended.points, blended.weights, QStringLiteral("contrast-profile-") + token);
}

// Builds the cache key for a measured template, which also names the refined profile. A changed
// input gives a new key instead of clearing old entries. The date is not part of it, so a
// measurement is reused as time passes.
QString WallpaperWindowController::visualToken(
    QSizeF faceSize, const QString &displayId, const DisplayWindowState &state) const
{
    const QString faceId = state.face ? state.face->id() : QString();
    const auto [widthBucket, heightBucket] = FacePreviewContentBoundsResolver::renderBuckets(
        faceSize.width(), faceSize.height(), visualTokenSizeStep);
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    // Each arg call fills the lowest-numbered markers still open, so the calls must stay in marker
    // order.
    return QStringLiteral("face:%1|display:%2|rw:%3|rh:%4|lang:%5|h24:%6|sec:%7|compRev:%8")
        .arg(faceId, displayId)
        .arg(widthBucket)
        .arg(heightBucket)
        .arg(rawValue(m_settings.clockLanguage()), flag(uses24HourClock()),
            flag(m_settings.showsSecondsForFace(faceId, displayId)))
        .arg(m_settings.complicationConfigRevision());
}

// Clips the face to the canvas, then widens it on each side by 14% of its length, held between
// 0.015 and 0.07. A face spanning 0.25 to 0.75 grows by 0.07 to 0.18 to 0.82; one only 0.1 wide
// would get 0.014 and is raised to 0.015.
std::optional<QRectF> WallpaperWindowController::samplingRegion(const QRectF &unitRect)
{
    const auto unit = [](double value) { return std::min(std::max(value, 0.0), 1.0); };
    double x0 = unit(unitRect.left());
    double x1 = unit(unitRect.right());
    double y0 = unit(unitRect.top());
    double y1 = unit(unitRect.bottom());
    // A face wholly off the canvas collapses here: edges 1.2 and 1.5 both clip to 1. NaN edges are
    // turned away as well.
    if (!(x0 < x1) || !(y0 < y1))
        return std::nullopt;
    const double dx = std::min(std::max(0.14 * (x1 - x0), 0.015), 0.07);
    const double dy = std::min(std::max(0.14 * (y1 - y0), 0.015), 0.07);
    // The padding can reach past the canvas again, so the edges are clipped a second time.
    x0 = unit(x0 - dx);
    x1 = unit(x1 + dx);
    y0 = unit(y0 - dy);
    y1 = unit(y1 + dy);
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0))
        return std::nullopt;
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

// The caller's points must already be in canvas fractions, whereas the standard grid is placed
// onto the face here.
WallpaperWindowController::Hotspots WallpaperWindowController::blendedHotspots(
    const QRectF &faceUnitRect, const QList<QPointF> &points, const QList<double> &weights)
{
    const ContrastSamplingHotspotTemplate &standard = ContrastSamplingHotspotTemplate::standard();
    Hotspots grid { placedIn(faceUnitRect, standard.points), standard.weights };
    if (points.isEmpty())
        return grid;
    // Both sets are brought to a sum of 1 before the shares apply, so the split does not depend on
    // how many points each has. Five equally weighted measured points get 0.75 / 5 = 0.15 each.
    const QList<double> measured = normalizedHotspotWeights(weights, points.size());
    const QList<double> gridWeights = normalizedHotspotWeights(standard.weights, standard.points.size());
    Hotspots blended { points + grid.points, {} };
    // Measured weights go first because the points were joined in that order; weights and points
    // are matched by index.
    for (const double weight : measured)
        blended.weights.append(weight * measuredShare);
    for (const double weight : gridWeights)
        blended.weights.append(weight * (1.0 - measuredShare));
    blended.weights = normalizedHotspotWeights(blended.weights, blended.points.size());
    return blended;
}

// Returns exactly `count` weights that add up to 1, or an empty list for a count below 1. For
// example {2, -1, 6} becomes {0.25, 0, 0.75}.
QList<double> WallpaperWindowController::normalizedHotspotWeights(const QList<double> &weights, qsizetype count)
{
    if (count < 1)
        return {};
    const QList<double> uniform(count, 1.0 / double(count));
    // With a different number of weights there is no telling which point each belongs to, so all
    // points count equally.
    if (weights.size() != count)
        return uniform;
    QList<double> kept;
    kept.reserve(count);
    double sum = 0;
    for (const double weight : weights) {
        const double value = weight > 0 ? weight : 0.0; // NaN and negatives count as 0
        kept.append(value);
        sum += value;
    }
    // Dividing by a zero or infinite sum would spread NaN or zeros through the list; a single
    // infinite weight is enough to get here.
    if (!(sum > 0) || !std::isfinite(sum))
        return uniform;
    for (double &weight : kept)
        weight /= sum;
    return kept;
}

// ---- Occlusion and face activity ----------------------------------------------------------------------

void WallpaperWindowController::handleDisplayOcclusionChange(const QString &displayId, bool occluded)
{
    const auto state = m_displayStates.find(displayId);
    if (state == m_displayStates.end())
        return;
    // Activity and `allHidden` are both read from the energy manager's table, not from `occluded`,
    // so that table must hold the new state before this method is called.
    syncFaceActivity();
    const auto &energyStates = m_energyManager.displayEnergyStates;
    // The display found above is in the table, so this is never true merely because there are no
    // displays. The display being edited, and one without an energy entry, count as visible.
    const bool allHidden = std::all_of(m_displayStates.begin(), m_displayStates.end(), [&](const auto &entry) {
        if (entry.first == m_editorOcclusionBypassDisplayId)
            return false;
        const auto energy = energyStates.find(entry.first);
        return energy != energyStates.end() && energy->second == EnergyManager::DisplayEnergyState::occluded;
    });
    if (m_setContrastServiceOccluded)
        m_setContrastServiceOccluded(allHidden);
    if (!occluded && state->second.face) {
        const QDateTime now = kit::Clock::current().now();
        const DesktopRenderContext context(m_settings, displayId, now);
        // A face that has come back into view is brought up to the current time at once.
        state->second.face->update(now);
    }
}

// A display without an energy entry counts as active, and so does the one being edited, whatever
// its energy state. Any recorded state other than active switches the face off.
void WallpaperWindowController::syncFaceActivity()
{
    const auto &energyStates = m_energyManager.displayEnergyStates;
    for (const auto &[displayId, state] : m_displayStates) {
        const auto energy = energyStates.find(displayId);
        const bool active = displayId == m_editorOcclusionBypassDisplayId || energy == energyStates.end()
            || energy->second == EnergyManager::DisplayEnergyState::active;
        if (state.face)
            state.face->setActive(active);
    }
}

bool WallpaperWindowController::energyAllowsRendering() const
{
    return m_energyManager.shouldRender();
}
