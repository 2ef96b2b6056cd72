#pragma once

#include "kit/media/image_source_backend.h"

#include <memory>

namespace kit {

// Images read through Qt's image readers (QImageReader and its plugins). Every call opens its own
// reader, so nothing decoded outlives the call; thumbnails ask the reader for the reduced size, which
// JPEG decodes directly at 1/2, 1/4 or 1/8 scale.
// No metadata tags: Qt's readers expose no XMP packet.
class QtImageSourceBackend final : public ImageSourceBackend
{
public:
    // None when no reader plugin recognises the content.
    static std::unique_ptr<QtImageSourceBackend> open(const QString &path);

    int count() const override;
    QVariantMap properties(int index) const override;
    QList<ImageMetadataTag> metadataTags() const override;
    QImage thumbnail(int index, const ThumbnailOptions &options) const override;

private:
    QtImageSourceBackend(const QString &path, const QByteArray &format, int count);

    QString m_path;
    QByteArray m_format;
    int m_count;
};

} // namespace kit
