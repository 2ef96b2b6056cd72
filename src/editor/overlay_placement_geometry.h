#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the desktop editor's overlay finds the clock: the placement geometry shared by the move and resize
// chrome, the drag and the reference outline, over plain inputs that the overlay reads from the settings
// and its own state. Nothing here writes state.
//
// Units. The overlay covers the whole screen frame, W × H points (`screenSize`), origin at its top left,
// y down ("overlay points"). A face draws into a canvas of that size; a placement is a scale and an
// offset in normalised units (x in units of W, y in units of H, positive y moves the clock down, (0, 0)
// centres the canvas). Content rectangles are normalised to the canvas, origin top left, y down.
struct OverlayPlacementGeometry
{
    // The screen's full frame, points.
    QSizeF screenSize;
    // The measured content widened by the shown complication slots; absent until measured.
    std::optional<QRectF> resolvedContentBounds;
    // The visible content with every measured slot; absent until measured.
    std::optional<QRectF> resolvedVisualContentBounds;
    // The editing face's identifier, empty without a face.
    QString faceId;
    // The display's stored clock offset (the reference of the faces positioned from it).
    QPointF clockOffsetForDisplay;
    // The offset the desktop window draws the clock at now.
    QPointF effectiveClockOffset;
    // The scale shown while resizing (unclamped; see effectiveScale()).
    double liveClockScale = 1.0;
    // A move is running, at `dragOffset`.
    bool isDragging = false;
    QPointF dragOffset;

    // The smallest scale a clock is drawn at.
    static constexpr double minimumScale = 0.3;
    // How near the drag offset must come to the reference offset, on both axes, to count as there.
    static constexpr double referenceTolerance = 0.06;

    // The content rectangle assumed before anything is measured: the largest centred square of a W × H
    // screen grown by 0.003 on each side, inside the unit square (16:9 when H is not positive). The same
    // rectangle the desktop window falls back to.
    static QRectF fallbackContentRect(QSizeF screenSize);

    // The measured content bounds when usable (not empty), else the fallback for the screen.
    QRectF contentRect() const;
    // The largest scale at which the content fits the screen, in 0.3…1.0.
    double maximumScale() const;
    // `liveClockScale` held to 0.3…maximumScale(); not a number gives 0.3.
    double effectiveScale() const;
    // `offset` moved so that the content scaled by `scale` about the canvas centre stays on the screen; the
    // midpoint of the allowed range on an axis where the scaled content is larger than the screen.
    QPointF clampedOffset(double scale, QPointF offset) const;
    // The canvas drawn at `scale` and the (already clamped) `offset`, overlay points, not snapped to pixels.
    QRectF canvasRect(double scale, QPointF offset) const;

    // The centre of the content on screen at the drag offset while dragging, else at the effective offset.
    QPointF clockCenter() const;
    // The offset snapping aims at: the display's clock offset for the faces positioned from it, else (0, 0).
    QPointF referenceOffset() const;
    // The centre the content would have at the reference offset.
    QPointF referenceCenter() const;
    // Whether the drag offset is strictly within referenceTolerance of the reference on both axes.
    bool isAtReferenceOffset() const;
    // The visual content bounds on screen at `offset` (clamped first), overlay points; none before the
    // visual bounds are known or when the canvas is empty.
    std::optional<QRectF> visualBorderRect(QPointF offset) const;

private:
    QPointF contentCenter(QPointF offset) const;
};
