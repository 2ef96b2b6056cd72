#pragma once

// Shaping attributed text with Pango and turning the result into positioned glyphs and outlines; shared
// by TextLine and TextBlock. Functions taking a PangoLayout expect the engine's lock to be held.

#include "kit/text/attributed_string.h"
#include "kit/text/text_engine_p.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <pango/pango.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QPainter;

namespace kit {

// How kern is applied: after every character (one line, as the platform measures it), or by Pango's
// letter spacing between the characters of a line (wrapped blocks, where Pango must see it to break).
enum class KernMode {
    afterEachCharacter,
    betweenCharacters,
};

struct ShapedGlyph
{
    // Into ShapedLine::faces.
    int faceIndex = 0;
    quint32 glyph = 0;
    // The pen position in y-down points, relative to the line's start on its baseline.
    QPointF origin;
    int colorIndex = 0;
};

// One laid-out line: glyphs and typographic extents (distances from the baseline, >= 0 for text).
struct ShapedLine
{
    std::vector<std::shared_ptr<const FaceInfo>> faces;
    std::vector<ShapedGlyph> glyphs;
    QList<QColor> colors;
    qreal advance = 0.0;
    qreal ascent = 0.0;
    qreal descent = 0.0;
    qreal leading = 0.0;
    QRectF ink;
    bool rightToLeft = false;
    // UTF-16 index in the laid-out string where the line starts.
    qsizetype start = 0;
};

// UTF-8 text for Pango, with the way between byte offsets and UTF-16 indexes (both clamped into the
// text). A lone surrogate is written as U+FFFD; the low half of a pair maps to the pair's first byte.
struct Utf8Text
{
    explicit Utf8Text(const QString &text);
    qsizetype utf16Index(int byteOffset) const;
    int byteOffset(qsizetype utf16Index) const;

    QByteArray bytes;
    std::vector<qsizetype> utf16AtByte;
    std::vector<int> byteAtUtf16;
};

// The string from `start` on, with line and paragraph breaks turned into spaces (indexes unchanged but
// for the offset), for text that must stay on one line.
AttributedString withBreaksAsSpaces(const AttributedString &string, qsizetype start = 0);

// A Pango layout of the string, one attribute span per run; unwrapped until the caller sets a width.
// The caller owns the layout (g_object_unref).
PangoLayout *createLayout(const AttributedString &string, const Utf8Text &utf8, KernMode kern);

// The glyphs and extents of a layout line. `emptyLineFont` gives the extents of a line without glyphs.
ShapedLine shapeLine(PangoLayoutLine *line, const AttributedString &string, const Utf8Text &utf8,
    KernMode kern, const Font &emptyLineFont);

// Glyph outlines grouped by colour, each path filled non-zero.
struct Outlines
{
    // One glyph: its outline as the glyph cache holds it, where it goes and the area it covers there.
    struct Glyph
    {
        QPainterPath outline;
        QPointF offset;
        QRectF bounds;
        // Which glyph of which face the outline is, for the cache of drawn glyphs.
        std::shared_ptr<const FaceInfo> face;
        quint32 id = 0;
    };

    QList<QColor> colors;
    // The glyphs of each colour.
    QList<QList<Glyph>> glyphs;

    void add(const ShapedLine &line, QPointF offset);
    QPainterPath combined() const;
    // Fills the glyphs of each colour in it, antialiased, at `origin`; the painter's state is restored.
    // Under a clip that cuts most of the text away, only the glyphs it reaches are filled. Text drawn at
    // another fraction of a device pixel or scale than the last time (text on the move) keeps no new
    // glyph pictures: a picture of each step would never be drawn again.
    void draw(QPainter &painter, QPointF origin) const;

private:
    // The glyphs of each colour as one path. Only a painter that cannot draw glyph pictures fills these:
    // built on first need, from whichever thread draws first.
    struct Paths
    {
        std::once_flag once;
        QList<QPainterPath> list;
    };
    const QList<QPainterPath> &paths() const;

    std::shared_ptr<Paths> m_paths = std::make_shared<Paths>();
    // Where the text was last drawn (GlyphImages::placement), shared by the copies; 0 before the first draw.
    std::shared_ptr<std::atomic<quint64>> m_lastPlacement = std::make_shared<std::atomic<quint64>>(0);
};

// Pictures of glyphs as drawn at a device scale, subpixel place and colour, kept across the process: text
// drawn again (a repaint, a scroll, the next tick) blends them rather than filling outlines again.
namespace GlyphImages {

// Whether the painter draws so that a glyph's picture stands for its outline (raster, upright, source-over).
bool canDraw(const QPainter &painter);
// Drops every kept picture; the pictures a Batch holds stay until it draws.
void clear();
// Drops the large glyphs kept in colour; their coverage stays.
void clearColoredLargeGlyphs();
qsizetype count();
// The fraction of a device pixel and the scale at which the painter draws: text drawn at the same
// placement again uses the same pictures. Never 0.
quint64 placement(const QTransform &device);

// The glyphs of one fill, drawn together in device pixels.
class Batch
{
public:
    // With `keepsNewPictures` false, a picture made for a glyph is drawn and let go, not kept.
    explicit Batch(QPainter &painter, bool keepsNewPictures = true);
    // False when the glyph takes no picture (too large): the caller fills its outline.
    bool add(const Outlines::Glyph &glyph, const QColor &color);
    void draw();

private:
    QPainter &m_painter;
    QTransform m_device;
    bool m_keepsNewPictures;
    std::vector<std::pair<QPoint, QImage>> m_pictures;
};

} // namespace GlyphImages

// Outlines built once, on first use, from whichever thread asks first.
class LazyOutlines
{
public:
    template <typename Build> const Outlines &get(Build build) const
    {
        std::call_once(m_once, [&] { m_outlines = build(); });
        return m_outlines;
    }

private:
    mutable std::once_flag m_once;
    mutable Outlines m_outlines;
};

// The outline of a glyph in y-down points around its pen position; cached per face and glyph.
QPainterPath glyphOutline(const std::shared_ptr<const FaceInfo> &face, quint32 glyph);
void clearGlyphOutlineCache();
qsizetype cachedGlyphOutlineCount();

// The layouts TextLine and TextBlock keep by string, width and options (text_line.cpp, text_block.cpp).
void clearLineCache();
qsizetype cachedLineCount();
void clearBlockCache();
qsizetype cachedBlockCount();

} // namespace kit
