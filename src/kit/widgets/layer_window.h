#pragma once

#include "kit/clock.h"
#include "kit/views/view_event_router.h"
#include "kit/views/view_host.h"

#include <QRegion>
#include <QWidget>

#include <memory>

namespace kit {

class FrameClock;
class Layer;
class LayerRenderer;
class View;
class DirectWindowPaint;
struct ScreenInfo;

// A top-level window that shows a tree of views.
//
// The content view fills the window: its frame is the window's content rectangle in window space
// (points, y up from the bottom-left corner), so it is laid out again whenever the window is resized.
// The window lays the tree out and repaints only the rectangles whose drawing changed (LayerRenderer's
// dirty regions), once on the turn after something changed and then once per frame while an animation
// on screen is in flight (FrameClock); with nothing changing it does no work at all. A shown top-level
// window paints a frame itself, into its backing store, and sends those rectangles to the screen at once
// (DirectWindowPaint: through the platform's WindowUpload where there is one); a window inside another
// widget, an exposure and a copy (render(), grab()) paint through paintEvent. A window without a backing
// store paints frames and exposures alike from its layers, straight to the window system. A copy taken
// while didPaint is told shows the frame just painted.
// Drawing that comes up while a frame paints waits for the next frame. Drawing is at the screen's
// device pixel ratio. Qt's mouse, wheel and key events go to the views (ViewEventRouter), with
// locations turned into window space.
//
// X11 has no end of a live resize: once the window's resize events have stopped for
// liveResizeSettleSeconds, the content tree hears View::viewDidEndLiveResize().
//
// Window roles (desktop level, click-through, transparency) are given to the window by kit::WindowRoles
// before it is first shown; a transparent window leaves undrawn pixels transparent. Main thread only.
class LayerWindow : public QWidget, private ViewHost
{
    Q_OBJECT

public:
    static constexpr double liveResizeSettleSeconds = 0.2;

    LayerWindow();
    ~LayerWindow() override;

    View *contentView() const { return m_contentView.get(); }
    // Shows `view`, owned by the window from now on; the view shown before is destroyed.
    void setContentView(std::unique_ptr<View> view);
    // Hands the content view back to the caller; the window shows nothing.
    std::unique_ptr<View> takeContentView();

    // Where key events go first (a view of the content tree); the content view when none is set.
    View *keyView() const { return m_router.keyView(); }
    void setKeyView(View *view) { m_router.setKeyView(view); }

    // Covers the whole of `screen`: the window's geometry becomes the screen's y-down geometry. The app
    // keeps one window per screen.
    void placeOnScreen(const ScreenInfo &screen);

    // Animations that only fade (opacity, colours, cross-fades) get a frame at most every `seconds`
    // (LayerRenderer::setFadeFrameInterval); 0, the default, gives them every frame.
    void setFadeFrameInterval(double seconds);
    // Moves along a line get a frame once they have moved by a whole point more
    // (LayerRenderer::setPacesMovesByPixel); off by default.
    void setPacesMovesByPixel(bool paced);
    // Lays out and repaints what changed now instead of on the next turn.
    void displayIfNeeded();

    // Off: the window keeps no picture of its own (no full-window backing store); the window system holds
    // the only one, and the window paints from its layers whatever the system asks for again (an
    // exposure). A shown window of the desktop's size spares its memory so. Such a window shows no child
    // widgets. Where the platform has no road for it, the window keeps its backing store after all. Set
    // before the window is first shown.
    void setUsesBackingStore(bool uses);

    // Draws `sourceRegion` of the window with `painter` at `targetOffset`, for a window that shows this one
    // beneath it (QWidget::render). The window's own picture is not touched: what changed since its last
    // frame stays due for it, and its next frame paints it on its own schedule.
    void renderCopy(QPainter *painter, const QPoint &targetOffset, const QRegion &sourceRegion);

    // True from a resize of the window until its resizing has settled (viewDidEndLiveResize()).
    bool isInLiveResize() const { return m_liveResizeEnd != 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

signals:
    // After the window painted `region` (widget coordinates), on the screen or into another device
    // (QWidget::render, grab): a window showing part of this one copies it again.
    void didPaint(const QRegion &region);
    // The drawing of `region` (widget coordinates) changed: a layer changed, moved, appeared or went away.
    // Unlike didPaint, never for a paint that only shows the same drawing again (an exposure, a copy).
    void drawingDidChange(const QRegion &region);

private:
    qreal backingScaleFactor() const override;
    void viewTreeNeedsLayout() override;
    void viewWillLeaveTree(View &view) override;

    void frame();
    // Paints `region` (widget coordinates) into the window's backing store and flushes it now; false
    // when the window cannot be painted that way and is to be updated as a widget.
    bool paintDirectly(const QRegion &region);
    // Emits didPaint(region).
    void tellPaint(const QRegion &region);
    // The window's content in `region` is to be painted again by the next frame.
    void setNeedsDisplay(const QRegion &region);
    void cancelScheduledFrame();
    void cancelLiveResizeEnd();
    void screenChanged();
    QPointF toWindowSpace(QPointF widgetPoint) const;
    void deliverMouse(QMouseEvent *event, MouseEvent::Type type, int clickCount = 1);

    std::shared_ptr<Layer> m_rootLayer;
    std::unique_ptr<LayerRenderer> m_renderer;
    std::unique_ptr<FrameClock> m_frameClock;
    std::unique_ptr<View> m_contentView;
    std::unique_ptr<DirectWindowPaint> m_directPaint;
    ViewEventRouter m_router;
    // Rectangles found changed while painting others, repainted by the next frame.
    QRegion m_deferredDirty;
    bool m_inFrame = false;
    // In renderCopy(): the paint goes into another window's picture.
    bool m_copying = false;
    // While didPaint is told: a copy made then copies the picture just painted.
    bool m_tellingPaint = false;
    bool m_screenWatched = false;
    // The window keeps no backing store (setUsesBackingStore).
    bool m_withoutStore = false;
    Clock *m_scheduledClock = nullptr;
    Clock::Token m_scheduledFrame = 0;
    Clock *m_liveResizeClock = nullptr;
    Clock::Token m_liveResizeEnd = 0;
};

} // namespace kit
