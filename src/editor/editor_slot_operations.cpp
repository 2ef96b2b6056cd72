/*
 * Answers three questions about complication slots: which one a point hits, what automatic text
 * colour applies, and what a click selects. Hit testing first merges a slot's measured and
 * declared rectangles into one region, then expands it to a usable size, and last ranks the slots
 * that contain the point by distance and area. Nothing is kept between calls; the colour lookup
 * changes the settings' override stack only for its own duration.
 */
#include "editor/editor_slot_operations.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_slot.h"
#include "kit/clock.h"
#include "settings/user_settings.h"

#include <cmath>
#include <limits>

namespace {

constexpr qreal minimumLength = 0.0001;
constexpr double distanceTolerance = 0.000001;

std::optional<QRectF> sanitized(const std::optional<QRectF> &rect)
{
    if (!rect)
        return std::nullopt;
    return ComplicationEditingState::sanitizedNormalizedRect(*rect);
}

bool overlap(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    // Both sides of the common area must exceed the minimum, so rectangles that merely share an
    // edge or a sliver do not count as overlapping.
    return common.width() > minimumLength && common.height() > minimumLength;
}

std::optional<QRectF> region(const ComplicationSlot &slot, const EditorSlotOperations::LiveRect &liveRect)
{
    const std::optional<QRectF> live = sanitized(liveRect ? liveRect(slot) : std::nullopt);
    // An overlay frame, when the slot has one, takes the place of its normal frame.
    const std::optional<QRectF> declared
        = sanitized(slot.overlayNormalizedFrame.value_or(slot.normalizedFrame));
    if (live && declared) {
        // With equal heights, a live rectangle over x 0.1 to 0.3 and a declared one over 0.2 to
        // 0.5 give 0.1 to 0.5. An inline slot, or one whose rectangles lie apart, keeps just the
        // live 0.1 to 0.3.
        if (!slot.renderedInline && overlap(*live, *declared))
            return live->united(*declared);
        return live;
    }
    return live ? live : declared;
}

} // namespace

std::optional<QString> EditorSlotOperations::hitTestedSlotId(
    const QList<ComplicationSlot> &faceSlots, const LiveRect &liveRect, QPointF point, QSizeF canvasSize)
{
    std::optional<QString> chosen;
    double bestDistance = std::numeric_limits<double>::max();
    double bestArea = std::numeric_limits<double>::max();
    for (const ComplicationSlot &slot : faceSlots) {
        const std::optional<QRectF> slotRegion = region(slot, liveRect);
        if (!slotRegion)
            continue;
        // Sanitises again, cuts to the canvas, grows to the smallest hit size inside it and comes back
        // to unit coordinates; none on a canvas under 0.0001 points on a side.
        const std::optional<QRectF> hit = ComplicationEditingState::expandedNormalizedRect(*slotRegion,
            canvasSize.width(), canvasSize.height(), ComplicationEditingState::minimumHitLength,
            ComplicationEditingState::minimumHitLength);
        if (!hit)
            continue;
        const bool contains = point.x() >= hit->left() && point.x() < hit->right() && point.y() >= hit->top()
            && point.y() < hit->bottom();
        if (!contains)
            continue;
        // The squared distance orders the candidates as the real one would, without a square root.
        // It is in unit coordinates, and so is distanceTolerance, which applies to the squared
        // value.
        const QPointF delta = hit->center() - point;
        const double distance = delta.x() * delta.x() + delta.y() * delta.y();
        const double area = hit->width() * hit->height();
        const bool nearer = distance < bestDistance - distanceTolerance;
        // If the best distance is 0.01 and this one is 0.0100005, the gap of 0.0000005 is within
        // the tolerance, so the smaller area decides. Equal areas keep the earlier slot, as the
        // comparison is strict.
        const bool tieButSmaller = std::abs(distance - bestDistance) <= distanceTolerance && area < bestArea;
        if (nearer || tieButSmaller) {
            chosen = slot.id;
            bestDistance = distance;
            bestArea = area;
        }
    }
    return chosen;
}

QColor EditorSlotOperations::automaticPrimaryTextColor(UserSettings &settings, const QString &displayId)
{
    auto &stack = settings.renderContextState().galleryContentColorOverrideStack();
    // The palette has to be read between push and pop, since the override affects only what is
    // resolved while it is on the stack. A return added in between would leave it there for later
    // readers.
    stack.push(GalleryContentColorOverride { displayId, ContentColorMode::automatic, std::nullopt });
    const QColor color = settings.themePalette(displayId, kit::Clock::current().now()).textPrimary;
    stack.pop();
    return color;
}

std::pair<EditorTab, std::optional<QString>> EditorSlotOperations::toggledSelection(
    std::optional<EditorTab> tab, const std::optional<QString> &selectedSlotId, const QString &clickedSlotId)
{
    // Both comparisons are with optionals, so an absent tab or slot never matches. Clicking the
    // selected slot while another tab is shown therefore keeps the slot and switches the tab.
    if (tab == EditorTab::complication && selectedSlotId == clickedSlotId)
        return { EditorTab::complication, std::nullopt };
    return { EditorTab::complication, clickedSlotId };
}
