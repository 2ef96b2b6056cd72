// A desktop window next to a file manager that draws the desktop (pcmanfm --desktop). The file manager's
// window has the same desktop type and is raised when the desktop is clicked; ours must stay visible.
#include "display_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"

#include <gtest/gtest.h>

#include <QWindow>

namespace {

using e2e::ColourWindow;

const QColor Magenta(210, 40, 190);
const QPoint ClockCentre(960, 540);

class DesktopFileManagerE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        e2e::setDesktop(0);
        ASSERT_TRUE(e2e::waitUntil([] { return e2e::currentDesktop() == 0; }));

        m_fileManager = std::make_unique<e2e::Background>(QStringLiteral("pcmanfm"), QStringList{QStringLiteral("--desktop")});
        ASSERT_TRUE(e2e::waitUntil([this] {
            m_fileManagerDesktop = e2e::desktopWindows().value(0);
            return m_fileManagerDesktop != 0 && e2e::isViewable(m_fileManagerDesktop);
        })) << "pcmanfm did not show its desktop window";

        m_roles.apply(&m_clock, kit::WindowRole::Desktop, kit::WindowOption::ClickThrough);
        m_clock.setGeometry(QRect(QPoint(), QSize(400, 200)).translated(ClockCentre - QPoint(200, 100)));
        m_clock.show();
        ASSERT_TRUE(e2e::waitUntil([this] { return m_clock.windowHandle()->isExposed() && clockVisible(); }));
    }

    bool clockVisible() const
    {
        const QList<WId> desktops = e2e::desktopWindows();
        return desktops.indexOf(m_clock.winId()) > desktops.indexOf(m_fileManagerDesktop)
            && e2e::showsColour(ClockCentre, Magenta);
    }

    std::unique_ptr<e2e::Background> m_fileManager;
    WId m_fileManagerDesktop = 0;
    kit::WindowRoles m_roles{kit::PlatformBackends::windowRoles()};
    ColourWindow m_clock{Magenta};
};

TEST_F(DesktopFileManagerE2E, ClockStaysVisibleAfterClicksOnTheDesktop)
{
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

} // namespace
