#pragma once

#include "editor/clock_move_resize_chrome_geometry.h"
#include "editor/clock_move_resize_interaction_coordinator.h"
#include "ui/tovira_binding.h"
#include "ui/tovira_fade.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

#include "editor/editor_cursor_regions.h"

// The move and resize chrome the desktop editor lays over the clock: a lightly tinted frame with dashed
// edges, four corner brackets and, while resizing, a percentage badge. A drag from the move zone (the
// frame less `moveZoneInset`) is only recognised and forwarded (`onClockDragChanged`, `onClockDragEnded`):
// the owner moves the clock and passes the new `clockCenter` back. A drag on one of the eight handles
// resizes: the chrome writes the clock scale through its binding and calls `onScaleCommit` at the end.
// Nothing here writes a setting.
//
// The widget is exactly `containerSize` points, transparent, and takes the pointer over all of it. Points
// in its own space (origin top left, y down). Drags engage 10 points from the press; a press on a handle
// area (while resizing is enabled) resizes even where the move zone lies under it. Hover feedback and the
// look's changes ease out over 0.15 s on kit's animation clock. Only the chrome's own rectangle (and the
// one it left) is repainted. Main thread only.
class ClockMoveResizeOverlay : public QWidget
{
    Q_OBJECT

public:
    using ResizeHandle = ClockResizeHandle;
    using HoverTarget = ClockMoveResizeInteractionCoordinator::HoverTarget;

    // A move drag: where it started and where the pointer is, container points.
    struct DragValue
    {
        QPointF startLocation;
        QPointF location;
        QPointF translation() const { return location - startLocation; }
    };

    struct Configuration
    {
        // The clock's size at clock scale 1, before `scale`.
        QSizeF clockSize;
        // The clock's centre, container points.
        QPointF clockCenter;
        QSizeF containerSize;
        // Points per unit of `clockSize`.
        qreal scale = 1;
        // Every stroke and tint is this colour at some opacity; its luminance picks the badge's look.
        QColor screenStrokeColor = Qt::white;
        double maximumClockScale = 1;
        ToviraBinding<double> clockScale;
        ToviraBinding<std::optional<ResizeHandle>> activeResizeHandle;
        ToviraBinding<std::optional<ResizeHandle>> hoveredResizeHandle;
        bool moveEnabled = true;
        bool resizeEnabled = true;
        // Shown over the whole chrome when set.
        std::optional<QCursor> forcedCursor;
        // Absent: resizeCursor().
        std::function<QCursor(ResizeHandle)> cursorForHandle;
        std::function<void()> onScaleCommit;
        std::function<void(const DragValue &)> onClockDragChanged;
        std::function<void(const DragValue &)> onClockDragEnded;
        // The gap between the clock and the frame, points.
        qreal borderInset = 0;
        // Framed instead of the clock's own box when set (container points).
        std::optional<QRectF> borderRectOverride;
        qreal moveZoneInset = 0;
        // Device pixels per point the frame snaps to; absent: the widget's device pixel ratio.
        std::optional<qreal> displayScale;
    };

    static constexpr qreal minimumDragDistance = 10;
    static constexpr double transitionDuration = 0.15;

    explicit ClockMoveResizeOverlay(Configuration configuration, QWidget *parent = nullptr);
    ~ClockMoveResizeOverlay() override;

    const Configuration &configuration() const { return m_configuration; }

    // The resize cursor of a handle's direction: vertical for top and bottom, horizontal for left and
    // right, the two diagonals for the corners.
    static QCursor resizeCursor(ResizeHandle handle);

    // Inputs the owner changes while the chrome shows. Each repaints only what moved.
    void setClockSize(QSizeF size);
    void setClockCenter(QPointF centre);
    void setContainerSize(QSizeF size);
    void setScreenStrokeColor(const QColor &color);
    void setMaximumClockScale(double maximum);
    void setBorderRectOverride(const std::optional<QRectF> &rect);
    void setForcedCursor(const std::optional<QCursor> &cursor);
    void setDisplayScale(const std::optional<qreal> &scale);
    // Switching move off ends a move in progress and forgets the hover location; either switch
    // recomputes the hover target.
    void setMoveEnabled(bool enabled);
    void setResizeEnabled(bool enabled);
    // Re-reads the bindings: a new clock scale moves the frame, a changed active handle recomputes the
    // hover target. Runs by itself after a change when the bindings read observable state (kit::Observable,
    // settings properties); owners of plain values call it.
    void refresh();

