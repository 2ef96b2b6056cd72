/*
 * Writes pictures of known size and colour into a temporary folder, opens them with ImageSource
 * and compares count, properties, thumbnails and tags with what went in. The fixture's write
 * helpers return the path, so that the case tables can create their files in place. Colours are
 * sampled at one point and compared with a tolerance, because lossy formats do not keep exact
 * values. The two HEIC tests exclude each other: supportsHeif() decides which of them is skipped.
 */
#include "kit/media/image_source.h"

#include "support/media_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kit::ImageSource;
using kit::ThumbnailOptions;

namespace {

const QString appleDesktopNamespace = QStringLiteral("http://ns.apple.com/namespace/1.0/");

class ImageSourceTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The format is passed apart from the name, which is how the row "png named jpg" stores PNG
    // data under a .jpg name.
    QString write(const QString &name, const QImage &image, const char *format)
    {
        const QString file = path(name);
        QImageWriter writer(file, format);
        // An ASSERT would not compile here, as it returns without a value. A failed write is
        // reported and the path is returned all the same, so the checks on that file will then
        // fail too.
        EXPECT_TRUE(writer.write(image)) << name.toStdString() << ": " << writer.errorString().toStdString();
        return file;
    }

    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        return media_fixtures::writeFile(path(name), bytes);
    }

    // Made anew for each test and removed with its contents when the fixture is destroyed, so file
    // names cannot clash between tests.
    QTemporaryDir m_dir;
};

// Samples at three quarters of the height, not at the middle, to stay clear of the white band
// along the top of the fixture pictures. In a thumbnail of 100 x 50 this is the pixel (50, 37).
QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() * 3 / 4);
}

// The difference has to stay below 40 in each channel: a red of 200 matches 161 to 239.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

TEST_F(ImageSourceTest, ThumbnailsOfEveryReadableFormatFitTheAskedSize)
{
    const QImage picture = media_fixtures::picture(QSize(400, 200), QColor(200, 30, 30));
    // Has the size and colour of the raster picture, so the vector row can share all the
    // expectations below.
    const QString svg = writeBytes(QStringLiteral("vector.svg"),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\">"
        "<rect width=\"400\" height=\"200\" fill=\"rgb(200,30,30)\"/></svg>");
    const struct
    {
        const char *name;
        QString file;
    } cases[] = {
        { "jpeg", write(QStringLiteral("a.jpg"), picture, "jpeg") },
        { "png", write(QStringLiteral("a.png"), picture, "png") },
        { "bmp", write(QStringLiteral("a.bmp"), picture, "bmp") },
        { "webp", write(QStringLiteral("a.webp"), picture, "webp") },
        { "tiff", write(QStringLiteral("a.tiff"), picture, "tiff") },
        { "svg", svg },
        { "png named jpg", write(QStringLiteral("png.jpg"), picture, "png") },
    };
    for (const auto &c : cases) {
        const auto source = ImageSource::open(c.file);
        ASSERT_TRUE(source) << c.name;
        EXPECT_EQ(source->count(), 1) << c.name;
        EXPECT_EQ(source->properties(0).value(ImageSource::pixelWidthProperty).toInt(), 400) << c.name;
        EXPECT_EQ(source->properties(0).value(ImageSource::pixelHeightProperty).toInt(), 200) << c.name;

        // The number limits the longer side and the ratio is kept: 400 x 200 within 100 gives 100
        // x 50.
        const QImage small = source->thumbnail(0, { 100 });
        EXPECT_EQ(small.size(), QSize(100, 50)) << c.name;
        EXPECT_TRUE(near(centre(small), QColor(200, 30, 30))) << c.name;
        EXPECT_EQ(source->thumbnail(0, { 1000 }).size(), QSize(400, 200)) << c.name << ": not enlarged";
        EXPECT_EQ(source->thumbnail(0, {}).size(), QSize(400, 200)) << c.name << ": full size";
        // Index 1 is the first one past the single image. It gives a null image and, below, an
        // empty map.
        EXPECT_TRUE(source->thumbnail(1, { 100 }).isNull()) << c.name;
        EXPECT_TRUE(source->properties(1).isEmpty()) << c.name;
    }
}

TEST_F(ImageSourceTest, AMultiPageTiffCountsAndGivesEveryPage)
{
    QList<QImage> pages;
    // Hues lie 22 degrees apart, from 0 to 330. Neighbouring pages differ in some channel by more
    // than near() allows, so a reader that is off by one page fails.
    for (int i = 0; i < 16; ++i)
        pages.append(media_fixtures::picture(QSize(40, 20), QColor::fromHsv(i * 22, 255, 220)));
    const QString file = writeBytes(QStringLiteral("day.tiff"), media_fixtures::multiPageTiff(pages));

    const auto source = ImageSource::open(file);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->count(), 16);
    // Both ends and two pages between them, read from the same open source.
    for (int i : { 0, 1, 9, 15 }) {
        EXPECT_EQ(source->properties(i).value(ImageSource::pixelWidthProperty).toInt(), 40) << i;
        const QImage page = source->thumbnail(i, {});
        ASSERT_EQ(page.size(), QSize(40, 20)) << i;
        EXPECT_TRUE(near(centre(page), QColor::fromHsv(i * 22, 255, 220)))
            << i << ": " << centre(page).name().toStdString();
    }
    EXPECT_TRUE(source->thumbnail(16, {}).isNull());
}

