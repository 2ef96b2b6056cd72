// A panel that is its own window, on a real display with openbox, with and without a compositor
// (scripts/e2e-session).
#include "support/display_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_connection.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "ui/tovira_panel_surface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWindow>

namespace {

using kit::WindowRole;

// Blue lies 160 above red, so desktop showing through a card pulls the card's blue channel clearly
// above its red one. The desktop window, the offscreen rendering and the checks must share this
// colour.
const QColor Blue(40, 60, 200);
const char *BlurHint = "_KDE_NET_WM_BLUR_BEHIND_REGION";

// Each test runs over a full-screen blue desktop window. The root window's list of supported hints
// is saved first and written back afterwards, because one test changes it and the root outlives
// the test.
class PanelWindowE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        m_supported = supported();
        ASSERT_FALSE(m_supported.isEmpty());
        m_desktop.setGeometry(0, 0, 1920, 1080);
        // The role is applied before the window is first shown, so that the window manager meets
        // it as a desktop and not as an ordinary window.
        m_roles.apply(&m_desktop, WindowRole::Desktop);
        ASSERT_TRUE(showAndWait(m_desktop));
    }

    void TearDown() override { setSupported(m_supported); }

    // The window manager's list of supported hints on the root (xprop cannot write a list of atoms).
    static QList<quint32> supported()
    {
        return kit::X11Connection::listProperty(
            kit::X11Connection::root(), kit::X11Connection::atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
    }

    // Callers pass the complete list, not just an addition: the blur test hands over the saved
    // atoms plus one.
    static void setSupported(const QList<quint32> &atoms)
    {
        kit::X11Connection::setListProperty(
            kit::X11Connection::root(), kit::X11Connection::atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, atoms);
        // XCB buffers requests, so without a flush the new list could still be waiting in this
        // process when something else reads the root.
        kit::X11Connection::flush();
    }

    // Mapping a window is asynchronous, so this waits until Qt reports it exposed, its id is in
    // the stacking list and it is viewable. Tests assert the result, as pixels or properties read
    // any earlier would prove nothing.
    static bool showAndWait(QWidget &window)
    {
        window.show();
        const WId id = window.winId();
        return e2e::waitUntil([&window, id] {
            return window.windowHandle()->isExposed() && e2e::stacking().contains(id) && e2e::isViewable(id);
        });
    }

    // A panel window at `frame` (its card and the room for its shadow).
    std::unique_ptr<ToviraPanelSurface> makePanel(const QRect &frame)
    {
        auto content = new QWidget;
        // Takes the shadow's room off the frame, 48 across and 80 down: a 400 by 300 frame gets
        // content of 352 by 220.
        content->setFixedSize(frame.size() - QSize(48, 48 + 32));
        auto panel = std::make_unique<ToviraPanelSurface>(16, 16, ToviraSurfaceTone::standard(), true, content);
        // The roles belong to the fixture and the panel to the test body, so the roles outlive the
        // panel.
        panel->makePanelWindow(m_roles, WindowRole::DesktopPanel);
        panel->setGeometry(frame);
        return panel;
    }

    // The panel as it paints itself over blue, offscreen: what the screen should show where it is composited.
    static QImage paintedOverBlue(ToviraPanelSurface &panel)
    {
        QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Blue);
        // DrawChildren without DrawWindowBackground keeps render() from laying a window background
        // over the blue, which therefore stays beneath the translucent parts.
        panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Captures the root window, so the result is what the display shows after any compositing. A
    // frame at (400, 300) sized 400 by 300 becomes the crop "400x300+400+300". The process id in
    // the file name keeps parallel runs apart. If the capture fails the image is null, which
    // callers have to check.
    static QImage screenshot(const QRect &frame)
    {
        const QString file = QDir::temp().filePath(
            QStringLiteral("tovira-panel-window-%1.png").arg(QCoreApplication::applicationPid()));
        const QString crop = QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
        e2e::run(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"), crop, file });
        QImage image(file);
        QFile::remove(file);
        return image;
    }

    // Allows 3 steps per channel for rounding in blending: 100 matches 103 but not 104. Alpha is
    // not compared.
    static bool close(const QColor &a, const QColor &b)
    {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    }

    // True only if xprop ran and its output begins with the property's name without saying "not
    // found". Only the presence of the hint counts, not the region in it.
    static bool hasBlurHint(WId window)
    {
        const std::optional<QString> out
            = e2e::run(QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), QString::fromLatin1(BlurHint) });
        return out && !out->contains(QStringLiteral("not found")) && out->startsWith(QString::fromLatin1(BlurHint));
    }

    // Declared before the desktop window it is applied to, so it is destroyed after that window.
    kit::WindowRoles m_roles { kit::PlatformBackends::windowRoles() };
    e2e::ColourWindow m_desktop { Blue };
    QList<quint32> m_supported;
};

