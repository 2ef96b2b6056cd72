// The window's display: reported when the observer joins or leaves a window and when the window moves,
// passed on only when it changed (none once), matched by the window's frame when Qt's screen is none of the
// connected ones, the display number for a screen without a descriptor, and written to the binding one turn
// of the main queue later; in the root view, the apply target follows the window.
#include "app_view_fixture.h"

#include "kit/views/screens.h"
#include "mainwindow/app_window_screen_detector.h"
#include "mainwindow/app_window_screen_observer_view.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// Supplies the list of displays itself and collects what an observer reports, so the expected
// identifiers do not depend on the machine's real screens.
class ScreenDetectorTest : public AppViewTest
{
protected:
    ScreenDetectorTest()
    {
        // The fixture's displays side by side, their y-up frames as kit::Screens gives them.
        for (kit::ScreenInfo &info : screens)
            info.frame = kit::Screens::toYUp(info.geometry, screens.constFirst().geometry);
        // The list is read anew on each call, so a test that changes `screens` later is seen
        // without installing the source again.
        DisplayDescriptor::setScreenSource([this] { return screens; });
    }
    // The source captures this fixture and has to be removed before the list goes away.
    ~ScreenDetectorTest() override { DisplayDescriptor::setScreenSource({}); }

    // A shown top-level window whose frame is `geometry` (y-down, points).
    std::unique_ptr<QWidget> window(const QRect &geometry)
    {
        auto widget = std::make_unique<QWidget>();
        widget->setGeometry(geometry);
        widget->show();
        return widget;
    }

    void settle()
    {
        // A turn of the clock can post Qt events, and handling those can queue more work for the
        // clock, so the two are alternated a few times.
        for (int i = 0; i < 3; ++i) {
            clock.drain();
            QCoreApplication::sendPostedEvents();
        }
    }

    // In order of arrival. An empty optional is a report of its own: the window is on no display.
    QList<std::optional<QString>> reports;
    AppWindowScreenObserverView::Callback record = [this](const std::optional<QString> &id) { reports.append(id); };
};

TEST_F(ScreenDetectorTest, OnlyAChangedDisplayIsPassedOnAndNoneOnlyOnce)
{
    auto top = window(QRect(100, 100, 800, 600));
    auto *observer = new AppWindowScreenObserverView(top.get());
    observer->setOnScreenChanged(record);
    // The rows build on each other: the window stays where the row before left it, and the
    // expected list holds the reports since the start. A row that repeats the list above it
    // expects no new report.
    const struct
    {
        const char *step;
        QRect frame; // empty: the window stays
        QList<std::optional<QString>> reports; // all so far
    } cases[] = {
        { "first report", QRect(), { idOf(0) } },
        { "again", QRect(), { idOf(0) } },
        { "moved within the first display", QRect(300, 200, 800, 600), { idOf(0) } },
        { "mostly on the second", QRect(1800, 100, 800, 500), { idOf(0), idOf(1) } },
        { "within the second", QRect(2000, 50, 800, 500), { idOf(0), idOf(1) } },
        { "off every display", QRect(9000, 9000, 400, 300), { idOf(0), idOf(1), std::nullopt } },
        { "still off", QRect(9500, 9000, 400, 300), { idOf(0), idOf(1), std::nullopt } },
        { "back on the first", QRect(10, 10, 400, 300), { idOf(0), idOf(1), std::nullopt, idOf(0) } },
    };
    for (const auto &c : cases) {
        if (!c.frame.isEmpty())
            top->setGeometry(c.frame);
        observer->reportCurrentScreen();
        // The second call finds nothing changed and must add nothing, whatever the first one did.
        observer->reportCurrentScreen();
        EXPECT_EQ(reports, c.reports) << c.step;
    }
    EXPECT_EQ(observer->lastReportedId(), idOf(0));
}

TEST_F(ScreenDetectorTest, AMoveOfTheWindowReportsWithoutBeingAsked)
{
    auto top = window(QRect(100, 100, 800, 600));
    auto *observer = new AppWindowScreenObserverView(top.get());
    observer->setOnScreenChanged(record);
    // Installing the observers already reports the current display, which is the first entry
    // expected below. The move adds the second at once, with no turn of the clock between.
    observer->reinstallWindowObservers();
    ASSERT_TRUE(observer->isObservingWindow());
    top->move(2000, 100);
    EXPECT_EQ(reports, (QList<std::optional<QString>> { idOf(0), idOf(1) }));
}

