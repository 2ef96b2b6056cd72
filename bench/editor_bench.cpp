// The desktop editor's move and resize chrome over a 1920×1080-point screen on a 1× display and on a 2×
// display (3840×2160 pixels): one drag step each, a move (the owner passes a new clock centre) and a
// resize (a pointer move on a corner handle), followed by the repaint the chrome asks for, the union of
// the rectangle it left and the one it paints now. The counter "dirtyShare" is that union's share of the
// screen: it must stay far below 1. Then the same move through the interaction overlay that hosts the
// chrome: its drag handler (offset, clamping, guides) and the overlay's repaint of what moved.
#include "bench_main.h"
#include "complications/complication_editing_state.h"
#include "editor/clock_move_resize_overlay.h"
#include "editor/desktop_editor_state.h"
#include "editor/desktop_face_geometry.h"
#include "editor/desktop_interaction_overlay.h"
#include "faces/core/clock_face.h"
#include "kit/defaults.h"
#include "kit/platform/platform_backends.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times one drag step together with its repaint, so a change that makes the chrome ask for too
// large a repaint shows up in both the time and the dirtyShare counter. Both benchmarks follow the
// same path: read the painted bounds, step, join old and new bounds, clear that region in an image
// and render the widget into it. Steps alternate between two positions, so the bounds have to be
// read before each step, while the old ones are still available. Chrome drives the overlay widget
// alone, while the second benchmark reaches it through its host.
constexpr QSizeF screen { 1920, 1080 };
constexpr QSizeF clockSize { 1100, 600 };
constexpr QPointF centre { 960, 540 };

// Travels through the benchmark arguments as an int and is cast back in chromeDragStep.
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
        // The bindings capture this, so a Chrome must stay where it was constructed: a moved one
        // would leave the widget reading and writing the old object's members.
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
        // The one point serves as local, scene and global position. Qt gives a move event no
        // causing button; the held button travels in the buttons argument instead.
        QMouseEvent event(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget.get(), &event);
    }

    double scale = 0.8;
    std::optional<ClockResizeHandle> active;
    std::optional<ClockResizeHandle> hovered;
    // Declared last, so it is destroyed first, while the values its bindings refer to still exist.
    std::unique_ptr<ClockMoveResizeOverlay> widget;
};

