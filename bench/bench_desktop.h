/*
 * Runs a WallpaperWindowController on fake screens, with its settings in a temporary directory.
 * Constructing a Desktop fills the screen list, selects the bench face, wires everything into the
 * controller's environment and starts it. BenchFace keeps the text layer it builds in makeLayer,
 * and update changes only that layer's string, which is what a tick leaves to repaint. The
 * environments hold pointers and lambdas into the Desktop, so the object must stay at one address
 * for as long as its controller lives.
 */
#pragma once

// A desktop the bench programs share: a controller over one to three side-by-side 1920x1080 screens,
// started with a stand-in face that draws a line of text showing the seconds.
#include "desktop/wallpaper_window_controller.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/graphics/text_layer.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "settings/user_settings.h"

#include <QTemporaryDir>

namespace {

constexpr QSizeF points { 1920, 1080 };
// One id serves the registry entry, the selected face and the lookup passed to start; all three
// must agree.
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
        // At 1080 points high the font is 180 points, in a frame 216 high that starts at 432 and
        // so is centred on the middle of the screen, 540.
        m_text->setFontSize(size.height() / 6);
        m_text->setAlignmentMode(kit::TextAlignment::center);
        m_text->setFrame(QRectF(0, size.height() * 0.4, size.width(), size.height() / 5));
        // Drawn from the start, as a face is: snapshots of a fresh instance show it.
        m_text->setString(QStringLiteral("10:09:30"));
        root->addSublayer(m_text);
        return root;
    }
    void update(const QDateTime &date) override
    {
        // Does nothing until makeLayer has run, since there is no text layer before that.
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
            // Numbers and names count from 1: index 2 becomes screen 3, "DP-3", with its left edge
            // at 3840.
            kit::ScreenInfo screen = kit::FakeScreenProvider::screen(quint32(index + 1),
                QStringLiteral("DP-%1").arg(index + 1), QRectF(QPointF(1920.0 * index, 0), points));
            screen.frame = screen.geometry;
            screens.append(screen);
        }
        UserSettings::Environment settingsEnvironment;
        // Reads the screen list at each call, so the loop above has to fill it first.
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

    // Members are destroyed in reverse order: the controller goes first, then what its environment
    // points to, then the defaults, and the directory that holds their file last.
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

} // namespace
