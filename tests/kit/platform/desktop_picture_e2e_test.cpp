// The desktop picture on a real X server with two RandR monitors: feh sets the root pixmap and ~/.fehbg,
// each screen names its file; without ~/.fehbg the root pixmap's area of each screen is read.
#include "support/display_probe.h"

#include "kit/desktop_picture.h"
#include "kit/media/image_source.h"
#include "kit/platform/feh/feh_desktop_picture.h"
#include "kit/platform/x11/x11_root_pixmap.h"
#include "kit/platform/x11/x11_root_pixmap_desktop_picture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

using kit::DesktopPictureScreen;

// A thumbnail of `url` read on a thread of its own, as the wallpaper sampler reads it.
QImage thumbnailOffTheMainThread(const QUrl &url, int maxPixelSize)
{
    // std::launch::async forces a new thread, where the default policy might run the lambda inside
    // get(). The lambda holds copies of its arguments, and get() blocks the caller until the image
    // is there.
    return std::async(std::launch::async, [url, maxPixelSize] {
               const auto source = kit::ImageSource::open(url);
               // An address that cannot be opened gives a null QImage, which the last check of the
               // test relies on.
               return source ? source->thumbnail(0, { .maxPixelSize = maxPixelSize, .applyOrientation = true }) : QImage();
           }).get();
}

bool near(QColor a, QColor b)
{
    // Allows two steps per channel for rounding while scaling: a red of 222 still matches 220, 223
    // does not.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

TEST(DesktopPictureE2E, FehPicturesPerScreenThenTheRootPixmapOfEachScreen)
{
    // Without a real display the test fails here and does not skip.
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    e2e::TwoMonitors monitors;
    ASSERT_TRUE(monitors.isReady());

    QTemporaryDir home;
    // The space here and the quote in the next name make feh quote both paths in ~/.fehbg, so the
    // parser has to undo real shell quoting.
    const QString red = home.filePath(QStringLiteral("left red.png"));
    const QString blue = home.filePath(QStringLiteral("right'blue.png"));
    for (const auto &[path, colour] : { std::pair { red, QColor(220, 30, 40) }, std::pair { blue, QColor(20, 40, 200) } }) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    auto fallback = std::make_unique<kit::RootPixmapDesktopPicture>();
    int changes = 0;
    kit::DesktopPicture desktop(std::make_unique<kit::FehDesktopPicture>(home.path()), std::move(fallback));
    // Connected before feh starts, so that the change of the root pixmap cannot come unnoticed.
    QObject::connect(&desktop, &kit::DesktopPicture::changed, [&] { ++changes; });

    QProcess feh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // feh writes .fehbg into HOME, so the temporary folder keeps the user's own file untouched and
    // is where FehDesktopPicture looks.
    environment.insert(QStringLiteral("HOME"), home.path());
    feh.setProcessEnvironment(environment);
    feh.start(QStringLiteral("feh"), { QStringLiteral("--bg-fill"), red, blue });
    ASSERT_TRUE(feh.waitForFinished(10000));
    ASSERT_EQ(feh.exitCode(), 0) << feh.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(home.filePath(QStringLiteral(".fehbg"))));
    EXPECT_TRUE(e2e::waitUntil([&] { return changes > 0; })) << "the root pixmap's change";

    const DesktopPictureScreen left { .index = 0, .name = QStringLiteral("e2e-left"), .geometry = QRect(0, 0, 960, 1080) };
    const DesktopPictureScreen right { .index = 1, .name = QStringLiteral("e2e-right"), .geometry = QRect(960, 0, 960, 1080) };
    EXPECT_EQ(desktop.pictureURL(left, {}), QUrl::fromLocalFile(red));
    EXPECT_EQ(desktop.pictureURL(right, {}), QUrl::fromLocalFile(blue));
    // One source for two screens: the feh setting answers both, so the fallback adds no stamp.
    ASSERT_EQ(desktop.stampSources({ left, right }, {}).size(), 1);

    // Without ~/.fehbg the root pixmap tells: each screen's area, read off the main thread.
    ASSERT_TRUE(QFile::remove(home.filePath(QStringLiteral(".fehbg"))));
    // Read anew from the server, as the id belongs to the pixmap feh has just set.
    const std::optional<quint32> pixmap = kit::RootPixmap::readId();
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(desktop.pictureURL(left, {}), kit::RootPixmap::areaAddress(*pixmap, left.geometry));
    const QList<kit::DesktopPictureStampSource> stamps = desktop.stampSources({ left, right }, {});
    ASSERT_EQ(stamps.size(), 1);
    EXPECT_EQ(stamps.first().text, QStringLiteral("0x") + QString::number(*pixmap, 16));

    // A limit of 64 applies to the longer side: 1080 becomes 64 and 960 * 64 / 1080 = 56.9 becomes
    // 57.
    const QImage leftImage = thumbnailOffTheMainThread(*desktop.pictureURL(left, {}), 64);
    // A limit of 0 means no scaling, so the area comes back at its full 960 by 1080.
    const QImage rightImage = thumbnailOffTheMainThread(*desktop.pictureURL(right, {}), 0);
    ASSERT_EQ(leftImage.size(), QSize(57, 64));
    ASSERT_EQ(rightImage.size(), QSize(960, 1080));
    // Pixel (28, 32) is the middle of the 57 by 64 image, away from any edge blended with the
    // neighbouring screen.
    EXPECT_TRUE(near(leftImage.pixelColor(28, 32), QColor(220, 30, 40))) << leftImage.pixelColor(28, 32).name().toStdString();
    EXPECT_TRUE(near(rightImage.pixelColor(480, 540), QColor(20, 40, 200))) << rightImage.pixelColor(480, 540).name().toStdString();

    // A pixmap that is gone reads as nothing.
    EXPECT_TRUE(thumbnailOffTheMainThread(kit::RootPixmap::areaAddress(0x7ffffff, left.geometry), 64).isNull());
}

} // namespace
