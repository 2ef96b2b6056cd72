// The text layout with any text and attributes: attributed strings built by appends and range edits
// (unpaired surrogates, ranges off the text, non-finite sizes, kerns and offsets), laid out as lines
// (truncated or not) and as blocks, measured, outlined and drawn.
//
// Invariants besides memory safety: runs cover the text without gaps; laying out the same input again
// gives the same measures (the layout caches stay sound).

#include "fuzz_support.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

using namespace kit;

// Counts two NaNs as equal, because a measure that is NaN both times is still reproduced; plain ==
// would report it. Everything else is compared exactly, with no tolerance.
bool same(qreal a, qreal b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Goes component by component because QRectF's own == is approximate and would hide a small
// difference between two layouts.
bool same(const QRectF &a, const QRectF &b)
{
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width())
        && same(a.height(), b.height());
}

// The known tags mix variation axes such as "wght" with features such as "tnum". font() passes
// them to withVariation and withFeature alike, so an axis may be set as a feature and the reverse.
FontTag tag(FuzzedDataProvider &input)
{
    static const FontTag known[] = { "wght", "wdth", "opsz", "tnum", "zero", "ss01", "liga", "kern" };
    if (input.ConsumeBool())
        return known[input.ConsumeIntegralInRange<size_t>(0, std::size(known) - 1)];
    return FontTag(input.ConsumeIntegral<quint32>());
}

// Chooses a size, then one of four ways to make a font, then applies up to three changes to it.
// The with… calls return the changed font, so each result has to be assigned back or the change is
// lost.
Font font(FuzzedDataProvider &input)
{
    // Static, so the strings are built on the first call and reused for the inputs that follow in
    // the same process.
    static const QString names[] = {
        QStringLiteral("Roboto Flex"),
        QStringLiteral("Fira Code"),
        QStringLiteral("DSEG14 Classic Mini"),
        QStringLiteral("Handjet"),
        QStringLiteral("DejaVu Sans"),
        QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("No Such Family"),
        QString(),
    };
    // Mostly ordinary sizes, so that layouts have glyphs; sometimes any size at all.
    const double size = input.ConsumeBool() ? input.ConsumeFloatingPointInRange<double>(0.0, 200.0)
                                            : fuzz::interestingDouble(input);
    Font result;
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        result = Font::systemFont(size, fuzz::interestingDouble(input));
        break;
    case 1:
        result = Font::monospacedSystemFont(size);
        break;
    case 2:
        result = Font::monospacedDigitSystemFont(size);
        break;
    default:
        result = Font(names[input.ConsumeIntegralInRange<size_t>(0, std::size(names) - 1)], size);
        break;
    }
    // The changes stack in the order drawn and a kind may repeat, for example a weight, then a
    // size, then another weight.
    for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
        switch (input.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            result = result.withWeight(fuzz::interestingDouble(input));
            break;
        case 1:
            result = result.withWidth(fuzz::interestingDouble(input));
            break;
        case 2:
            result = result.withVariation(tag(input), fuzz::interestingDouble(input));
            break;
        case 3:
            result = result.withFeature(tag(input), input.ConsumeIntegral<int>());
            break;
        default:
            // This size is not held to 0…200, so a font that began with an ordinary size can still
            // end with an extreme one.
            result = result.withSize(fuzz::interestingDouble(input));
            break;
        }
    }
    return result;
}

// Font and colour are set each time. Kern and baseline offset are set only on a drawn flag, so the
// defaults of TextAttributes get laid out as well.
TextAttributes attributes(FuzzedDataProvider &input)
{
    TextAttributes result;
    result.font = font(input);
    // fromRgba keeps the alpha byte, where fromRgb would make every colour opaque.
    result.foregroundColor = QColor::fromRgba(input.ConsumeIntegral<quint32>());
    if (input.ConsumeBool())
        result.kern = fuzz::interestingDouble(input);
    if (input.ConsumeBool())
        result.baselineOffset = fuzz::interestingDouble(input);
    return result;
}

// Gives a position or a length for a range edit. One draw in eight may be any qsizetype, negative
// or near the maximum, where start + length would overflow. The rest stay within two of the text:
// for length 5, from -2 to 7.
qsizetype index(FuzzedDataProvider &input, qsizetype length)
{
    if (input.ConsumeIntegralInRange<int>(0, 7) == 0)
        return input.ConsumeIntegral<qsizetype>();
    return input.ConsumeIntegralInRange<qsizetype>(-2, length + 2);
}

AttributedString attributedString(FuzzedDataProvider &input)
{
    AttributedString string(fuzz::interestingString(input, 48), attributes(input));
    for (int i = input.ConsumeIntegralInRange<int>(0, 5); i > 0; --i) {
        // Both values are drawn before the kind of edit is known, against the length at this step,
        // which an earlier append may have changed. An append leaves them unused. With 5
        // characters, start 4 and length 7 make a range that ends at 11, well past the text.
        const qsizetype start = index(input, string.length());
        const qsizetype length = index(input, string.length());
        switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            string.append(fuzz::interestingString(input, 48), attributes(input));
            break;
        case 1:
            string.setAttributes(start, length, attributes(input));
            break;
        case 2:
            string.setFont(start, length, font(input));
            break;
        case 3:
            string.setKern(start, length, fuzz::interestingDouble(input));
            break;
        case 4:
            string.setBaselineOffset(start, length, fuzz::interestingDouble(input));
            break;
        default:
            string.setForegroundColor(start, length, QColor::fromRgba(input.ConsumeIntegral<quint32>()));
            break;
        }
    }
    return string;
}

