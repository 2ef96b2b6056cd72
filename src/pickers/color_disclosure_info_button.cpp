/*
 * Draws a question-mark button and manages the popup bubble it opens. A click creates a Popover,
 * which measures its text, asks placement() for a frame and cuts its window to the resulting
 * shape; a click while it is open closes it. The bubble reports its hiding through a callback, so
 * the button's state stays right however it was closed. Layout and painting share one text width
 * and one placement, both fixed when the bubble is made.
 */
#include "pickers/color_disclosure_info_button.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Kept between the bubble and the screen's edges.
constexpr qreal screenMargin = 4;
constexpr qreal rimWidth = 0.5;

// Measuring and drawing both take their text from here, so the font that sizes the bubble is the
// one painted in it.
kit::AttributedString explanation(ColorDisclosureContext context, const QColor &color)
{
    const kit::Font font = kit::Font::systemFont(ColorDisclosureInfoButton::textPointSize);
    return kit::AttributedString(disclosureText(context), { font, color });
}

bool isDark(const QWidget *widget)
{
    return ToviraColors::appearanceOf(widget) == kit::Appearance::Name::dark;
}

// The tertiary label colour: black- or white-based at about a quarter.
QColor tertiary(const QWidget *widget)
{
    return isDark(widget) ? QColor(255, 255, 255, 64) : QColor(0, 0, 0, 66);
}

} // namespace

// The bubble: the explanation, wrapped within the popover width and padded, on a rounded card with an
// arrow towards the button. It tells the button when it hides, whoever closed it.
class ColorDisclosureInfoButton::Popover : public QWidget
{
public:
    // Order matters: the text width gives the wrapped height, the height gives the size, the size
    // gives the placement, and the mask needs the placement.
    Popover(ColorDisclosureInfoButton *button, std::function<void()> didHide)
        : QWidget(button, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
        , m_button(button)
        , m_didHide(std::move(didHide))
        , m_textWidth(popoverWidth(button->context()))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose);
        setAccessibleName(disclosureText(button->context()));
        // Black is a placeholder, as this block is only measured; paintEvent() builds another in
        // the current appearance's colour.
        const kit::TextBlock block(explanation(button->context(), Qt::black), m_textWidth);
        // Text 150 wide and 40 high gives 150 + 20 = 170 by 40 + 20 + 8 = 68, the last 8 being the
        // arrow.
        const QSizeF size(m_textWidth + 2 * contentPadding,
            std::ceil(block.size().height()) + 2 * contentPadding + arrowHeight);
        const QRectF anchor(QRectF(button->mapToGlobal(QPoint(0, 0)), QSizeF(button->size())));
        const QScreen *screen = button->screen();
        // Without a screen the area reaches a million points around the button, so no edge limits
        // the placement.
        const QRectF available = screen ? QRectF(screen->availableGeometry()) : anchor.adjusted(-1e6, -1e6, 1e6, 1e6);
        m_placement = placement(anchor, size, available);
        setGeometry(QRect(m_placement.frame.topLeft().toPoint(), m_placement.frame.size().toSize()));
        // Without a compositor the clear corners would show black: the window is cut to the card.
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
    }

    // The outline in window coordinates, used for both the mask and the painted card. It reads
    // m_placement, which must be set first.
    QPainterPath shape() const
    {
        const qreal w = m_placement.frame.width();
        const qreal h = m_placement.frame.height();
        const QRectF card = m_placement.arrowOnBottom ? QRectF(0, 0, w, h - arrowHeight)
                                                      : QRectF(0, arrowHeight, w, h - arrowHeight);
        QPainterPath path = ToviraShape::roundedRect(card, bubbleCornerRadius);
        QPainterPath arrow;
        const qreal x = m_placement.arrowX;
        if (m_placement.arrowOnBottom) {
            // The arrow's base starts one point inside the card, so the two overlap and unite into
            // a single outline with no seam.
            arrow.moveTo(x - arrowWidth / 2, card.bottom() - 1);
            arrow.lineTo(x, h);
            arrow.lineTo(x + arrowWidth / 2, card.bottom() - 1);
        } else {
            arrow.moveTo(x - arrowWidth / 2, card.top() + 1);
            arrow.lineTo(x, 0);
            arrow.lineTo(x + arrowWidth / 2, card.top() + 1);
        }
        arrow.closeSubpath();
        return path.united(arrow).simplified();
    }

    // The button goes first: it is told of no hide from here on.
    void forgetButton() { m_didHide = nullptr; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool dark = isDark(this);
        const QColor fill = dark ? QColor(44, 44, 46) : QColor(246, 246, 246);
        const QColor rim = dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 30);
        ToviraShape::fillAndRim(painter, shape(), fill, rim, rimWidth);
        const kit::TextBlock block(
            explanation(m_button->context(), ToviraColors::secondary(ToviraColors::appearanceOf(this))),
            m_textWidth);
        // With the arrow on top the card starts arrowHeight lower, and the text moves down with
        // it.
        const qreal top = (m_placement.arrowOnBottom ? 0 : arrowHeight) + contentPadding;
        block.draw(painter, QPointF(contentPadding, top));
    }

    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        // The callback is taken out before it is called, so it runs at most once even if the
        // window hides again.
        if (m_didHide)
            std::exchange(m_didHide, nullptr)();
    }

