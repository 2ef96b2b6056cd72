#pragma once

#include "kit/published.h"
#include "kit/subscription.h"
#include "kit/work_item.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The one shared record of complication editing on the desktop. The desktop editor writes which face is
// edited on which display, whether the complication tab is open, the selected and hovered slot, the
// highlight colour and the slot tap handler; the slot renderers of the faces write where each slot sits
// on the screen; the editor's overlay reads those frames back to draw and hit-test.
//
// Published values notify their subscribers before the new value is stored (kit::Published), on every
// set. subscribeToChanges() hears every one of them (and a new tap handler) before the change.
//
// Rectangles: "normalised" rectangles are fractions of the face canvas, origin at its top-left corner,
// y down; every one stored has passed sanitizedNormalizedRect(). View-drawn slots report in global
// coordinates: points in the hosting window's content space, origin top-left, y down (the space of the
// canvas frame). Layer-drawn faces report in their root layer's space (y up).
//
// Measured geometry is recorded only for the face and display being edited on the complication tab
// (acceptsRuntimeGeometry); removals and clearing are not restricted. A slot that stops reporting
// lingers for lingeringFrameSeconds, readable through runtimeVisualFrame()/runtimeHitFrame().
//
// Main thread only; an identity. The expiry items hold the state weakly and do nothing once it is gone.
class ComplicationEditingState
{
public:
    using FrameBySlotId = QHash<QString, QRectF>;
    using FramesByFaceId = QHash<QString, FrameBySlotId>;
    using SlotTapHandler = std::function<void(const QString &slotId)>;

    // Which kind of renderer last reported a face's slot frames.
    enum class RuntimeGeometrySource {
        layer, // normalised from the face's root layer (y up)
        view, // measured in global coordinates, normalised against the canvas frame
    };

    // A slot's last frames, kept briefly after its renderer stopped reporting. `expiresAt` is in
    // kit::Clock uptime seconds.
    struct LingeringRuntimeFrame
    {
        QRectF visual;
        QRectF hit;
        double expiresAt = 0;

        friend bool operator==(const LingeringRuntimeFrame &, const LingeringRuntimeFrame &) = default;
    };

    static constexpr double lingeringFrameSeconds = 0.22;
    // The smallest hit frame of a view-drawn slot, in points.
    static constexpr qreal minimumHitLength = 32;

    // The process-wide instance, created on first use; lives for the process.
    static ComplicationEditingState &shared();

    ComplicationEditingState();
    ~ComplicationEditingState();
    ComplicationEditingState(const ComplicationEditingState &) = delete;
    ComplicationEditingState &operator=(const ComplicationEditingState &) = delete;

    // ---- Editing values (written by the desktop editor; hoveredSlotId also by slot borders) ----------
    // True while the editor is open on its complication tab.
    kit::Published<bool> &isEditing() { return m_isEditing; }
    const kit::Published<bool> &isEditing() const { return m_isEditing; }
    // The face being edited, for as long as edit mode is open, whatever the tab.
    kit::Published<std::optional<QString>> &faceId() { return m_faceId; }
    const kit::Published<std::optional<QString>> &faceId() const { return m_faceId; }
    kit::Published<std::optional<QString>> &activeDisplayId() { return m_activeDisplayId; }
    const kit::Published<std::optional<QString>> &activeDisplayId() const { return m_activeDisplayId; }
    kit::Published<std::optional<QString>> &selectedSlotId() { return m_selectedSlotId; }
    const kit::Published<std::optional<QString>> &selectedSlotId() const { return m_selectedSlotId; }
    kit::Published<std::optional<QString>> &hoveredSlotId() { return m_hoveredSlotId; }
    const kit::Published<std::optional<QString>> &hoveredSlotId() const { return m_hoveredSlotId; }

