/*
 * Lays out and draws a layer's string, and works out how small an area a change of text touches. A
 * setter given a differing value drops the cached layout; layout() rebuilds it on demand from
 * drawnString() and the bounds' size, for draw() and for drawingChange() with several lines.
 * Setters of the animatable keys hold a Change around their write, the others mark the layer for
 * display, and setValueForKey() writes the members directly. drawingChange() compares two states
 * of the layer through lineChange() and gives up with an empty optional when the unchanged glyphs
 * may have moved.
 */
#include "kit/graphics/text_layer.h"

#include "kit/graphics/layer_p.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

bool sameColor(const QColor &a, const QColor &b)
{
    // Two invalid colours count as the same whatever components they hold, so replacing one by
    // another is no change.
    return a == b || (!a.isValid() && !b.isValid());
}

// Where a line of `width` starts in a room of `room` points.
qreal alignedX(TextAlignment alignment, qreal width, qreal room)
{
    // A line of 30 in a room of 100 starts at 35 centred and at 70 on the right. A line wider than
    // the room gets a negative start: 140 in 100 starts at -20 centred and so overhangs both sides
    // equally.
    switch (alignment) {
    case TextAlignment::center:
        return (room - width) / 2;
    case TextAlignment::right:
        return room - width;
    case TextAlignment::left:
    case TextAlignment::justified:
    case TextAlignment::natural:
        break;
    }
    return 0;
}

// Characters [start, start + length) of `string` with their attributes.
AttributedString slice(const AttributedString &string, qsizetype start, qsizetype length)
{
    // Each attribute run is clipped to the wanted range and appended with its own attributes. With
    // runs [0, 5) and [5, 9), start 3 and length 4 give the pieces [3, 5) and [5, 7). A length of
    // 0 gives an empty string.
    AttributedString part;
    const qsizetype end = start + length;
    for (const AttributedString::Run &run : string.runs()) {
        const qsizetype from = std::max(run.start, start);
        const qsizetype to = std::min(run.start + run.length, end);
        if (from < to)
            part.append(string.text().mid(from, to - from), run.attributes);
    }
    return part;
}

bool isOneLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    });
}

} // namespace

TextLayer::TextLayer() = default;

// The copy shares the laid-out text with its source. That works because a Layout is const once
// stored: either layer may drop or replace its own pointer without touching the other's.
TextLayer::TextLayer(const TextLayer &o, std::nullptr_t)
    : Layer(o, nullptr)
    , m_string(o.m_string)
    , m_font(o.m_font)
    , m_fontSize(o.m_fontSize)
    , m_foregroundColor(o.m_foregroundColor)
    , m_alignmentMode(o.m_alignmentMode)
    , m_wrapped(o.m_wrapped)
    , m_truncationMode(o.m_truncationMode)
    , m_language(o.m_language)
    , m_layout(o.m_layout)
{
}

std::unique_ptr<Layer> TextLayer::makeCopy() const
{
    // The copying constructor is protected, which std::make_unique could not call, hence the plain
    // new.
    return std::unique_ptr<Layer>(new TextLayer(*this, nullptr));
}

void TextLayer::setString(const String &string)
{
    if (string == m_string)
        return;
    // Constructed while the member still holds the old value and destroyed on return, so the
    // Change spans the assignment and the reset of the layout. Keep it ahead of both.
    Change change(*this, "string");
    m_string = string;
    m_layout.reset();
}

QString TextLayer::text() const
{
    if (const auto *attributed = std::get_if<AttributedString>(&m_string))
        return attributed->text();
    return std::get<QString>(m_string);
}

std::optional<AttributedString> TextLayer::attributedString() const
{
    if (const auto *attributed = std::get_if<AttributedString>(&m_string))
        return *attributed;
    return std::nullopt;
}

void TextLayer::setFont(const Font &font)
{
    if (font == m_font)
        return;
    // The font is no animatable key, so there is no Change here; the layer is marked for display
    // instead.
    m_font = font;
    m_layout.reset();
    setNeedsDisplay();
}

void TextLayer::setFontSize(qreal size)
{
    // NaN, infinities and negative sizes are turned away before anything is touched; 0 is
    // accepted.
    if (!std::isfinite(size) || size < 0)
        return refuse("fontSize", size);
    if (size == m_fontSize)
        return;
    Change change(*this, "fontSize");
    m_fontSize = size;
    m_layout.reset();
}

