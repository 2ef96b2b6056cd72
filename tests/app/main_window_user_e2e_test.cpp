// The main window and the tray panel as a user meets them on a real display (scripts/e2e-session), one
// 1920x1080 monitor: every card's name is painted at every window width, Tab shows where the focus went,
// Ctrl+F takes the keys typed right after it, the tray panel's keys work with no main window, and cards
// over the gallery hide it. Screenshots are kept beside the test binary to look at.
#include "support/display_probe.h"

#include "app/app_commands.h"
#include "kit/defaults.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "launched_app.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/app_view_overlay_layer.h"
#include "mainwindow/face_card_view.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/header_search_field.h"
#include "mainwindow/main_window_header.h"
#include "menupanel/user_menu_panel.h"
#include "onboarding/modal_panel_overlay.h"
#include "onboarding/onboarding_overlay.h"
#include "onboarding/overlay_factories.h"
#include "services/app_view_overlay_source.h"
#include "services/main_window_content_source.h"
#include "ui/tovira_focus_ring.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <QVBoxLayout>

namespace {

QString shotPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
}

void pause(int ms)
{
    e2e::waitUntil([] { return false; }, ms);
}

// What the screen shows of `widget`'s `rect` (its coordinates) now.
QImage screenOf(const QWidget *widget, const QRect &rect)
{
    const QPoint origin = widget->mapToGlobal(rect.topLeft());
    return QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), rect.width(), rect.height()).toImage();
}

// Pixels of `image` that differ from its commonest colour by more than `threshold` in some channel.
int inkPixels(const QImage &image, int threshold = 60)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(commonest)) > threshold || std::abs(qGreen(p) - qGreen(commonest)) > threshold
                || std::abs(qBlue(p) - qBlue(commonest)) > threshold)
                ++ink;
        }
    }
    return ink;
}

// Pixels that differ between two pictures of one size by more than a little.
int changedPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24)
                ++changed;
        }
    }
    return changed;
}

class MainWindowUserE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        saved = MainWindowContentSource::shared().handlers();
        savedOverlays = AppViewOverlaySource::shared().factories();
        installAppViewFactory();
        // About and the tutorial, as the application installs them.
        installReleaseNotesAndAboutOverlays();
        installOnboardingOverlay();
        ToviraFocusRing::install();
        ASSERT_TRUE(e2e::waitUntil([&] { return !screens.screens().isEmpty(); }));
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });
        // A user past the first start: the tutorial would stand over the gallery and its overlays.
        kit::Defaults::standard().set(QStringLiteral("tovira_onboarding_completed"), true);
        app.launch();
        commands = std::make_unique<AppCommands>(*app.delegate);
        app.delegate->setMainWindowActions(commands->keyedActions());
    }

    void TearDown() override
    {
        commands.reset();
        app.terminate();
        DisplayDescriptor::setScreenSource({});
        MainWindowContentSource::shared().setHandlers(saved);
        AppViewOverlaySource::shared().setFactories(savedOverlays);
    }

    // Opens the main window and waits until it is shown, active and laid out.
    AppView *openWindow()
    {
        app.delegate->openAppWindow(std::nullopt);
        if (!e2e::waitUntil([&] {
                QWidget *window = app.delegate->appWindow();
                return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()
                    && e2e::activeWindow() == window->winId();
            }))
            return nullptr;
        pause(500);
        return app.delegate->appWindow()->findChild<AppView *>();
    }

    kit::Screens screens { kit::PlatformBackends::screens() };
    LaunchedApp app;
    std::unique_ptr<AppCommands> commands;
    MainWindowContentSource::Handlers saved;
    AppViewOverlaySource::Factories savedOverlays;
};

