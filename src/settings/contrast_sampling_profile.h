#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// Where on a display the wallpaper is sampled: an optional area and weighted points, in fractions of the
// display's width and height (the callers that build profiles fix origin and direction; this type only
// transforms numbers), plus the token of whoever built it. The token() text is part of the keys of
// stored colour caches: its grammar and number format must not change.
//
// Build profiles with make(): then the region lies in the unit square with positive size and edges on
// multiples of 1/1000, every hotspot coordinate is in 0…1 on a multiple of 1/1000, and the weights are
// empty or non-negative, summing to 1, one per hotspot. A value type; equality compares every number
// exactly (not Qt's fuzzy comparison). Any thread.
struct ContrastSamplingProfile
{
    std::optional<QRectF> region;
    QList<QPointF> hotspots;
    QList<double> weights; // one per hotspot, or empty
    QString versionToken;

    // The normalised profile of the given area, points and weights. Points outside -0.01…1.01 (NaN
    // included) are dropped; weights that do not match the retained points one for one, or that sum to
    // 0, are dropped. A weight that is negative or not finite counts as 0.
    static ContrastSamplingProfile make(const std::optional<QRectF> &region, const QList<QPointF> &points,
        const std::optional<QList<double>> &weights, const QString &versionToken);
    // The area clamped to the unit square with its edges on multiples of 1/1000; none when it is absent
    // or nothing of it is left (before or after the rounding), or when a coordinate is NaN.
    static std::optional<QRectF> normalizedRegion(const std::optional<QRectF> &rect);

    // "<versionToken>|r:<x>,<y>,<width>,<height>|h:<x>,<y>@<weight>;…" ("r:nil" without a region), each
    // number "%.3f" with a full stop; a hotspot's weight is 0 when the weights are not one per hotspot.
    QString token() const;

    // Whether a normalised coordinate counts as on the display: within -0.01…1.01 (NaN does not).
    static bool isWithinHotspotBounds(double coordinate);

    friend bool operator==(const ContrastSamplingProfile &a, const ContrastSamplingProfile &b);
};
