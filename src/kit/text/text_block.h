#pragma once

#include "kit/text/attributed_string.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;

namespace kit {

struct TextBlockData;

// How the lines of a block sit in its width. `natural` is left for left-to-right paragraphs and right
// for right-to-left ones; `justified` stretches every line but a paragraph's last, which is natural.
enum class TextAlignment {
    left,
    right,
    center,
    justified,
    natural,
};

struct TextBlockOptions
{
    TextAlignment alignment = TextAlignment::natural;
    // Points of extra space between lines (not after the last one); negative and non-finite values
    // count as 0.
    qreal lineSpacing = 0.0;
    // At most this many lines (0 or negative: no limit); text beyond them is cut and the last line ends
    // in "…".
    int maximumLineCount = 0;
    // Shrink-to-fit: when the text needs more lines than allowed or a word wider than the width, every
    // font (and kern and baseline offset) is scaled down, but not below this factor (0 < factor <= 1),
    // to the largest scale at which it fits; only then is it truncated. 1 turns shrinking off.
    qreal minimumScaleFactor = 1.0;

    friend bool operator==(const TextBlockOptions &, const TextBlockOptions &) = default;
};

// Attributed text wrapped into lines of a given width, aligned, and stacked with line spacing.
//
// Coordinates are points in y-down space with the block's top-left corner at the origin; the lines are
// laid in the width given (alignment places them within it). A line is as tall as its ascent, descent
// and leading (the largest of the faces it uses); lines follow each other with the line spacing between.
// Lines break between words, inside a word only when it alone is wider than the width; a newline starts
// a paragraph. Kern adds space between the characters of its range within a line.
//
// Blocks are immutable, cheap to copy values; equal (string, width, options) reuse a cached layout.
// Thread-safe.
class TextBlock
{
public:
    // An empty block.
    TextBlock();
    // `width` in points; 0, a negative or an infinite width lays each paragraph on one line.
    TextBlock(const AttributedString &string, qreal width, const TextBlockOptions &options = {});

    // The text as laid out (before truncation; scaled when shrunk).
    AttributedString string() const;
    // The scale applied to the fonts: 1 unless shrunk to fit, then in [minimumScaleFactor, 1).
    qreal scaleFactor() const;
    bool isTruncated() const;
    int lineCount() const;

    // The block's width (the width given, or the widest line when unbounded) and the height of its lines
    // with the spacing between them.
    QSizeF size() const;
    // The union of the lines' typographic rectangles (each from its start to its advance, top of its
    // ascent to bottom of its descent and leading), with its x where alignment puts the lines.
    QRectF boundingRect() const;
    // The union of the glyphs' bounding boxes; null when nothing is inked.
    QRectF inkBounds() const;
    // The baseline's y of line `index` (0-based), from the block's top; 0 for an index out of range.
    qreal baseline(int index) const;
    // Where line `index` starts on its baseline (x where alignment puts it), from the block's top left;
    // the origin for an index out of range.
    QPointF lineOrigin(int index) const;

    // All glyphs as one path, filled with the non-zero winding rule.
    QPainterPath outline() const;
    // Fills the glyphs in their colours with the block's top-left corner at `topLeft`. The painter's
    // state is left unchanged.
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    std::shared_ptr<const TextBlockData> m_data;
};

} // namespace kit