TEST_F(ScreenDetectorTest, LeavingTheWindowReportsNoneAndStopsWatchingIt)
{
    auto top = window(QRect(100, 100, 800, 600));
    // The widget between the two lets the observer leave the window through its parent, without
    // being reparented itself.
    auto *host = new QWidget(top.get());
    auto *observer = new AppWindowScreenObserverView(host);
    observer->setOnScreenChanged(record);
    observer->reinstallWindowObservers();
    ASSERT_EQ(reports, (QList<std::optional<QString>> { idOf(0) }));
    // The host leaves the window: it is on no display.
    host->setParent(nullptr);
    EXPECT_EQ(reports, (QList<std::optional<QString>> { idOf(0), std::nullopt }));
    EXPECT_FALSE(observer->isObservingWindow());
    top->move(2000, 100);
    EXPECT_EQ(reports.size(), 2) << "the old window is no longer watched";
    // Without a parent the host belongs to the test. Deleting it takes the observer, its child,
    // along.
    delete host;
}

TEST_F(ScreenDetectorTest, AScreenWithoutADescriptorGivesItsDisplayNumber)
{
    const struct
    {
        // For 0 the expected text is the number itself. For 77 a descriptor exists, so the null
        // entry makes the test compare with the descriptor's identifier.
        quint32 number;
        const char *expected;
    } cases[] = {
        { 0, "0" },
        { 77, nullptr }, // a descriptor: its identifier
    };
    for (const auto &c : cases) {
        screens = { screen(c.number, "VIRTUAL-1", QRectF(0, 0, 1920, 1080)) };
        // With a single display at the origin the y-up and y-down frames are the same: 1080 - (0 +
        // 1080) = 0.
        screens.first().frame = screens.first().geometry;
        auto top = window(QRect(100, 100, 800, 600));
        const std::optional<QString> id = AppWindowScreenObserverView::displayIdForWindow(top.get());
        const QString expected = c.expected ? QString::fromLatin1(c.expected)
                                            : DisplayDescriptor::fromScreen(screens.first())->id;
        EXPECT_EQ(id, expected) << c.number;
    }
}

TEST_F(ScreenDetectorTest, TheBindingIsWrittenOneTurnLaterAndNotAfterDismantling)
{
    auto top = window(QRect(100, 100, 800, 600));
    QList<std::optional<QString>> written;
    AppWindowScreenDetector detector(top.get(), [&](const std::optional<QString> &id) { written.append(id); });
    // Both the constructor and this update are given a writer, yet the first display must arrive
    // just once.
    detector.update([&](const std::optional<QString> &id) { written.append(id); });
    EXPECT_TRUE(written.isEmpty()) << "never inside the report";
    settle();
    EXPECT_EQ(written, (QList<std::optional<QString>> { idOf(0) }));

    detector.update([&](const std::optional<QString> &id) { written.append(id); });
    settle();
    EXPECT_EQ(written.size(), 1) << "the same display again";

    // The move makes its report before the dismantling, so the write is already queued and still
    // arrives as the second entry.
    top->move(2000, 100);
    detector.dismantle();
    settle();
    EXPECT_EQ(written.size(), 2) << "a report made before dismantling still lands";
    // Back on the first display, which would be a change worth reporting if the window were still
    // watched.
    top->move(100, 100);
    settle();
    EXPECT_EQ(written.size(), 2) << "none after";
}

TEST_F(ScreenDetectorTest, TheApplyTargetFollowsTheRootViewsWindowAcrossDisplays)
{
    AppView &view = makeView(idOf(0));
    view.setGeometry(100, 100, 1200, 800);
    view.show();
    settle();
    EXPECT_EQ(view.appWindowDisplayId(), idOf(0));
    EXPECT_EQ(view.displayApplyTargetStorage(), QStringLiteral("display:") + idOf(0));
    const struct
    {
        QPoint at;
        int display;
    } cases[] = { { QPoint(1900, 0), 1 }, { QPoint(2000, 100), 1 }, { QPoint(50, 50), 0 } };
    // The moves follow one another: onto the second display, within it, and back to the first. The
    // stored target must match the window after each.
    for (const auto &c : cases) {
        view.move(c.at);
        settle();
        EXPECT_EQ(view.appWindowDisplayId(), idOf(c.display));
        EXPECT_EQ(view.displayApplyTargetStorage(), QStringLiteral("display:") + idOf(c.display));
    }
}

} // namespace
