/*
 * Implements small widgets that paint themselves, with kit's text engine or, for Markdown, with a
 * QTextDocument. The text widgets and the row button measure with the same text objects they later
 * paint, so a size hint and the drawing agree; a change to one side has to be made on the other.
 * Buttons add only size and painting to their base class, while the Markdown paragraph also
 * handles the mouse itself, tracking the pressed link and the pushed cursor between events.
 */
#include "onboarding/overlay_parts_p.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "kit/widgets/cursor_stack.h"
#include "ui/tovira_shape.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace overlay_parts {

namespace {

constexpr qreal kRowRadius = 8;
constexpr qreal kRowVerticalPadding = 8;
constexpr qreal kRowHorizontalPadding = 10;
constexpr qreal kRowSpacing = 6;
// The width of the panels' text column (380 less 28 on each side), for a size hint made before a layout.
constexpr int kTextColumnWidth = 324;

// Draws into a square of side `pointSize` around `center`: a size of 11 at (20, 20) fills 14.5 to
// 25.5 on both axes.
void drawSymbol(QPainter &painter, const QString &name, QPointF center, qreal pointSize, qreal weight,
    const QColor &color)
{
    kit::SymbolConfiguration configuration;
    configuration.pointSize = pointSize;
    configuration.weight = weight;
    configuration.color = color;
    kit::Symbols::draw(painter, name,
        QRectF(center - QPointF(pointSize / 2, pointSize / 2), QSizeF(pointSize, pointSize)), configuration);
}

// Shared by sizeHint() and paintEvent() of RowButton, so the width measured is the width drawn.
kit::TextLine rowTitle(const QString &title)
{
    return kit::TextLine(kit::AttributedString(title, attributes(12, kit::FontWeight::medium, white(0.7))));
}

} // namespace

QColor white(qreal opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(float(opacity));
    return color;
}

kit::TextAttributes attributes(qreal size, qreal weight, const QColor &color, bool monospaced)
{
    return { monospaced ? kit::Font::monospacedSystemFont(size, weight) : kit::Font::systemFont(size, weight),
        color };
}

TextView::TextView(const QString &text, const kit::TextAttributes &attributes, bool wraps, qreal lineSpacing,
    QWidget *parent)
    : QWidget(parent)
    , m_string(text, attributes)
    , m_wraps(wraps)
    , m_lineSpacing(lineSpacing)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(text);
    // A wrapping text takes the height its width needs (heightForWidth), which its size hint cannot know.
    QSizePolicy policy(wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed,
        wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
}

// Rounds up, since rounding down could cut the bottom of the last line. A width of 0 or less is
// laid out as 1.
int TextView::heightForWidth(int width) const
{
    kit::TextBlockOptions options;
    options.lineSpacing = m_lineSpacing;
    return int(std::ceil(kit::TextBlock(m_string, qMax(width, 1), options).size().height()));
}

QSize TextView::sizeHint() const
{
    // The width of 100 is only nominal, while the height is the one needed at the usual column
    // width. The layout asks heightForWidth() for the real height.
    if (m_wraps)
        return { 100, heightForWidth(kTextColumnWidth) };
    const kit::TextLine line(m_string);
    return { int(std::ceil(line.advanceWidth())), int(std::ceil(line.ascent() + line.descent())) };
}

QSize TextView::minimumSizeHint() const
{
    // Wrapped text lets the layout squeeze it freely; a single line cannot reflow, so it insists
    // on its full size.
    return m_wraps ? QSize(0, 0) : sizeHint();
}

void TextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_wraps) {
        kit::TextBlockOptions options;
        options.lineSpacing = m_lineSpacing;
        kit::TextBlock(m_string, width(), options).draw(painter, QPointF(0, 0));
        return;
    }
    const kit::TextLine line(m_string);
    // The line is placed by its baseline, so moving down by the ascent puts the top of the text at
    // the widget's top edge.
    line.draw(painter, QPointF(0, line.ascent()));
}

SymbolView::SymbolView(const QString &symbol, qreal pointSize, qreal weight, const QColor &color, QSize frame,
    const QColor &circle, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_pointSize(pointSize)
    , m_weight(weight)
    , m_color(color)
    , m_circle(circle)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(frame);
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A default-constructed QColor is invalid, which is how a caller asks for no circle.
    if (m_circle.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_circle);
        painter.drawEllipse(QRectF(rect()));
    }
    drawSymbol(painter, m_symbol, QRectF(rect()).center(), m_pointSize, m_weight, m_color);
}

