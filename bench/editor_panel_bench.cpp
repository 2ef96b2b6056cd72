// The editor's bottom panel in edit mode: one clock colour change made on the clock colour panel's picker
// (a click on a solid swatch) through the panel's binding into the settings store, the picker following
// it, and the panel's repaint; and one step of the gradient angle dial through the background binding
// into the store. Both on the main thread, with the edited display beside a second display, at 1× and 2×
// (the panel's repaint at that many pixels per point). Then a dial drag of 60 steps a second for a second,
// in real time, counting the settings file's writes (inotify: the atomic save's rename into place). Last,
// a background swatch and a dial step through the editor's bindings on a desktop of two displays, to the
// repaint of what changed in the edited display's window, at 1× (1920×1080) and 2× (3840×2160 pixels).
#include "bench_desktop.h"
#include "bench_main.h"
#include "complications/complication_editing_state.h"
#include "editor/desktop_editor_panel_view.h"
#include "editor/desktop_editor_state.h"
#include "editor/watch_color_panel.h"
#include "facehost/background_layer_host_view.h"
#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/platform/platform_backends.h"
#include "pickers/content_color_swatch_button.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

struct EditedDisplays
{
    EditedDisplays()
    {
        state.begin(nullptr, edited);
        settings.setDisplaySettingsById(settings.setShowsSecondsForDisplay(
            settings.setShowsSecondsForDisplay(
                settings.displaySettingsById(), edited, kit::Clock::current().now(), true),
            other, kit::Clock::current().now(), true));
    }

    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState complicationEditing;
    DesktopEditorState state { &complicationEditing };
    const QString edited = QStringLiteral("display-edited");
    const QString other = QStringLiteral("display-other");
};

// state.range(0): pixels per point of the panel's repaint; 0: no repaint (the write and the picker's
// following it only).
void clockColourChange(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    EditedDisplays displays;
    WatchColorPanel panel(
        DesktopEditorPanelView::clockColorMode(displays.state, displays.settings),
        DesktopEditorPanelView::clockCustomColor(displays.state, displays.settings), [] {}, false, nullptr);
    panel.resize(620, panel.sizeHint().height());
    panel.show();
    QImage image(
        (QSizeF(panel.size()) * std::max<qreal>(scale, 1)).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(std::max<qreal>(scale, 1));
    ContentColorSwatchButton *swatches[] = { panel.picker()->solidSwatchButton(ContentColorMode::appleRed),
        panel.picker()->solidSwatchButton(ContentColorMode::appleBlue) };
    int step = 0;
    for (auto _ : state) {
        swatches[step++ % 2]->click();
        QCoreApplication::processEvents();
        if (scale > 0) {
            image.fill(Qt::transparent);
            QPainter painter(&image);
            panel.render(&painter);
        }
    }
    state.SetLabel(scale > 0 ? QStringLiteral("clock colour panel change, whole panel repainted at %1x")
                                   .arg(scale)
                                   .toStdString()
                             : std::string("clock colour panel change, no repaint"));
    kit::Defaults::flush();
}
BENCHMARK(clockColourChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void gradientDialStep(benchmark::State &state)
{
    EditedDisplays displays;
    const ToviraBinding<double> angle
        = DesktopEditorPanelView::backgroundGradientAngle(displays.state, displays.settings);
    double degrees = 0;
    for (auto _ : state) {
        degrees = degrees >= 359 ? 0 : degrees + 1;
        angle.set(degrees);
    }
    state.SetLabel("one dial step into the edited display's record");
    kit::Defaults::flush();
}
BENCHMARK(gradientDialStep)->Unit(benchmark::kMicrosecond);

// Counts the saves of one file in a folder: each atomic save renames a finished file into place.
class FileSaves
{
public:
    FileSaves(const QString &folder, const QString &name)
        : m_fd(inotify_init1(IN_NONBLOCK))
        , m_name(name.toUtf8())
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, folder.toUtf8().constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileSaves()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    int m_fd;
    QByteArray m_name;
    int m_count = 0;
};

void dialDragFileWrites(benchmark::State &state)
{
    EditedDisplays displays;
    const ToviraBinding<double> angle
        = DesktopEditorPanelView::backgroundGradientAngle(displays.state, displays.settings);
    kit::Defaults::flush();
    double writes = 0;
    double seconds = 0;
    for (auto _ : state) {
        FileSaves saves(displays.dir.path(), QStringLiteral("settings.json"));
        QElapsedTimer elapsed;
        elapsed.start();
        QEventLoop loop;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        int step = 0;
        QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
            angle.set(double(step % 360));
            if (++step == 60)
                loop.quit();
        });
        ticks.start(1000 / 60);
        loop.exec();
        kit::Defaults::flush();
        seconds += elapsed.nsecsElapsed() / 1e9;
        writes += saves.count();
    }
    state.counters["fileWritesPerSecond"] = benchmark::Counter(writes / std::max(seconds, 1e-9));
    state.SetLabel("a 60 steps per second dial drag, settings file saves");
}
BENCHMARK(dialDragFileWrites)->Iterations(3)->Unit(benchmark::kMillisecond);

