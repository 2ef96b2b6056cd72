#pragma once

#include "kit/graphics/layer.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>

class QPainter;

// The screen saver's built-in clock: two hands, a centre dot and the label "Tovira", drawn without a face.
// Thumbnails show it over a diagonal gradient; a full-size saver whose face cannot be made shows it over
// its own background.
class ScreenSaverFallbackClock
{
public:
    // Draws the clock for `date` (its hour and minute in local time) in a canvas of `size` points whose y
    // axis points up from the bottom-left corner. With two or more `backgroundColors`, the canvas is first
    // filled with a linear gradient through them, evenly spaced, from the top-left to the bottom-right
    // corner, padded beyond both ends.
    static void draw(QPainter &painter, QSizeF size, const QDateTime &date, const QList<QColor> &backgroundColors);

    // A layer drawing the clock (no background) at the date `now` gives each time it draws; call
    // setNeedsDisplay through redraw() when the time moved. Main thread.
    static std::shared_ptr<kit::Layer> makeLayer(std::function<QDateTime()> now);
    static void redraw(kit::Layer &layer);
};