    // Incremented (wrapping) when a highlight colour is stored or removed.
    const kit::Published<quint64> &highlightPaletteRevision() const { return m_highlightPaletteRevision; }
    // Incremented (wrapping) when measured slot geometry changes or is reported anew.
    const kit::Published<quint64> &runtimeGeometryRevision() const { return m_runtimeGeometryRevision; }

    // Calls `callback` before any published value above is set, and when the tap handler is replaced.
    [[nodiscard]] kit::Subscription subscribeToChanges(std::function<void()> callback);

    // Installed by the desktop editor; called with the slot identifier when the user clicks a slot.
    const SlotTapHandler &slotTapHandler() const { return m_slotTapHandler; }
    void setSlotTapHandler(SlotTapHandler handler);

    // ---- Highlight colour -----------------------------------------------------------------------------
    const QHash<QString, QColor> &highlightStrokeColorByFaceId() const
    {
        return m_highlightStrokeColorByFaceId;
    }
    // Stores the colour (in sRGB; unchanged when it cannot be converted) unless a nearly equal one is
    // stored already.
    void setHighlightStrokeColor(const QString &faceId, const QColor &color);
    // Removes the face's colour, or every colour without a face; the revision moves only when one went.
    void clearHighlightStrokeColor(const std::optional<QString> &faceId);
    // Both in sRGB (each unchanged when it cannot be converted); each component within `tolerance`.
    static bool colorsNearlyEqual(const QColor &a, const QColor &b, double tolerance);

    // ---- Measured geometry ------------------------------------------------------------------------------
    // Whether a report for this face and display is recorded now: `accept`, the complication tab open,
    // the face edited, and either no active display or the same display.
    bool acceptsRuntimeGeometry(
        const QString &faceId, const std::optional<QString> &displayId, bool accept) const;

    // The face canvas in global coordinates, reported by the editor's overlay.
    void setRuntimeCanvasFrame(const QString &faceId, const std::optional<QString> &displayId, bool accept,
        const QRectF &canvasFrame);
    // Slot frames of a layer-drawn face in its root layer's space (origin bottom-left, y up), on a canvas
    // of the given size in points; hit frames are the slot frames grown by `hitInset` on every side.
    void setLayerSlotFrames(const QString &faceId, const FrameBySlotId &frames,
        const std::optional<QString> &displayId, bool accept, qreal canvasWidth, qreal canvasHeight,
        qreal hitInset);
    // One view-drawn slot's frames in global coordinates; the caller has checked acceptance and that
    // `visual` is usable. An unusable `hit` is replaced by `visual`.
    void setViewSlotFrames(
        const QString &faceId, const QString &slotId, const QRectF &visual, const QRectF &hit);
    // Derives a view-drawn face's normalised frames from its global frames and canvas; no revision.
    void rebuildViewSlotFrames(const QString &faceId);
    // The slot stopped reporting: its frames go, lingering for lingeringFrameSeconds when it had any.
    void removeRuntimeSlotFrame(const QString &faceId, const QString &slotId);
    // Forgets the face's measured geometry (every face's without one). Lingering frames stay until they
    // expire, so a slot cleared while its face lays out again keeps its place for that while.
    void clearRuntimeGeometry(const std::optional<QString> &faceId);

    // The slot's normalised frame, else its lingering one until it expires; none otherwise.
    std::optional<QRectF> runtimeVisualFrame(const QString &faceId, const QString &slotId) const;
    std::optional<QRectF> runtimeHitFrame(const QString &faceId, const QString &slotId) const;

    const FramesByFaceId &runtimeVisualFramesByFaceId() const { return m_visualFrames; }
    const FramesByFaceId &runtimeHitFramesByFaceId() const { return m_hitFrames; }
    const FrameBySlotId &runtimeCanvasFramesByFaceId() const { return m_canvasFrames; }
    const FramesByFaceId &runtimeViewVisualFramesInGlobalByFaceId() const { return m_viewVisualFrames; }
    const FramesByFaceId &runtimeViewHitFramesInGlobalByFaceId() const { return m_viewHitFrames; }
    const QHash<QString, QHash<QString, LingeringRuntimeFrame>> &lingeringRuntimeFramesByFaceId() const
    {
        return m_lingeringFrames;
    }
    const QHash<QString, RuntimeGeometrySource> &runtimeGeometrySourceByFaceId() const { return m_sources; }
    // How many lingering-frame expiries are pending for the face.
    int pendingLingeringExpiryCount(const QString &faceId) const;

