// The main window: coalesced opens, placement on the chosen screen's visible frame and its confirmation,
// the close with its release of content, and the deep eviction 45 s later.
#include "app/app_window_tracker.h"
#include "app_delegate_fixture.h"
#include "kit/text/text_caches.h"
#include "kit/text/text_line.h"
#include "kit/views/screens.h"
#include "mainwindow/app_window_factory.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_state_source.h"
#include "services/main_window_content_source.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// Checks how the delegate's main window is placed, opened, closed and cleaned up after. A table
// test drives the placement arithmetic alone; the others run a launched delegate on the test
// clock. Opens wait for a later turn, so a test drains the clock before it looks at the window. A
// close posts its notice and trims the preview cache at once, while emptying that cache waits 45
// s. The menu panel and the desktop editor can hold the emptying off, and the tests signal them
// through the notification centre and the shared editor state.
struct PlacementCase
{
    const char *name;
    QRectF visibleFrame;
    QSizeF current;
    std::optional<QRectF> placed;
};

TEST(AppWindowPlacement, CentresKeepsGrowsAndShrinks)
{
    const QSizeF minimum(1040, 700);
    // The size is raised to the minimum first and then cut to the frame, so the frame wins when
    // the two conflict. Row one: x = (1920 - 1200) / 2 = 360, y = (1080 - 800) / 2 = 140. Row two
    // grows to 1040x700, then x = 100 + (1920 - 1040) / 2 = 540 and y = 50 + (1080 - 700) / 2 =
    // 240. In row three even the minimum exceeds 960x600, so the result is the frame itself. A
    // frame without area gives no placement.
    const PlacementCase cases[] = {
        { "fits: centred, size kept", QRectF(0, 0, 1920, 1080), QSizeF(1200, 800), QRectF(360, 140, 1200, 800) },
        { "smaller than the minimum: grown", QRectF(100, 50, 1920, 1080), QSizeF(600, 400),
            QRectF(540, 240, 1040, 700) },
        { "larger than the frame: shrunk to it", QRectF(1920, 0, 960, 600), QSizeF(1200, 800),
            QRectF(1920, 0, 960, 600) },
        { "no width", QRectF(0, 0, 0, 1080), QSizeF(1200, 800), std::nullopt },
        { "no height", QRectF(0, 0, 1920, -5), QSizeF(1200, 800), std::nullopt },
    };
    for (const PlacementCase &test : cases)
        EXPECT_EQ(AppWindowFactory::placedFrame(test.visibleFrame, minimum, test.current), test.placed) << test.name;
}

class MainWindowTest : public AppDelegateTest
{
protected:
    MainWindowTest()
    {
        // Consistent y-up frames: the primary at the origin, the second screen along its top edge.
        const QRectF primary = screens.at(0).geometry;
        for (kit::ScreenInfo &info : screens) {
            info.frame = kit::Screens::toYUp(info.geometry, primary);
            // Nothing is reserved for bars or docks, so the expected positions can be worked out
            // from the whole screen.
            info.visibleFrame = info.frame;
        }
        // Must be set before the launch: with no onboarding flag stored, the launch is a first run
        // and opens the main window itself, which would add to openCount.
        defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
        // As the commands make it, before any window opens.
        AppWindowTracker::shared();
        MainWindowContentSource::Handlers handlers;
        handlers.removeAllPreviewImages = [this] { ++previewCacheEmptied; };
        handlers.trimPreviewImageCache = [this](qint64 bytes) { trimmedTo = bytes; };
        MainWindowContentSource::shared().setHandlers(handlers);
        opened = kit::NotificationCenter::defaultCenter().addObserver(
            AppNotifications::mainWindowDidOpen, nullptr, [this](const kit::Notification &) { ++openCount; });
        launch(registry);
        // Runs what the launch put off, so that later drains show the effect of the test's own
        // calls.
        clock.drain();
    }
    ~MainWindowTest() override
    {
        // Closed while the handlers are still set, since a close calls the trim handler. They are
        // cleared next because they capture this fixture, whose members are gone by the time the
        // base destructor resets the delegate.
        if (QWidget *window = delegate->appWindow())
            window->close();
        MainWindowContentSource::shared().setHandlers({});
    }

    QWidget *window() const { return delegate->appWindow(); }

    // Text drawn as a window draws it, filling the process's text caches.
    static void drawText()
    {
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        kit::TextLine(kit::AttributedString(QStringLiteral("Gallery"), { kit::Font::systemFont(20) }))
            .draw(painter, QPointF(4, 40));
    }
    static bool textCachesAreEmpty() { return kit::TextCaches::counts() == kit::TextCaches::Counts {}; }