void checkRuns(const AttributedString &string)
{
    (void)string.attributesAt(string.length() / 2);
    (void)qHash(string);
    // What runs() holds for an empty text is left open, so only the calls above are exercised for
    // it.
    if (string.isEmpty())
        return;
    // The position where the next run must start, which is also the end of the text covered so
    // far.
    qsizetype next = 0;
    for (const AttributedString::Run &run : string.runs()) {
        // For 5 characters, runs 0+3 and 3+2 pass. A second run that starts at 4 leaves a gap, and
        // one that starts at 2 overlaps.
        if (run.start != next || run.length <= 0)
            fuzz::fail("runs leave a gap, overlap or are empty");
        next = run.start + run.length;
    }
    // Catches what the loop cannot: a missing tail, or no runs at all, where next is still 0.
    if (next != string.length())
        fuzz::fail("runs do not cover the text");
}

// Draws only what fits a small image: the point is the code path, not rasterizing huge paths.
bool drawable(const QRectF &bounds)
{
    // An infinite or NaN edge fails its comparison, so such bounds are not drawn. isNull looks
    // only at width and height, so a rectangle with neither passes wherever it lies.
    return bounds.isNull() || (std::abs(bounds.left()) < 1e4 && std::abs(bounds.right()) < 1e4
                                  && std::abs(bounds.top()) < 1e4 && std::abs(bounds.bottom()) < 1e4);
}

// Both lines must be built from equal arguments, or the comparison of their measures means
// nothing.
void checkLine(const TextLine &line, const TextLine &again)
{
    (void)line.string();
    (void)line.isTruncated();
    if (!same(line.advanceWidth(), again.advanceWidth()) || !same(line.ascent(), again.ascent())
        || !same(line.descent(), again.descent()) || !same(line.leading(), again.leading())
        || !same(line.typographicBounds(), again.typographicBounds()))
        fuzz::fail("the same line laid out twice measures differently");
    // Ink bounds and outline are computed for any size; only the drawing below is held to small
    // bounds.
    const QRectF ink = line.inkBounds();
    const QPainterPath outline = line.outline();
    (void)outline.boundingRect();
    if (drawable(ink) && drawable(line.typographicBounds())) {
        QImage image(48, 24, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialized pixels, and drawing blends with what is there, so the
        // image is cleared before it is painted on.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        line.draw(painter, QPointF(2, 18));
    }
}

void checkBlock(const TextBlock &block, const TextBlock &again)
{
    (void)block.string();
    (void)block.isTruncated();
    const qreal scale = block.scaleFactor();
    if (block.lineCount() != again.lineCount() || !same(scale, again.scaleFactor())
        || !same(block.size().width(), again.size().width()) || !same(block.size().height(), again.size().height())
        || !same(block.boundingRect(), again.boundingRect()))
        fuzz::fail("the same block laid out twice measures differently");
    // Runs from one index before the first line to one past the last, so 3 lines give -1, 0, 1, 2
    // and 3. baseline() has to cope with the indexes that name no line.
    for (int i = -1; i <= block.lineCount(); ++i)
        (void)block.baseline(i);
    (void)block.baseline(std::numeric_limits<int>::max());
    const QRectF ink = block.inkBounds();
    (void)block.outline().boundingRect();
    if (drawable(ink) && drawable(block.boundingRect())) {
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        block.draw(painter, QPointF(0, 0));
    }
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Values are taken from the input in call order, so adding or moving a draw changes what saved
    // inputs mean. Once the data runs out the provider returns zeros, range minimums and empty
    // strings, so even an empty input reaches a layout.
    FuzzedDataProvider input(data, size);
    const AttributedString string = attributedString(input);
    checkRuns(string);

    const double width = input.ConsumeBool() ? input.ConsumeFloatingPointInRange<double>(0.0, 400.0)
                                             : fuzz::interestingDouble(input);
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
        checkLine(TextLine(string), TextLine(string));
        break;
    case 1: {
        // The cast checks nothing; an enumerator above 3 would stay untested until this bound is
        // raised.
        const auto mode = TruncationMode(input.ConsumeIntegralInRange<int>(0, 3));
        checkLine(TextLine(string, width, mode), TextLine(string, width, mode));
        break;
    }
    default: {
        TextBlockOptions options;
        options.alignment = TextAlignment(input.ConsumeIntegralInRange<int>(0, 4));
        options.lineSpacing = input.ConsumeBool() ? 0.0 : fuzz::interestingDouble(input);
        // Includes -1 and 0, so counts that allow no line are tried beside real limits.
        options.maximumLineCount = input.ConsumeIntegralInRange<int>(-1, 4);
        options.minimumScaleFactor = input.ConsumeBool() ? input.ConsumeFloatingPointInRange<double>(0.0, 1.0)
                                                         : fuzz::interestingDouble(input);
        // Two separate objects from the same arguments, so the second layout may be served from
        // caches the first one filled.
        checkBlock(TextBlock(string, width, options), TextBlock(string, width, options));
        break;
    }
    }
    return 0;
}
