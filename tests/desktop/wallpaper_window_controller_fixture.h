#pragma once

// A desktop window controller over fake screens, a test face registry and settings of its own, on a test
// clock that starts at 10:00:00.400 on 15 January 2025 unless a test says otherwise.
#include "desktop/wallpaper_window_controller.h"
#include "kit/defaults.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"
#include "support/test_face.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

inline kit::ScreenInfo screen(quint32 number, const char *name, const QRectF &geometry, double scale)
{
    kit::ScreenInfo info = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), geometry);
    info.frame = geometry; // side by side along the top: the y-up frames equal the y-down geometry
    info.backingScale = scale;
    return info;
}

inline QDateTime at(const char *time)
{
    return QDateTime(
        QDate(2025, 1, 15), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss.zzz")));
}

class ControllerTest : public testing::Test
{
protected:
    explicit ControllerTest(const QDateTime &start = at("10:00:00.400"))
        : clock(start)
        , defaults(dir.filePath(QStringLiteral("settings.json")))
        , diagnostics(defaults)
        , settings(defaults, settingsEnvironment())
        , registry({ testFaceEntry(QStringLiteral("test-face"), testLog, { .settings = &settings }),
              testFaceEntry(QStringLiteral("other-face"), otherLog, { .settings = &settings }),
              testFaceEntry(QStringLiteral("frame-face"), extraLog),
              testFaceEntry(QStringLiteral("measured-face"), extraLog, { .paintedRect = exactRect }),
              testFaceEntry(QStringLiteral("switched-face"), extraLog, { .paintedRect = exactRect }),
              testFaceEntry(QStringLiteral("faint-face"), extraLog,
                  { .paintedRect = exactRect, .faintBackdrop = true }),
              testFaceEntry(QStringLiteral("declared-face"), extraLog, { .declaredBounds = declaredRect }),
              testFaceEntry(QStringLiteral("flip-type"), extraLog, { .declaredBounds = declaredRect }),
              testFaceEntry(QStringLiteral("blank-face"), extraLog, { .paintedRect = QRectF() }),
              testFaceEntry(QStringLiteral("corner-face"), extraLog, { .paintedRect = cornerRect }) })
        , appearance(std::make_unique<kit::FakeAppearanceSource>())
    {
        clock.drain();
        settings.setSelectedFaceId(QStringLiteral("test-face"));
    }

    UserSettings::Environment settingsEnvironment()
    {
        UserSettings::Environment environment;
        environment.connectedDisplays = [this] { return descriptors(); };
        environment.diagnostics = &diagnostics;
        return environment;
    }

    QList<DisplayDescriptor> descriptors() const
    {
        QList<DisplayDescriptor> displays;
        for (const kit::ScreenInfo &info : screens) {
            if (auto descriptor = DisplayDescriptor::fromScreen(info))
                displays.append(*descriptor);
        }
        return displays;
    }

    WallpaperWindowController &controller()
    {
        if (!m_controller) {
            WallpaperWindowController::Environment environment;
            environment.settings = &settings;
            environment.registry = &registry;
            environment.screens = [this] { return screens; };
            environment.makeWindow = [this](const kit::ScreenInfo &info) {
                ++windowsMade;
                auto window = std::make_unique<kit::LayerWindow>();
                // Undecorated, as the desktop windows are: the frame is where the window was placed.
                window->setWindowFlag(Qt::FramelessWindowHint);
                window->setAttribute(Qt::WA_DontShowOnScreen, windowsNeverShowOnScreen);
                window->placeOnScreen(info);
                return window;
            };
            environment.appearance = &appearance;
            environment.location = &location;
            environment.updateSamplingProfile
                = [this](const std::optional<ContrastSamplingProfile> &profile, const QString &displayId) {
                      sampledProfiles.append({ displayId, profile });
                  };
            environment.setContrastServiceOccluded = [this](bool allHidden) { contrastOcclusion.append(allHidden); };
            environment.isContrastServiceOccluded = [this] { return contrastServiceOccluded; };
            environment.markContrastResamplePending = [this] { resampleRequests.append(QStringLiteral("pending")); };
            environment.scheduleInvalidateResample = [this](const QString &reason) {
                resampleRequests.append(QStringLiteral("%1 after %2 faces").arg(reason).arg(testLog->instances));
            };
            environment.handleWallpaperStoreChange = [this](const QString &displayId, const QUrl &url,
                                                         const std::optional<QString> &token, std::optional<bool> dark) {
                recordedWallpaperChanges.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(displayId, url.fileName(), token.value_or(QStringLiteral("-")),
                            dark ? (*dark ? QStringLiteral("dark") : QStringLiteral("light")) : QStringLiteral("-")));
            };
            environment.wallpaperContext = [this](const kit::ScreenInfo &info)
                -> std::optional<UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext> {
                const auto it = wallpaperContexts.find(DisplayDescriptor::displayIdForScreen(info));
                return it == wallpaperContexts.end() ? std::nullopt : std::optional(it->second);
            };
            environment.wallpaperStoreStamp = [this] {
                ++stampReads;
                return wallpaperStamp;
            };
            m_controller = std::make_unique<WallpaperWindowController>(environment);
        }
        return *m_controller;
    }

    void start(const QString &faceId)
    {
        settings.setSelectedFaceId(faceId);
        controller().start(*registry.face(faceId));
    }

    void setEnabled(const QString &displayId, bool enabled)
    {
        UserSettings::DisplaySettingsById records = settings.displaySettingsById();
        DisplaySettings record = records.value(
            displayId, DisplaySettings::newRecord(displayId, DisplayKind::external, clock.now()));
        record.enabled = enabled;
        records.insert(displayId, record);
        settings.setDisplaySettingsById(records);
    }

    QString idOf(int index) const { return DisplayDescriptor::displayIdForScreen(screens.at(index)); }

    bool renderStacksEmpty()
    {
        const auto &state = settings.renderContextState();
        return state.renderingDisplayContextStack().isEmpty() && state.renderingDateContextStack().isEmpty()
            && state.complicationSuppressionRenderingContextStack().isEmpty();
    }

    kit::TestClock clock;
    // Read while the settings load: declared before them.
    QList<kit::ScreenInfo> screens { screen(11, "DP-1", QRectF(0, 0, 1920, 1080), 2.0),
        screen(12, "HDMI-1", QRectF(1920, 0, 1280, 720), 1.0) };
    QTemporaryDir dir;
    kit::Defaults defaults;
    MultiDisplayDiagnostics diagnostics;
    UserSettings settings;
    std::shared_ptr<TestFaceLog> testLog = std::make_shared<TestFaceLog>();
    std::shared_ptr<TestFaceLog> otherLog = std::make_shared<TestFaceLog>();
    // Faces for placement, each used by one test only: measurements stay for the process.
    std::shared_ptr<TestFaceLog> extraLog = std::make_shared<TestFaceLog>();
    // On whole pixels of a 1440 x 810 render.
    static constexpr QRectF exactRect { 0.25, 0.2, 0.5, 0.4 };
    static constexpr QRectF declaredRect { 0.1, 0.2, 0.3, 0.4 };
    // Within the top-left cell of the contrast template's 4 x 6 grid.
    static constexpr QRectF cornerRect { 0.02, 0.02, 0.1, 0.15 };
    FaceRegistry registry;
    kit::Appearance appearance;
    // The location service, faked: not determined until a test says otherwise.
    std::unique_ptr<FakeLocationManager> ownedLocationManager = std::make_unique<FakeLocationManager>();
    FakeLocationManager &locationManager = *ownedLocationManager;
    LocationProvider location { std::move(ownedLocationManager) };
    int windowsMade = 0;
    // The windows made from now on are visible but never on screen (never exposed).
    bool windowsNeverShowOnScreen = false;
    // What the contrast service was told: each display's profile, and whether every window is hidden.
    QList<std::pair<QString, std::optional<ContrastSamplingProfile>>> sampledProfiles;
    QList<bool> contrastOcclusion;
    // The contrast service's resample requests ("<reason> after <test-face instances> faces", or
    // "pending" while it is occluded) and the wallpaper changes recorded in the settings.
    bool contrastServiceOccluded = false;
    QStringList resampleRequests;
    QStringList recordedWallpaperChanges;
    // What the wallpaper seams answer: each display's context and the store's stamp.
    std::map<QString, UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext> wallpaperContexts;
    std::optional<QString> wallpaperStamp;
    int stampReads = 0;

private:
    std::unique_ptr<WallpaperWindowController> m_controller;
};