private:
    ColorDisclosureInfoButton *m_button;
    std::function<void()> m_didHide;
    qreal m_textWidth;
    Placement m_placement;
};

ColorDisclosureInfoButton::ColorDisclosureInfoButton(ColorDisclosureContext context, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_context(context)
{
    setAccessibleName(disclosureText(context));
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_presented && m_popover)
            m_popover->close();
        else
            open();
    });
}

ColorDisclosureInfoButton::~ColorDisclosureInfoButton()
{
    // The bubble is a child widget, and QWidget's destructor would delete it only after this
    // class's members are gone. It is deleted here while they still exist; the cast holds because
    // open() stores nothing but a Popover.
    if (auto *popover = static_cast<Popover *>(m_popover.data())) {
        popover->forgetButton();
        delete popover;
    }
}

qreal ColorDisclosureInfoButton::popoverWidth(qreal measuredWidth)
{
    // NaN and infinities have no usable width and get the widest column. Otherwise 150.2 becomes
    // 151, 90 becomes 140 and 300 becomes 220.
    if (!std::isfinite(measuredWidth))
        return maximumPopoverWidth;
    return std::clamp(std::ceil(measuredWidth), minimumPopoverWidth, maximumPopoverWidth);
}

qreal ColorDisclosureInfoButton::popoverWidth(ColorDisclosureContext context)
{
    return popoverWidth(kit::TextLine(explanation(context, Qt::black)).advanceWidth());
}

// Example: a 15-point button at (50, 300), a 200 by 58 bubble and a screen 1000 wide starting at
// (0, 0). Centring would give x = 57.5 - 100 = -42.5, so x becomes 4; y is 300 - 58 = 242, and
// arrowX is 57.5 - 4 = 53.5, still under the button's centre.
ColorDisclosureInfoButton::Placement ColorDisclosureInfoButton::placement(
    const QRectF &anchor, const QSizeF &size, const QRectF &available)
{
    Placement result;
    const qreal left = available.left() + screenMargin;
    const qreal right = available.right() - screenMargin - size.width();
    // The left limit is applied last, so a bubble wider than the screen keeps its left edge
    // visible. std::clamp would not do here, as it requires the lower limit not to exceed the
    // upper.
    const qreal x = std::max(left, std::min(right, anchor.center().x() - size.width() / 2));
    result.arrowOnBottom = anchor.top() - size.height() >= available.top();
    const qreal y = result.arrowOnBottom ? anchor.top() - size.height() : anchor.bottom();
    result.frame = QRectF(QPointF(x, y), size);
    const qreal inset = bubbleCornerRadius + arrowWidth / 2;
    // The inset is 10 + 9 = 19, so in a bubble 160 wide the tip stays between 19 and 141. The
    // inner maximum keeps the limits in order for a bubble narrower than twice the inset.
    result.arrowX = std::clamp(anchor.center().x() - x, inset, std::max(inset, size.width() - inset));
    return result;
}

QSize ColorDisclosureInfoButton::sizeHint() const
{
    // 11 + 2 * 2 gives a 15-point square.
    const int side = int(std::ceil(symbolPointSize + 2 * padding));
    return QSize(side, side);
}

void ColorDisclosureInfoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::SymbolConfiguration symbol;
    symbol.pointSize = symbolPointSize;
    symbol.weight = kit::FontWeight::medium;
    symbol.color = tertiary(this);
    kit::Symbols::draw(painter, QStringLiteral("questionmark.circle"),
        QRectF(padding, padding, symbolPointSize, symbolPointSize), symbol);
}

void ColorDisclosureInfoButton::open()
{
    m_presented = true;
    auto *popover = new Popover(this, [this] { popoverDidHide(); });
    m_popover = popover;
    popover->show();
}

void ColorDisclosureInfoButton::popoverDidHide()
{
    // The state is cleared on hiding, because WA_DeleteOnClose deletes the window later; popover()
    // must not return a bubble that is already closing.
    m_presented = false;
    m_popover = nullptr;
}
