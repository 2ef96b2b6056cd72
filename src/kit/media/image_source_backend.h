#pragma once

#include "kit/media/image_source.h"

namespace kit {

// What a decoder library provides behind ImageSource; see ImageSource for the contract of each call.
// Implemented in kit/platform/<library>/, some of them in decoder modules (kit/media/media_module.h), which
// build image_source_backend.cpp in as well.
class ImageSourceBackend
{
public:
    virtual ~ImageSourceBackend() = default;

    virtual int count() const = 0;
    virtual QVariantMap properties(int index) const = 0;
    virtual QList<ImageMetadataTag> metadataTags() const = 0;
    virtual QImage thumbnail(int index, const ThumbnailOptions &options) const = 0;
};

// The size of a picture of `size` scaled down to fit within `maxPixelSize` on its longer side, keeping
// its aspect (never below 1 pixel); `size` itself when it already fits or `maxPixelSize` is 0 or less.
QSize fittedSize(const QSize &size, int maxPixelSize);

} // namespace kit
