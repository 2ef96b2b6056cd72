#pragma once

#include "complications/complication_slot.h"
#include "editor/clock_move_resize_overlay.h"
#include "editor/desktop_editor_controller.h"
#include "editor/overlay_placement_geometry.h"
#include "kit/notification_center.h"
#include "kit/subscription.h"
#include "settings/face_placement.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class ComplicationSlotOverlay;
class DesktopFaceGeometry;

namespace kit {
class FrameClock;
class Layer;
}

// The transparent view filling the editor's interaction overlay window over the edited display. Its whole
// area takes the pointer (so clicks do nothing to the desktop while the window accepts them); on the move
// and resize tab it hosts the move and resize chrome around the clock, with a dashed outline where the
// clock lands and centre guides while it is dragged; on the complication tab it hosts the slot outlines.
// It draws nothing of the clock, which stays in the desktop window underneath.
//
// A move or a resize keeps its live values here (`dragOffset`, `liveClockScale`) and writes the placement
// once, when the move ends or the resize is committed; nothing is written while either runs. It keeps
// the face's content bounds current, measuring a face at most once per set of conditions, and publishes
// the clock's canvas frame to the complication editing state.
//
// Spaces: overlay points, W × H (`screenSize`), origin top left, y down; placements and content rects are
// normalised (OverlayPlacementGeometry). "Global" frames are in the content space of the window a view
// sits in (points from its top-left corner, y down): the space in which slot borders report their frames.
//
// It follows the editor state, the settings and the complication editing state; their changes are
// taken on the next turn of the main queue, each handler running only when its value changed from the
// one last seen. Main thread only.
class DesktopInteractionOverlay : public QWidget
{
    Q_OBJECT

public:
    using Inputs = DesktopEditorRootViews::OverlayInputs;
    using ResizeHandle = ClockMoveResizeOverlay::ResizeHandle;
    using DragValue = ClockMoveResizeOverlay::DragValue;

    static constexpr double guideDistance = 0.06;
    static constexpr double snapDistance = 0.03;
    static constexpr double equalityTolerance = 0.0001;
    static constexpr double landingResponse = 0.3;
    static constexpr double landingDampingFraction = 0.7;
    static constexpr double measurementBucketStep = 64;
    static constexpr qreal chromeBorderInset = 8;
    static constexpr qreal chromeMoveZoneInset = 10;
    static constexpr double guideTransitionDuration = 0.2;

    // `faceGeometry` null: DesktopFaceGeometry::system(). Everything given must outlive the overlay.
    explicit DesktopInteractionOverlay(
        const Inputs &inputs, DesktopFaceGeometry *faceGeometry = nullptr, QWidget *parent = nullptr);
    ~DesktopInteractionOverlay() override;

    // A view's frame in the content space of its window (top left, y down).
    static QRectF globalFrameOfProxy(const QWidget &view);

    QString displayId() const { return m_inputs.displayId; }
    QSizeF screenSize() const { return m_inputs.screenSize; }
    bool isOnEditedDisplay() const;
    // The edited face's identifier; empty without a face.
    QString editingFaceId() const;
    QColor chromeColor() const;

    // ---- View state ------------------------------------------------------------------------------------
    std::optional<ResizeHandle> activeResizeHandle() const { return m_activeResizeHandle; }
    std::optional<ResizeHandle> hoveredResizeHandle() const { return m_hoveredResizeHandle; }
    double liveClockScale() const { return m_liveClockScale; }
    QPointF dragOffset() const { return m_dragOffset; }
    QPointF dragStartOffset() const { return m_dragStartOffset; }
    bool isDragging() const { return m_isDragging; }
    bool isSnapAlignedHorizontally() const { return m_isSnapAlignedHorizontally; }
    bool isSnapAlignedVertically() const { return m_isSnapAlignedVertically; }
    bool isScreenCenterAlignedHorizontally() const { return m_isScreenCenterAlignedHorizontally; }
    bool isScreenCenterAlignedVertically() const { return m_isScreenCenterAlignedVertically; }
    std::optional<QRectF> resolvedContentBounds() const { return m_resolvedContentBounds; }
    std::optional<QRectF> resolvedVisualContentBounds() const { return m_resolvedVisualContentBounds; }
    const QSet<QString> &attemptedMeasurementKeys() const { return m_attemptedMeasurementKeys; }
    QUuid interactionResetToken() const { return m_interactionResetToken; }
    std::optional<QRectF> overlayFrameInGlobal() const { return m_overlayFrameInGlobal; }

    // The layers shown now: the chrome on the move and resize tab, the slot outlines on the complication
    // tab (each only on the edited display); null otherwise.
    ClockMoveResizeOverlay *chrome() const;
    ComplicationSlotOverlay *slotOverlay() const;
    // Whether the reference outline and the centre guides show (they fade in and out).
    bool showsReferenceOutline() const;
    bool showsVerticalGuide() const;
    bool showsHorizontalGuide() const;

