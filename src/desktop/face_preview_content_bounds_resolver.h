#pragma once

#include <QImage>
#include <QRectF>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

// Where a face really paints inside its canvas, for the desktop windows and the desktop editor: the
// measurement signature that keys a measurement, the bucketing of canvas sizes, the process-wide table of
// measured content rects and the pixel scan that measures a snapshot.
//
// Content rects are unit rects of the canvas with the origin at the top-left and y growing downwards.
// The table only grows and lives for the process; it is not persisted. Main thread only.
class FacePreviewContentBoundsResolver
{
public:
    FacePreviewContentBoundsResolver() = delete;

    // What a measurement depends on. Equal when all eight fields are equal (no display equals only no
    // display, even though its key reads "global" like a display named so).
    struct MeasurementSignature
    {
        std::optional<QString> displayId;
        qint64 renderWidthBucket = 1;
        qint64 renderHeightBucket = 1;
        bool showsSeconds = false;
        bool uses24HourTime = false;
        QString clockLanguage;
        quint64 complicationConfigRevision = 0; // 0 when complications are not included
        bool includesComplications = false;

        // "display:<id or global>|rw:<w>|rh:<h>|sec:<0|1>|h24:<0|1>|lang:<l>|compRev:<n>|compIncl:<0|1>"
        QString cacheKey() const;

        bool operator==(const MeasurementSignature &) const = default;
    };

    // The canvas size (points) in steps of `step` points, each rounded half to even and at least 1. A
    // step below 1 or not a number counts as 1; a size that is not finite or out of range gives 1.
    static std::pair<qint64, qint64> renderBuckets(double width, double height, double step);

    // The rect stored for the face and signature; none when nothing was stored.
    static std::optional<QRectF> cachedContentRect(
        const QString &faceId, const MeasurementSignature &signature);
    // Stores `rect` as given, replacing what the same key held.
    static void storeContentRect(
        const QRectF &rect, const QString &faceId, const MeasurementSignature &signature);

    // The unit bounding box of the pixels of `image` whose alpha is above `alphaThreshold`, read as
    // premultiplied RGBA at the image's pixel size; none for an empty image, no pixel above the threshold or
    // a side under 0.0001.
    static std::optional<QRectF> opaqueBoundsOfImage(const QImage &image, quint8 alphaThreshold);

    // The faces the desktop editor positions from the stored clock offset: "xlarge-right", "kilo-time".
    static const QSet<QString> &fixedBoundsFaceIds();
};

size_t qHash(const FacePreviewContentBoundsResolver::MeasurementSignature &signature, size_t seed = 0);
