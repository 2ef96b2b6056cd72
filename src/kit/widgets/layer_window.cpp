#include "kit/widgets/layer_window.h"

#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/transaction.h"
#include "kit/views/screen_info.h"
#include "kit/views/view.h"
#include "kit/widgets/direct_window_paint.h"
#include "kit/widgets/layer_window_accessible_p.h"
#include "kit/window_upload.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace kit {

namespace {

// Changes the window makes to its own root layer take effect at once.
void withoutAnimation(const std::function<void()> &change)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    change();
    Transaction::commit();
}

} // namespace

LayerWindow::LayerWindow()
    : QWidget(nullptr, Qt::Window)
    , m_rootLayer(std::make_shared<Layer>())
    , m_renderer(std::make_unique<LayerRenderer>(m_rootLayer))
    , m_directPaint(std::make_unique<DirectWindowPaint>())
{
    m_rootLayer->setName(QStringLiteral("window"));
    LayerWindowAccessible::install();
    m_frameClock = std::make_unique<FrameClock>(m_rootLayer, [this] { frame(); }, FrameClock::defaultFrameInterval,
        [this] { return m_renderer->hasAnimationsOnScreen(); },
        [this] { return m_renderer->animationFrameInterval(); });
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

LayerWindow::~LayerWindow()
{
    cancelScheduledFrame();
    cancelLiveResizeEnd();
    if (m_contentView) {
        m_contentView->setHost(nullptr);
        m_contentView.reset();
    }
    m_frameClock.reset();
}

void LayerWindow::setContentView(std::unique_ptr<View> view)
{
    if (m_contentView) {
        m_contentView->setHost(nullptr);
        withoutAnimation([this] { m_contentView->outerLayer()->removeFromSuperlayer(); });
        m_contentView.reset();
    }
    m_contentView = std::move(view);
    m_router.setRootView(m_contentView.get());
    if (!m_contentView)
        return;
    withoutAnimation([this] { m_rootLayer->addSublayer(m_contentView->outerLayer()); });
    m_contentView->setFrame(QRectF(QPointF(), QSizeF(size())));
    m_contentView->setHost(this);
    m_contentView->setNeedsLayout();
}

std::unique_ptr<View> LayerWindow::takeContentView()
{
    if (!m_contentView)
        return nullptr;
    m_contentView->setHost(nullptr);
    withoutAnimation([this] { m_contentView->outerLayer()->removeFromSuperlayer(); });
    m_router.setRootView(nullptr);
    return std::move(m_contentView);
}

void LayerWindow::placeOnScreen(const ScreenInfo &screen)
{
    setGeometry(screen.geometry.toAlignedRect());
}

void LayerWindow::setFadeFrameInterval(double seconds)
{
    m_renderer->setFadeFrameInterval(seconds);
    m_frameClock->setFadeFrameInterval(seconds);
}

void LayerWindow::setPacesMovesByPixel(bool paced)
{
    m_renderer->setPacesMovesByPixel(paced);
}

void LayerWindow::displayIfNeeded()
{
    cancelScheduledFrame();
    frame();
}

void LayerWindow::setUsesBackingStore(bool uses)
{
    m_withoutStore = !uses;
    if (QWindow *handle = windowHandle()) {
        if (m_withoutStore)
            handle->installEventFilter(this);
        else
            handle->removeEventFilter(this);
    }
}

void LayerWindow::frame()
{
    if (m_inFrame)
        return;
    cancelScheduledFrame();
    m_inFrame = true;
    if (m_contentView)
        m_contentView->layoutSubtreeIfNeeded();
    const QRegion changed = m_renderer->dirtyRegion();
    const QRegion dirty = changed + std::exchange(m_deferredDirty, QRegion());
    m_inFrame = false;
    // A window without a backing store that cannot paint now is not shown: its next exposure paints it.
    if (!dirty.isEmpty() && !paintDirectly(dirty) && !m_withoutStore)
        update(dirty);
    if (!changed.isEmpty())
        emit drawingDidChange(changed);
}

void LayerWindow::renderCopy(QPainter *painter, const QPoint &targetOffset, const QRegion &sourceRegion)
{
    const bool wasCopying = std::exchange(m_copying, true);
    render(painter, targetOffset, sourceRegion);
    m_copying = wasCopying;
}

bool LayerWindow::paintDirectly(const QRegion &region)
{
    // A frame of a shown window goes straight into the window's backing store and to the server, at a cost
    // well below that of Qt's repaint manager. Anything else (a child widget, a window not shown yet, child
    // widgets drawn over this one) paints as widgets do.
    if (!isWindow())
        return false;
    for (const QObject *child : children()) {
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible())
            return false;
    }
    const QRegion clipped = region & rect();
    // Copies of the frame taken as it is told of go to the server with it.
    const WindowUpload::Batch batch;
    const auto draw = [this](QPainter &painter, const QRegion &part) {
        // As a widget's painter begins: the widget's font, pen and brush.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.setBrush(palette().brush(backgroundRole()));
        // As Qt fills a window's background before its paint event (not for a transparent window, whose
        // pixels start out cleared).
        // Layers that paint the whole part opaquely leave nothing of it to show.
        if (!testAttribute(Qt::WA_NoSystemBackground) && !testAttribute(Qt::WA_OpaquePaintEvent)
            && !m_renderer->hidesOpaquely(part, painter.deviceTransform())) {
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            const QBrush background = palette().brush(QPalette::Window);
            for (const QRect &rect : part)
                painter.fillRect(rect, background);
            painter.restore();
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_renderer->render(painter, part);
    };
    m_frameClock->frameWillPaint();
    const bool painted = m_withoutStore
        ? m_directPaint->paintWithoutStore(*this, clipped, draw,
            [this](const QRegion &part, const QTransform &toPixels) {
                return m_renderer->hidesOpaquely(part, toPixels);
            })
        : m_directPaint->paint(*this, clipped, [&](QPainter &painter) { draw(painter, clipped); });
    m_frameClock->frameDidPaint();
    if (painted && !clipped.isEmpty())
        tellPaint(clipped);
    return painted;
}

void LayerWindow::tellPaint(const QRegion &region)
{
    // A window that copies this one's picture as soon as it is painted (the editor's, without a compositor)
    // copies it as it was just drawn. A pass of its own, a moment later, would find the animations a step
    // further and ask for the next frame at once, not at their pace: twice the frames of a slow fade.
    const bool wasTelling = std::exchange(m_tellingPaint, true);
    emit didPaint(region);
    m_tellingPaint = wasTelling;
}

void LayerWindow::setNeedsDisplay(const QRegion &region)
{
    if (!m_withoutStore) {
        update(region);
        return;
    }
    m_deferredDirty += region;
    viewTreeNeedsLayout();
}

void LayerWindow::cancelScheduledFrame()
{
    if (m_scheduledFrame && m_scheduledClock == &Clock::current())
        m_scheduledClock->cancel(m_scheduledFrame);
    m_scheduledFrame = 0;
}

void LayerWindow::cancelLiveResizeEnd()
{
    if (m_liveResizeEnd && m_liveResizeClock == &Clock::current())
        m_liveResizeClock->cancel(m_liveResizeEnd);
    m_liveResizeEnd = 0;
}

// --- ViewHost ---

qreal LayerWindow::backingScaleFactor() const
{
    return devicePixelRatioF();
}

void LayerWindow::viewTreeNeedsLayout()
{
    if (m_inFrame || m_scheduledFrame)
        return;
    m_scheduledClock = &Clock::current();
    m_scheduledFrame = m_scheduledClock->schedule(0, [this] {
        m_scheduledFrame = 0;
        frame();
    });
}

void LayerWindow::viewWillLeaveTree(View &view)
{
    m_router.forget(view);
}

// --- Qt events ---

void LayerWindow::paintEvent(QPaintEvent *event)
{
    // An exposure can come before the frame that would have laid out and tracked the latest changes. What
    // changed outside this paint waits for the next frame: asking Qt for it now would paint again at once,
    // as often as the event loop turns.
    QRegion changed;
    if (!m_inFrame && !m_tellingPaint) {
        m_inFrame = true;
        if (m_contentView)
            m_contentView->layoutSubtreeIfNeeded();
        changed = m_renderer->dirtyRegion();
        // A copy for another window leaves this window's own picture as it was: all of the change is due.
        const QRegion dirty = m_copying ? changed : changed - event->region();
        m_inFrame = false;
        if (!dirty.isEmpty()) {
            m_deferredDirty += dirty;
            m_frameClock->requestNextFrame();
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_renderer->render(painter, event->region());
    painter.end();
    tellPaint(event->region());
    if (!changed.isEmpty())
        emit drawingDidChange(changed);
}

void LayerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSizeF points(size());
    withoutAnimation([&] { m_rootLayer->setBounds(QRectF(QPointF(), points)); });
    m_renderer->setCanvasSize(points);
    if (m_contentView)
        m_contentView->setFrame(QRectF(QPointF(), points));
    // Each resize restarts the wait; the tree hears of the end once the resizing has settled.
    cancelLiveResizeEnd();
    m_liveResizeClock = &Clock::current();
    m_liveResizeEnd = m_liveResizeClock->schedule(liveResizeSettleSeconds, [this] {
        m_liveResizeEnd = 0;
        if (m_contentView)
            m_contentView->liveResizeDidEnd();
    });
}

void LayerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_withoutStore && windowHandle())
        windowHandle()->installEventFilter(this);
    if (!m_screenWatched && windowHandle()) {
        m_screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &LayerWindow::screenChanged);
    }
}