TEST_F(ImageSourceTest, OpensNothingThatIsNoImage)
{
    // The last two rows have a right start and nothing usable after it: a PNG signature with two
    // more bytes, and a 24-byte "ftyp" box, 0x18 long, that fills its whole file. The lengths are
    // passed because the literals contain zero bytes. The literal is split after \x18 since the f
    // of "ftyp" would otherwise be read as part of the hex escape.
    const struct
    {
        const char *name;
        QString file;
    } cases[] = {
        { "missing file", path(QStringLiteral("missing.png")) },
        { "folder", m_dir.path() },
        { "empty file", writeBytes(QStringLiteral("empty.png"), {}) },
        { "text", writeBytes(QStringLiteral("text.jpg"), "just some text, no picture") },
        { "truncated png", writeBytes(QStringLiteral("cut.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)) },
        { "heif brand without boxes", writeBytes(QStringLiteral("cut.heic"),
                                          QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)) },
    };
    for (const auto &c : cases)
        EXPECT_FALSE(ImageSource::open(c.file)) << c.name;
}

TEST_F(ImageSourceTest, AppliesTheOrientationOnlyWhenAsked)
{
    // An EXIF block saying "turn a quarter clockwise to show" (orientation 6) right after the JPEG's start.
    QByteArray jpeg;
    // The JPEG is encoded in memory so that the EXIF block can be put into it before it is written
    // to disk.
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(media_fixtures::picture(QSize(80, 40), Qt::blue).save(&buffer, "jpeg"));
    // QByteArrayLiteral takes the length from the literal, so the zero bytes inside are kept: 8
    // bytes of header, 2 for the number of entries, 12 for the one entry and 4 to end the list, 26
    // in all.
    const QByteArray tiff = QByteArrayLiteral("MM\0*\0\0\0\x08" "\0\x01" "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
                                              "\0\0\0\0");
    const QByteArray exif = QByteArrayLiteral("Exif\0\0") + tiff;
    // The segment's length counts its own two bytes but not the marker: 6 + 26 + 2 = 34, written
    // as 00 22.
    const int length = int(exif.size()) + 2;
    // Position 2 is right behind the two-byte marker that starts a JPEG.
    jpeg.insert(2, QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif);
    const QString file = writeBytes(QStringLiteral("turned.jpg"), jpeg);

    const auto source = ImageSource::open(file);
    ASSERT_TRUE(source);
    // The limit applies to the turned picture: 80 x 40 is shown as 40 x 80, and within 40 that is
    // 20 x 40.
    const QImage upright = source->thumbnail(0, { 40 });
    EXPECT_EQ(upright.size(), QSize(20, 40));
    // The white band along the top of the stored picture is on the right once turned clockwise.
    EXPECT_GT(upright.pixelColor(17, 20).lightness(), 200);
    // With the orientation switched off the stored 80 x 40 is scaled as it is.
    EXPECT_EQ(source->thumbnail(0, { 40, false }).size(), QSize(40, 20));
}

TEST_F(ImageSourceTest, HeicGivesItsImagesPrimaryAndTags)
{
    if (!ImageSource::supportsHeif() || !media_fixtures::canWriteHeif())
        GTEST_SKIP() << "built without libheif, or no HEVC encoder";
    media_fixtures::HeifFile heif;
    const QColor colors[] = { QColor(220, 40, 40), QColor(40, 200, 40), QColor(40, 40, 220) };
    for (const QColor &color : colors)
        heif.images.append(media_fixtures::picture(QSize(128, 64), color));
    // Not the first image, so that a reader which takes the first one for the primary fails.
    heif.primary = 1;
    heif.xmp = media_fixtures::xmpPacket(QStringLiteral("apple_desktop"), appleDesktopNamespace,
        { { QStringLiteral("solar"), QStringLiteral("c29sYXI=") } });
    // Lies between the two sizes asked for below, 16 and 64, so that both ways to a thumbnail are
    // tried.
    heif.thumbnailSize = 32;
    const QString file = path(QStringLiteral("frames.heic"));
    ASSERT_TRUE(media_fixtures::writeHeif(file, heif));

    const auto source = ImageSource::open(file);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap properties = source->properties(i);
        EXPECT_EQ(properties.value(ImageSource::primaryImageProperty).toInt(), i == 1 ? 1 : 0) << i;
        EXPECT_EQ(properties.value(ImageSource::pixelWidthProperty).toInt(), 128) << i;
        // From the embedded thumbnail (small enough) and from the image itself: the same picture.
        for (int size : { 16, 64 }) {
            const QImage thumbnail = source->thumbnail(i, { size });
            EXPECT_EQ(thumbnail.size(), QSize(size, size / 2)) << i << " " << size;
            EXPECT_TRUE(near(centre(thumbnail), colors[i])) << i << " " << size;
        }
    }
    const QList<kit::ImageMetadataTag> expected = {
        { QStringLiteral("apple_desktop"), QStringLiteral("solar"), QStringLiteral("c29sYXI=") },
    };
    EXPECT_EQ(source->metadataTags(), expected);

    // The content decides, not the name.
    ASSERT_TRUE(QFile::copy(file, path(QStringLiteral("frames.png"))));
    const auto renamed = ImageSource::open(path(QStringLiteral("frames.png")));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->count(), 3);
}

TEST_F(ImageSourceTest, HeicOpensNothingInABuildWithoutLibheif)
{
    if (ImageSource::supportsHeif())
        GTEST_SKIP() << "this build reads HEIC";
    // A proper file is needed here: one that is broken would be refused by every build and show
    // nothing.
    if (!media_fixtures::canWriteHeif())
        GTEST_SKIP() << "no HEIC writer installed";
    media_fixtures::HeifFile heif;
    heif.images.append(media_fixtures::picture(QSize(64, 64), Qt::red));
    const QString file = path(QStringLiteral("one.heic"));
    ASSERT_TRUE(media_fixtures::writeHeif(file, heif));
    EXPECT_FALSE(ImageSource::open(file));
}