    // ---- Placement geometry ------------------------------------------------------------------------------
    OverlayPlacementGeometry placementGeometry() const;
    // The reference rect around the clock at its reference centre, and its corner radius.
    QRectF referenceRect() const;
    qreal referenceCornerRadius() const;

    // ---- Move, snap and resize ---------------------------------------------------------------------------
    // The placement stored for the edited face on this display; all absent when none.
    FacePlacement storedPlacement() const;
    void handleClockDragChanged(const DragValue &value);
    void handleClockDragEnded(const DragValue &value);
    void commitScale();
    static QCursor resizeCursor(ResizeHandle handle);
    // Where the chrome shows the clock now: the landing spring's offset while it runs.
    QPointF displayedOffset() const;
    bool isLanding() const;

    // ---- Content bounds and canvas frame ------------------------------------------------------------------
    void refreshContentBounds();
    void ensureContentBoundsMeasured(const ClockFace &face, bool includesComplications);
    QRectF contentBoundsIncludingSlots(const QRectF &base, const ClockFace &face) const;
    static QRectF unionSlotFrames(const QList<ComplicationSlot> &faceSlots, const QHash<QString, QRectF> &frames,
        const std::optional<QSet<QString>> &activeSlotIds, const QRectF &base);
    QRectF visualContentBounds(QRectF base, const ClockFace &face) const;
    std::optional<QRectF> clockFrameInOverlay() const;
    void publishCanvasFrame();
    // face identifier + "|" + the measurement signature's key for the current conditions.
    QString measurementKey(const QString &faceId, bool includesComplications) const;

    // ---- Handlers (also run by the overlay itself) ------------------------------------------------------
    void handleAppear();
    void handleCancelActiveInteraction();
    void handlePlacementDidReset();
    // Reads every observed value now and runs the handlers of those that changed.
    void evaluate();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class GuidesView;

    // What the change handlers compare.
    struct Seen
    {
        std::optional<EditorTab> activeTab;
        quint64 runtimeGeometryRevision = 0;
        QString faceId;
        QString activeDisplayId;
        std::optional<QString> previewPlacementOverrideDisplayId;
        std::optional<FacePlacement> previewPlacementOverride;
        quint64 complicationConfigRevision = 0;
        std::optional<QRectF> clockFrameInOverlay;
    };

    Seen readSeen() const;
    void scheduleEvaluation();
    void trackObservedValues();
    void runChangeHandlers(const Seen &previous, const Seen &current);
    void reloadPlacement();
    void updateOverlayFrame();
    void updateLayers();
    void updateChrome();
    void updateSlotOverlay();
    void updateGuides();
    QRectF clampedToUnit(const QRectF &rect) const;
    void startLanding(QPointF from, QPointF to);
    std::shared_ptr<const ClockFace> editingFace() const;
    std::optional<QRectF> runtimeSlotFrame(const QString &faceId, const QString &slotId) const;

    Inputs m_inputs;
    DesktopEditorState &m_state;
    UserSettings &m_settings;
    ComplicationEditingState &m_editing;
    DesktopFaceGeometry &m_faceGeometry;

    // View state.
    std::optional<ResizeHandle> m_activeResizeHandle;
    std::optional<ResizeHandle> m_hoveredResizeHandle;
    double m_liveClockScale = 1.0;
    QPointF m_dragOffset;
    QPointF m_dragStartOffset;
    bool m_isDragging = false;
    bool m_isSnapAlignedHorizontally = false;
    bool m_isSnapAlignedVertically = false;
    bool m_isScreenCenterAlignedHorizontally = false;
    bool m_isScreenCenterAlignedVertically = false;
    std::optional<QRectF> m_resolvedContentBounds;
    std::optional<QRectF> m_resolvedVisualContentBounds;
    QSet<QString> m_attemptedMeasurementKeys;
    QUuid m_interactionResetToken = QUuid::createUuid();
    std::optional<QRectF> m_overlayFrameInGlobal;

    Seen m_seen;
    bool m_isEvaluationScheduled = false;
    quint64 m_trackingGeneration = 0;
    bool m_hasAppeared = false;
    ClockMoveResizeOverlay *m_chrome = nullptr;
    QUuid m_chromeToken;
    // What the chrome shown now was last given.
    struct ChromeShown
    {
        QSizeF clockSize;
        QPointF clockCenter;
        QSizeF containerSize;
        QColor strokeColor;
        double maximumScale = 0;
        std::optional<QRectF> borderRect;
        double liveClockScale = 0;
        bool operator==(const ChromeShown &) const = default;
    };
    std::optional<ChromeShown> m_chromeShown;
    ComplicationSlotOverlay *m_slotOverlay = nullptr;
    GuidesView *m_guides = nullptr;
    // The landing offset rides on a private layer's position; its frame clock moves the chrome.
    std::shared_ptr<kit::Layer> m_landingLayer;
    std::unique_ptr<kit::FrameClock> m_landingFrames;
    kit::Subscription m_editingChanges;
    kit::NotificationCenter::Token m_cancelObserver;
    kit::NotificationCenter::Token m_resetObserver;
    std::shared_ptr<DesktopInteractionOverlay *> m_self;
};
