#include "kit/media/image_source_backend.h"

// Built into the media library and into each decoder module, which has no other way to reach them.

namespace kit {

const QString ImageSource::primaryImageProperty = QStringLiteral("PrimaryImage");
const QString ImageSource::pixelWidthProperty = QStringLiteral("PixelWidth");
const QString ImageSource::pixelHeightProperty = QStringLiteral("PixelHeight");

QSize fittedSize(const QSize &size, int maxPixelSize)
{
    const int longer = qMax(size.width(), size.height());
    if (maxPixelSize <= 0 || longer <= maxPixelSize || size.isEmpty())
        return size;
    const double scale = double(maxPixelSize) / longer;
    return QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)));
}

} // namespace kit