void TextLayer::setForegroundColor(const QColor &color)
{
    if (sameColor(color, m_foregroundColor))
        return;
    Change change(*this, "foregroundColor");
    m_foregroundColor = color;
    m_layout.reset();
}

void TextLayer::setAlignmentMode(TextAlignment alignment)
{
    if (alignment == m_alignmentMode)
        return;
    m_alignmentMode = alignment;
    m_layout.reset();
    setNeedsDisplay();
}

void TextLayer::setWrapped(bool wrapped)
{
    if (wrapped == m_wrapped)
        return;
    m_wrapped = wrapped;
    m_layout.reset();
    setNeedsDisplay();
}

void TextLayer::setTruncationMode(TruncationMode mode)
{
    if (mode == m_truncationMode)
        return;
    m_truncationMode = mode;
    m_layout.reset();
    setNeedsDisplay();
}

void TextLayer::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    m_layout.reset();
    setNeedsDisplay();
}

AttributedString TextLayer::drawnString() const
{
    if (const auto *attributed = std::get_if<AttributedString>(&m_string))
        return *attributed;
    TextAttributes attributes;
    attributes.font = m_font.withSize(m_fontSize);
    // An invalid colour becomes an explicit transparent black, so a plain string without a colour
    // is laid out as usual but leaves nothing visible.
    attributes.foregroundColor = m_foregroundColor.isValid() ? m_foregroundColor : QColor(0, 0, 0, 0);
    attributes.language = m_language;
    return AttributedString(std::get<QString>(m_string), attributes);
}

QVariant TextLayer::valueForKey(const QString &key) const
{
    // The variant's two kinds leave as two different meta types, which is how setValueForKey()
    // tells them apart when a value comes back.
    if (key == u"string")
        return std::holds_alternative<QString>(m_string)
            ? QVariant(std::get<QString>(m_string))
            : QVariant::fromValue(std::get<AttributedString>(m_string));
    if (key == u"foregroundColor")
        return m_foregroundColor;
    if (key == u"fontSize")
        return m_fontSize;
    return Layer::valueForKey(key);
}

bool TextLayer::setValueForKey(const QString &key, const QVariant &value)
{
    if (key == u"string") {
        // Only a value holding exactly an AttributedString keeps its attributes; anything else
        // goes through toString(), which gives an empty string for a value that cannot be
        // converted.
        if (value.metaType() == QMetaType::fromType<AttributedString>())
            m_string = value.value<AttributedString>();
        else
            m_string = value.toString();
    } else if (key == u"foregroundColor") {
        m_foregroundColor = value.value<QColor>();
    } else if (key == u"fontSize") {
        // A size below 0 becomes 0 here, where setFontSize() would refuse it and keep the old one.
        m_fontSize = std::max<qreal>(value.toDouble(), 0);
    } else {
        // The base class's keys return before the layout is dropped. A change of the bounds' size
        // needs no reset, since layout() compares the size itself.
        return Layer::setValueForKey(key, value);
    }
    m_layout.reset();
    return true;
}

Layer::ImplicitAction TextLayer::implicitActionForKey(const QString &key) const
{
    if (key == u"string")
        return ImplicitAction::fade;
    if (key == u"foregroundColor" || key == u"fontSize")
        return ImplicitAction::blend;
    return Layer::implicitActionForKey(key);
}

const TextLayer::Layout &TextLayer::layout() const
{
    // Only the size is compared, because the setters and setValueForKey() drop the layout when
    // anything else it depends on changes. The bounds' origin plays no part: draw() and
    // drawingChange() add it later.
    const QSizeF size = bounds().size();
    if (m_layout && m_layout->size == size)
        return *m_layout;
    // The empty TextLine only fills the variant until one of the branches below stores the real
    // text.
    auto layout = std::make_shared<Layout>(Layout { drawnString(), size, TextLine() });
    if (!m_wrapped) {
        if (m_truncationMode != TruncationMode::none)
            layout->text = TextLine(layout->string, size.width(), m_truncationMode);
        else
            layout->text = TextBlock(layout->string, 0, { .alignment = m_alignmentMode });
    } else {
        // The first pass has no line limit and shows how many lines the text needs; a second pass
        // with a limit is made only if they overflow the height and there is more than one.
        TextBlock block(layout->string, size.width(), { .alignment = m_alignmentMode });
        if (m_truncationMode != TruncationMode::none && block.size().height() > size.height()
            && block.lineCount() > 1) {
            // The lines whose bottoms stay inside the bounds; the last of them ends in "…".
            const qreal descent = block.size().height() - block.baseline(block.lineCount() - 1);
            // At least one line is kept, even in bounds lower than a line. With baselines at 10,
            // 25 and 40 in a block 44 high, the descent is 4; bounds 30 high take the second line
            // (25 + 4 = 29) but not the third (44), so two lines fit.
            int fitting = 1;
            for (int i = 1; i < block.lineCount(); ++i)
                if (block.baseline(i) + descent <= size.height())
                    fitting = i + 1;
            block = TextBlock(
                layout->string, size.width(), { .alignment = m_alignmentMode, .maximumLineCount = fitting });
        }
        layout->text = block;
    }
    m_layout = layout;
    // The reference points into the cached Layout, so it must not be kept across a setter or a
    // change of size, which may free it.
    return *m_layout;
}

