// The desktop windows' tick: updating the faces of one to three displays, the repaint of what one tick
// changed at 1920×1080 points on a 1× and a 2× display (3840×2160 pixels), and one measurement of a
// face's content rect. The face is a stand-in drawn here: a line of text that shows the seconds.
#include "app/background_layer_host_view.h"
#include "app/wallpaper_window_controller.h"
#include "bench_main.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr QSizeF points { 1920, 1080 };
const QString benchFaceId = QStringLiteral("bench-face");

class BenchFace : public ClockFace
{
public:
    QString id() const override { return benchFaceId; }
    QString name() const override { return benchFaceId; }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override
    {
        auto root = std::make_shared<kit::Layer>();
        root->setFrame(QRectF(QPointF(), size));
        m_text = std::make_shared<kit::TextLayer>();
        m_text->setFontSize(size.height() / 6);
        m_text->setAlignmentMode(kit::TextAlignment::center);
        m_text->setFrame(QRectF(0, size.height() * 0.4, size.width(), size.height() / 5));
        root->addSublayer(m_text);
        return root;
    }
    void update(const QDateTime &date) override
    {
        if (m_text)
            m_text->setString(date.toString(QStringLiteral("HH:mm:ss")));
    }

private:
    std::shared_ptr<kit::TextLayer> m_text;
};

// A controller over `displays` side-by-side 1920×1080 screens, started with the bench face.
struct Desktop
{
    explicit Desktop(int displays)
    {
        for (int index = 0; index < displays; ++index) {
            kit::ScreenInfo screen = kit::FakeScreenProvider::screen(quint32(index + 1),
                QStringLiteral("DP-%1").arg(index + 1), QRectF(QPointF(1920.0 * index, 0), points));
            screen.frame = screen.geometry;
            screens.append(screen);
        }
        UserSettings::Environment settingsEnvironment;
        settingsEnvironment.connectedDisplays = [this] {
            QList<DisplayDescriptor> descriptors;
            for (const kit::ScreenInfo &screen : screens)
                descriptors.append(*DisplayDescriptor::fromScreen(screen));
            return descriptors;
        };
        settings = std::make_unique<UserSettings>(defaults, settingsEnvironment);
        settings->setSelectedFaceId(benchFaceId);
        WallpaperWindowController::Environment environment;
        environment.settings = settings.get();
        environment.registry = &registry;
        environment.screens = [this] { return screens; };
        environment.makeWindow = [](const kit::ScreenInfo &screen) {
            auto window = std::make_unique<kit::LayerWindow>();
            window->placeOnScreen(screen);
            return window;
        };
        environment.appearance = &appearance;
        controller = std::make_unique<WallpaperWindowController>(environment);
        controller->start(*registry.face(benchFaceId));
    }
    ~Desktop() { controller->stop(); }

    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    QList<kit::ScreenInfo> screens;
    std::unique_ptr<UserSettings> settings;
    FaceRegistry registry {
        { { benchFaceId, ScreenSaverCadence::seconds, [] { return std::make_unique<BenchFace>(); } } }
    };
    kit::Appearance appearance { std::make_unique<kit::FakeAppearanceSource>() };
    std::unique_ptr<WallpaperWindowController> controller;
};

// state.range(0): the number of displays.
void updateFaces(benchmark::State &state)
{
    Desktop desktop(int(state.range(0)));
    QDateTime date(QDate(2025, 1, 15), QTime(10, 0));
    for (auto _ : state) {
        date = date.addSecs(1);
        desktop.controller->updateFaces(date);
    }
    state.SetLabel(QStringLiteral("%1 displays").arg(state.range(0)).toStdString());
}
BENCHMARK(updateFaces)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// state.range(0): pixels per point. One tick: the face's update, then the repaint of what it changed.
void tickRepaint(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    BackgroundLayerHostView host(QRectF(QPointF(), points));
    host.applyGradient({ QColor(20, 30, 60), QColor(90, 40, 80) }, 90, false);
    BenchFace face;
    host.installFaceLayer(face.makeLayer(points));
    host.layoutSubtreeIfNeeded();
    kit::LayerRenderer renderer(host.layer(), points);
    QImage image((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        renderer.render(painter, renderer.dirtyRegion());
    }
    QDateTime date(QDate(2025, 1, 15), QTime(10, 0));
    for (auto _ : state) {
        date = date.addSecs(1);
        face.update(date);
        const QRegion dirty = renderer.dirtyRegion();
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
    state.SetLabel(QStringLiteral("1920x1080 at %1x").arg(scale).toStdString());
}
BENCHMARK(tickRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A measurement for a signature not measured yet: a render of the face and two pixel scans.
void contentMeasurement(benchmark::State &state)
{
    Desktop desktop(1);
    BenchFace face;
    int display = 0;
    const QDateTime date(QDate(2025, 1, 15), QTime(10, 0));
    for (auto _ : state) {
        desktop.controller->measureFaceContentRect(
            face, points, QStringLiteral("bench-display-%1").arg(++display), date, false);
    }
    state.SetLabel("1920x1080, rendered at 1440x810");
}
BENCHMARK(contentMeasurement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