    // State, for the owner and tests.
    QRectF borderRect() const;
    HoverTarget hoverTarget() const { return m_hoverTarget; }
    bool isMoveGestureActive() const { return m_isMoveGestureActive; }
    bool isResizing() const { return m_isResizing; }
    bool showsScaleBadge() const { return m_showScaleBadge; }
    std::optional<ResizeHandle> activeResizeHandle() const;
    std::optional<ResizeHandle> hoveredResizeHandle() const;
    // The regions and forced cursor handed to the cursor host.
    QList<EditorCursorRegion> cursorRegions() const;
    std::optional<QCursor> effectiveForcedCursor() const;
    const EditorCursorRegions &cursorHost() const { return *m_cursors; }
    // The rectangle the chrome paints in now (frame, strokes, badge and its shadow), container points.
    QRectF paintedBounds() const;
    // Whether a look transition is still running.
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    enum class Gesture {
        none,
        move,
        resize,
    };

    // Reads the bindings under observation tracking; answers the active handle.
    std::optional<ResizeHandle> trackBindings();
    double clockScale() const;
    qreal displayScale() const;
    QCursor cursorFor(ResizeHandle handle) const;
    // Ends the pointer gesture in progress, if any, as its release at `at` would.
    void finishGesture(QPointF at);
    void handleHover(std::optional<QPointF> location);
    void updateHoverTarget();
    void setHoverTarget(const HoverTarget &target);
    void writeHoveredResizeHandle(std::optional<ResizeHandle> handle);
    void writeActiveResizeHandle(std::optional<ResizeHandle> handle);
    void handleResizeChanged(ResizeHandle handle, QPointF translation);
    void handleResizeEnded();
    void handleMoveChanged(const DragValue &value);
    void handleMoveEnded(const DragValue &value);
    void endMoveGesture();
    void resetInteractionState();
    void stateChanged();
    void updateCursorHost();
    void repaintChrome();
    ClockMoveResizeChromeGeometry::ChromeLook currentLook() const;
    QRectF badgeRect(const QRectF &frame) const;
    void paintBadge(QPainter &painter, const QRectF &frame) const;

    Configuration m_configuration;
    // View state.
    double m_dragStartScale = 1;
    QSizeF m_dragStartScaledClockSize;
    qreal m_dragStartReferenceDimension = 0;
    bool m_isResizing = false;
    bool m_showScaleBadge = false;
    bool m_isMoveGestureActive = false;
    QRectF m_moveGestureStartRect;
    HoverTarget m_hoverTarget;
    std::optional<QPointF> m_lastHoverLocation;
    // The active handle last seen, to notice a change made by the owner.
    std::optional<ResizeHandle> m_seenActiveResizeHandle;
    // The pointer gesture: what the press landed on and whether it went 10 points.
    Gesture m_gesture = Gesture::none;
    ResizeHandle m_gestureHandle = ResizeHandle::bottomRight;
    QPointF m_pressLocation;
    bool m_gestureStarted = false;
    // The look eases from `m_fromLook` to `m_toLook` as this goes from 0 to 1.
    ClockMoveResizeChromeGeometry::ChromeLook m_fromLook;
    ClockMoveResizeChromeGeometry::ChromeLook m_toLook;
    ToviraFade m_transition;
    // The badge's appearance: 0 hidden, 1 shown (scaled from 0.9 and faded in).
    ToviraFade m_badgeAppearance;
    QRectF m_lastPaintedBounds;
    // The badge's shadow as last drawn, for its size, pixel ratio and colour.
    mutable QImage m_badgeShadow;
    mutable QSizeF m_badgeShadowSize;
    mutable QColor m_badgeShadowColor;
    EditorCursorRegions *m_cursors;
};
