/*
 * Connects a view's drawRect() to the layer that paints it, and holds the plain state of a saver
 * view, such as the animating flag and the frame interval. The layer knows the view only through a
 * shared Drawing record, which the constructor fills in and the destructor clears. A redraw
 * request goes from setNeedsDisplay() to the layer, whose draw() sets up y-up coordinates and
 * calls back into the view.
 */
#include "screensaver/screen_saver_view.h"

#include "kit/graphics/layer.h"
#include "kit/log.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

struct ScreenSaverView::Drawing
{
    ScreenSaverView *view = nullptr;
};

namespace {

// The view's layer: its drawing is the view's drawRect() in y-up space.
class ScreenSaverViewLayer final : public kit::Layer
{
public:
    using Draw = void (*)(const std::shared_ptr<void> &drawing, QPainter &painter, const QRectF &rect);

    ScreenSaverViewLayer(std::shared_ptr<void> drawing, Draw draw)
        : m_drawing(std::move(drawing))
        , m_draw(draw)
    {
    }

    void redraw() { setNeedsDisplay(); }

protected:
    // A copy shares the record instead of getting its own, so clearing the view pointer once
    // silences the copies too.
    ScreenSaverViewLayer(const ScreenSaverViewLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_drawing(other.m_drawing)
        , m_draw(other.m_draw)
    {
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        const QRectF rect = bounds();
        painter.save();
        // The view draws y up whatever the canvas does.
        if (pass.yDown) {
            // A point at y lands at top + bottom - y: with bounds from 0 to 100, y = 10 is painted
            // at 90.
            painter.translate(0, rect.top() + rect.bottom());
            painter.scale(1, -1);
        }
        m_draw(m_drawing, painter, rect);
        painter.restore();
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        return std::unique_ptr<kit::Layer>(new ScreenSaverViewLayer(*this, nullptr));
    }

private:
    std::shared_ptr<void> m_drawing;
    Draw m_draw;
};

} // namespace

ScreenSaverView::ScreenSaverView(const QRectF &frame, bool isPreview)
    : ScreenSaverView(frame, isPreview, std::make_shared<Drawing>())
{
}

// The record is made before this constructor runs, because the base class needs the finished layer
// before any member exists. Until the body sets the view pointer, the layer draws nothing through
// it.
ScreenSaverView::ScreenSaverView(const QRectF &frame, bool isPreview, std::shared_ptr<Drawing> drawing)
    : kit::View(std::make_shared<ScreenSaverViewLayer>(drawing,
          [](const std::shared_ptr<void> &record, QPainter &painter, const QRectF &rect) {
              if (ScreenSaverView *view = static_cast<Drawing *>(record.get())->view)
                  view->drawRect(painter, rect);
          }))
    , m_isPreview(isPreview)
    , m_drawing(std::move(drawing))
{
    m_drawing->view = this;
    setFrame(frame);
    layer()->setBackgroundColor(Qt::black);
}

ScreenSaverView::~ScreenSaverView()
{
    // A layer still held elsewhere (a renderer's copy) draws nothing of a view that is gone.
    m_drawing->view = nullptr;
}

void ScreenSaverView::setAnimationTimeInterval(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0) {
        qCWarning(kit::Log::category("ScreenSaver")) << "animation time interval refused:" << seconds;
        return;
    }
    m_animationTimeInterval = seconds;
}

void ScreenSaverView::startAnimation()
{
    m_isAnimating = true;
}

void ScreenSaverView::stopAnimation()
{
    m_isAnimating = false;
}

void ScreenSaverView::animateOneFrame() { }

bool ScreenSaverView::hasConfigureSheet() const
{
    return false;
}

std::unique_ptr<QWidget> ScreenSaverView::configureSheet()
{
    return nullptr;
}

void ScreenSaverView::setFrameSize(QSizeF size)
{
    // NaN would pass both comparisons with 0, so finiteness is tested separately. A zero size is
    // accepted. After a refusal the frame is unchanged, which an override can tell from bounds().
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() < 0 || size.height() < 0) {
        qCWarning(kit::Log::category("ScreenSaver")) << "frame size refused:" << size;
        return;
    }
    setFrame(QRectF(frame().topLeft(), size));
    setNeedsDisplay();
}

void ScreenSaverView::setNeedsDisplay()
{
    // The cast holds because the constructor gives the view a ScreenSaverViewLayer; a layer of
    // another type would make it invalid.
    static_cast<ScreenSaverViewLayer &>(*layer()).redraw();
}

void ScreenSaverView::drawRect(QPainter &, const QRectF &) { }
