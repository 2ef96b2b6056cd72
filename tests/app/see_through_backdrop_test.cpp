// The desktop's picture under the transparent background, over a fake backdrop whose "area" is a picture
// file, with reads run by hand on a test clock.
#include "app/active_space_notifier.h"
#include "app/app_notifications.h"
#include "app/background_layer_host_view.h"
#include "app/see_through_backdrop.h"
#include "kit/desktop_backdrop.h"
#include "kit/graphics/layer.h"
#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "kit/workspaces.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <deque>

namespace {

// Checks when SeeThroughBackdrop puts the desktop's picture into a host view's layer and when it
// takes it out. The fixture gives it a reader that only queues each read, so a test can look at
// the state between request and result; runReads then performs the reads and drains the clock.
// FakeBackdrop answers from two plain fields, and each picture is a file of one colour, so a
// single pixel tells which one is painted. The last test stands apart and counts the notifications
// an ActiveSpaceNotifier posts.
class FakeBackdrop : public kit::DesktopBackdrop
{
public:
    bool needsPainting() const override { return !compositor && picture.isValid(); }
    std::optional<QUrl> areaAddress(const QRect &) const override
    {
        // A default QUrl is not valid, so assigning QUrl() to the field means that the desktop has
        // no picture.
        return picture.isValid() ? std::optional(picture) : std::nullopt;
    }

    bool compositor = false;
    QUrl picture;
};

class SeeThroughBackdropTest : public testing::Test
{
protected:
    SeeThroughBackdropTest() { backdrop.picture = write("red.png", Qt::red); }

    QUrl write(const char *name, const QColor &colour)
    {
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return QUrl::fromLocalFile(path);
    }
    void update(bool transparent, bool reread = false)
    {
        seeThrough.update(QStringLiteral("1"), host, QRect(0, 0, 32, 16), transparent, reread);
    }
    void runReads()
    {
        // Each read leaves the queue before it runs, so one that queues another does not disturb
        // the loop, which goes on until none is left.
        while (!reads.empty()) {
            std::function<void()> read = std::move(reads.front());
            reads.pop_front();
            read();
        }
        clock.drain();
    }
    // Empties the layer without telling seeThrough, as if the host view had lost its picture.
    void withoutPicture() { host.layer()->setContents(QImage()); }
    QColor painted() const
    {
        const QImage contents = host.layer()->contents();
        // An empty layer gives an invalid colour, which differs from every painted one.
        return contents.isNull() ? QColor() : contents.pixelColor(4, 4);
    }

    kit::TestClock clock;
    QTemporaryDir dir;
    FakeBackdrop backdrop;
    std::deque<std::function<void()>> reads;
    // Uses backdrop and reads, so it is declared after them and destroyed before them.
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

    update(true);
    EXPECT_TRUE(reads.empty()) << "the same picture is not read again";
    withoutPicture();
    update(true);
    EXPECT_EQ(reads.size(), 1u) << "a host view without the picture reads it again";
    runReads();
    backdrop.picture = write("green.png", Qt::green);
    // The new file has another address, and the reread is asked for as well; the red picture must
    // survive until the queued read has run.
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
        bool hasPicture;
    };
    const Case cases[] = {
        { "opaque background", false, false, true },
        { "a compositor shows the desktop", true, true, true },
        { "no picture", true, false, false },
    };
    const QUrl picture = backdrop.picture;
    for (const Case &c : cases) {
        backdrop.compositor = false;
        backdrop.picture = picture;
        // Each case starts from a painted picture, so an empty layer afterwards shows that the
        // update removed it and not that nothing was ever there.
        update(true);
        runReads();
        ASSERT_EQ(painted(), QColor(Qt::red)) << c.name;

        backdrop.compositor = c.compositor;
        backdrop.picture = c.hasPicture ? picture : QUrl();
        update(c.transparent);
        // Checked without running reads: the removal happens within update itself.
        EXPECT_TRUE(host.layer()->contents().isNull()) << c.name;
        EXPECT_TRUE(seeThrough.addressForDisplay(QStringLiteral("1")).isEmpty()) << c.name;
        EXPECT_TRUE(reads.empty()) << c.name;
    }
}

TEST_F(SeeThroughBackdropTest, AReadOvertakenByAnOpaqueBackgroundIsDropped)
{
    update(true);
    // The first update's read is still queued here. It runs below all the same, but its result
    // must not reach the layer.
    update(false);
    runReads();
    EXPECT_TRUE(host.layer()->contents().isNull());
}

TEST(ActiveSpaceNotifierTest, PostsWhenAnotherWorkspaceBecomesCurrent)
{
    auto source = std::make_unique<kit::FakeWorkspaceSource>();
    // The notifier takes ownership of the source; this reference stays good as long as the
    // notifier lives.
    kit::FakeWorkspaceSource &workspaces = *source;
    const ActiveSpaceNotifier notifier(std::move(source));
    int posts = 0;
    const kit::NotificationCenter::Token token = kit::NotificationCenter::workspace().addObserver(
        AppNotifications::activeSpaceDidChange, nullptr, [&](const kit::Notification &) { ++posts; });
    workspaces.setCurrentWorkspace(0);
    workspaces.setCurrentWorkspace(1);
    workspaces.setCurrentWorkspace(1);
    // Moving to 0 and then to 1 posts once each; setting 1 again changes nothing and posts
    // nothing.
    EXPECT_EQ(posts, 2);
}

} // namespace
