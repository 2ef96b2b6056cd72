#pragma once

#include "kit/text/attributed_string.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>

class QPainter;

namespace kit {

struct TextLineData;

// Where a line too wide for its room loses characters, replaced by "…".
enum class TruncationMode {
    none,
    head,
    middle,
    tail,
};

// One line of attributed text, shaped and positioned: no wrapping, a newline is drawn as a space.
//
// Coordinates are points in y-down space with the baseline at y = 0 and the line's start at x = 0;
// glyphs above the baseline have negative y. Kern adds space after every character of its range,
// including the last, as the platform measures it; baseline offsets raise glyphs (toward negative y).
//
// Lines are immutable, cheap to copy values that share their data. Laying out the same attributed string
// (and truncation) again reuses a cached layout, so re-setting unchanged text costs a hash lookup.
// Outlines are built on first use and kept with the layout. Thread-safe.
class TextLine
{
public:
    // An empty line: zero width, no ink.
    TextLine();
    explicit TextLine(const AttributedString &string);
    // Truncated when wider than `width` points: characters (whole graphemes) are removed at the head,
    // middle or tail and "…", in the attributes of the first removed character, takes their place. When
    // not even "…" fits, the line is "…" alone. With mode `none` or a line that fits, as above.
    TextLine(const AttributedString &string, qreal width, TruncationMode mode);

    // The text as laid out (after truncation).
    AttributedString string() const;
    bool isTruncated() const;

    // The typographic width: the sum of advances and kerns.
    qreal advanceWidth() const;
    // Typographic extents, as distances (all >= 0 for ordinary text): the largest ascender above and
    // descender below the baseline among the faces used (shifted by baseline offsets), and the largest
    // leading.
    qreal ascent() const;
    qreal descent() const;
    qreal leading() const;
    // QRectF(0, -ascent, advanceWidth, ascent + descent).
    QRectF typographicBounds() const;
    // The union of the glyphs' bounding boxes; a null rectangle when nothing is inked (spaces only).
    QRectF inkBounds() const;

    // All glyphs as one path, to be filled with the non-zero winding rule (variable fonts overlap
    // contours; even-odd would leave holes). Characters no font can show draw nothing.
    QPainterPath outline() const;

    // Fills the glyphs in their foreground colours, antialiased, with the baseline's start at
    // `baselineOrigin` in the painter's current coordinates. The painter's state is left unchanged.
    void draw(QPainter &painter, QPointF baselineOrigin) const;

private:
    std::shared_ptr<const TextLineData> m_data;
};

} // namespace kit
