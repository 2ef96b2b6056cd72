#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace kit {

class ImageSourceBackend;

// One metadata property of an image (its XMP), as prefix:name = value. `value` is a QString for a simple
// property; structured values (arrays, nested descriptions) are left invalid.
struct ImageMetadataTag
{
    QString prefix;
    QString name;
    QVariant value;

    bool operator==(const ImageMetadataTag &) const = default;
};

struct ThumbnailOptions
{
    // The longer side of the thumbnail, in pixels; an image already smaller is not enlarged. 0 or less
    // asks for the full size.
    int maxPixelSize = 0;
    // Rotate or mirror as the file's orientation says, so the picture stands upright.
    bool applyOrientation = true;
};

// The images of one file, read without decoding pixels until a thumbnail is asked for: how many images
// the file holds, each image's properties, the metadata of the first image, and thumbnails. The format is
// decided by the content, not the name: HEIC/HEIF through libheif (when built with it; a module loaded at
// the first such file), everything else through Qt's image readers (JPEG, PNG, GIF, BMP; WebP and TIFF
// with Qt's image-format plugins, SVG with Qt's SVG plugin). Nothing decoded is cached. One thread at a time;
// may be moved between threads.
class ImageSource
{
public:
    // The property that says an image is the file's primary image (a number, 1 or 0).
    static const QString primaryImageProperty;
    // Properties every image has: its size in pixels as stored.
    static const QString pixelWidthProperty;
    static const QString pixelHeightProperty;

    // Opens `path`; none when the file cannot be read or holds no image in a format this build reads.
    // An "x11-root-pixmap:<pixmap>?rect=x,y,w,h" address opens that area of an X pixmap (see RootPixmap),
    // read on a connection of its own when a thumbnail is asked for: never ask for one on the main thread.
    static std::unique_ptr<ImageSource> open(const QString &path);
    // A file URL, or a root-pixmap address; none for any other URL.
    static std::unique_ptr<ImageSource> open(const QUrl &url);
    // Whether HEIC/HEIF files can be read: the build has libheif and its module (tovira-heif) loads, which
    // the first ask does (see MediaModule).
    static bool supportsHeif();

    explicit ImageSource(std::unique_ptr<ImageSourceBackend> backend);
    ~ImageSource();
    ImageSource(const ImageSource &) = delete;
    ImageSource &operator=(const ImageSource &) = delete;

    // The number of images, in file order (at least 1).
    int count() const;
    // The properties of image `index` (empty out of range).
    QVariantMap properties(int index) const;
    // The metadata tags of image 0, in the order the file lists them; empty when it has none.
    QList<ImageMetadataTag> metadataTags() const;
    // Image `index` scaled to fit within the options' size, decoded at a reduced size where the format
    // allows; a null image when it cannot be decoded.
    QImage thumbnail(int index, const ThumbnailOptions &options) const;

private:
    std::unique_ptr<ImageSourceBackend> m_backend;
};

} // namespace kit
