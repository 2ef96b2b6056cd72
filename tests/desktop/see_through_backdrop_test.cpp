// The desktop's picture under the transparent background, over a fake backdrop whose "area" is a picture
// file, with reads run by hand on a test clock.
#include "desktop/active_space_notifier.h"
#include "desktop/see_through_backdrop.h"
#include "facehost/background_layer_host_view.h"
#include "kit/desktop_backdrop.h"
#include "kit/graphics/layer.h"
#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "kit/workspaces.h"
#include "services/app_notifications.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <deque>

namespace {

// Its "root pixmap" is a picture file; without one, what `setting` says.
class FakeBackdrop : public kit::DesktopBackdrop
{
public:
    // Follows the compositor switch, so a test turns painting on and off by setting one field.
    bool needsPainting() const override { return !compositor; }
    // The compositor comes first and gives the empty paint, then a valid picture address, then the
    // setting. A test that wants the setting must therefore clear the picture.
    kit::DesktopBackdropPaint paint(const kit::DesktopPictureScreen &, const kit::DesktopPictureContext &) const override
    {
        if (compositor)
            return {};
        if (picture.isValid())
            return { kit::DesktopBackdropPaint::Kind::rootPixmap, picture, {}, {} };
        return setting;
    }

    bool compositor = false;
    QUrl picture;
    kit::DesktopBackdropPaint setting { kit::DesktopBackdropPaint::Kind::neutral, {}, {}, neutralFill() };
};

// Keeps the reads in a queue that a test empties by hand, so it can look at the layer between
// asking for a picture and having it.
class SeeThroughBackdropTest : public testing::Test
{
protected:
    SeeThroughBackdropTest() { backdrop.picture = write("red.png", Qt::red); }

    // Saves a single-colour picture as large as the host view. PNG is lossless, so the painted
    // colour can be compared exactly.
    QUrl write(const char *name, const QColor &colour)
    {
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return QUrl::fromLocalFile(path);
    }
    // Uses the same display id, host view and screen each time, so successive calls are updates of
    // one display.
    void update(bool transparent, bool reread = false)
    {
        seeThrough.update(QStringLiteral("1"), host, { .index = 0, .name = {}, .geometry = QRect(0, 0, 32, 16) }, {},
            transparent, reread);
    }
    // Runs the queued reads in order and then drains the clock; the tests look for a new picture
    // only after both.
    void runReads()
    {
        while (!reads.empty()) {
            // The read is taken off the queue before it runs, so one that queues another does not
            // disturb the loop, which then picks up the new one.
            std::function<void()> read = std::move(reads.front());
            reads.pop_front();
            read();
        }
        clock.drain();
    }
    // Empties the layer behind the backdrop's back, as if the host view had lost its picture.
    void withoutPicture() { host.layer()->setContents(QImage()); }
    // Samples the middle pixel, away from the edges. An empty layer gives an invalid colour, which
    // tells nothing painted from painted black.
    QColor painted() const
    {
        const QImage contents = host.layer()->contents();
        return contents.isNull() ? QColor() : contents.pixelColor(contents.width() / 2, contents.height() / 2);
    }

