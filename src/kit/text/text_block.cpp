/*
 * Lays attributed text out into wrapped, aligned lines with Pango and shares the results between
 * equal blocks through a bounded cache. A constructor normalises its arguments into a BlockKey; on
 * a cache miss layOut() picks a scale, stores the scaled string, shapes its lines and then places
 * them, each step reading what the earlier ones left in TextBlockData. The accessors read that
 * shared data, and outline() and draw() get the glyph outlines through its LazyOutlines member.
 * Both fits() and shapeLines() hold the TextEngine mutex while they use Pango.
 */
#include "kit/text/text_block.h"

#include "kit/log.h"
#include "kit/text/layout_cache_p.h"
#include "kit/text/text_block_p.h"
#include "kit/text/text_layout_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kit {

struct TextBlockData
{
    AttributedString string;
    qreal scale = 1.0;
    bool truncated = false;
    QSizeF size;
    // Parallel to `origins`: placeLines() appends one origin per line in the same order, and
    // outlines() reads both with one index.
    std::vector<ShapedLine> lines;
    // Where each line's baseline starts, in block coordinates.
    std::vector<QPointF> origins;
    QRectF bounds;
    QRectF ink;
    LazyOutlines outlines;
};

namespace {

// Counted in layouts, since QCache gives an entry a cost of 1 unless told otherwise.
constexpr int blockCacheSize = 64;
// Bisection steps when shrinking: the scale found is within (1 - minimum) / 2^12 of the largest that fits.
constexpr int shrinkSteps = 12;

// The width in Pango units; none when unbounded: not positive, not finite, or beyond Pango's int range.
std::optional<int> pangoWidth(qreal width)
{
    const qreal units = std::floor(width * PANGO_SCALE);
    // Negated as a whole so that NaN, which fails every comparison, also counts as unbounded.
    if (!(width > 0.0 && units <= qreal(std::numeric_limits<int>::max())))
        return std::nullopt;
    return int(units);
}

bool isBounded(qreal width)
{
    return pangoWidth(width).has_value();
}

AttributedString scaled(const AttributedString &string, qreal scale)
{
    if (scale == 1.0)
        return string;
    AttributedString result;
    for (const AttributedString::Run &run : string.runs()) {
        TextAttributes attributes = run.attributes;
        // Kern and baseline offset are lengths of their own, so they shrink along with the size:
        // at scale 0.5 a 20-point run with kern 2 becomes 10 points with kern 1.
        attributes.font = attributes.font.withSize(attributes.font.pointSize() * scale);
        attributes.kern *= scale;
        attributes.baselineOffset *= scale;
        result.append(string.text().mid(run.start, run.length), attributes);
    }
    return result;
}

PangoLayout *wrappedLayout(
    const AttributedString &string, const Utf8Text &utf8, qreal width, PangoWrapMode wrap)
{
    // Callers hold the TextEngine mutex and release the returned layout with g_object_unref().
    PangoLayout *layout = createLayout(string, utf8, KernMode::betweenCharacters);
    // Each paragraph takes its direction from its own text, which natural alignment later relies
    // on.
    pango_layout_set_auto_dir(layout, TRUE);
    if (isBounded(width)) {
        pango_layout_set_width(layout, *pangoWidth(width));
        pango_layout_set_wrap(layout, wrap);
    }
    return layout;
}

// Whether the string at this scale needs no more lines than allowed and no word wider than the width.
bool fits(const AttributedString &string, qreal width, int maximumLineCount)
{
    QMutexLocker lock(&TextEngine::instance().mutex());
    const Utf8Text utf8(string.text());
    // Wrapping only between words leaves an overlong word sticking out, so the extents below
    // reveal it. With the PANGO_WRAP_WORD_CHAR mode of shapeLines() it would be broken and pass
    // unnoticed.
    PangoLayout *layout = wrappedLayout(string, utf8, width, PANGO_WRAP_WORD);
    bool result = maximumLineCount <= 0 || pango_layout_get_line_count(layout) <= maximumLineCount;
    if (result && isBounded(width)) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // The same rounding as the layout width, or a text a fraction too wide "fits" and is then cut.
        result = logical.width <= *pangoWidth(width);
    }
    g_object_unref(layout);
    return result;
}

qreal fittingScale(const AttributedString &string, qreal width, const TextBlockOptions &options)
{
    const qreal minimum = options.minimumScaleFactor;
    if (minimum >= 1.0 || fits(string, width, options.maximumLineCount))
        return 1.0;
    // Even the smallest scale allowed is too large, so shapeLines() will have to cut or break the
    // text at that scale.
    if (!fits(scaled(string, minimum), width, options.maximumLineCount))
        return minimum;
    // From here on `low` is a scale that fits and `high` one that does not. With a minimum of 0.5
    // the first trial is 0.75; if that fits, the next is 0.875. Returning `low` guarantees a scale
    // that was actually tested.
    qreal low = minimum;
    qreal high = 1.0;
    for (int i = 0; i < shrinkSteps; ++i) {
        const qreal middle = (low + high) / 2;
        if (fits(scaled(string, middle), width, options.maximumLineCount))
            low = middle;
        else
            high = middle;
    }
    return low;
}

