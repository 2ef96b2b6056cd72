/*
 * Exercises a reader that hands out single frames of a video by time. The ffmpeg program first
 * renders short clips of plain colours into a temporary directory. Each test then opens one and
 * judges the returned images by size and by the colour at chosen points. A null reader stands for
 * a file that was refused, and a null image for a time with no frame. The tests on the fixture
 * need a build with libav, while the last one covers a build without it.
 */
#include "kit/media/video_frame_reader.h"

#include "support/media_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kit::VideoFrameReader;

namespace {

// Decoded colours are seldom exact after video coding and colour conversion, so each channel may
// be off by up to 59. The clips' colours stay distinct: red and blue differ by 255 in two
// channels. Alpha is ignored.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 60 && qAbs(a.green() - b.green()) < 60 && qAbs(a.blue() - b.blue()) < 60;
}

// Needs a non-null image, so callers assert that first. A 32x18 frame is sampled at (16, 9).
QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class VideoFrameReaderTest : public ::testing::Test
{
protected:
    // A skip or a fatal failure here keeps the test body from running. A build without libav
    // skips, but a missing ffmpeg program is a failure, so that a decoding build can't pass with
    // nothing tested.
    void SetUp() override
    {
        if (!VideoFrameReader::isAvailable())
            GTEST_SKIP() << "built without libav";
        ASSERT_TRUE(media_fixtures::canMakeVideo()) << "the ffmpeg program makes the fixtures";
    }

    // Renders an ffmpeg filter graph to a file in the test's directory. It uses EXPECT because
    // ASSERT can't be used in a function that returns a value; after a failure the path still
    // comes back and the caller goes on.
    QString video(const QString &name, const QString &graph)
    {
        const QString file = m_dir.filePath(name);
        QString errors;
        EXPECT_TRUE(media_fixtures::makeVideo(file, graph, &errors)) << errors.toStdString();
        return file;
    }

    // GoogleTest builds a new fixture object for each test, so clips don't carry over from one
    // test to another.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(VideoFrameReaderTest, GivesTheFrameOnScreenAtATimeWithinTheSize)
{
    // Half a second red, half a second green, a second blue.
    const QString file = video(QStringLiteral("colours.mov"),
        QStringLiteral("color=c=red:s=64x36:r=10:d=0.5[a];color=c=lime:s=64x36:r=10:d=0.5[b];"
                       "color=c=blue:s=64x36:r=10:d=1[c];[a][b][c]concat=n=3:v=1:a=0"));
    const auto reader = VideoFrameReader::open(file);
    ASSERT_TRUE(reader);
    const struct
    {
        const char *name;
        double seconds;
        // Qt::green is (0, 255, 0), which ffmpeg calls lime. ffmpeg's own green is half as bright
        // and would miss the tolerance.
        QColor color;
    } cases[] = {
        { "start", 0.0, Qt::red },
        { "inside the first part", 0.3, Qt::red },
        { "half a second", 0.5, Qt::green },
        { "one second", 1.0, Qt::blue },
        { "back to the start after a later frame", 0.1, Qt::red },
        { "last frame", 1.95, Qt::blue },
    };
    // One reader serves all cases in table order, so it must also go backwards, from 1.0 to 0.1.
    // At 10 frames a second the last frame starts at 1.9 and is still on screen at 1.95.
    for (const auto &c : cases) {
        const QImage frame = reader->frameAt(c.seconds, 32);
        ASSERT_FALSE(frame.isNull()) << c.name;
        EXPECT_EQ(frame.size(), QSize(32, 18)) << c.name;
        EXPECT_TRUE(near(centre(frame), c.color)) << c.name << ": " << centre(frame).name().toStdString();
    }
    // A size of 0 sets no limit, and a limit above the stored size doesn't enlarge the frame.
    EXPECT_EQ(reader->frameAt(0.0, 0).size(), QSize(64, 36));
    EXPECT_EQ(reader->frameAt(0.0, 500).size(), QSize(64, 36));
    EXPECT_TRUE(reader->frameAt(2.0, 32).isNull()) << "the end";
    EXPECT_TRUE(reader->frameAt(60.0, 32).isNull()) << "past the end";
    EXPECT_TRUE(reader->frameAt(-1.0, 32).isNull());
}

TEST_F(VideoFrameReaderTest, AVideoShorterThanTheTimeHasNoFrameThere)
{
    const auto reader = VideoFrameReader::open(
        video(QStringLiteral("short.mp4"), QStringLiteral("color=c=red:s=32x32:r=10:d=0.3")));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->frameAt(1.0, 16).isNull());
    EXPECT_TRUE(reader->frameAt(0.5, 16).isNull());
    // Asked last on purpose: two requests past the end must leave the reader able to go back to
    // the start.
    EXPECT_FALSE(reader->frameAt(0.0, 16).isNull());
}

