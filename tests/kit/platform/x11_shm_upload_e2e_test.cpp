// Window uploads on a real X server: the pixels arrive where they belong, small ones as plain requests,
// large ones queue in the segment clear of those the server has not read, and what finds no room or is of
// another kind is left to the backing store's flush.
#include "support/display_probe.h"

#include "kit/platform/x11/x11_shm_upload.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kit::X11ShmUpload;

class X11ShmUploadE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(0, 0, 800, 600);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::black));
        window.show();
        ASSERT_TRUE(
            e2e::waitUntil([this] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
        upload = X11ShmUpload::create(*window.windowHandle());
        ASSERT_TRUE(upload) << "the test server offers MIT-SHM";
        // A stand-in for the window's backing store, of the kind a window of its depth keeps.
        image = QImage(window.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
    }

    // Paints `rect` of the stand-in in `colour`.
    void fillOnly(const QRect &rect, const QColor &colour)
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            std::fill(row + rect.left(), row + rect.right() + 1, colour.rgb());
        }
    }

    // The colour on screen at `at` in the window.
    QColor shown(QPoint at) const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().pixelColor(window.mapToGlobal(at));
    }

    QWidget window;
    std::unique_ptr<X11ShmUpload> upload;
    QImage image;
};

TEST_F(X11ShmUploadE2E, UploadsArriveInOrderAndFreeTheirPlaces)
{
    // 400 × 300 pixels: 480,000 bytes each, two to a segment of a megabyte.
    const QRect left(0, 0, 400, 300);
    const QRect right(400, 0, 400, 300);
    const QRect below(0, 300, 400, 300);
    fillOnly(left, Qt::red);
    ASSERT_TRUE(upload->upload(image, left));
    // The next, before the server answered: it takes the place after the first.
    fillOnly(right, Qt::green);
    ASSERT_TRUE(upload->upload(image, right));
    EXPECT_EQ(upload->uploadsInFlight(), 2);
    EXPECT_EQ(upload->segmentSize(), 1 << 20);
    // No room for a third until the server is done with the first: left to the usual flush.
    fillOnly(below, Qt::blue);
    EXPECT_FALSE(upload->upload(image, below));

    EXPECT_TRUE(e2e::waitUntil([&] { return upload->uploadsInFlight() == 0; }));
    EXPECT_TRUE(e2e::waitUntil([&] {
        return shown({ 200, 150 }) == QColor(Qt::red) && shown({ 600, 150 }) == QColor(Qt::green);
    }));
    // Room again, at the start of the segment; and a region of two rectangles goes as one upload.
    EXPECT_TRUE(upload->upload(image, QRegion(below) + QRect(400, 300, 400, 100)));
    EXPECT_EQ(upload->uploadsInFlight(), 1);
    EXPECT_TRUE(e2e::waitUntil([&] { return shown({ 200, 450 }) == QColor(Qt::blue); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return upload->uploadsInFlight() == 0; }));
}

// A rare large part (a change of hour) sizes the segment; once a whole run of smaller parts followed, the
// pages past them are given back, and the segment still takes the next part.
TEST_F(X11ShmUploadE2E, PagesOfARareLargePartGoBackAfterARunOfSmallOnes)
{
    const QRect large(0, 0, 800, 500); // 1.6 MB
    fillOnly(large, Qt::red);
    ASSERT_TRUE(upload->upload(image, large));
    ASSERT_TRUE(e2e::waitUntil([&] { return upload->uploadsInFlight() == 0; }));
    EXPECT_GE(upload->residentSegmentBytes(), 1'600'000);

    const QRect small(0, 500, 100, 100); // two side by side: 80,000 bytes
    const QRegion part = QRegion(small) + small.translated(100, 0);
    const auto sendSmall = [&](const QColor &colour) {
        fillOnly(part.boundingRect(), colour);
        ASSERT_TRUE(upload->upload(image, part));
        ASSERT_TRUE(e2e::waitUntil([&] { return upload->uploadsInFlight() == 0; }));
    };
    for (int i = 0; i < 31; ++i)
        sendSmall(i % 2 ? Qt::green : Qt::blue);
    EXPECT_GE(upload->residentSegmentBytes(), 1'600'000) << "kept within the large part's run";
    int sent = 31;
    while (upload->residentSegmentBytes() > 128 * 1024 && sent < 64) {
        sendSmall(sent % 2 ? Qt::green : Qt::blue);
        ++sent;
    }
    EXPECT_LE(upload->residentSegmentBytes(), 128 * 1024) << "after " << sent << " small parts";

    fillOnly(large, Qt::cyan);
    ASSERT_TRUE(upload->upload(image, large));
    EXPECT_TRUE(e2e::waitUntil([&] { return shown({ 700, 400 }) == QColor(Qt::cyan); }));
}

// A whole frame of a large window (over 4 MiB) is left to the backing store's flush.
TEST_F(X11ShmUploadE2E, WholeFramesOfALargeWindowTakeTheFlush)
{
    QWidget large;
    large.setWindowFlag(Qt::FramelessWindowHint);
    large.setGeometry(0, 0, 1280, 1000);
    large.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return large.windowHandle() && large.windowHandle()->isExposed(); }));
    const std::unique_ptr<X11ShmUpload> whole = X11ShmUpload::create(*large.windowHandle());
    ASSERT_TRUE(whole);
    QImage frame(large.size(), QImage::Format_RGB32);
    frame.fill(Qt::magenta);
    EXPECT_FALSE(whole->upload(frame, frame.rect()));
    EXPECT_EQ(whole->segmentSize(), 0);
}

