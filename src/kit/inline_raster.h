#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

class QBrush;
class QImage;
class QPainter;
class QPainterPath;
class QPen;

namespace kit {

// Painting that Qt's raster engine does on the calling thread, pixel for pixel as QPainter would.
//
// Qt 6.4's raster engine hands every run of 96 spans or more to QThreadPool::globalInstance() and waits
// for it: a fill or image draw taller than about 96 device rows, an antialiased path with that many runs
// of coverage. Every animated frame of a desktop-sized window would wake a pooled thread per core. These
// calls keep to the engine's inline paths instead:
// - an opaque solid colour fills in source mode: for an opaque colour that is source-over's arithmetic,
//   and the engine does it inline;
// - a translucent solid colour fills an image of the area in source mode, which is then blended on an
//   unscaled, pixel-aligned blit; another brush paints into the path's coverage in such an image; a
//   large area takes a few strips of such images, each a pass over the path;
// - an image whose pixels land one to one on device pixels is blended by that blit;
// - whatever else costs a span per row (gradients, images drawn scaled or turned, other composition
//   modes) is drawn in bands of `bandRows` device rows (`turnedBandRows` for a turned image, whose
//   antialiased edges take a few spans a row), under what the engine splits.
// The blits and bands keep to the engine's inline paths under a rectangular clip (the only kind windows
// paint under); under a path clip they still split work only where a band's rows are many.
//
// Other paint engines (PDF, SVG, pictures) get the plain QPainter calls. The painter's state is as it
// was on return. Any one thread at a time per painter.
class InlineRaster
{
public:
    // Rows of a band: a span a row, even with a clip of several rectangles side by side, stays under the
    // engine's split; a turned image's antialiased edges take a few spans a row.
    static constexpr int bandRows = 16;
    static constexpr int turnedBandRows = 8;

    // While it lives, the painting of this thread is under a clip of up to `rectsPerRow` rectangles side
    // by side (a repaint of several places at once): each adds spans to a row, so bands are as few rows
    // as keep under the engine's split. Scopes nest.
    class ClipRectsPerRow
    {
    public:
        explicit ClipRectsPerRow(int rectsPerRow);
        ~ClipRectsPerRow();
        ClipRectsPerRow(const ClipRectsPerRow &) = delete;
        ClipRectsPerRow &operator=(const ClipRectsPerRow &) = delete;

    private:
        int m_previous;
    };

    static void fillPath(QPainter &painter, const QPainterPath &path, const QBrush &brush);
    // As fillPath() for a path of straight lines, cut along device rows into pieces of a few rows each,
    // filled one after another: the engine's antialiased fill costs as much as the area of the path's
    // bounds, which for a long, thin, slanted shape (a hand, a stretch of a ring) is mostly empty. The
    // pieces start at the device row of `anchorY` (painter coordinates; by default the top of the path),
    // so that the path is cut alike however it is clipped and wherever it is drawn moved by whole pixels
    // (into a group's image); a path drawn in parts that differ beyond the clip (only the stretches of a
    // ring near it) passes an anchor of the whole. No pixel is covered by two pieces; only the rounding
    // of the points where the edges cross a cut differs from a fill of the whole, by a few levels at most.
    // A path with curves, or under a turned transform, or another brush than a colour, is filled whole.
    static void fillPathInRows(QPainter &painter, const QPainterPath &path, const QBrush &brush,
        std::optional<qreal> anchorY = std::nullopt);
    static void strokePath(QPainter &painter, const QPainterPath &path, const QPen &pen);
    static void fillRect(QPainter &painter, const QRectF &rect, const QBrush &brush);
    // Fills `shape`, a rounded `rect` whose corners reach `cornerExtent` along each edge: its straight
    // middle as rectangles and only the corners as the path (the engine fills a path through an image of
    // its whole area, a rectangle directly).
    static void fillRoundedRect(QPainter &painter, const QPainterPath &shape, const QRectF &rect,
        qreal cornerExtent, const QBrush &brush);
    // Draws `source` of `image` (all of it when null; image pixels) into `target` (painter coordinates).
    static void drawImage(
        QPainter &painter, const QRectF &target, const QImage &image, const QRectF &source = QRectF());
    // Draws `image` with its top left corner at `topLeft`, at the image's device pixel ratio (as QPainter
    // does: a ratio under 1 counts as 1).
    static void drawImage(QPainter &painter, QPointF topLeft, const QImage &image);

    InlineRaster() = delete;
};

} // namespace kit
