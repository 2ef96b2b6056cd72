#include "kit/platform/qtimage/qt_image_source_backend.h"

#include <QImageReader>

namespace kit {

namespace {

// A reader of `path` in the format found at open, standing on image `index`; false when it cannot get
// there.
bool prepare(QImageReader &reader, int index)
{
    if (index == 0)
        return reader.canRead();
    return reader.jumpToImage(index) && reader.canRead();
}

} // namespace

std::unique_ptr<QtImageSourceBackend> QtImageSourceBackend::open(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The count comes first: Qt's TIFF reader counts its pages from where the file stands, and after
    // size() that is past the header, so it would count one. Formats without several images report 0.
    const int count = qMax(1, reader.imageCount());
    // A header too short to give the size holds no image.
    if (!reader.canRead() || !reader.size().isValid())
        return {};
    return std::unique_ptr<QtImageSourceBackend>(new QtImageSourceBackend(path, reader.format(), count));
}

QtImageSourceBackend::QtImageSourceBackend(const QString &path, const QByteArray &format, int count)
    : m_path(path), m_format(format), m_count(count)
{
}

int QtImageSourceBackend::count() const
{
    return m_count;
}

QVariantMap QtImageSourceBackend::properties(int index) const
{
    QImageReader reader(m_path, m_format);
    if (!prepare(reader, index))
        return {};
    QVariantMap properties;
    const QSize size = reader.size();
    if (size.isValid()) {
        properties.insert(ImageSource::pixelWidthProperty, size.width());
        properties.insert(ImageSource::pixelHeightProperty, size.height());
    }
    return properties;
}

QList<ImageMetadataTag> QtImageSourceBackend::metadataTags() const
{
    // Qt's readers give no XMP packet without decoding the whole image first.
    return {};
}

QImage QtImageSourceBackend::thumbnail(int index, const ThumbnailOptions &options) const
{
    QImageReader reader(m_path, m_format);
    if (!prepare(reader, index))
        return {};
    reader.setAutoTransform(options.applyOrientation);
    const QSize size = reader.size();
    const QSize target = fittedSize(size, options.maxPixelSize);
    if (size.isValid() && target != size)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Readers without a scaled-size option decode at full size: scale the result instead.
    const QSize fitted = fittedSize(image.size(), options.maxPixelSize);
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace kit