std::optional<QRectF> TextLayer::drawingChange(const Layer &before, bool yDown) const
{
    // An empty optional means that no smaller area can be named, a null rectangle that nothing
    // drawn has changed. Wrapping and truncation are ruled out from the start, as there a single
    // character can move line breaks or the "…".
    const auto *old = dynamic_cast<const TextLayer *>(&before);
    if (!old || old->bounds() != bounds() || old->m_alignmentMode != m_alignmentMode || m_wrapped
        || old->m_wrapped || m_truncationMode != TruncationMode::none
        || old->m_truncationMode != TruncationMode::none)
        return std::nullopt;
    const AttributedString now = drawnString();
    const AttributedString then = old->drawnString();
    if (now == then)
        return QRectF();
    // The comparison below goes index by index, so both strings need the same length.
    if (now.length() != then.length())
        return std::nullopt;
    const QRectF rect = bounds();
    if (isOneLine(now.text()) && isOneLine(then.text())) {
        const std::optional<LineChange> change = lineChange(now, then);
        if (!change)
            return std::nullopt;
        if (change->reach.isNull())
            return QRectF();
        // The line's start must also agree before and after. Right-aligned in 100 points, a line
        // growing from 30 to 32 moves its start from 70 to 68 and with it every glyph, so no part
        // can be given.
        const qreal x = rect.left() + alignedX(m_alignmentMode, change->width, rect.width());
        if (std::abs(x - rect.left() - alignedX(m_alignmentMode, change->oldWidth, rect.width())) > 1e-3)
            return std::nullopt;
        // The full height of the bounds is taken, so the direction of the y axis does not matter
        // in this case.
        return QRectF(x + change->reach.left(), rect.top(), change->reach.width(), rect.height()) & rect;
    }
    // Several lines: each changed line as one line would be, where the block puts it, when every line
    // stays where it was (the same breaks, widths and heights either way).
    const QString text = now.text();
    const auto otherBreak
        = [](QChar c) { return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; };
    // Line feeds have to sit at the same indices in both texts, since one pair of start and end
    // cuts both strings below. Other separators give up, as the cutting looks for line feeds
    // alone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar a = text.at(i), b = then.text().at(i);
        if ((a == u'\n') != (b == u'\n') || otherBreak(a) || otherBreak(b))
            return std::nullopt;
    }
    const auto *block = std::get_if<TextBlock>(&layout().text);
    const auto *oldBlock = std::get_if<TextBlock>(&old->layout().text);
    // The count of line feeds plus one must equal the block's lines, so that line n of the block
    // is the nth piece of text: "a\nb" has one line feed and needs two lines.
    if (!block || !oldBlock || block->size() != oldBlock->size()
        || block->lineCount() != oldBlock->lineCount() || block->lineCount() != text.count(u'\n') + 1)
        return std::nullopt;
    // The lines in text space: from the bounds' top left, y down (drawUpright()).
    const qreal blockX = alignedX(m_alignmentMode, block->size().width(), rect.width());
    QRectF result;
    qsizetype start = 0;
    for (int line = 0; line < block->lineCount(); ++line) {
        // The piece ends before its line feed, and the step to end + 1 passes over it. The last
        // line has none and runs to the end of the text.
        const qsizetype end = line + 1 < block->lineCount() ? text.indexOf(u'\n', start) : text.size();
        const std::optional<LineChange> change
            = lineChange(slice(now, start, end - start), slice(then, start, end - start));
        if (!change || block->lineOrigin(line) != oldBlock->lineOrigin(line))
            return std::nullopt;
        if (!change->reach.isNull())
            result |= change->reach.translated(QPointF(blockX, 0) + block->lineOrigin(line));
        start = end + 1;
    }
    if (result.isNull())
        return QRectF();
    // In y-up space the text's top is the bounds' larger y.
    const qreal top = yDown ? rect.top() + result.top() : rect.bottom() - result.bottom();
    return QRectF(rect.left() + result.left(), top, result.width(), result.height()) & rect;
}