bool LayerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_withoutStore || watched != windowHandle() || event->type() != QEvent::Expose)
        return QWidget::eventFilter(watched, event);
    if (!m_directPaint->reachesWithoutStore(*windowHandle())) {
        // No road to the window system here: the backing store and Qt's painting after all.
        setUsesBackingStore(true);
        return false;
    }
    // Qt's own handling would paint the exposure into a backing store of the window's size, made for the
    // occasion; so the window is never marked mapped for Qt's repaint manager, which then paints nothing.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRegion exposed = static_cast<QExposeEvent *>(event)->region();
    QT_WARNING_POP
    if (windowHandle()->isExposed()) {
        m_deferredDirty += exposed.isEmpty() ? QRegion(rect()) : exposed;
        displayIfNeeded();
    }
    return true;
}

void LayerWindow::screenChanged()
{
    m_renderer->invalidate();
    if (m_contentView)
        m_contentView->backingPropertiesDidChange();
    setNeedsDisplay(rect());
}

QPointF LayerWindow::toWindowSpace(QPointF widgetPoint) const
{
    return { widgetPoint.x(), height() - widgetPoint.y() };
}

void LayerWindow::deliverMouse(QMouseEvent *event, MouseEvent::Type type, int clickCount)
{
    MouseEvent mouse;
    mouse.type = type;
    mouse.locationInWindow = toWindowSpace(event->position());
    if (type == MouseEvent::Type::down || type == MouseEvent::Type::up)
        mouse.button = event->button();
    mouse.buttons = event->buttons();
    mouse.modifiers = event->modifiers();
    mouse.clickCount = clickCount;
    m_router.mouseEvent(mouse);
}

