/*
 * Lays out single lines of attributed text with Pango and draws them from cached outlines. The
 * widest constructor turns string, width and mode into a key and asks one process-wide cache for
 * the layout. When the cache has none, the whole string is shaped and, if it is too wide, a search
 * finds how many graphemes can stay beside the ellipsis. Accessors read the shared result, and
 * both drawing and path export go through outlines made on demand from the same shaped line.
 */
#include "kit/text/text_line.h"

#include "kit/text/layout_cache_p.h"
#include "kit/text/text_layout_p.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace kit {

struct TextLineData
{
    // The string that was shaped, so with the ellipsis in it after truncation; the cache key keeps
    // the original.
    AttributedString string;
    bool truncated = false;
    ShapedLine line;
    // Filled through a const reference by outlines(), so a line that is only measured builds no
    // glyph paths.
    LazyOutlines outlines;
};

namespace {

// Enough for every text of a few faces on a few screens, re-set on every tick.
constexpr int lineCacheSize = 256;

const QString ellipsis = QStringLiteral("\u2026");

// Widths compare exactly: the same string at 100.0 and 100.5 makes two entries, even if both fit
// untruncated.
struct LineKey
{
    AttributedString string;
    qreal width = 0.0;
    TruncationMode mode = TruncationMode::none;

    friend bool operator==(const LineKey &, const LineKey &) = default;
};

size_t qHash(const LineKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.string, key.width, int(key.mode));
}

ShapedLine shape(const AttributedString &original)
{
    // Breaks are replaced before the UTF-8 conversion, so layout, conversion and shapeLine() all
    // see the same text.
    const AttributedString string = withBreaksAsSpaces(original);
    TextEngine &engine = TextEngine::instance();
    // Held until return, covering all the Pango work. The search in layOut() therefore takes and
    // releases it once per candidate.
    QMutexLocker lock(&engine.mutex());
    const Utf8Text utf8(string.text());
    PangoLayout *layout = createLayout(string, utf8, KernMode::afterEachCharacter);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // The Pango line belongs to the layout, so it is read out before the unref below.
    ShapedLine line = shapeLine(pango_layout_get_line_readonly(layout, 0), string, utf8,
        KernMode::afterEachCharacter, string.attributesAt(0).font);
    g_object_unref(layout);
    return line;
}

// Intersects each run with [start, end) and skips empty overlaps. With runs 0–5 and 5–9, start 3
// and length 4 give 3–5 and 5–7, each with its own attributes.
AttributedString substring(const AttributedString &string, qsizetype start, qsizetype length)
{
    AttributedString result;
    const qsizetype end = start + length;
    for (const AttributedString::Run &run : string.runs()) {
        const qsizetype from = std::max(start, run.start);
        const qsizetype to = std::min(end, run.start + run.length);
        if (from < to)
            result.append(string.text().mid(from, to - from), run.attributes);
    }
    return result;
}

// The grapheme boundaries of the text, from 0 to its length.
QList<qsizetype> graphemeBoundaries(const QString &text)
{
    QList<qsizetype> boundaries { 0 };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        boundaries.append(finder.position());
    if (boundaries.last() != text.size())
        boundaries.append(text.size());
    return boundaries;
}

// The string keeping `kept` of its graphemes, with "…" where the others were.
AttributedString truncatedString(
    const AttributedString &string, const QList<qsizetype> &boundaries, qsizetype kept, TruncationMode mode)
{
    const qsizetype count = boundaries.size() - 1;
    // For `middle` the head gets the odd grapheme: keeping 5 of 8 gives a head of 3 and a tail of
    // 2, so the tail starts at boundary 6 and graphemes 3 to 5 go.
    qsizetype headCount = kept;
    if (mode == TruncationMode::head)
        headCount = 0;
    else if (mode == TruncationMode::middle)
        headCount = (kept + 1) / 2;
    const qsizetype tailCount = kept - headCount;
    const qsizetype headEnd = boundaries.at(headCount);
    const qsizetype tailStart = boundaries.at(count - tailCount);

    AttributedString result = substring(string, 0, headEnd);
    // layOut() keeps fewer graphemes than a non-empty text has, so headEnd is the index of a
    // removed character.
    result.append(ellipsis, string.attributesAt(headEnd));
    const AttributedString tail = substring(string, tailStart, string.length() - tailStart);
    for (const AttributedString::Run &run : tail.runs())
        result.append(tail.text().mid(run.start, run.length), run.attributes);
    return result;
}