    // ---- Rectangle functions (pure) -------------------------------------------------------------------
    // A rectangle is finite when its edges are; "usable" when finite and at least 0.0001 wide and high.

    // The rectangle clamped into 0…1 on both axes; none when not finite or when a side collapses below
    // 0.0001.
    static std::optional<QRectF> sanitizedNormalizedRect(const QRectF &rect);
    // The intersection with `bounds`; none when not finite or a side collapses below 0.0001.
    static std::optional<QRectF> clampedNormalizedRect(const QRectF &rect, const QRectF &bounds);
    // The rectangle (clamped to `bounds`) grown about its centre to at least minWidth × minHeight (no
    // larger than the bounds), pushed back inside the bounds.
    static std::optional<QRectF> expandedRect(
        const QRectF &rect, qreal minWidth, qreal minHeight, const QRectF &bounds);
    // expandedRect() of a normalised rectangle on a canvas of the given size (points); normalised back.
    static std::optional<QRectF> expandedNormalizedRect(
        const QRectF &rect, qreal canvasWidth, qreal canvasHeight, qreal minWidth, qreal minHeight);
    // Where a slot showing `type` is highlighted: date kinds widened by 4 points each side within the
    // bounds; always rounded outward to whole points.
    static QRectF highlightFrame(ComplicationType type, const QRectF &rect, const QRectF &bounds);

private:
    void bumpGeometryRevision();
    void bumpPaletteRevision();
    void scheduleLingeringFrameExpiry(const QString &faceId, const QString &slotId, double expiresAt);
    void expireLingeringFrame(const QString &faceId, const QString &slotId, double expiresAt);
    void cancelLingeringFrameExpiry(const QString &faceId, const QString &slotId);
    void removeLingeringFrame(const QString &faceId, const QString &slotId);
    void discardLingeringFrames(const std::optional<QString> &faceId);
    void notifyChange();
    std::optional<QRectF> lingeringMember(
        const QString &faceId, const QString &slotId, QRectF LingeringRuntimeFrame::*member) const;

    kit::Published<bool> m_isEditing { false };
    kit::Published<std::optional<QString>> m_faceId;
    kit::Published<std::optional<QString>> m_activeDisplayId;
    kit::Published<std::optional<QString>> m_selectedSlotId;
    kit::Published<std::optional<QString>> m_hoveredSlotId;
    kit::Published<quint64> m_highlightPaletteRevision { 0 };
    kit::Published<quint64> m_runtimeGeometryRevision { 0 };

    FramesByFaceId m_visualFrames;
    FramesByFaceId m_hitFrames;
    FrameBySlotId m_canvasFrames;
    FramesByFaceId m_viewVisualFrames;
    FramesByFaceId m_viewHitFrames;
    QHash<QString, QHash<QString, LingeringRuntimeFrame>> m_lingeringFrames;
    QHash<QString, QHash<QString, kit::WorkItem>> m_lingeringExpiries;
    QHash<QString, RuntimeGeometrySource> m_sources;
    QHash<QString, QColor> m_highlightStrokeColorByFaceId;
    SlotTapHandler m_slotTapHandler;

    // What subscribeToChanges() hears: set before every published change and every new tap handler.
    kit::Published<quint64> m_objectWillChange { 0 };
    std::vector<kit::Subscription> m_forwarding;
    // What the expiry items hold weakly.
    std::shared_ptr<ComplicationEditingState *> m_self;
};