void LayerWindow::mousePressEvent(QMouseEvent *event)
{
    deliverMouse(event, MouseEvent::Type::down);
}

void LayerWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    deliverMouse(event, MouseEvent::Type::down, 2);
}

void LayerWindow::mouseMoveEvent(QMouseEvent *event)
{
    deliverMouse(event, event->buttons() ? MouseEvent::Type::dragged : MouseEvent::Type::moved);
}

void LayerWindow::mouseReleaseEvent(QMouseEvent *event)
{
    deliverMouse(event, MouseEvent::Type::up);
}

void LayerWindow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseEvent mouse;
    mouse.type = MouseEvent::Type::exited;
    mouse.locationInWindow = toWindowSpace(mapFromGlobal(QCursor::pos()));
    m_router.mouseLeftWindow(mouse);
}

void LayerWindow::wheelEvent(QWheelEvent *event)
{
    ScrollEvent scroll;
    scroll.locationInWindow = toWindowSpace(event->position());
    scroll.hasPreciseDelta = !event->pixelDelta().isNull();
    // Qt counts wheel turns in eighths of a degree, 120 to a notch.
    scroll.delta
        = scroll.hasPreciseDelta ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta()) / 120.0;
    scroll.modifiers = event->modifiers();
    m_router.scrollEvent(scroll);
}

void LayerWindow::keyPressEvent(QKeyEvent *event)
{
    m_router.keyEvent(
        { KeyEvent::Type::down, event->key(), event->text(), event->modifiers(), event->isAutoRepeat() });
}

void LayerWindow::keyReleaseEvent(QKeyEvent *event)
{
    m_router.keyEvent(
        { KeyEvent::Type::up, event->key(), event->text(), event->modifiers(), event->isAutoRepeat() });
}

} // namespace kit