TEST_F(PanelWindowE2E, TranslucentCardOverTheDesktopWithACompositor)
{
    // The empty configuration keeps a user's own picom settings, such as shadows or fading, from
    // changing the pixels compared below.
    e2e::Background compositor(QStringLiteral("picom"), { QStringLiteral("--config"), QStringLiteral("/dev/null"),
                                                           QStringLiteral("--backend"), QStringLiteral("xrender") });
    ASSERT_TRUE(compositor.isRunning());
    // A running process is not yet compositing. The panel must be built after this, or it could
    // start out in its opaque form.
    ASSERT_TRUE(e2e::waitUntil([this] { return m_roles.isCompositing(); }));

    const QRect frame(400, 300, 400, 300);
    auto panel = makePanel(frame);
    ASSERT_TRUE(showAndWait(*panel));
    EXPECT_FALSE(panel->paintsOpaqueMaterial());
    const std::optional<QString> info = e2e::run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(panel->winId()) });
    EXPECT_TRUE(info && info->contains(QStringLiteral("Depth: 32"))) << "an alpha channel";

    const QImage expected = paintedOverBlue(*panel);
    const QPoint centre(frame.width() / 2, frame.height() / 2);
    const QPoint outside(3, 3); // in the room kept for the shadow, beyond its reach
    QImage shot;
    // The compositor may need a few frames, so the capture is repeated until it fits. The shot is
    // kept outside the lambda for the failure message and the last check. The corner must equal
    // the blue exactly, since nothing should be drawn there.
    EXPECT_TRUE(e2e::waitUntil([&] {
        shot = screenshot(frame);
        return !shot.isNull() && close(shot.pixelColor(centre), expected.pixelColor(centre))
            && shot.pixelColor(outside).rgb() == Blue.rgb();
    })) << "centre " << qPrintable(shot.pixelColor(centre).name()) << ", expected "
        << qPrintable(expected.pixelColor(centre).name());
    // The desktop shows through the card's fill.
    EXPECT_NE(expected.pixelColor(centre).rgb(), ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, true).rgb());
    // Checks the screen itself, without relying on the offscreen rendering: the tint must come
    // from the desktop behind the card.
    EXPECT_GT(shot.pixelColor(centre).blue(), shot.pixelColor(centre).red() + 10);
}

TEST_F(PanelWindowE2E, OpaqueCardWithoutACompositor)
{
    // A compositor from an earlier test may take a moment to leave the display.
    ASSERT_TRUE(e2e::waitUntil([this] { return !m_roles.isCompositing(); }));
    const QRect frame(500, 200, 360, 260);
    auto panel = makePanel(frame);
    ASSERT_TRUE(showAndWait(*panel));
    EXPECT_TRUE(panel->paintsOpaqueMaterial());
    const QPoint centre(frame.width() / 2, frame.height() / 2);
    const QColor expected = paintedOverBlue(*panel).pixelColor(centre);
    // The card was rendered over blue here too, so a fill that let it through would raise blue
    // well above red.
    EXPECT_LT(expected.blue(), expected.red() + 10) << "nothing of the desktop in the card";
    // Adding the frame's corner turns the card's centre into a screen position: (500, 200) + (180,
    // 130) = (680, 330).
    EXPECT_TRUE(e2e::waitUntil([&] { return close(e2e::pixelAt(frame.topLeft() + centre), expected); }))
        << qPrintable(e2e::pixelAt(frame.topLeft() + centre).name()) << " expected " << qPrintable(expected.name());
    // Around the card the window is cut away: the desktop shows, not black.
    EXPECT_TRUE(e2e::showsColour(frame.topLeft() + QPoint(3, 3), Blue))
        << qPrintable(e2e::pixelAt(frame.topLeft() + QPoint(3, 3)).name());
}

TEST_F(PanelWindowE2E, BlurHintOnlyWhereTheWindowManagerOffersIt)
{
    const quint32 hint = kit::X11Connection::atom(BlurHint);
    // If the hint were already listed, the first half could not show that a panel leaves it off.
    ASSERT_FALSE(m_supported.contains(hint));
    auto plain = makePanel(QRect(100, 100, 300, 200));
    ASSERT_TRUE(showAndWait(*plain));
    EXPECT_FALSE(hasBlurHint(plain->winId()));

    // The window manager now offers the blur, as KWin does.
    setSupported(m_supported + QList<quint32> { hint });
    // Reads the list back before building the next panel, so a failed write is not mistaken for a
    // panel that ignores the offer.
    ASSERT_TRUE(e2e::property(0, "_NET_SUPPORTED").contains(QString::fromLatin1(BlurHint)));
    // A new panel is built because the test covers only the list as it stands when a panel is
    // made; the first one is not looked at again.
    auto blurred = makePanel(QRect(500, 100, 300, 200));
    ASSERT_TRUE(showAndWait(*blurred));
    EXPECT_TRUE(hasBlurHint(blurred->winId()));
}

} // namespace