// state.range(0): the step; state.range(1): pixels per point.
void chromeDragStep(benchmark::State &state)
{
    const auto step = Step(state.range(0));
    const qreal displayScale = qreal(state.range(1));
    Chrome chrome(displayScale);
    // Sized in pixels, but the device pixel ratio lets painters keep working in points: at 2 the
    // image is 3840×2160 and a point covers 2×2 pixels.
    QImage image((screen * displayScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(displayScale);
    image.fill(QColor(30, 40, 60));
    // One full render before the loop keeps first-paint work out of the timing. An empty region
    // means the whole widget, and DrawChildren alone leaves out the window background, hence the
    // fill above.
    chrome.widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // Read once, so the resize moves swing around the press point instead of adding up.
    const QPointF corner = chrome.widget->borderRect().bottomRight();
    // No release follows, so the whole loop runs inside a single drag.
    if (step == Step::resize) {
        chrome.send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    }
    double dirtyArea = 0;
    int steps = 0;
    for (auto _ : state) {
        const QRectF before = chrome.widget->paintedBounds();
        const bool odd = ++steps % 2;
        if (step == Step::move) {
            // The first step goes to (972, 547), the second back to (960, 540), so every step
            // changes the centre.
            chrome.widget->setClockCenter(centre + QPointF(odd ? 12 : 0, odd ? 7 : 0));
        } else {
            chrome.send(QEvent::MouseMove, corner + QPointF(odd ? 40 : -40, odd ? 30 : -30), Qt::LeftButton);
        }
        // toAlignedRect rounds outwards, so fractional edges stay inside the region.
        const QRegion dirty
            = QRegion(before.toAlignedRect()) | chrome.widget->paintedBounds().toAlignedRect();
        QPainter painter(&image);
        painter.setClipRegion(dirty);
        // Erases the old chrome, which render would otherwise draw over. The clip limits the fill
        // to the region even though the bounding box is passed.
        painter.fillRect(dirty.boundingRect(), QColor(30, 40, 60));
        // Must end before render, which paints on the same image: a paint device takes one painter
        // at a time.
        painter.end();
        // render places the region's top left corner at the given offset, so passing that same
        // corner keeps the chrome in place.
        chrome.widget->render(&image, dirty.boundingRect().topLeft(), dirty, QWidget::DrawChildren);
        const QRect box = dirty.boundingRect();
        dirtyArea += double(box.width()) * box.height();
    }
    // Both areas are in points, so the share doesn't depend on the display scale. An average box
    // of 960×540 gives 518400 / 2073600 = 0.25. The max avoids dividing by zero when no step ran.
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

// A face the overlay measures nothing of: its content is the middle of the canvas.
class BenchFace : public ClockFace
{
public:
    QString id() const override { return QStringLiteral("bench-face"); }
    QString name() const override { return id(); }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF) override { return nullptr; }
    void update(const QDateTime &) override { }
};

class BenchFaceGeometry : public DesktopFaceGeometry
{
public:
    QRectF cachedFaceContentRect(const ClockFace &, QSizeF, const QString &, bool) const override
    {
        // Fractions of the canvas, centred: on 1920×1080 this is a 1152×540 rectangle at (384,
        // 270).
        return QRectF(0.2, 0.25, 0.6, 0.5);
    }
    QRectF faceFrame(const ClockFace &, const QString &, QSizeF size) const override
    {
        return QRectF(QPointF(), size);
    }
    // Nothing to measure, since the cached rectangle is a constant.
    void measureFaceContentRect(const ClockFace &, QSizeF, const QString &, const QDateTime &, bool) override { }
};

// state.range(0): pixels per point.
void overlayDragStep(benchmark::State &state)
{
    const qreal displayScale = qreal(state.range(0));
    // Declared before the settings store, so the folder is removed only after the store is gone.
    QTemporaryDir dir;
    kit::Defaults defaults(dir.filePath(QStringLiteral("settings.json")));
    UserSettings settings(defaults);
    ComplicationEditingState editing;
    DesktopEditorState editorState(&editing);
    BenchFaceGeometry geometry;
    const QString display = QStringLiteral("bench-display");
    editorState.begin(std::make_shared<BenchFace>(), display);
    // Chosen before the overlay appears, because the chrome fetched below is expected on this tab.
    editorState.setActiveTab(EditorTab::moveResize);
    DesktopInteractionOverlay::Inputs inputs;
    inputs.state = &editorState;
    inputs.settings = &settings;
    inputs.displayId = display;
    inputs.screenSize = screen;
    inputs.screenFrameInGlobal = QRectF(QPointF(), screen);
    inputs.complicationEditing = &editing;
    // Built after everything it is given pointers to, so it is destroyed before them.
    DesktopInteractionOverlay overlay(inputs, &geometry);
    overlay.handleAppear();
    ClockMoveResizeOverlay *chrome = overlay.chrome();
    if (!chrome) {
        state.SkipWithError("no chrome on the move and resize tab");
        return;
    }
    chrome->setDisplayScale(displayScale);

    QImage image((screen * displayScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(displayScale);
    image.fill(QColor(30, 40, 60));
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    double dirtyArea = 0;
    int steps = 0;
    for (auto _ : state) {
        const QRectF before = chrome->paintedBounds();
        const bool odd = ++steps % 2;
        // Offsets are taken from the fixed centre, so the drag alternates between two places and
        // doesn't wander off the screen.
        overlay.handleClockDragChanged({ centre, centre + QPointF(odd ? 150 : 40, odd ? 60 : 10) });
        const QRegion dirty = QRegion(before.toAlignedRect()) | chrome->paintedBounds().toAlignedRect();
        QPainter painter(&image);
        painter.setClipRegion(dirty);
        painter.fillRect(dirty.boundingRect(), QColor(30, 40, 60));
        painter.end();
        // The region comes from the chrome's bounds and is used unshifted here, which relies on
        // the chrome sharing the overlay's origin.
        overlay.render(&image, dirty.boundingRect().topLeft(), dirty, QWidget::DrawChildren);
        const QRect box = dirty.boundingRect();
        dirtyArea += double(box.width()) * box.height();
    }
    // Closes the one drag that all iterations shared, outside the timed loop.
    overlay.handleClockDragEnded({});
    state.counters["dirtyShare"]
        = benchmark::Counter(dirtyArea / std::max(steps, 1) / (screen.width() * screen.height()));
    state.SetLabel(QStringLiteral("overlay move at %1x").arg(displayScale).toStdString());
}
BENCHMARK(overlayDragStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first;
    // offscreen needs no display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