    // Counts the open notices, which are also posted when an open finds the window already there;
    // it is not a count of windows built.
    int openCount = 0;
    // Goes up when the deep eviction runs; the tests read it to tell whether the 45 s wait ended
    // or was cancelled.
    int previewCacheEmptied = 0;
    std::optional<qint64> trimmedTo;
    kit::NotificationCenter::Token opened;
};

TEST_F(MainWindowTest, SeveralOpensPresentTheWindowOnceForTheLastDisplay)
{
    delegate->openAppWindow(idOf(0));
    delegate->openAppWindow(idOf(1));
    EXPECT_EQ(window(), nullptr) << "opened on a later turn";
    clock.drain();
    EXPECT_EQ(openCount, 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Tovira"));
    const QRect frame = window()->frameGeometry();
    // One pixel of slack, because the centre of an integer rectangle is rounded.
    EXPECT_LE((frame.center() - QRect(1920, 0, 1280, 720).center()).manhattanLength(), 1) << "centred on HDMI-1";
    EXPECT_EQ(frame.height(), 720) << "its height cut to the screen's";
    EXPECT_TRUE(AppWindowTracker::shared().isOpen());
}

TEST_F(MainWindowTest, AWindowTheWindowManagerMovesIsPlacedAgainAtMostThreeTimes)
{
    delegate->openAppWindow(idOf(1));
    clock.drain();
    ASSERT_NE(window(), nullptr);
    const QRect placed = window()->geometry();
    int placements = 0;
    // One round more than the limit: the first three moves are undone within 0.15 s and counted,
    // the fourth stays, which gives 3 and leaves the window at (100, 100).
    for (int check = 0; check < 4; ++check) {
        window()->setGeometry(100, 100, 1200, 800); // put back on DP-1
        clock.advance(0.15);
        placements += window()->geometry() == placed ? 1 : 0;
    }
    EXPECT_EQ(placements, 3);
    EXPECT_EQ(window()->geometry(), QRect(100, 100, 1200, 800)) << "left where it is after three";
}

TEST_F(MainWindowTest, AWindowSpillingOverItsOwnDisplayIsPlacedAgain)
{
    // As when the window manager adds its borders after the first placement.
    delegate->openAppWindow(idOf(1));
    clock.drain();
    ASSERT_NE(window(), nullptr);
    const QRect placed = window()->geometry();
    // HDMI-1 spans x 1920 to 3200, so the centre goes from about 2560 to 2860 and remains on it. A
    // check of the centre alone would accept this position; the edges have to be compared too.
    window()->setGeometry(placed.translated(300, 0)); // its centre still on HDMI-1, its right edge beyond it
    clock.advance(0.15);
    EXPECT_EQ(window()->geometry(), placed);
}

TEST_F(MainWindowTest, WithoutADisplayAnOpenWindowStaysWhereItIs)
{
    delegate->openAppWindow(idOf(1));
    clock.drain();
    QWidget *first = window();
    // Away from the centred position, so that a placement by the second open would show.
    first->move(2000, 10);
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    EXPECT_EQ(window(), first) << "the same window";
    EXPECT_EQ(window()->pos(), QPoint(2000, 10));
    EXPECT_EQ(openCount, 2);
}

TEST_F(MainWindowTest, TheShowMainWindowNotificationOpensForItsDisplayAndAReopenForNone)
{
    kit::NotificationCenter::defaultCenter().post(
        AppNotifications::showMainWindow, nullptr, { { QStringLiteral("displayId"), idOf(1) } });
    clock.drain();
    ASSERT_NE(window(), nullptr);
    EXPECT_GE(window()->x(), 1920);
    window()->close();
    clock.drain();
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    clock.drain();
    EXPECT_NE(window(), nullptr);
    EXPECT_EQ(openCount, 2);
}

TEST_F(MainWindowTest, ClosingReleasesTheContentAndEvictsTheCaches45SecondsLater)
{
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    // Goes null when the widget is destroyed, which tells a deleted window from one the delegate
    // has merely let go of.
    QPointer<QWidget> closed = window();
    int closes = 0;
    const auto closeToken = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::mainWindowDidClose, nullptr, [&](const kit::Notification &) { ++closes; });
    settings.previewOverrideState().setPreviewBackgroundOverride(QColor(Qt::red));
    closed->close();
    // No drain comes between the close and these checks: the notice, the tracker, the trim to 8
    // MiB and the cleared preview override all have to happen within close().
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(AppWindowTracker::shared().isOpen());
    EXPECT_EQ(trimmedTo, 8 * 1024 * 1024);
    EXPECT_FALSE(settings.previewOverrideState().previewBackgroundOverride());
    // No event loop runs here to carry out deferred deletes, so they are sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "a later open builds a new window";
    // 44.9 s and then 0.2 s bracket the 45 s delay from both sides.
    clock.advance(44.9);
    EXPECT_EQ(previewCacheEmptied, 0);
    clock.advance(0.2);
    EXPECT_EQ(previewCacheEmptied, 1);
}

