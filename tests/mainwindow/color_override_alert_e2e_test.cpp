// The "Override Per-Face Colors" alert on a real display (scripts/e2e-session): a dialog window transient
// for the main window, modal to it; Escape cancels (nothing written) and Return overrides (the preset
// written, the faces' own backgrounds removed). A screenshot of the alert is kept to look at.
#include "support/display_probe.h"

#include "kit/defaults.h"
#include "mainwindow/app_view.h"
#include "mainwindow/colors_section.h"
#include "settings/background_preset.h"
#include "settings/face_color_config.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct AlertSeen
{
    bool shown = false;
    bool isDialog = false;
    QString transientFor;
};

// Runs `change` (which returns once the alert is answered) and, from inside the alert's own loop, looks
// at the alert's window and then types `key` into it.
AlertSeen answerWithKey(
    AppView &view, const char *key, const std::function<void()> &change, const QString &shot = {})
{
    AlertSeen seen;
    QTimer probe;
    probe.setInterval(50);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QMessageBox *alert = view.colors().colorOverrideAlert();
        if (!alert || !alert->isVisible() || !e2e::isViewable(alert->winId())
            || e2e::activeWindow() != alert->winId())
            return;
        probe.stop();
        seen.shown = true;
        seen.isDialog = e2e::hasAtom(alert->winId(), "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
        seen.transientFor = e2e::property(alert->winId(), "WM_TRANSIENT_FOR").value(0);
        if (!shot.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(alert->winId()).save(shot);
        e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(key) });
    });
    probe.start();
    // A watchdog: a test that fails here must not hang in the alert's loop.
    QTimer::singleShot(20000, [&view] {
        if (QMessageBox *alert = view.colors().colorOverrideAlert())
            alert->reject();
    });
    change();
    return seen;
}

TEST(ColorOverrideAlertE2E, IsADialogOfTheMainWindowThatEscapeCancelsAndReturnOverrides)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    QTemporaryDir dir;
    kit::Defaults defaults(dir.filePath(QStringLiteral("settings.json")));
    defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
    UserSettings settings(defaults);
    FaceColorConfig config;
    config.backgroundPresetRawValue = QStringLiteral("midnight");
    settings.setFaceColorConfig(config, QStringLiteral("flip-type"));
    const BackgroundPreset stored = settings.backgroundPreset();

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    AppViewEnvironment environment;
    environment.settings = &settings;
    environment.defaults = &defaults;
    auto *view = new AppView(std::nullopt, {}, environment);
    layout->addWidget(view);
    window.resize(AppView::minimumContentSize);
    window.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(window.winId()); }));
    e2e::waitUntil([&] { return e2e::activeWindow() == window.winId(); });
    const QString windowId = QStringLiteral("0x%1").arg(window.winId(), 0, 16);

    const QString shot = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral("color_override_alert.png"));
    AlertSeen seen = answerWithKey(
        *view, "Escape", [&] { view->colors().backgroundPresetBinding().set(BackgroundPreset::appleRed); },
        shot);
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.isDialog);
    EXPECT_EQ(seen.transientFor, windowId);
    EXPECT_EQ(settings.backgroundPreset(), stored);
    EXPECT_TRUE(settings.hasFaceBackgroundOverrides());
    EXPECT_FALSE(view->colors().confirmedColorOverrideForSession());

    seen = answerWithKey(
        *view, "Return", [&] { view->colors().backgroundPresetBinding().set(BackgroundPreset::appleRed); });
    ASSERT_TRUE(seen.shown) << "asks again after Escape";
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::appleRed);
    EXPECT_FALSE(settings.hasFaceBackgroundOverrides());
    EXPECT_TRUE(view->colors().confirmedColorOverrideForSession());
}

} // namespace
