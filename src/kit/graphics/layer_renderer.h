#pragma once

#include "kit/graphics/layer.h"

#include <QRegion>
#include <QSizeF>

#include <memory>

class QPainter;

namespace kit {

// Draws a layer tree with QPainter into any paint device.
//
// The canvas is the painter's current coordinate system, in points with y pointing down from its top-left
// corner (QPainter's own convention); the painter's device decides the pixels per point (a QImage or
// window with a device pixel ratio, or a painter scaled by hand). The root layer's own space is laid on
// the canvas with its y axis pointing up from the canvas' bottom edge, unless the root is
// geometry-flipped; the root's position and transform are not applied.
//
// One-off drawing (snapshots) uses the static render(). A window keeps one LayerRenderer per tree: it asks
// dirtyRegion() which rectangles changed since the last frame (layers that changed, moved, appeared,
// disappeared or animate), repaints those, and draws them with render(). Main thread only.
class LayerRenderer
{
public:
    // Lays out `root` and draws it on a canvas of `canvasSize` points: its model values (as the platform's
    // render-in-context does) or its presentation values at `time` (uptime seconds; by default now).
    static void render(QPainter &painter, Layer &root, QSizeF canvasSize,
        Layer::RenderPass::Values values = Layer::RenderPass::Values::model, double time = -1);

    explicit LayerRenderer(std::shared_ptr<Layer> root, QSizeF canvasSize = {});

    std::shared_ptr<Layer> root() const { return m_root; }
    QSizeF canvasSize() const { return m_canvasSize; }
    // A new size repaints everything.
    void setCanvasSize(QSizeF points);

    // Lays the tree out, takes the time of the next frame (kit::Clock::current().uptime()), and returns
    // the canvas rectangles (points, y down, rounded outward) whose drawing changed since the last call:
    // the old and new places of every layer that changed or animates, and of removed layers. The first
    // call returns the whole canvas. From this call on, the tree's layers count as on screen (changes to
    // them animate implicitly).
    QRegion dirtyRegion();
    // The next dirtyRegion() returns the whole canvas.
    void invalidate() { m_invalid = true; }
    // The time taken by the last dirtyRegion(), at which render() evaluates animations.
    double frameTime() const { return m_frameTime; }
    // Whether the last dirtyRegion() found an animation in flight on a layer that can show (not hidden,
    // nor under a hidden or transparent superlayer): what keeps a window's frames coming.
    bool hasAnimationsOnScreen() const { return m_animationsOnScreen; }
    // The longest wait before the next frame that the animations the last dirtyRegion() found on screen
    // allow (Animation::preferredFrameInterval): 0 when one of them wants every frame.
    double animationFrameInterval() const { return m_animationsOnScreen ? m_animationFrameInterval : 0; }
    // The shortest frame interval that animations which only fade (opacity, colours, cross-fades) ask
    // for: 0 (the default) lets them have every frame.
    void setFadeFrameInterval(double seconds) { m_fadeFrameInterval = seconds > 0 ? seconds : 0; }
    // Whether animations that move a layer or its stroke's ends along a line ask for a frame only once
    // they have moved the drawing by a whole point more (off by default: every frame).
    void setPacesMovesByPixel(bool paced) { m_pacesMovesByPixel = paced; }

    // Draws the presentation values at frameTime() within `region` (canvas points): clips to it and skips
    // layers wholly outside it. The caller clears the region first when the device keeps old pixels.
    void render(QPainter &painter, const QRegion &region) const;
    // Whether render() paints every pixel of `region` (canvas points, which `toDevice` maps onto the
    // device) opaquely at frameTime(): clearing it first is then work for nothing.
    bool hidesOpaquely(const QRegion &region, const QTransform &toDevice = QTransform()) const;

private:
    // `superYDown`: whether the superlayer's space runs y down on the canvas (as RenderPass::yDown).
    QRectF track(Layer &layer, const QTransform &toCanvas, const Transform3D &superSublayerTransform,
        bool isRoot, bool covered, QRegion &dirty, QRegion &changedArea, bool superYDown = false);

    std::shared_ptr<Layer> m_root;
    QSizeF m_canvasSize;
    bool m_invalid = true;
    bool m_animationsOnScreen = false;
    double m_animationFrameInterval = 0;
    double m_frameTime = 0;
    double m_fadeFrameInterval = 0;
    bool m_pacesMovesByPixel = false;
};

} // namespace kit
