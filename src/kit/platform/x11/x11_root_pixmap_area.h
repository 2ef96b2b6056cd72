#pragma once

#include "kit/media/image_source_backend.h"

#include <QRect>
#include <QUrl>

#include <memory>
#include <optional>

namespace kit {

// Reads an area of an X pixmap (the root window's picture, see RootPixmap) on a connection of its own,
// so it may run on any thread but the main one never waits for it. The area is fetched in bands of rows
// and each band is averaged into the reduced picture at once: memory holds one band and the result,
// never the full-size area.
class RootPixmapArea
{
public:
    struct Address
    {
        quint32 pixmap = 0;
        QRect area;
    };
    // The pixmap and area of an "x11-root-pixmap:<pixmap>?rect=x,y,w,h" address (the pixmap id in
    // decimal or 0x hexadecimal); none for any other text.
    static std::optional<Address> parse(const QString &address);

    // The pixmap's `area` scaled to fit within `maxPixelSize` (0 or less: the full size), each output
    // pixel the average of the pixels it covers; a null image without X, for a pixmap that is gone, or a
    // pixel format other than 24 or 32 bits deep in 32-bit pixels.
    static QImage read(quint32 pixmap, const QRect &area, int maxPixelSize);
};

// kit::ImageSource's backend for a root-pixmap address: one image, the area's size, no metadata.
class RootPixmapImageSourceBackend final : public ImageSourceBackend
{
public:
    static std::unique_ptr<RootPixmapImageSourceBackend> open(const QString &address);

    int count() const override { return 1; }
    QVariantMap properties(int index) const override;
    QList<ImageMetadataTag> metadataTags() const override { return {}; }
    QImage thumbnail(int index, const ThumbnailOptions &options) const override;

private:
    explicit RootPixmapImageSourceBackend(RootPixmapArea::Address address) : m_address(address) {}

    RootPixmapArea::Address m_address;
};

} // namespace kit
