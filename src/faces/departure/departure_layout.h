#pragma once

#include <QRectF>

// The geometry of the Departure face on one canvas: the four digit panels with the colon between the
// pairs, centred in the canvas, and the date label's box above them. Shared by the face's view, its
// complication slot and its content bounds. Points of the canvas, origin top-left, y down. A value.
struct DepartureLayout
{
    qreal panelWidth = 0;
    qreal panelHeight = 0;
    qreal dateFontSize = 0; // not snapped
    qreal dateLabelHeight = 0;
    qreal colonDotRadius = 0; // the colon is one dot diameter wide
    qreal digitSpacing = 0; // between neighbours of the row digit, digit, colon, digit, digit
    qreal digitsWidth = 0;
    qreal dateSpacing = 0; // between the date box and the digit row
    QRectF digitsRect;
    QRectF dateRect; // all zero when absent
    bool dateRectAbsent = true;

    friend bool operator==(const DepartureLayout &, const DepartureLayout &) = default;

    // The layout for a `width` × `height` canvas drawn at `displayScale` pixels per point (values below 1
    // count as 1). Lengths are snapped to whole device pixels, halves to the even pixel, so that panel
    // edges and the split line stay crisp.
    static DepartureLayout make(bool hasDateLabel, qreal width, qreal height, qreal displayScale);

    // `value` on the pixel grid of `displayScale`, halves to the even pixel.
    static qreal snap(qreal value, qreal displayScale);
};