std::optional<TextLayer::LineChange> TextLayer::lineChange(
    const AttributedString &now, const AttributedString &then)
{
    const QString text = now.text();
    // The first and last characters that differ, in text or attributes.
    const auto differs = [&](qsizetype i) {
        return text.at(i) != then.text().at(i) || !(now.attributesAt(i) == then.attributesAt(i));
    };
    qsizetype first = 0;
    while (first < text.size() && !differs(first))
        ++first;
    const auto width = [](const AttributedString &string) { return TextLine(string).advanceWidth(); };
    // Nothing differs, which also covers an empty line. The null reach says so, and the widths
    // still let the caller check the alignment.
    if (first >= text.size())
        return LineChange { QRectF(), width(now), width(then) };
    // The search from the end stops at `first` at the latest, so at least one character is left.
    // From "12:34" to "12:35" both indices are 4 and the count is 1.
    qsizetype last = text.size() - 1;
    while (last > first && !differs(last))
        --last;
    // Every glyph outside the changed characters stays on the line where it was: the same widths before
    // and, when any glyph follows them, after and in all. (Where the line itself goes is the caller's.)
    const qsizetype count = last + 1 - first;
    const qreal lead = width(slice(now, 0, first));
    const qreal whole = width(now);
    const qreal oldWhole = width(then);
    constexpr qreal slack = 1e-3;
    if (std::abs(lead - width(slice(then, 0, first))) > slack)
        return std::nullopt;
    // When the change runs to the end of the line no later glyph can be pushed along, so a new
    // overall width is accepted here; it goes back in the result for the caller to compare the
    // aligned starts.
    if (last + 1 < now.length()
        && (std::abs(whole - oldWhole) > slack
            || std::abs(width(slice(now, last + 1, now.length() - last - 1))
                   - width(slice(then, last + 1, then.length() - last - 1)))
                > slack))
        return std::nullopt;
    // The changed characters' advances and ink, either way, with room for kerning against their neighbours
    // and for ink beyond the line's ascent and descent.
    const TextLine changedNow(slice(now, first, count));
    const TextLine changedThen(slice(then, first, count));
    const qreal ascent = std::max(changedNow.ascent(), changedThen.ascent());
    // Measured from the start of the changed piece on its baseline with y down, hence the top at
    // minus the ascent. The larger of the old and new extents is used so that both the vanishing
    // and the appearing glyphs are covered.
    QRectF reach(0, -ascent, std::max(changedNow.advanceWidth(), changedThen.advanceWidth()),
        ascent + std::max(changedNow.descent(), changedThen.descent()));
    for (const TextLine *line : { &changedNow, &changedThen }) {
        // Text without ink, such as a space, has null bounds and adds nothing.
        if (const QRectF ink = line->inkBounds(); !ink.isNull())
            reach |= ink;
    }
    // An ascent of 20 gives 20 * 0.15 + 1 = 4 points on each side. The piece is then moved by the
    // width of the text before it.
    const qreal room = ascent * 0.15 + 1;
    return LineChange { reach.translated(lead, 0).adjusted(-room, -room, room, room), whole, oldWhole };
}

void TextLayer::draw(QPainter &painter, const RenderPass &pass) const
{
    const QRectF rect = bounds();
    if (rect.isEmpty() || text().isEmpty())
        return;
    const Layout &laidOut = layout();
    PainterStateGuard guard(painter);
    painter.setClipRect(rect, Qt::IntersectClip);
    drawUpright(painter, pass, rect, [&](QPainter &p) {
        if (const auto *line = std::get_if<TextLine>(&laidOut.text)) {
            // The draw position is on the baseline, one ascent below the top edge.
            line->draw(p, { alignedX(m_alignmentMode, line->advanceWidth(), rect.width()), line->ascent() });
            return;
        }
        const TextBlock &block = std::get<TextBlock>(laidOut.text);
        // A wrapped block was laid out at the bounds' width and carries its alignment inside, so
        // it starts at 0. An unwrapped one was laid out with width 0 and is placed here as a
        // whole.
        const qreal x = m_wrapped ? 0 : alignedX(m_alignmentMode, block.size().width(), rect.width());
        block.draw(p, { x, 0 });
    });
}

} // namespace kit
