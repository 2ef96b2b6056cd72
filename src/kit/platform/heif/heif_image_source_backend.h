#pragma once

#include "kit/media/image_source_backend.h"

#include <memory>

namespace kit {

// HEIC/HEIF files through libheif: the top-level images in file order, which of them is the primary
// image, the XMP metadata of image 0, and thumbnails taken from an embedded thumbnail when it is at
// least as large as asked, else from one decode of the image, scaled and freed at once.
class HeifImageSourceBackend final : public ImageSourceBackend
{
public:
    // None when libheif cannot read the file or it holds no image.
    static std::unique_ptr<HeifImageSourceBackend> open(const QString &path);
    ~HeifImageSourceBackend() override;

    int count() const override;
    QVariantMap properties(int index) const override;
    QList<ImageMetadataTag> metadataTags() const override;
    QImage thumbnail(int index, const ThumbnailOptions &options) const override;

private:
    struct Private;
    explicit HeifImageSourceBackend(std::unique_ptr<Private> d);

    std::unique_ptr<Private> d;
};

} // namespace kit