TEST_F(MainWindowTest, TheWindowOrThePanelComingBackCancelsTheEviction)
{
    auto &center = kit::NotificationCenter::defaultCenter();
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    window()->close();
    clock.advance(30);
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    // 60 s after the first close, so an eviction left over from it would have run by now.
    clock.advance(30);
    EXPECT_EQ(previewCacheEmptied, 0) << "reopened within 45 s";

    window()->close();
    center.post(AppNotifications::menuPanelDidAppear);
    clock.advance(60);
    EXPECT_EQ(previewCacheEmptied, 0) << "the panel came back";

    // Closing while the panel shows schedules nothing; the panel's going does.
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    window()->close();
    clock.advance(60);
    EXPECT_EQ(previewCacheEmptied, 0);
    center.post(AppNotifications::menuPanelDidDisappear);
    // The wait counts from the panel's going, not from the close 60 s before it.
    clock.advance(45.1);
    EXPECT_EQ(previewCacheEmptied, 1);
}

TEST_F(MainWindowTest, TheDesktopEditorHoldsTheEvictionUntilItEnds)
{
    DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
    // The editor opens from the main window, which closes.
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    editor.setActive(true);
    window()->close();
    clock.advance(60);
    EXPECT_EQ(previewCacheEmptied, 0) << "not while editing";

    editor.setActive(false);
    // The 60 s spent editing do not count; the full 45 s start when the editor ends.
    clock.advance(44.9);
    EXPECT_EQ(previewCacheEmptied, 0);
    clock.advance(0.2);
    EXPECT_EQ(previewCacheEmptied, 1) << "45 s after the editor ended";
}

TEST_F(MainWindowTest, LeavingTheEditorReleasesTheMainWindowItHidUnlessItOpensItAgain)
{
    DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
    int closes = 0;
    const auto closeToken = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::mainWindowDidClose, nullptr, [&](const kit::Notification &) { ++closes; });

    // Leaving with the main window asked back: the hidden window is shown again, not rebuilt.
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    QPointer<QWidget> kept = window();
    editor.setActive(true);
    // Hidden and not closed, so no close notice is posted and the delegate keeps the window.
    kept->hide();
    editor.setActive(false);
    // Asked for before the clock is drained: the release on leaving the editor waits for a later
    // turn and gives way to an open made by then.
    delegate->openAppWindow(std::nullopt);
    clock.drain();
    EXPECT_EQ(window(), kept.data());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_EQ(closes, 0);

    // Leaving alone: the window the editor hid goes as a closed one does, and the eviction follows.
    editor.setActive(true);
    kept->hide();
    // Longer than the eviction delay, to show that a hidden window is not released by time alone
    // while the editor is active.
    clock.advance(60);
    EXPECT_EQ(window(), kept.data()) << "kept while editing";
    editor.setActive(false);
    clock.drain();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(AppWindowTracker::shared().isOpen());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
    clock.advance(45.1);
    EXPECT_EQ(previewCacheEmptied, 1);
}

TEST_F(MainWindowTest, TheTextCachesAreEmptiedOnceNoWindowShows)
{
    auto &center = kit::NotificationCenter::defaultCenter();
    DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
    const auto closeAfterDrawing = [&] {
        delegate->openAppWindow(std::nullopt);
        clock.drain();
        // Fills the caches before the close; with nothing drawn, the check for empty caches would
        // prove nothing.
        drawText();
        window()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The text caches go within a second of the last surface closing, well before the 45 s
        // eviction of the previews.
        clock.advance(1.0);
    };

    closeAfterDrawing();
    EXPECT_TRUE(textCachesAreEmpty()) << "the main window closed";

    center.post(AppNotifications::menuPanelDidAppear);
    closeAfterDrawing();
    // Also shows that drawText() really fills the caches, which gives the checks for emptiness
    // their meaning.
    EXPECT_FALSE(textCachesAreEmpty()) << "the panel still shows";
    center.post(AppNotifications::menuPanelDidDisappear);
    clock.advance(1.0);
    EXPECT_TRUE(textCachesAreEmpty()) << "the panel closed";

    editor.setActive(true);
    drawText();
    clock.advance(60);
    EXPECT_FALSE(textCachesAreEmpty()) << "the editor still shows";
    editor.setActive(false);
    clock.advance(1.0);
    EXPECT_TRUE(textCachesAreEmpty()) << "the editor ended";
}

} // namespace