// Small frames need no segment and no event; an image of scaled pixels sends the device pixels of the
// region, which is in the window's units.
TEST_F(X11ShmUploadE2E, SmallAndScaledFramesArriveWithoutTheSegment)
{
    // A block whose rows lie apart in the image, and a band of whole rows: 42,000 bytes.
    fillOnly(QRect(100, 100, 50, 50), Qt::yellow);
    fillOnly(QRect(0, 500, 800, 10), Qt::green);
    ASSERT_TRUE(upload->upload(image, QRegion(100, 100, 50, 50) + QRect(0, 500, 800, 10)));
    EXPECT_EQ(upload->uploadsInFlight(), 0);
    EXPECT_EQ(upload->segmentSize(), 0);
    EXPECT_TRUE(e2e::waitUntil([&] {
        return shown({ 149, 149 }) == QColor(Qt::yellow) && shown({ 700, 505 }) == QColor(Qt::green)
            && shown({ 151, 151 }) == QColor(Qt::black);
    }));

    fillOnly(QRect(300, 300, 100, 100), Qt::magenta);
    QImage scaled = image;
    scaled.setDevicePixelRatio(2);
    ASSERT_TRUE(upload->upload(scaled, QRect(150, 150, 50, 50)));
    EXPECT_TRUE(e2e::waitUntil([&] {
        return shown({ 301, 301 }) == QColor(Qt::magenta) && shown({ 398, 398 }) == QColor(Qt::magenta);
    }));
}

// A window without a backing store paints parts in the segment and sends them without a copy; a part
// that finds no room there, or belongs to a whole window painted anew, is painted apart and still arrives,
// as image requests.
TEST_F(X11ShmUploadE2E, PartsPaintedForAWindowWithoutAStoreArriveWhereverTheyWerePainted)
{
    ASSERT_EQ(upload->pixelFormat(), QImage::Format_RGB32) << "the test window has a depth of 24";
    const auto paint = [&](QColor left, QColor right) {
        // 400 × 300 pixels: 480,000 bytes; the segment takes two.
        QImage part = upload->paintBuffer({ 400, 300 }, 480000);
        part.fill(left);
        for (int y = 0; y < 300; ++y) {
            auto *row = reinterpret_cast<QRgb *>(part.scanLine(y));
            std::fill(row + 200, row + 400, right.rgb());
        }
        return part;
    };
    const QImage first = paint(Qt::red, Qt::green);
    // Only the right half of the part, at the window's (100, 50): it comes from the middle of the part.
    ASSERT_TRUE(upload->send(first, { 100, 50 }, QRect(300, 50, 200, 300)));
    EXPECT_EQ(upload->uploadsInFlight(), 1);
    const QImage second = paint(Qt::blue, Qt::blue);
    ASSERT_TRUE(upload->send(second, { 0, 300 }, QRect(0, 300, 400, 300)));
    EXPECT_EQ(upload->uploadsInFlight(), 2);
    // No room for a third before the server is done: painted apart, sent all the same.
    const QImage third = paint(Qt::magenta, Qt::magenta);
    ASSERT_TRUE(upload->send(third, { 400, 300 }, QRect(400, 300, 400, 300)));
    EXPECT_EQ(upload->uploadsInFlight(), 2);

    EXPECT_TRUE(e2e::waitUntil([&] {
        return shown({ 400, 200 }) == QColor(Qt::green) && shown({ 200, 200 }) == QColor(Qt::black)
            && shown({ 200, 450 }) == QColor(Qt::blue) && shown({ 600, 450 }) == QColor(Qt::magenta);
    }));
    EXPECT_TRUE(e2e::waitUntil([&] { return upload->uploadsInFlight() == 0; }));
    // A part of a whole window painted anew goes as image requests: the segment keeps the size of what moves.
    const qsizetype segment = upload->segmentSize();
    QImage whole = upload->paintBuffer({ 400, 300 }, 8 << 20);
    whole.fill(Qt::cyan);
    ASSERT_TRUE(upload->send(whole, { 400, 0 }, QRect(400, 0, 400, 300)));
    EXPECT_EQ(upload->uploadsInFlight(), 0);
    EXPECT_EQ(upload->segmentSize(), segment);
    EXPECT_TRUE(e2e::waitUntil([&] { return shown({ 700, 100 }) == QColor(Qt::cyan); }));
    // An image of another kind than the window's is not sent.
    EXPECT_FALSE(upload->send(image.convertToFormat(QImage::Format_RGB888), {}, QRect(0, 0, 10, 10)));
}

TEST_F(X11ShmUploadE2E, LeavesToTheFlushWhatItCannotTake)
{
    struct Case
    {
        const char *name;
        QImage image;
        QRegion region;
    };
    const Case cases[] = {
        { "24 bits a pixel", image.convertToFormat(QImage::Format_RGB888), QRect(0, 0, 400, 300) },
        { "not premultiplied", image.convertToFormat(QImage::Format_ARGB32), QRect(0, 0, 400, 300) },
        { "outside the image", image, QRect(900, 700, 400, 300) },
    };
    for (const Case &c : cases)
        EXPECT_FALSE(upload->upload(c.image, c.region)) << c.name;
    EXPECT_EQ(upload->uploadsInFlight(), 0);
}

} // namespace
