/*
 * Lays text out for each width it is offered, remembers the results and hands the fitting one to
 * the layer that paints it. Measuring and placing share one list of laid-out blocks:
 * sizeThatFits() looks blocks up by the offered width, while layout(), textBlock() and
 * firstTextBaseline() first look for one whose resulting width equals the view's. Setters that
 * change what a block depends on empty that list before asking for a new measurement.
 */
#include "kit/views/text_view.h"

#include "kit/log.h"
#include "kit/views/text_view_layer_p.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Offers narrower than this lay the text out at this width (the text engine reads 0 as unlimited).
constexpr qreal narrowestWidth = 0.01;
// An offer this close to the ideal width takes the ideal layout.
constexpr qreal tolerance = 1e-6;
// Layouts kept per view: the ideal one and those for the offers of one layout pass.
constexpr size_t maximumFitted = 8;

} // namespace

// The base class is built first and holds the layer, so layer() can already be read back here as
// the typed pointer.
TextView::TextView()
    : View(std::make_shared<TextViewLayer>())
    , m_textLayer(std::static_pointer_cast<TextViewLayer>(layer()))
{
    setFlipped(true);
}

TextView::TextView(const QString &text, const TextAttributes &attributes)
    : TextView(AttributedString(text, attributes))
{
}

TextView::TextView(const AttributedString &string)
    : TextView()
{
    m_string = string;
}

void TextView::setString(const AttributedString &string)
{
    if (string == m_string)
        return;
    m_string = string;
    contentChanged();
}

void TextView::setText(const QString &text)
{
    setString(AttributedString(text, m_string.attributesAt(0)));
}

void TextView::setLineLimit(int lines)
{
    lines = std::max(lines, 0);
    if (lines == m_lineLimit)
        return;
    m_lineLimit = lines;
    contentChanged();
}

void TextView::setMinimumScaleFactor(qreal factor)
{
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(factor > 0 && factor <= 1)) {
        qCWarning(Log::category("Views")) << "text view refused the minimum scale factor" << factor;
        return;
    }
    if (factor == m_minimumScaleFactor)
        return;
    m_minimumScaleFactor = factor;
    contentChanged();
}

void TextView::setMultilineTextAlignment(TextAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    contentChanged();
}

void TextView::contentChanged()
{
    m_fitted.clear();
    invalidateSize();
}

// The reference points into m_fitted: it holds only until a later call adds or drops an entry.
const TextView::Fitted &TextView::fitted(qreal offeredWidth) const
{
    for (const auto &[offer, fitted] : m_fitted)
        if (offer == offeredWidth)
            return fitted;
    const TextBlockOptions options {
        .alignment = m_alignment, .maximumLineCount = m_lineLimit, .minimumScaleFactor = m_minimumScaleFactor
    };
    const auto fit = [](const TextBlock &block) {
        const QRectF rect = block.boundingRect();
        return Fitted { block, std::max<qreal>(0, rect.width()), rect.left() };
    };
    Fitted result;
    if (!std::isfinite(offeredWidth)) {
        result = fit(TextBlock(m_string, 0, options));
    } else {
        // Asking for the ideal before storing this result puts it at the front of the list. It is
        // copied because the list may change below.
        const Fitted ideal = fitted(unlimited);
        result = offeredWidth >= ideal.width - tolerance
            ? ideal
            : fit(TextBlock(m_string, std::max(offeredWidth, narrowestWidth), options));
    }
    // Index 0 is the ideal layout, which other widths are compared with, so the oldest of the rest
    // goes instead.
    if (m_fitted.size() >= maximumFitted)
        m_fitted.erase(m_fitted.begin() + 1);
    m_fitted.emplace_back(offeredWidth, result);
    return m_fitted.back().second;
}

// A view offered 200 may report 180, its widest line, and then get a frame 180 wide. Matching on
// the reported width reuses the block wrapped at 200; wrapping again at 180 could break lines
// differently through rounding.
TextView::Fitted TextView::fittedForWidth(qreal width) const
{
    for (const auto &[offer, fitted] : m_fitted)
        if (fitted.width == width)
            return fitted;
    return fitted(width);
}

TextBlock TextView::textBlock() const
{
    return fittedForWidth(bounds().width()).block;
}

QSizeF TextView::sizeThatFits(const ProposedSize &proposal) const
{
    const Fitted &text = fitted(proposal.width.value_or(unlimited));
    return { text.width, text.block.size().height() };
}

std::optional<qreal> TextView::firstTextBaseline(QSizeF size) const
{
    const TextBlock block = fittedForWidth(size.width()).block;
    if (block.lineCount() == 0)
        return std::nullopt;
    return block.baseline(0);
}

void TextView::layout()
{
    const qreal width = bounds().width();
    const Fitted text = fittedForWidth(width);
    const qreal room = width - text.width;
    // Cancels the block's own left offset before placing it. With a view 100 wide, centred text 60
    // wide and left 5, x is -5 + 20 = 15, so the lines span 20 to 80.
    qreal x = -text.left;
    if (m_alignment == TextAlignment::center)
        x += room / 2;
    else if (m_alignment == TextAlignment::right)
        x += room;
    m_textLayer->setText(text.block, { x, 0 });
}

} // namespace kit
