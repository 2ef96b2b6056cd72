#pragma once

#include <QRectF>

// A region of a display in unit coordinates (the display's full rectangle is (0, 0, 1, 1)) made usable:
// each edge clamped into 0…1, read by the rectangle's true extent (a negative size counts from its smaller
// to its larger edge). The whole display when an edge is not finite or the clamped rectangle is under 0.01
// wide or high. Pure; any thread.
QRectF normalizedScreenRect(const QRectF &rect);