// state.range(0): 0 a background swatch (two presets in turn), 1 a gradient dial step; range(1): pixels
// per point. Each run waits for the desktop loop to take the new background, then repaints what changed.
void desktopFollowsEditorBinding(benchmark::State &state)
{
    const bool dial = state.range(0) == 1;
    const qreal scale = qreal(state.range(1));
    Desktop desktop(2);
    WallpaperWindowController &controller = *desktop.controller;
    const QString display = DisplayDescriptor::displayIdForScreen(desktop.screens.at(0));
    ComplicationEditingState complicationEditing;
    DesktopEditorState editor(&complicationEditing);
    editor.begin(nullptr, display);
    if (dial)
        DesktopEditorPanelView::backgroundSelection(editor, *desktop.settings)
            .set(BackgroundPreset::customGradient);
    BackgroundLayerHostView &host = *controller.displayStates().at(display).hostView;
    kit::LayerRenderer renderer(host.layer(), points);
    QImage image((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&](const QRegion &dirty) {
        QPainter painter(&image);
        painter.scale(scale, scale);
        renderer.render(painter, dirty);
    };
    QCoreApplication::processEvents();
    paint(renderer.dirtyRegion());
    const ToviraBinding<BackgroundPreset> selection
        = DesktopEditorPanelView::backgroundSelection(editor, *desktop.settings);
    const ToviraBinding<double> angle
        = DesktopEditorPanelView::backgroundGradientAngle(editor, *desktop.settings);
    const BackgroundPreset presets[] = { BackgroundPreset::black, BackgroundPreset::midnight };
    int step = 0;
    double repainted = 0;
    for (auto _ : state) {
        const QString before = controller.lastBackgroundCacheKeyByDisplayId().at(display);
        if (dial)
            angle.set(double(10 + step % 300));
        else
            selection.set(presets[step % 2]);
        ++step;
        while (controller.lastBackgroundCacheKeyByDisplayId().at(display) == before)
            QCoreApplication::processEvents();
        const QRegion dirty = renderer.dirtyRegion();
        for (const QRect &rect : dirty)
            repainted += double(rect.width()) * rect.height() * scale * scale;
        paint(dirty);
    }
    state.counters["repainted px"] = benchmark::Counter(repainted, benchmark::Counter::kAvgIterations);
    state.SetLabel(QStringLiteral("%1 through the editor's binding, desktop repaint at %2x")
                       .arg(dial ? QStringLiteral("dial step") : QStringLiteral("background swatch"))
                       .arg(scale)
                       .toStdString());
    kit::Defaults::flush();
}
BENCHMARK(desktopFollowsEditorBinding)
    ->Args({ 0, 1 })
    ->Args({ 0, 2 })
    ->Args({ 1, 1 })
    ->Args({ 1, 2 })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
