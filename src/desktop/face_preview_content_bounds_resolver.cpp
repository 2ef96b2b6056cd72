/*
 * Measures the box of visible pixels in a picture and keeps such boxes in one hash for the whole
 * process, under a text key made of the face and the signature. Measuring and storing are
 * separate: opaqueBoundsOfImage does not touch the table, so its result has to be passed to
 * storeContentRect before cachedContentRect can find it. Sizes rounded by renderBuckets let
 * canvases of nearly the same size share an entry.
 */
#include "desktop/face_preview_content_bounds_resolver.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace {

using Signature = FacePreviewContentBoundsResolver::MeasurementSignature;

QHash<QString, QRectF> &contentCache()
{
    // Built on first use and not locked, so all access has to stay on one thread.
    static QHash<QString, QRectF> cache;
    return cache;
}

QString cacheKey(const QString &faceId, const Signature &signature)
{
    return faceId + QLatin1Char('|') + signature.cacheKey();
}

QLatin1String flag(bool value)
{
    return value ? QLatin1String("1") : QLatin1String("0");
}

qint64 bucket(double size, double step)
{
    const double quotient = std::nearbyint(size / step); // the default rounding: half to even
    // The limit lies just inside the range of qint64; casting a larger double would be undefined
    // behaviour.
    if (!std::isfinite(quotient) || quotient >= 9.2e18 || quotient <= -9.2e18)
        return 1;
    // With a step of 20, a size of 333 gives 17, 50 gives 2 (2.5 goes to the even side) and 5
    // gives 1 instead of 0.
    return std::max<qint64>(1, static_cast<qint64>(quotient));
}

} // namespace

QString FacePreviewContentBoundsResolver::MeasurementSignature::cacheKey() const
{
    // Each arg fills the lowest marker left, so the calls must follow the order of the numbers. A
    // field added to the signature belongs here too, or measurements that differ in it alone would
    // share an entry.
    return QStringLiteral("display:%1|rw:%2|rh:%3|sec:%4|h24:%5|lang:%6|compRev:%7|compIncl:%8")
        .arg(displayId.value_or(QStringLiteral("global")))
        .arg(renderWidthBucket)
        .arg(renderHeightBucket)
        .arg(flag(showsSeconds), flag(uses24HourTime), clockLanguage)
        .arg(complicationConfigRevision)
        .arg(flag(includesComplications));
}

std::pair<qint64, qint64> FacePreviewContentBoundsResolver::renderBuckets(
    double width, double height, double step)
{
    // NaN needs its own test because std::max(NaN, 1.0) returns NaN.
    const double effectiveStep = std::isnan(step) ? 1.0 : std::max(step, 1.0);
    return { bucket(width, effectiveStep), bucket(height, effectiveStep) };
}

std::optional<QRectF> FacePreviewContentBoundsResolver::cachedContentRect(
    const QString &faceId, const MeasurementSignature &signature)
{
    const auto &cache = contentCache();
    const auto found = cache.constFind(cacheKey(faceId, signature));
    if (found == cache.constEnd())
        return std::nullopt;
    return *found;
}

void FacePreviewContentBoundsResolver::storeContentRect(
    const QRectF &rect, const QString &faceId, const MeasurementSignature &signature)
{
    contentCache().insert(cacheKey(faceId, signature), rect);
}

std::optional<QRectF> FacePreviewContentBoundsResolver::opaqueBoundsOfImage(
    const QImage &image, quint8 alphaThreshold)
{
    const int w = image.width();
    const int h = image.height();
    if (w < 1 || h < 1)
        return std::nullopt;
    // Bytes R, G, B, A (premultiplied, alpha last) at the image's own pixel size: nothing is resampled.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (rgba.isNull())
        return std::nullopt;
    // The limits start inverted, so the first visible pixel sets all four and an image without one
    // is recognised by maxX still being below minX.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const uchar *row = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (row[4 * x + 3] > alphaThreshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < minX || maxY < minY)
        return std::nullopt;
    // The + 1 counts both edge pixels: visible columns 2 to 5 of 10 give x 0.2 and width 0.4.
    const double width = double(maxX - minX + 1) / w;
    const double height = double(maxY - minY + 1) / h;
    // A side this small takes an image of more than 10,000 pixels along that axis.
    if (width < 0.0001 || height < 0.0001)
        return std::nullopt;
    return QRectF(double(minX) / w, double(minY) / h, width, height);
}

const QSet<QString> &FacePreviewContentBoundsResolver::fixedBoundsFaceIds()
{
    static const QSet<QString> ids { QStringLiteral("xlarge-right"), QStringLiteral("kilo-time") };
    return ids;
}

size_t qHash(const FacePreviewContentBoundsResolver::MeasurementSignature &signature, size_t seed)
{
    // Hashing has_value separately keeps a missing display id apart from an empty one.
    return qHashMulti(seed, signature.displayId.has_value(), signature.displayId.value_or(QString()),
        signature.renderWidthBucket, signature.renderHeightBucket, signature.showsSeconds,
        signature.uses24HourTime, signature.clockLanguage, signature.complicationConfigRevision,
        signature.includesComplications);
}