    kit::TestClock clock;
    QTemporaryDir dir;
    FakeBackdrop backdrop;
    std::deque<std::function<void()>> reads;
    // Queues each read instead of running it on another thread. The backdrop and the queue are
    // declared before this member because it uses both.
    SeeThroughBackdrop seeThrough { backdrop, [this](std::function<void()> read) { reads.push_back(std::move(read)); } };
    BackgroundLayerHostView host { QRectF(0, 0, 32, 16) };
};

TEST_F(SeeThroughBackdropTest, PaintsThePictureUnderATransparentBackgroundWithoutACompositor)
{
    update(true);
    EXPECT_FALSE(painted().isValid()) << "read off the main thread";
    runReads();
    EXPECT_EQ(painted(), QColor(Qt::red));
    EXPECT_EQ(host.layer()->contentsGravity(), kit::Layer::ContentsGravity::resize);

    // Same display, same picture, and the layer still has it, so nothing is queued.
    update(true);
    EXPECT_TRUE(reads.empty()) << "the same picture is not read again";
    withoutPicture();
    update(true);
    EXPECT_EQ(reads.size(), 1u) << "a host view without the picture reads it again";
    runReads();
    backdrop.picture = write("green.png", Qt::green);
    // Asks for a reread of a new file. The red picture must stay until the read has run, or the
    // desktop would flash empty.
    update(true, true);
    EXPECT_EQ(reads.size(), 1u);
    EXPECT_EQ(painted(), QColor(Qt::red)) << "the old picture stays until the new one is there";
    runReads();
    EXPECT_EQ(painted(), QColor(Qt::green));
}

TEST_F(SeeThroughBackdropTest, NothingUnderAnOpaqueBackgroundOrWithACompositor)
{
    struct Case
    {
        const char *name;
        bool transparent;
        bool compositor;
    };
    const Case cases[] = {
        { "opaque background", false, false },
        { "a compositor shows the desktop", true, true },
    };
    for (const Case &c : cases) {
        // The second row leaves the compositor on, so it is switched off again to let every row
        // start from a painted red picture. Without that start, an empty layer would prove
        // nothing.
        backdrop.compositor = false;
        update(true);
        runReads();
        ASSERT_EQ(painted(), QColor(Qt::red)) << c.name;

        backdrop.compositor = c.compositor;
        // No runReads is needed before the checks: taking the picture away happens within the
        // update.
        update(c.transparent);
        EXPECT_TRUE(host.layer()->contents().isNull()) << c.name;
        EXPECT_EQ(seeThrough.paintForDisplay(QStringLiteral("1")).kind, kit::DesktopBackdropPaint::Kind::nothing)
            << c.name;
        EXPECT_TRUE(reads.empty()) << c.name;
    }
}

TEST_F(SeeThroughBackdropTest, WithoutARootPixmapPaintsWhatTheDesktopShowsNeverBlack)
{
    using Kind = kit::DesktopBackdropPaint::Kind;
    // Given along with the pictures too, so that a row would fail if the desktop's colour were
    // painted in place of the picture or of the neutral fill.
    const QColor darkBlue(0x12, 0x24, 0x5a);
    const kit::DesktopBackdropPaint neutral { Kind::neutral, {}, {}, kit::DesktopBackdrop::neutralFill() };
    struct Case
    {
        const char *name;
        kit::DesktopBackdropPaint setting;
        QColor expected;
        // What the window is told it paints: the neutral fill where the picture could not be read, so
        // that the text is chosen for the fill.
        bool toldNeutral;
    };
    // The rows run in order on one display, so the last one also shows that a readable picture
    // replaces the neutral fill left by the row before.
    const Case cases[] = {
        { "the desktop's picture", { Kind::picture, write("blue.png", Qt::blue), {}, darkBlue }, QColor(Qt::blue),
            false },
        { "the desktop's plain colour", { Kind::color, {}, {}, darkBlue }, darkBlue, false },
        { "nothing known: the neutral fill", neutral, kit::DesktopBackdrop::neutralFill(), true },
        { "an unreadable picture: the neutral fill",
            { Kind::picture, QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png"))), {}, darkBlue },
            kit::DesktopBackdrop::neutralFill(), true },
        { "a readable picture again", { Kind::picture, write("blue.png", Qt::blue), {}, darkBlue },
            QColor(Qt::blue), false },
    };
    QStringList fallbacks;
    seeThrough.setOnNeutralFallback([&](const QString &displayId) { fallbacks.append(displayId); });
    // An invalid address makes the fake return its setting instead of a root pixmap.
    backdrop.picture = QUrl();
    for (const Case &c : cases) {
        backdrop.setting = c.setting;
        update(true);
        runReads();
        EXPECT_EQ(painted(), c.expected) << c.name;
        EXPECT_EQ(seeThrough.paintForDisplay(QStringLiteral("1")), c.toldNeutral ? neutral : c.setting) << c.name;
    }
    // The third row paints the neutral fill as well but is not reported, since there the neutral
    // fill was what the desktop asked for and no read had failed.
    EXPECT_EQ(fallbacks, QStringList { QStringLiteral("1") }) << "told once, of the unreadable picture";
}

TEST(SeeThroughBackdropComposition, PlacesThePictureAsTheDesktopDoes)
{
    using enum kit::DesktopPicturePlacement;
    QTemporaryDir dir;
    // 20 x 10: its left half red, its right half green.
    QImage source(20, 10, QImage::Format_RGB32);
    source.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            source.setPixelColor(x, y, Qt::green);
    const QString path = dir.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(source.save(path));
    const QColor around(Qt::blue);
    struct Case
    {
        const char *name;
        kit::DesktopPicturePlacement placement;
        // Pixels of a 40 x 40 screen: the top-left corner, the middle's left and right, the bottom-right.
        QColor corner, left, right, bottomRight;
    };
    // On 40 x 40, fill scales the picture by 4 to 80 x 40 and cuts 20 from each side, so red still
    // meets green at x 20. Fit scales by 2 to 40 x 20 and covers rows 10 to 29. Center covers
    // columns 10 to 29 and rows 15 to 24, so all four samples miss it. With tile, x 37 is column
    // 17 of the second copy, which is green.
    const Case cases[] = {
        { "stretch", stretch, Qt::red, Qt::red, Qt::green, Qt::green },
        { "fill: the height fills, the sides are cut", fill, Qt::red, Qt::red, Qt::green, Qt::green },
        { "fit: the width fits, the colour above and below", fit, around, Qt::red, Qt::green, around },
        { "center: its own size", center, around, around, around, around },
        { "tile: repeated from the corner", tile, Qt::red, Qt::red, Qt::green, Qt::green },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = SeeThroughBackdrop::composedImage(
            { kit::DesktopBackdropPaint::Kind::picture, QUrl::fromLocalFile(path), c.placement, around }, QSize(40, 40));
        ASSERT_EQ(image.size(), QSize(40, 40));
        // The samples keep clear of the line between red and green, where smooth scaling could mix
        // the two.
        EXPECT_EQ(image.pixelColor(1, 1), c.corner);
        EXPECT_EQ(image.pixelColor(2, 20), c.left);
        EXPECT_EQ(image.pixelColor(37, 20), c.right);
        EXPECT_EQ(image.pixelColor(38, 38), c.bottomRight);
    }
}

TEST_F(SeeThroughBackdropTest, AReadOvertakenByAnOpaqueBackgroundIsDropped)
{
    update(true);
    // The first update has queued a read that has not run yet. When it does run, the background is
    // opaque, and its picture must not reach the layer.
    update(false);
    runReads();
    EXPECT_TRUE(host.layer()->contents().isNull());
}

TEST(ActiveSpaceNotifierTest, PostsWhenAnotherWorkspaceBecomesCurrent)
{
    auto source = std::make_unique<kit::FakeWorkspaceSource>();
    // The reference is taken before the source is moved into the notifier, which then owns it; it
    // stays usable for as long as the notifier lives.
    kit::FakeWorkspaceSource &workspaces = *source;
    const ActiveSpaceNotifier notifier(std::move(source));
    int posts = 0;
    const kit::NotificationCenter::Token token = kit::NotificationCenter::workspace().addObserver(
        AppNotifications::activeSpaceDidChange, nullptr, [&](const kit::Notification &) { ++posts; });
    // The first call posts, as no workspace was current before it; the change to 1 posts again,
    // and repeating 1 does not, which makes two.
    workspaces.setCurrentWorkspace(0);
    workspaces.setCurrentWorkspace(1);
    workspaces.setCurrentWorkspace(1);
    EXPECT_EQ(posts, 2);
}

} // namespace