CloseButton::CloseButton(QWidget *parent)
    : ToviraPlainButtonStyle(parent)
{
    setFixedSize(24, 24);
}

void CloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(0.1));
    painter.drawEllipse(QRectF(rect()));
    drawSymbol(painter, QStringLiteral("xmark"), QRectF(rect()).center(), 11, kit::FontWeight::semibold, white(0.5));
}

RowButton::RowButton(const Style &style, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_style(style)
{
    setAccessibleName(style.title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize RowButton::sizeHint() const
{
    const kit::TextLine title = rowTitle(m_style.title);
    // The content is at least as tall as the 11-point symbol. A title 15 high and 60 wide gives a
    // height of 15 + 16 = 31 and a width of 11 + 6 + 60 + 20 = 97.
    const qreal height = std::max(title.ascent() + title.descent(), 11.0) + 2 * kRowVerticalPadding;
    return { int(std::ceil(11 + kRowSpacing + title.advanceWidth() + 2 * kRowHorizontalPadding)),
        int(std::ceil(height)) };
}

void RowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF bounds(rect());
    ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(bounds, kRowRadius), white(0.08), QColor(), 0);
    const kit::TextLine title = rowTitle(m_style.title);
    const qreal symbolSide = 11;
    const qreal contentWidth = symbolSide + kRowSpacing + title.advanceWidth();
    // Without a trailing symbol the symbol and title are centred as one group: in a 200-point row
    // with a 60-point title the content is 77 wide and starts at 61.5. Otherwise it starts at 10.
    const qreal x = m_style.trailingSymbol.isEmpty() ? (bounds.width() - contentWidth) / 2 : kRowHorizontalPadding;
    const qreal midY = bounds.center().y();
    drawSymbol(painter, m_style.symbol, QPointF(x + symbolSide / 2, midY), symbolSide, m_style.symbolWeight,
        white(0.7));
    const qreal textHeight = title.ascent() + title.descent();
    title.draw(painter, QPointF(x + symbolSide + kRowSpacing, midY - textHeight / 2 + title.ascent()));
    if (!m_style.trailingSymbol.isEmpty()) {
        // 4.5 is half of the 9-point symbol, so its box ends exactly one horizontal padding before
        // the right edge.
        drawSymbol(painter, m_style.trailingSymbol, QPointF(bounds.right() - kRowHorizontalPadding - 4.5, midY), 9,
            kit::FontWeight::semibold, white(0.3));
    }
}

TextLinkButton::TextLinkButton(
    const QString &text, const kit::TextAttributes &attributes, bool underlined, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_string(text, attributes)
    , m_underlined(underlined)
{
    setAccessibleName(text);
    // The size is fixed once from the text, so m_string must be set before this call.
    setFixedSize(sizeHint());
}

QSize TextLinkButton::sizeHint() const
{
    const kit::TextLine line(m_string);
    // The extra point leaves room for the underline when the descent is small: with ascent 12 and
    // descent 1 the underline covers 13 to 14, and the height is 14.
    return { int(std::ceil(line.advanceWidth())), int(std::ceil(line.ascent() + line.descent() + 1)) };
}

void TextLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const kit::TextLine line(m_string);
    line.draw(painter, QPointF(0, line.ascent()));
    if (m_underlined) {
        // The underline sits at most 2 points below the baseline, and closer when the font's
        // descent is smaller.
        const qreal y = line.ascent() + std::min(line.descent(), 2.0);
        painter.fillRect(QRectF(0, y, line.advanceWidth(), 1), m_string.attributesAt(0).foregroundColor);
    }
}

ChipButton::ChipButton(const QString &symbol, const QString &name, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_symbol(symbol)
{
    setAccessibleName(name);
    setToolTip(name);
    setFixedSize(28, 28);
}

void ChipButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(QRectF(rect()), 6), white(0.08), QColor(), 0);
    drawSymbol(painter, m_symbol, QRectF(rect()).center(), 14, kit::FontWeight::regular, white(0.55));
}

