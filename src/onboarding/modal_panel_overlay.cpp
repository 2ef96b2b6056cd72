/*
 * Places a subclass's card over a dimmed parent and turns outside clicks and Escape into calls of
 * the dismiss callback. The subclass fills the card and reports its size; layOutCard() then
 * positions card and material together, on each resize and layout request. Showing takes the
 * keyboard focus and hiding gives it back.
 */
#include "onboarding/modal_panel_overlay.h"

#include "ui/ns_material_view.h"
#include "ui/tovira_shape.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal kCardRadius = 16;
constexpr qreal kShadowRadius = 30;
constexpr qreal kShadowOffsetY = 10;

// Takes every click made on it, so that none reaches the scrim behind.
class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

ModalPanelOverlay::ModalPanelOverlay(std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
    , m_onDismiss(std::move(onDismiss))
    , m_card(new Card(this))
    , m_material(new NSMaterialView(m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_card->setAttribute(Qt::WA_TranslucentBackground);
    // Thick enough that a panel below (What's New under About) does not read through the card's text.
    m_material->setEffect(NSMaterialView::Effect::darkThick());
    m_material->setCornerRadius(kCardRadius);
    m_material->setUsesContinuousCorners(true);
    // Keeps the material beneath the card's content, which shares the same parent.
    m_material->lower();
}

ModalPanelOverlay::~ModalPanelOverlay() = default;

void ModalPanelOverlay::dismiss()
{
    if (m_onDismiss)
        m_onDismiss();
}

void ModalPanelOverlay::layOutCard()
{
    const QSize size = cardSize();
    // Centred; a window smaller than the card shows its top left part.
    const QPoint origin(std::max(0, (width() - size.width()) / 2), std::max(0, (height() - size.height()) / 2));
    m_card->setGeometry(QRect(origin, size));
    m_material->setGeometry(m_card->rect());
    update();
}

bool ModalPanelOverlay::event(QEvent *event)
{
    // The overlay has no layout of its own, so Qt posts this event here when the card's size hint
    // changes.
    if (event->type() == QEvent::LayoutRequest)
        layOutCard();
    return QWidget::event(event);
}

void ModalPanelOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.45f));
    const QPainterPath shape = ToviraShape::roundedRect(QRectF(m_card->geometry()), kCardRadius);
    ToviraShape::drawShadow(painter, shape, QColor::fromRgbF(0, 0, 0, 0.3f), kShadowRadius, kShadowOffsetY);
}

void ModalPanelOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutCard();
}

void ModalPanelOverlay::mousePressEvent(QMouseEvent *event)
{
    // Remembers where the press began, so a drag from the card onto the scrim, or the reverse,
    // does not dismiss.
    m_pressedOnScrim = event->button() == Qt::LeftButton && !m_card->geometry().contains(event->position().toPoint());
    event->accept();
}

void ModalPanelOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedOnScrim && event->button() == Qt::LeftButton
        && !m_card->geometry().contains(event->position().toPoint());
    // Reset before dismiss(), which runs the caller's code; no member is touched after it.
    m_pressedOnScrim = false;
    event->accept();
    if (click)
        dismiss();
}

void ModalPanelOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalPanelOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *focus = window()->focusWidget();
    // Focus already inside the overlay is not recorded, as giving it back there on hiding would be
    // pointless.
    if (focus != this && !isAncestorOf(focus))
        m_previousFocus = focus;
    setFocus(Qt::OtherFocusReason);
}

void ModalPanelOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The pointer turns null if that widget has been destroyed meanwhile, and a hidden one is
    // skipped.
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
}