TEST_F(MainWindowUserE2E, EveryCardShowsItsNameAtEveryWindowWidth)
{
    AppView *view = openWindow();
    ASSERT_TRUE(view);
    QWidget *window = app.delegate->appWindow();
    for (const int width : { 1040, 1100, 1200, 1300, 1500, 1920 }) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        ASSERT_TRUE(e2e::waitUntil([&] { return window->width() == width; })) << window->width();
        pause(700);
        const QWidget *viewport = view->galleryScrollArea()->viewport();
        const QRect shown(viewport->mapToGlobal(QPoint()), viewport->size());
        int checked = 0;
        for (const QString &identity : view->gallery()->cardIdentities()) {
            const FaceCardView *card = view->gallery()->card(identity);
            ASSERT_TRUE(card);
            const QString name = card->value().face ? card->value().face->name() : QString();
            // To assistive tools the card is named after its face.
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<FaceCardView *>(card));
            ASSERT_TRUE(accessible);
            EXPECT_TRUE(accessible->text(QAccessible::Name).startsWith(name)) << qPrintable(accessible->text(QAccessible::Name));
            // Cards wholly on screen: their name row has ink.
            const QRectF text = card->textBlockRect();
            const QRect nameRow = QRectF(text.left(), text.top(), text.width(), 20).toAlignedRect();
            const QRect global(card->mapToGlobal(nameRow.topLeft()), nameRow.size());
            if (!shown.contains(QRect(card->mapToGlobal(QPoint()), card->size())))
                continue;
            ++checked;
            EXPECT_EQ(card->height(), card->heightForWidth(card->width())) << qPrintable(name);
            EXPECT_GT(inkPixels(screenOf(card, nameRow)), 30) << qPrintable(name) << ": its name is painted";
        }
        EXPECT_GT(checked, 0) << "a card wholly on screen";
        if (width == 1200)
            QGuiApplication::primaryScreen()->grabWindow(window->winId()).save(shotPath(QStringLiteral("gallery_1200.png")));
    }
}

TEST_F(MainWindowUserE2E, TabShowsWhereTheFocusIsAndFindTakesTheKeysTypedRightAfterIt)
{
    AppView *view = openWindow();
    ASSERT_TRUE(view);
    QWidget *window = app.delegate->appWindow();
    // Twice: the second Tab moves the ring on from the first control.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        const QImage before = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        const QWidget *previous = QApplication::focusWidget();
        e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Tab") });
        ASSERT_TRUE(e2e::waitUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget() != previous; }));
        QWidget *focused = QApplication::focusWidget();
        EXPECT_EQ(ToviraFocusRing::instance()->ringedWidget(), focused);
        pause(300);
        const QImage after = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        after.save(shotPath(QStringLiteral("focus_ring_%1.png").arg(press + 1)));
        // Around the focused control, in window coordinates.
        const QRect around = QRect(focused->mapTo(window, QPoint()), focused->size()).adjusted(-5, -5, 5, 5) & window->rect();
        EXPECT_GT(changedPixels(before.copy(around), after.copy(around)), 20)
            << qPrintable(focused->metaObject()->className()) << ": the picture around it changed";
    }

    // Ctrl+F and typing straight after it, in one burst.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+f"), QStringLiteral("type"),
                                             QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("orbi") });
    const QLineEdit *edit = view->header().searchField()->lineEdit();
    EXPECT_TRUE(e2e::waitUntil([&] { return edit->text() == QStringLiteral("orbi"); }))
        << "typed: " << qPrintable(edit->text());
}