MarkdownParagraph::MarkdownParagraph(const QString &markdown, qreal pointSize, const QColor &textColor,
    const QColor &linkColor, qreal lineSpacing, QWidget *parent)
    : QWidget(parent)
    , m_markdown(markdown)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events only while a button is held, and the hand would not
    // appear on plain hovering.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    QFont font(kit::Font::systemFont(pointSize, kit::FontWeight::medium).familyName());
    // QFont takes whole pixels, so a fractional size is rounded: 12.5 becomes 13.
    font.setPixelSize(int(std::lround(pointSize)));
    font.setWeight(QFont::Medium);
    m_document.setDefaultFont(font);
    // QTextDocument has a margin of its own by default, which would indent the text and add to the
    // measured height.
    m_document.setDocumentMargin(0);
    // Setting the Markdown replaces the document's content, so the spacing and colours below have
    // to be merged in afterwards.
    m_document.setMarkdown(markdown, QTextDocument::MarkdownNoHTML);
    // The document's own colours and spacing: the text's, the links' tint, the extra space between lines.
    QTextCursor cursor(&m_document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
    for (QTextBlock paragraph = m_document.begin(); paragraph.isValid(); paragraph = paragraph.next()) {
        for (auto fragment = paragraph.begin(); !fragment.atEnd(); ++fragment) {
            // A fragment is a run of characters with one format, so a link and the text around it
            // arrive separately. A run at position 5 with length 4 is selected from 5 to 9, and
            // merging changes its foreground while keeping bold or italic.
            const QTextFragment run = fragment.fragment();
            QTextCharFormat format;
            format.setForeground(run.charFormat().isAnchor() ? linkColor : textColor);
            QTextCursor range(&m_document);
            range.setPosition(run.position());
            range.setPosition(run.position() + run.length(), QTextCursor::KeepAnchor);
            range.mergeCharFormat(format);
        }
    }
    setAccessibleName(m_document.toPlainText());
}

MarkdownParagraph::~MarkdownParagraph()
{
    // A paragraph destroyed under the pointer still has its cursor on the stack and must take it
    // off.
    if (m_pointingHand)
        kit::CursorStack::pop(this);
}

int MarkdownParagraph::heightForWidth(int width) const
{
    // The document is shared by measuring, hit testing and painting, and a layout may ask about a
    // width other than the widget's. That is why linkAt() and paintEvent() set their own width
    // again before using it.
    m_document.setTextWidth(qMax(width, 1));
    return int(std::ceil(m_document.size().height()));
}

QSize MarkdownParagraph::sizeHint() const
{
    return { 100, heightForWidth(kTextColumnWidth) };
}

QString MarkdownParagraph::linkAt(QPoint point) const
{
    m_document.setTextWidth(qMax(width(), 1));
    return m_document.documentLayout()->anchorAt(QPointF(point));
}

void MarkdownParagraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_document.setTextWidth(qMax(width(), 1));
    m_document.drawContents(&painter, QRectF(rect()));
}

void MarkdownParagraph::mouseMoveEvent(QMouseEvent *event)
{
    setPointingHand(!linkAt(event->position().toPoint()).isEmpty());
    QWidget::mouseMoveEvent(event);
}

void MarkdownParagraph::mousePressEvent(QMouseEvent *event)
{
    // Any other button, or a press beside a link, leaves this empty, so the release cannot count
    // as a click.
    m_pressedLink = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    event->accept();
}

void MarkdownParagraph::mouseReleaseEvent(QMouseEvent *event)
{
    const QString link = linkAt(event->position().toPoint());
    // The empty check matters because pressing and releasing on plain text would also compare
    // equal. Dragging from one link to another with a different address does nothing.
    const bool clicked = event->button() == Qt::LeftButton && !link.isEmpty() && link == m_pressedLink;
    m_pressedLink.clear();
    event->accept();
    // The callback runs last, when the pressed link is already cleared and the event accepted, so
    // it finds no half-finished click.
    if (clicked && onLinkActivated)
        onLinkActivated(QUrl(link));
}

void MarkdownParagraph::leaveEvent(QEvent *event)
{
    setPointingHand(false);
    QWidget::leaveEvent(event);
}

void MarkdownParagraph::hideEvent(QHideEvent *event)
{
    // The widget can vanish while the pointer rests on a link, so hiding gives the cursor back
    // too.
    setPointingHand(false);
    QWidget::hideEvent(event);
}

void MarkdownParagraph::setPointingHand(bool on)
{
    // Mouse moves call this repeatedly; acting only on a change keeps one push matched by one pop.
    if (on == m_pointingHand)
        return;
    m_pointingHand = on;
    if (on)
        kit::CursorStack::push(this, Qt::PointingHandCursor);
    else
        kit::CursorStack::pop(this);
}

} // namespace overlay_parts