TEST_F(VideoFrameReaderTest, AppliesTheStreamRotation)
{
    // Red on the left, blue on the right, to be shown turned a quarter counter-clockwise (as ffmpeg's
    // own player shows it): blue on top, red at the bottom.
    const QString stored = video(QStringLiteral("stored.mov"),
        QStringLiteral("color=c=red:s=32x36:r=10:d=1[l];color=c=blue:s=32x36:r=10:d=1[r];[l][r]hstack"));
    const QString turned = m_dir.filePath(QStringLiteral("turned.mov"));
    QString errors;
    ASSERT_TRUE(media_fixtures::rotateVideo(stored, turned, 90, &errors)) << errors.toStdString();
    const auto reader = VideoFrameReader::open(turned);
    ASSERT_TRUE(reader);
    const QImage frame = reader->frameAt(0.0, 32);
    // The limit applies to the longer side after turning: 64x36 becomes 36x64, then 18x32. The
    // colours meet at y = 16, so rows 4 and 28 lie well inside each half.
    ASSERT_EQ(frame.size(), QSize(18, 32));
    EXPECT_TRUE(near(frame.pixelColor(9, 4), Qt::blue)) << frame.pixelColor(9, 4).name().toStdString();
    EXPECT_TRUE(near(frame.pixelColor(9, 28), Qt::red)) << frame.pixelColor(9, 28).name().toStdString();
}

TEST_F(VideoFrameReaderTest, OpensNothingThatIsNoVideo)
{
    auto write = [&](const QString &name, const QByteArray &bytes) {
        return media_fixtures::writeFile(m_dir.filePath(name), bytes);
    };
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = m_dir.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(picture.save(png));
    // The playlist must be refused in spite of its .mov name, since opening it could lead to
    // reading the file it names.
    const struct
    {
        const char *name;
        QString file;
    } cases[] = {
        { "missing", m_dir.filePath(QStringLiteral("missing.mov")) },
        { "text", write(QStringLiteral("text.mov"), "no video here") },
        { "empty", write(QStringLiteral("empty.mp4"), {}) },
        { "a still picture", png },
        { "a playlist naming other files", write(QStringLiteral("list.mov"), "#EXTM3U\n#EXT-X-TARGETDURATION:1\n"
                                                                              "#EXTINF:1,\nfile:///etc/passwd\n") },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(VideoFrameReader::open(c.file)) << c.name;
}

// Stands apart from the fixture, whose SetUp skips in just the builds this test is for. The clip
// is a real video, so the refusal comes from the build and not from a bad file.
TEST(VideoFrameReaderWithoutLibavTest, AVideoOpensNothing)
{
    if (VideoFrameReader::isAvailable())
        GTEST_SKIP() << "this build decodes video";
    if (!media_fixtures::canMakeVideo())
        GTEST_SKIP() << "no ffmpeg program to make the video";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(media_fixtures::makeVideo(file, QStringLiteral("color=c=red:s=32x32:r=10:d=1")));
    EXPECT_FALSE(VideoFrameReader::open(file));
}