TEST_F(MainWindowUserE2E, TheTrayPanelsKeysWorkWithNoMainWindow)
{
    ASSERT_EQ(app.delegate->appWindow(), nullptr);
    QWidget window;
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    MenuBarPanelSource::Actions actions;
    AppDelegate *delegate = app.delegate.get();
    actions.onOpenAppWindow = [delegate](const std::optional<QString> &id) { AppCommands::openMainWindow(*delegate, id); };
    UserMenuPanel::Environment environment;
    environment.settings = &app.settings;
    environment.registry = &app.registry;
    int dismissals = 0;
    layout->addWidget(new UserMenuPanel(std::move(actions), [&] {
        ++dismissals;
        window.hide();
    }, std::move(environment)));
    const auto showPanel = [&] {
        window.show();
        window.raise();
        window.activateWindow();
        return e2e::waitUntil([&] { return e2e::activeWindow() == window.winId(); });
    };

    ASSERT_TRUE(showPanel());
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
    EXPECT_TRUE(e2e::waitUntil([&] { return dismissals == 1 && !window.isVisible(); })) << "Escape closes the panel";

    ASSERT_TRUE(showPanel());
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+o") });
    EXPECT_TRUE(e2e::waitUntil([&] { return app.delegate->appWindow() && app.delegate->appWindow()->isVisible(); }))
        << "Ctrl+O opened the main window";
    EXPECT_EQ(dismissals, 2);
}

// The gallery behind in one colour, then in another: where it reads through a card, the card's pixels
// change with it.
TEST_F(MainWindowUserE2E, CardsOverTheGalleryHideIt)
{
    UserSettings &settings = UserSettings::shared();
    settings.setBackgroundPreset(BackgroundPreset::customSolid);
    settings.setCustomSolidColor(QColor(255, 140, 0));
    AppView *view = openWindow();
    ASSERT_TRUE(view);
    QWidget *window = app.delegate->appWindow();
    pause(2500);
    // The same card over the gallery in blue.
    const auto overBlue = [&](const QWidget *widget, const QRect &rect) {
        settings.setCustomSolidColor(QColor(0, 90, 255));
        pause(1500);
        const QImage shot = screenOf(widget, rect);
        settings.setCustomSolidColor(QColor(255, 140, 0));
        pause(1500);
        return shot;
    };

    // About, the window active.
    view->setShowAbout(true);
    ASSERT_TRUE(e2e::waitUntil([&] {
        const AppViewOverlayLayer *layer = view->overlays().overlayLayer(AppView::Overlay::about);
        return layer && layer->isPresented() && layer->opacity() >= 1.0;
    }));
    pause(800);
    const auto *about
        = qobject_cast<ModalPanelOverlay *>(view->overlays().overlayLayer(AppView::Overlay::about)->panel());
    ASSERT_TRUE(about);
    const QRect aboutCard = QRect(QPoint(), about->card()->size()).adjusted(24, 24, -24, -24);
    QGuiApplication::primaryScreen()->grabWindow(window->winId()).save(shotPath(QStringLiteral("about_over_orange.png")));
    const QImage aboutOverOrange = screenOf(about->card(), aboutCard);
    EXPECT_EQ(changedPixels(aboutOverOrange, overBlue(about->card(), aboutCard)), 0) << "the gallery reads through About";
    view->setShowAbout(false);
    pause(500);

    // The tutorial, while an alert has the focus.
    view->header().relaunchOnboarding();
    ASSERT_TRUE(e2e::waitUntil([&] { return view->findChild<OnboardingOverlay *>() != nullptr; }));
    pause(1000);
    QMessageBox alert(QMessageBox::Information, QStringLiteral("Tovira"), QStringLiteral("An alert"));
    alert.show();
    alert.move(window->geometry().topLeft());
    alert.activateWindow();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == alert.winId(); }));
    pause(800);
    const OnboardingOverlay *tutorial = view->findChild<OnboardingOverlay *>();
    ASSERT_TRUE(tutorial);
    // The text half: the card's lower half holds the texts beside the picture of a face.
    QRect texts = tutorial->cardGeometry().toAlignedRect().adjusted(24, 24, -24, -24);
    texts.setTop(texts.center().y());
    QGuiApplication::primaryScreen()->grabWindow(window->winId()).save(shotPath(QStringLiteral("tutorial_with_alert.png")));
    const QImage tutorialOverOrange = screenOf(tutorial, texts);
    EXPECT_EQ(changedPixels(tutorialOverOrange, overBlue(tutorial, texts)), 0)
        << "the gallery reads through the tutorial's card";
    alert.close();
}

} // namespace
