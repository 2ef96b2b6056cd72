// A layer window inside a window of another program (scripts/e2e-session): it becomes that window's
// child, shows its layers there, follows the window's size and hears of its destruction.
#include "support/display_probe.h"

#include "kit/views/view.h"
#include "kit/widgets/foreign_window_host.h"
#include "kit/widgets/layer_window.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace kit {
namespace {

// A plain magenta window plays the foreign parent, and a layer window with a green content view is
// put into it through a ForeignWindowHost that knows the parent only by its window id. The two
// colours tell which window is on screen at a given point. The fixture makes the parent visible
// first and leaves creating the host and calling embed() to the tests. Events and painting arrive
// asynchronously, so most checks poll with e2e::waitUntil.
const QColor Magenta(255, 0, 255);
const QColor Green(30, 160, 60);

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The X parent of `window`, as xwininfo reports it.
std::optional<WId> xParent(WId window)
{
    const std::optional<QString> tree = e2e::run(qs("xwininfo"), { qs("-tree"), qs("-id"), QString::number(window) });
    if (!tree)
        return std::nullopt;
    for (const QString &line : tree->split(u'\n')) {
        const qsizetype at = line.indexOf(qs("Parent window id: "));
        if (at >= 0) {
            bool ok = false;
            // The label is 18 characters long. From "Parent window id: 0x1e00007 ..." the first
            // word after it is "0x1e00007"; mid(2) drops the "0x" and base 16 gives 31457287.
            const WId id = line.mid(at + 18).section(u' ', 0, 0).mid(2).toULongLong(&ok, 16);
            if (ok)
                return id;
        }
    }
    return std::nullopt;
}

class ForeignWindowHostE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so the tests may use m_parent without a
        // null check.
        if (!e2e::onRealDisplay())
            GTEST_SKIP() << "needs TOVIRA_TEST_USE_DISPLAY=1";
        m_parent = std::make_unique<e2e::ColourWindow>(Magenta);
        m_parent->setWindowFlag(Qt::FramelessWindowHint);
        m_parent->setGeometry(m_geometry);
        m_parent->show();
        // Magenta must be on screen before a test embeds anything; green seen later at this point
        // then shows that the layer window covers the parent.
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(m_geometry.center(), Magenta); }));
        auto content = std::make_unique<View>();
        content->layer()->setBackgroundColor(Green);
        m_window.setContentView(std::move(content));
    }

    const QRect m_geometry { 200, 150, 400, 300 };
    std::unique_ptr<e2e::ColourWindow> m_parent;
    // Declared after m_parent, so it is destroyed first; a host local to a test goes before both.
    LayerWindow m_window;
};

TEST_F(ForeignWindowHostE2E, TheLayerWindowShowsInsideTheParentAndFollowsItsSize)
{
    ForeignWindowHost host(m_window, m_parent->winId());
    ASSERT_TRUE(host.isValid());
    EXPECT_EQ(host.parentSize(), QSize(400, 300));
    ASSERT_TRUE(host.embed());
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(m_geometry.center(), Green); }));
    EXPECT_TRUE(e2e::showsColour(m_geometry.topLeft() + QPoint(2, 2), Green));
    // QRect's bottomRight() is the last pixel inside, here (599, 449), so this looks at (597,
    // 447). With (202, 152) above, it shows that the layer window fills the parent from corner to
    // corner.
    EXPECT_TRUE(e2e::showsColour(m_geometry.bottomRight() - QPoint(2, 2), Green));
    EXPECT_EQ(xParent(m_window.winId()), m_parent->winId());
    EXPECT_EQ(m_window.size(), QSize(400, 300));

    QList<QSize> resized;
    QObject::connect(&host, &ForeignWindowHost::parentResized, [&](QSize size) { resized.append(size); });
    m_parent->resize(520, 360);
    ASSERT_TRUE(e2e::waitUntil([&] { return !resized.isEmpty(); }));
    EXPECT_EQ(resized.last(), QSize(520, 360));
    // Checked without another wait: the layer window must already have its new size once the
    // signal has been seen.
    EXPECT_EQ(m_window.size(), QSize(520, 360));
    // This is (710, 500), outside the old area, which ended at (599, 449), and just inside the new
    // one.
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(m_geometry.topLeft() + QPoint(510, 350), Green); }));
}

TEST_F(ForeignWindowHostE2E, TheDestructionOfTheParentIsToldOnce)
{
    ForeignWindowHost host(m_window, m_parent->winId());
    ASSERT_TRUE(host.embed());
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(m_geometry.center(), Green); }));
    int destroyed = 0;
    QObject::connect(&host, &ForeignWindowHost::parentDestroyed, [&] { ++destroyed; });
    m_parent.reset();
    EXPECT_TRUE(e2e::waitUntil([&] { return destroyed > 0; }));
    // Lets a second notification that is already queued arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(host.embed());
}

TEST_F(ForeignWindowHostE2E, AWindowThatIsNotThereGivesAnInvalidHost)
{
    // The id has to be read while the window still exists.
    const WId gone = m_parent->winId();
    m_parent.reset();
    QCoreApplication::processEvents();
    // The result is ignored on purpose: this only gives the window time to disappear, and the
    // checks below decide.
    e2e::waitUntil([&] { return !e2e::isViewable(gone); }, 2000);
    ForeignWindowHost host(m_window, gone);
    EXPECT_FALSE(host.isValid());
    EXPECT_FALSE(host.embed());
}

} // namespace
} // namespace kit
