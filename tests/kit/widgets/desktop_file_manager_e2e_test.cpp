// A desktop window next to a file manager that draws the desktop (pcmanfm --desktop). The file manager's
// window has the same desktop type and is raised when the desktop is clicked; ours must stay visible, and
// clicks must go through ours to the file manager, also after the window manager was replaced.
#include "support/display_probe.h"
#include "x11_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <csignal>

namespace {

using e2e::ColourWindow;

const QColor Magenta(210, 40, 190);
const QColor Blue(40, 60, 200);
const QPoint ClockCentre(960, 540);

// The openbox processes of this test's display (read from /proc: the one the session started has no
// other trace).
QList<qint64> windowManagerProcesses()
{
    const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
    QList<qint64> processes;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (isNumber && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "openbox"
            && environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(display))
            processes << pid;
    }
    return processes;
}

// Starts a new openbox, replacing the running window manager when `replace`, and waits until it holds
// the screen. It is left running for the tests after this one and ends with the X server.
bool startWindowManager(bool replace)
{
    const WId previousOwner = e2e::windowManagerOwner();
    const QList<qint64> previous = windowManagerProcesses();
    QProcess openbox;
    openbox.setProgram(QStringLiteral("openbox"));
    openbox.setArguments(replace ? QStringList{QStringLiteral("--replace"), QStringLiteral("--sm-disable")}
                                 : QStringList{QStringLiteral("--sm-disable")});
    openbox.setStandardOutputFile(QProcess::nullDevice());
    openbox.setStandardErrorFile(QProcess::nullDevice());
    openbox.setWorkingDirectory(QStringLiteral("/"));
    if (!openbox.startDetached() || !e2e::waitUntil([previousOwner] {
            const WId owner = e2e::windowManagerOwner();
            return owner != 0 && owner != previousOwner;
        }))
        return false;
    // Now and then an openbox that hands over the screen hangs for good in XCloseDisplay (libXext takes the
    // display lock a second time for an extension event that comes in then), with or without our windows,
    // and the new one waits for it before managing anything. Such a one is ended.
    auto stillRunning = [&previous] {
        QList<qint64> running = windowManagerProcesses();
        running.removeIf([&previous](qint64 pid) { return !previous.contains(pid); });
        return running;
    };
    if (!e2e::waitUntil([&] { return stillRunning().isEmpty(); }, 3000)) {
        for (qint64 pid : stillRunning())
            ::kill(pid_t(pid), SIGKILL);
    }
    return true;
}

class DesktopFileManagerE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        if (e2e::windowManagerOwner() == 0) {
            ASSERT_TRUE(startWindowManager(false)) << "a test before this one left no window manager";
        }
        e2e::setDesktop(0);
        ASSERT_TRUE(e2e::waitUntil([] { return e2e::currentDesktop() == 0; }));
    }

    void TearDown() override
    {
        // The next test needs a window manager even when this one stopped it and failed before the restart.
        if (e2e::windowManagerOwner() == 0)
            startWindowManager(false);
    }

    // pcmanfm draws the desktop, with a home of its own so that no real desktop folder shows up.
    void startFileManager()
    {
        ASSERT_TRUE(m_home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        m_fileManager = std::make_unique<e2e::Background>(QStringLiteral("pcmanfm"),
                                                          QStringList{QStringLiteral("--desktop")}, environment);
        ASSERT_TRUE(e2e::waitUntil([this] {
            m_fileManagerDesktop = fileManagerDesktop();
            return m_fileManagerDesktop != 0 && e2e::isViewable(m_fileManagerDesktop);
        })) << "pcmanfm did not show its desktop window";
    }

    // The file manager's desktop window, found by its class: without a window manager no client list
    // names it.
    static WId fileManagerDesktop()
    {
        const std::optional<QString> found =
            e2e::run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"),
                                                 QStringLiteral("^pcmanfm$")});
        for (const QString &id : found.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const WId window = id.toULongLong();
            if (e2e::property(window, "_NET_WM_WINDOW_TYPE").value(0)
                == QStringLiteral("_NET_WM_WINDOW_TYPE_DESKTOP"))
                return window;
        }
        return 0;
    }

    // The clock: a desktop window over the middle of the screen that lets clicks through.
    void showClock()
    {
        m_roles.apply(&m_clock, kit::WindowRole::Desktop, kit::WindowOption::ClickThrough);
        m_clock.setGeometry(QRect(QPoint(), QSize(400, 200)).translated(ClockCentre - QPoint(200, 100)));
        m_clock.show();
        ASSERT_TRUE(e2e::waitUntil([this] { return m_clock.windowHandle()->isExposed() && clockVisible(); }));
    }

    bool clockVisible() const
    {
        return e2e::isBelow(m_fileManagerDesktop, m_clock.winId()) && e2e::showsColour(ClockCentre, Magenta);
    }

    // Waits until the running window manager has put a frame around the clock.
    bool clockManaged(WId previousFrame) const
    {
        return e2e::waitUntil([this, previousFrame] {
            const WId frame = e2e::frameOf(m_clock.winId());
            return frame != m_clock.winId() && frame != previousFrame
                && e2e::stacking().contains(m_clock.winId());
        });
    }

    // Clicks through the clock reach the file manager: neither the clock nor its frame takes input, and a
    // right-click on the clock opens the file manager's desktop menu.
    void expectClicksReachTheFileManager()
    {
        const WId clock = m_clock.winId();
        EXPECT_TRUE(e2e::waitUntil([clock] {
            return e2e::hasEmptyInputShape(clock) && e2e::hasEmptyInputShape(e2e::frameOf(clock));
        })) << "input shape of the clock: " << (e2e::hasEmptyInputShape(clock) ? "empty" : "not empty")
            << ", of its frame: " << (e2e::hasEmptyInputShape(e2e::frameOf(clock)) ? "empty" : "not empty");

        ASSERT_FALSE(e2e::showsPopupMenu());
        e2e::run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(ClockCentre.x()),
                                             QString::number(ClockCentre.y()), QStringLiteral("click"),
                                             QStringLiteral("3")});
        EXPECT_TRUE(e2e::waitUntil([] { return e2e::showsPopupMenu(); })) << "no desktop menu opened";
        e2e::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(e2e::waitUntil([] { return !e2e::showsPopupMenu(); }));
        EXPECT_EQ(m_clock.presses(), 0);
    }

    QTemporaryDir m_home;
    std::unique_ptr<e2e::Background> m_fileManager;
    WId m_fileManagerDesktop = 0;
    kit::WindowRoles m_roles{kit::PlatformBackends::windowRoles()};
    ColourWindow m_clock{Magenta};
};