std::shared_ptr<const TextLineData> makeLine(const AttributedString &string, bool truncated, ShapedLine line)
{
    auto data = std::make_shared<TextLineData>();
    data->string = string;
    data->truncated = truncated;
    data->line = std::move(line);
    return data;
}

std::shared_ptr<const TextLineData> layOut(const AttributedString &string, qreal width, TruncationMode mode)
{
    ShapedLine full = shape(string);
    // A small tolerance, so a width measured from this very line is never "too narrow".
    constexpr qreal epsilon = 1e-6;
    if (mode == TruncationMode::none || full.advance <= width + epsilon)
        return makeLine(string, false, std::move(full));

    const QList<qsizetype> boundaries = graphemeBoundaries(string.text());
    // The most graphemes that fit with "…": widths grow with the graphemes kept, so bisect.
    qsizetype low = 0;
    // The full string did not fit, so at least one grapheme must go. For empty text this is -1 and
    // the loop is skipped.
    qsizetype high = boundaries.size() - 2;
    // The ellipsis alone is the starting answer, returned even when it is too wide itself.
    AttributedString best = truncatedString(string, boundaries, 0, mode);
    ShapedLine bestLine = shape(best);
    while (low < high) {
        // Rounds up so that `low = middle` makes progress: with low 3 and high 4, rounding down
        // would try 3 for ever. `best` matches `low` throughout.
        const qsizetype middle = (low + high + 1) / 2;
        AttributedString candidate = truncatedString(string, boundaries, middle, mode);
        ShapedLine line = shape(candidate);
        if (line.advance <= width + epsilon) {
            low = middle;
            best = std::move(candidate);
            bestLine = std::move(line);
        } else {
            high = middle - 1;
        }
    }
    return makeLine(best, true, std::move(bestLine));
}

const Outlines &outlines(const TextLineData &data)
{
    return data.outlines.get([&] {
        Outlines result;
        result.add(data.line, QPointF());
        return result;
    });
}

LayoutCache<LineKey, TextLineData> &lineCache()
{
    static LayoutCache<LineKey, TextLineData> cache(lineCacheSize);
    return cache;
}

} // namespace

// Existing lines keep working, as each shares ownership of its data.
void clearLineCache()
{
    lineCache().clear();
}

qsizetype cachedLineCount()
{
    return lineCache().size();
}

TextLine::TextLine()
    : m_data(std::make_shared<TextLineData>())
{
}

TextLine::TextLine(const AttributedString &string)
    : TextLine(string, 0.0, TruncationMode::none)
{
}

TextLine::TextLine(const AttributedString &string, qreal width, TruncationMode mode)
{
    // A NaN width would make a key unequal to itself, which no lookup could find again.
    if (!std::isfinite(width))
        mode = TruncationMode::none;
    // Without truncation the width is irrelevant, so it is zeroed: requests at 100 and 250 share
    // one entry.
    const LineKey key { string, mode == TruncationMode::none ? 0.0 : width, mode };
    m_data = lineCache().get(key, [&] { return layOut(string, key.width, mode); });
}

AttributedString TextLine::string() const
{
    return m_data->string;
}

bool TextLine::isTruncated() const
{
    return m_data->truncated;
}

qreal TextLine::advanceWidth() const
{
    return m_data->line.advance;
}

qreal TextLine::ascent() const
{
    return m_data->line.ascent;
}

qreal TextLine::descent() const
{
    return m_data->line.descent;
}

qreal TextLine::leading() const
{
    return m_data->line.leading;
}

QRectF TextLine::typographicBounds() const
{
    return QRectF(0.0, -ascent(), advanceWidth(), ascent() + descent());
}

QRectF TextLine::inkBounds() const
{
    return m_data->line.ink;
}

QPainterPath TextLine::outline() const
{
    return outlines(*m_data).combined();
}

void TextLine::draw(QPainter &painter, QPointF baselineOrigin) const
{
    outlines(*m_data).draw(painter, baselineOrigin);
}

} // namespace kit
