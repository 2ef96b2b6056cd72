#pragma once

#include <QImage>
#include <QList>
#include <QPointF>

#include <optional>

// Where a face paints, as weighted points in unit coordinates of the face's own rect with y upwards: the
// hotspots a refined contrast sampling profile measures the wallpaper at. Weights are the share of each
// point and sum to 1. A value type; any thread.
struct ContrastSamplingHotspotTemplate
{
    QList<QPointF> points;
    QList<double> weights;

    // The 3 x 3 grid at x 0.2, 0.5, 0.8 and y 0.25, 0.5, 0.75, row by row, each point weighing 1/9.
    static const ContrastSamplingHotspotTemplate &standard();
    // Nine points and nine weights, each number within 0.0001 of the standard's.
    bool isStandard() const;

    // The centres of the visible pixels (alpha above 20) in a 4 x 6 grid of cells over `snapshot`, top row
    // first, each weighted by its pixel count; at most 24 points. None for a null or empty image or one
    // without a visible pixel. The image is read as 8-bit premultiplied RGBA, row 0 at the top.
    static std::optional<ContrastSamplingHotspotTemplate> fromSnapshot(const QImage &snapshot);

    bool operator==(const ContrastSamplingHotspotTemplate &) const = default;
};