void shapeLines(TextBlockData &data, qreal width, const TextBlockOptions &options)
{
    QMutexLocker lock(&TextEngine::instance().mutex());
    const AttributedString &string = data.string;
    const Utf8Text utf8(string.text());
    PangoLayout *layout = wrappedLayout(string, utf8, width, PANGO_WRAP_WORD_CHAR);
    // Without a width there is nothing to stretch the lines to.
    if (options.alignment == TextAlignment::justified && isBounded(width))
        pango_layout_set_justify(layout, TRUE);
    const int limit = options.maximumLineCount;
    int index = 0;
    for (GSList *node = pango_layout_get_lines_readonly(layout); node; node = node->next, ++index) {
        auto *line = static_cast<PangoLayoutLine *>(node->data);
        // Pango counts UTF-8 bytes, the attributed string UTF-16 units: after a leading "é", byte
        // index 2 is unit 1.
        const qsizetype start = utf8.utf16Index(line->start_index);
        // Testing `node->next` keeps a text of exactly `limit` lines whole; with a limit of 2,
        // only a third line triggers the cut.
        if (limit > 0 && index == limit - 1 && node->next && !isBounded(width)) {
            // Unwrapped paragraphs: the last one allowed stays as it is, the rest is dropped.
            data.lines.push_back(
                shapeLine(line, string, utf8, KernMode::betweenCharacters, string.attributesAt(start).font));
            data.truncated = true;
            break;
        }
        if (limit > 0 && index == limit - 1 && node->next) {
            // The last line allowed: the rest of the text on it, cut at the end with "…".
            const AttributedString rest = withBreaksAsSpaces(string, start);
            const Utf8Text restUtf8(rest.text());
            PangoLayout *restLayout = createLayout(rest, restUtf8, KernMode::betweenCharacters);
            pango_layout_set_single_paragraph_mode(restLayout, TRUE);
            pango_layout_set_ellipsize(restLayout, PANGO_ELLIPSIZE_END);
            // The width has a value here, because the branch above has already dealt with the
            // unbounded case.
            pango_layout_set_width(restLayout, *pangoWidth(width));
            ShapedLine shaped = shapeLine(pango_layout_get_line_readonly(restLayout, 0), rest, restUtf8,
                KernMode::betweenCharacters, rest.attributesAt(0).font);
            // Positions in `rest` count from its own beginning, so the start is set back to the
            // place in the whole string.
            shaped.start = start;
            data.lines.push_back(std::move(shaped));
            g_object_unref(restLayout);
            data.truncated = true;
            break;
        }
        data.lines.push_back(
            shapeLine(line, string, utf8, KernMode::betweenCharacters, string.attributesAt(start).font));
    }
    // The lines walked above belong to the layout, so it is released only after the loop.
    g_object_unref(layout);
}

qreal alignedX(const ShapedLine &line, qreal width, TextAlignment alignment)
{
    // For a width of 200 and an advance of 150, right gives 50 and center 25. Natural and
    // justified lines go by the line's own direction.
    switch (alignment) {
    case TextAlignment::left:
        return 0.0;
    case TextAlignment::right:
        return width - line.advance;
    case TextAlignment::center:
        return (width - line.advance) / 2;
    case TextAlignment::justified:
    case TextAlignment::natural:
        break;
    }
    return line.rightToLeft ? width - line.advance : 0.0;
}

void placeLines(TextBlockData &data, qreal width, const TextBlockOptions &options)
{
    qreal blockWidth = width;
    // An unbounded block is as wide as its widest line, which gives the shorter ones an edge to
    // align to.
    if (!isBounded(width)) {
        blockWidth = 0.0;
        for (const ShapedLine &line : data.lines)
            blockWidth = std::max(blockWidth, line.advance);
    }
    const qreal spacing = options.lineSpacing;
    qreal y = 0.0;
    for (size_t i = 0; i < data.lines.size(); ++i) {
        const ShapedLine &line = data.lines[i];
        if (i > 0)
            y += spacing;
        // With ascent 12, descent 4, leading 1 and spacing 3, the first baseline is at 12, the
        // second line's top at 17 + 3 = 20 and its baseline at 32; two such lines make a block 37
        // high.
        const QPointF origin(alignedX(line, blockWidth, options.alignment), y + line.ascent);
        data.origins.push_back(origin);
        const qreal height = line.ascent + line.descent + line.leading;
        // A line without advance still has a height, so its rectangle is not null and still
        // extends the union.
        data.bounds = data.bounds.united(QRectF(origin.x(), y, line.advance, height));
        if (!line.ink.isNull())
            data.ink = data.ink.united(line.ink.translated(origin));
        y += height;
    }
    data.size = QSizeF(blockWidth, y);
}

