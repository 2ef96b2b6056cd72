/*
 * Shows a text on an arrowed card in its own window beside an anchor widget. The constructor
 * settles the geometry once: it measures the text, has ColorDisclosureInfoButton::placement choose
 * the frame and the arrow's side, sizes the window and cuts its mask. shape() derives the outline
 * from the window's size and the arrow's position, and serves both the mask and the painting.
 * Hiding then hands control back through the callback.
 */
#include "mainwindow/status_popover.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_block.h"
#include "pickers/color_disclosure_info_button.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QPainter>
#include <QScreen>

#include <cmath>
#include <utility>

namespace {

constexpr qreal arrowHeight = ColorDisclosureInfoButton::arrowHeight;
constexpr qreal arrowWidth = ColorDisclosureInfoButton::arrowWidth;
constexpr qreal cornerRadius = ColorDisclosureInfoButton::bubbleCornerRadius;
constexpr qreal rimWidth = 0.5;

kit::AttributedString body(const QString &text, const QColor &color)
{
    return kit::AttributedString(text, { kit::Font::systemFont(StatusPopover::textPointSize), color });
}

} // namespace

StatusPopover::StatusPopover(QWidget *anchor, const QString &text, std::function<void()> didHide)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_text(text)
    , m_didHide(std::move(didHide))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // close() leads to deletion but a plain hide does not, so whoever keeps a pointer needs one
    // that notices deletion, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(text);
    const kit::TextBlock block(body(text, Qt::black), textWidth);
    // A text 42 high gives a window 220 wide and 62 plus the arrow's height tall. That extra strip
    // is needed on whichever side the arrow is.
    const QSizeF size(
        textWidth + 2 * contentPadding, std::ceil(block.size().height()) + 2 * contentPadding + arrowHeight);
    // In global coordinates, because a popup is a window of its own and is placed on the screen,
    // not within its parent.
    const QRectF anchorRect(QRectF(anchor->mapToGlobal(QPoint(0, 0)), QSizeF(anchor->size())));
    const QScreen *screen = anchor->screen();
    // Without a screen, a huge area around the anchor stands in, so no edge restricts the
    // placement.
    const QRectF available
        = screen ? QRectF(screen->availableGeometry()) : anchorRect.adjusted(-1e6, -1e6, 1e6, 1e6);
    const ColorDisclosureInfoButton::Placement placement
        = ColorDisclosureInfoButton::placement(anchorRect, size, available);
    // The arrow's side and position, like the geometry, must be set before the mask is cut,
    // because shape() reads them all.
    m_arrowOnBottom = placement.arrowOnBottom;
    m_arrowX = placement.arrowX;
    setGeometry(QRect(placement.frame.topLeft().toPoint(), placement.frame.size().toSize()));
    // Without a compositor the clear corners would show black: the window is cut to the card.
    setMask(QRegion(shape().toFillPolygon().toPolygon()));
}

QPainterPath StatusPopover::shape() const
{
    const qreal w = width();
    const qreal h = height();
    const QRectF card
        = m_arrowOnBottom ? QRectF(0, 0, w, h - arrowHeight) : QRectF(0, arrowHeight, w, h - arrowHeight);
    QPainterPath path = ToviraShape::roundedRect(card, cornerRadius);
    QPainterPath arrow;
    if (m_arrowOnBottom) {
        // The arrow's base lies 1 pt inside the card, so the two shapes overlap and merge without
        // a seam.
        arrow.moveTo(m_arrowX - arrowWidth / 2, card.bottom() - 1);
        arrow.lineTo(m_arrowX, h);
        arrow.lineTo(m_arrowX + arrowWidth / 2, card.bottom() - 1);
    } else {
        arrow.moveTo(m_arrowX - arrowWidth / 2, card.top() + 1);
        arrow.lineTo(m_arrowX, 0);
        arrow.lineTo(m_arrowX + arrowWidth / 2, card.top() + 1);
    }
    arrow.closeSubpath();
    // Uniting drops the edges inside the overlap, so the rim follows only the outer contour.
    return path.united(arrow).simplified();
}

void StatusPopover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    const bool dark = appearance == kit::Appearance::Name::dark;
    const QColor fill = dark ? QColor(44, 44, 46) : QColor(246, 246, 246);
    const QColor rim = dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 30);
    ToviraShape::fillAndRim(painter, shape(), fill, rim, rimWidth);
    // Uses the same font and width as the constructor's measurement, so the lines break as they
    // did when the window was sized.
    const kit::TextBlock block(body(m_text, ToviraColors::secondary(appearance)), textWidth);
    // With the arrow on top the card begins arrowHeight lower, and the text moves down with it.
    const qreal top = (m_arrowOnBottom ? 0 : arrowHeight) + contentPadding;
    block.draw(painter, QPointF(contentPadding, top));
}

void StatusPopover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_didHide)
        std::exchange(m_didHide, nullptr)();
}
