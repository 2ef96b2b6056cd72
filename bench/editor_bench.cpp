// The desktop editor's move and resize chrome over a 1920×1080-point screen on a 1× display and on a 2×
// display (3840×2160 pixels): one drag step each, a move (the owner passes a new clock centre) and a
// resize (a pointer move on a corner handle), followed by the repaint the chrome asks for, the union of
// the rectangle it left and the one it paints now. The counter "dirtyShare" is that union's share of the
// screen: it must stay far below 1.
#include "bench_main.h"
#include "editor/clock_move_resize_overlay.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr QSizeF screen { 1920, 1080 };
constexpr QSizeF clockSize { 1100, 600 };
constexpr QPointF centre { 960, 540 };

enum class Step {
    move,
    resize,
};

struct Chrome
{
    explicit Chrome(qreal displayScale)
    {
        ClockMoveResizeOverlay::Configuration configuration;
        configuration.clockSize = clockSize;
        configuration.clockCenter = centre;
        configuration.containerSize = screen;
        configuration.maximumClockScale = 1;
        configuration.clockScale
            = { [this] { return scale; }, [this](const double &value) { scale = value; } };
        configuration.activeResizeHandle = { [this] { return active; },
            [this](const std::optional<ClockResizeHandle> &value) { active = value; } };
        configuration.hoveredResizeHandle = { [this] { return hovered; },
            [this](const std::optional<ClockResizeHandle> &value) { hovered = value; } };
        configuration.borderInset = 8;
        configuration.moveZoneInset = 10;
        configuration.displayScale = displayScale;
        widget = std::make_unique<ClockMoveResizeOverlay>(configuration);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget.get(), &event);
    }

    double scale = 0.8;
    std::optional<ClockResizeHandle> active;
    std::optional<ClockResizeHandle> hovered;
    std::unique_ptr<ClockMoveResizeOverlay> widget;
};

// state.range(0): the step; state.range(1): pixels per point.
void chromeDragStep(benchmark::State &state)
{
    const auto step = Step(state.range(0));
    const qreal displayScale = qreal(state.range(1));
    Chrome chrome(displayScale);
    QImage image((screen * displayScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(displayScale);
    image.fill(QColor(30, 40, 60));
    chrome.widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    const QPointF corner = chrome.widget->borderRect().bottomRight();
    if (step == Step::resize) {
        chrome.send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    }
    double dirtyArea = 0;
    int steps = 0;
    for (auto _ : state) {
        const QRectF before = chrome.widget->paintedBounds();
        const bool odd = ++steps % 2;
        if (step == Step::move) {
            chrome.widget->setClockCenter(centre + QPointF(odd ? 12 : 0, odd ? 7 : 0));
        } else {
            chrome.send(QEvent::MouseMove, corner + QPointF(odd ? 40 : -40, odd ? 30 : -30), Qt::LeftButton);
        }
        const QRegion dirty
            = QRegion(before.toAlignedRect()) | chrome.widget->paintedBounds().toAlignedRect();
        QPainter painter(&image);
        painter.setClipRegion(dirty);
        painter.fillRect(dirty.boundingRect(), QColor(30, 40, 60));
        painter.end();
        chrome.widget->render(&image, dirty.boundingRect().topLeft(), dirty, QWidget::DrawChildren);
        const QRect box = dirty.boundingRect();
        dirtyArea += double(box.width()) * box.height();
    }
    state.counters["dirtyShare"]
        = benchmark::Counter(dirtyArea / std::max(steps, 1) / (screen.width() * screen.height()));
    state.SetLabel(QStringLiteral("%1 at %2x")
                       .arg(step == Step::move ? "move" : "resize")
                       .arg(displayScale)
                       .toStdString());
}
BENCHMARK(chromeDragStep)
    ->Args({ int(Step::move), 1 })
    ->Args({ int(Step::resize), 1 })
    ->Args({ int(Step::move), 2 })
    ->Args({ int(Step::resize), 2 })
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