TEST_F(DesktopFileManagerE2E, ClockStaysVisibleAfterClicksOnTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(startFileManager());
    ASSERT_NO_FATAL_FAILURE(showClock());
    const QPoint clicks[] = {ClockCentre, {100, 900}, ClockCentre + QPoint(150, 0), {1800, 100}};
    for (const QPoint &point : clicks) {
        SCOPED_TRACE(testing::Message() << "click at " << point.x() << "," << point.y());
        e2e::click(point);
        // The click reached the file manager (through the clock where it covers it): its window is active.
        ASSERT_TRUE(e2e::waitUntil([this] { return e2e::activeWindow() == m_fileManagerDesktop; }));
        EXPECT_TRUE(e2e::waitUntil([this] { return clockVisible(); }));
    }
    EXPECT_EQ(m_clock.presses(), 0);
}

TEST_F(DesktopFileManagerE2E, ClockStaysVisibleAfterSwitchingWorkspaces)
{
    ASSERT_NO_FATAL_FAILURE(startFileManager());
    ASSERT_NO_FATAL_FAILURE(showClock());
    for (int desktop : {1, 2, 0, 3, 0}) {
        SCOPED_TRACE(testing::Message() << "workspace " << desktop);
        e2e::setDesktop(desktop);
        ASSERT_TRUE(e2e::waitUntil([desktop] { return e2e::currentDesktop() == desktop; }));
        EXPECT_TRUE(e2e::waitUntil([this] { return clockVisible(); }));
        // A click on the desktop of this workspace raises the file manager's window again.
        e2e::click({100, 900});
        ASSERT_TRUE(e2e::waitUntil([this] { return e2e::activeWindow() == m_fileManagerDesktop; }));
        EXPECT_TRUE(e2e::waitUntil([this] { return clockVisible(); }));
    }
}

TEST_F(DesktopFileManagerE2E, ClicksGoThroughAfterTheWindowManagerIsReplaced)
{
    ASSERT_NO_FATAL_FAILURE(startFileManager());
    ASSERT_NO_FATAL_FAILURE(showClock());
    const WId frame = e2e::frameOf(m_clock.winId());

    ASSERT_TRUE(startWindowManager(true));
    ASSERT_TRUE(clockManaged(frame));

    expectClicksReachTheFileManager();
    EXPECT_TRUE(e2e::waitUntil([this] { return clockVisible(); }));
}

TEST_F(DesktopFileManagerE2E, ClicksGoThroughWhenTheWindowManagerStartsAfterTheClock)
{
    e2e::run(QStringLiteral("openbox"), {QStringLiteral("--exit")});
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::windowManagerOwner() == 0; }));
    ASSERT_NO_FATAL_FAILURE(startFileManager());
    m_roles.apply(&m_clock, kit::WindowRole::Desktop, kit::WindowOption::ClickThrough);
    m_clock.setGeometry(QRect(QPoint(), QSize(400, 200)).translated(ClockCentre - QPoint(200, 100)));
    m_clock.show();
    ASSERT_TRUE(e2e::waitUntil([this] { return m_clock.windowHandle()->isExposed(); }));

    ASSERT_TRUE(startWindowManager(false));
    ASSERT_TRUE(clockManaged(m_clock.winId()));

    expectClicksReachTheFileManager();
    EXPECT_TRUE(e2e::waitUntil([this] { return clockVisible(); }));
}

TEST_F(DesktopFileManagerE2E, StackingHoldsAcrossWindowManagerReplacements)
{
    ASSERT_NO_FATAL_FAILURE(startFileManager());
    ASSERT_NO_FATAL_FAILURE(showClock());
    // A normal window over part of the clock.
    ColourWindow normal(Blue);
    m_roles.apply(&normal, kit::WindowRole::Normal);
    normal.setGeometry(ClockCentre.x() + 100, ClockCentre.y() - 200, 400, 400);
    normal.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::stacking().contains(normal.winId()); }));

    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(testing::Message() << "replacement " << round);
        const WId frame = e2e::frameOf(m_clock.winId());
        ASSERT_TRUE(startWindowManager(true));
        ASSERT_TRUE(clockManaged(frame));
        EXPECT_TRUE(e2e::waitUntil([&] {
            return clockVisible() && e2e::isBelow(m_clock.winId(), normal.winId())
                && e2e::showsColour(ClockCentre + QPoint(150, 0), Blue);
        })) << "file manager below the clock: " << e2e::isBelow(m_fileManagerDesktop, m_clock.winId())
            << ", clock below the normal window: " << e2e::isBelow(m_clock.winId(), normal.winId());
    }
}

} // namespace