// The options as a layout applies them: values out of range replaced, so that no NaN reaches a cache key.
TextBlockOptions appliedOptions(TextBlockOptions options)
{
    // Written as a negated range so that NaN is replaced too; a NaN in a key never equals itself,
    // and its layout would never be found again.
    if (!(options.minimumScaleFactor > 0.0 && options.minimumScaleFactor <= 1.0)) {
        qCWarning(Log::category("Text"))
            << "minimum scale factor out of range:" << options.minimumScaleFactor;
        options.minimumScaleFactor = 1.0;
    }
    if (!std::isfinite(options.lineSpacing)) {
        qCWarning(Log::category("Text")) << "ignoring non-finite line spacing" << options.lineSpacing;
        options.lineSpacing = 0.0;
    }
    // Negative values collapse to 0 here and below, so options that lay out alike share one cache
    // entry.
    options.lineSpacing = std::max(0.0, options.lineSpacing);
    options.maximumLineCount = std::max(0, options.maximumLineCount);
    return options;
}

std::shared_ptr<const TextBlockData> layOut(
    const AttributedString &string, qreal width, const TextBlockOptions &options)
{
    auto data = std::make_shared<TextBlockData>();
    data->scale = fittingScale(string, width, options);
    data->string = scaled(string, data->scale);
    shapeLines(*data, width, options);
    placeLines(*data, width, options);
    return data;
}

LayoutCache<BlockKey, TextBlockData> &blockCache()
{
    static LayoutCache<BlockKey, TextBlockData> cache(blockCacheSize);
    return cache;
}

// The outlines are kept with the shared data, in block coordinates, so drawing at another position
// only needs a different `topLeft`.
const Outlines &outlines(const TextBlockData &data)
{
    return data.outlines.get([&] {
        Outlines result;
        for (size_t i = 0; i < data.lines.size(); ++i)
            result.add(data.lines[i], data.origins[i]);
        return result;
    });
}

} // namespace

// Existing blocks keep their layouts, which they own jointly with the cache.
void clearBlockCache()
{
    blockCache().clear();
}

qsizetype cachedBlockCount()
{
    return blockCache().size();
}

// Covers the same fields as the defaulted comparison. Equal keys must hash alike, so nothing may
// be mixed in that operator== ignores.
size_t qHash(const BlockKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.string, key.width, int(key.options.alignment), key.options.lineSpacing,
        key.options.maximumLineCount, key.options.minimumScaleFactor);
}

BlockKey blockKey(const AttributedString &string, qreal width, const TextBlockOptions &options)
{
    // Widths such as -1, infinity and 0 all become 0, which pangoWidth() again reads as unbounded,
    // so they share one entry.
    return { string, isBounded(width) ? width : 0.0, appliedOptions(options) };
}

// An empty block gets real, empty data, so the accessors can dereference m_data without a null
// check.
TextBlock::TextBlock()
    : m_data(std::make_shared<TextBlockData>())
{
}

TextBlock::TextBlock(const AttributedString &string, qreal width, const TextBlockOptions &options)
{
    const BlockKey key = blockKey(string, width, options);
    // The layout is made from the key, not the raw arguments, so a cached result depends on
    // nothing the key leaves out.
    m_data = blockCache().get(key, [&] { return layOut(key.string, key.width, key.options); });
}

AttributedString TextBlock::string() const
{
    return m_data->string;
}

qreal TextBlock::scaleFactor() const
{
    return m_data->scale;
}

bool TextBlock::isTruncated() const
{
    return m_data->truncated;
}

int TextBlock::lineCount() const
{
    return int(m_data->lines.size());
}

QSizeF TextBlock::size() const
{
    return m_data->size;
}

QRectF TextBlock::boundingRect() const
{
    return m_data->bounds;
}

QRectF TextBlock::inkBounds() const
{
    return m_data->ink;
}

qreal TextBlock::baseline(int index) const
{
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= m_data->origins.size())
        return 0.0;
    return m_data->origins[size_t(index)].y();
}

QPointF TextBlock::lineOrigin(int index) const
{
    if (index < 0 || size_t(index) >= m_data->origins.size())
        return {};
    return m_data->origins[size_t(index)];
}

QPainterPath TextBlock::outline() const
{
    return outlines(*m_data).combined();
}

void TextBlock::draw(QPainter &painter, QPointF topLeft) const
{
    outlines(*m_data).draw(painter, topLeft);
}

} // namespace kit
