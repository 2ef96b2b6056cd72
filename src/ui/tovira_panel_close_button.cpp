#include "ui/tovira_panel_close_button.h"

#include "kit/graphics/symbols.h"
#include "ui/tovira_panel_button_look.h"
#include "ui/tovira_shape.h"

#include <QPainter>

ToviraPanelCloseButton::ToviraPanelCloseButton(std::function<void()> action, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_hover(this, 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, hoverFadeDuration); });
}

ToviraPanelCloseButton::~ToviraPanelCloseButton() = default;

QSize ToviraPanelCloseButton::sizeHint() const
{
    return QSize(int(diameter), int(diameter));
}

void ToviraPanelCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal hover = m_hover.value();
    // Inset by half the rim, so the rim centred on the circle stays inside the button.
    const qreal inset = ToviraPanelButtonLook::rimWidth / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    ToviraShape::fillAndRim(painter, ToviraShape::capsule(circle), ToviraPanelButtonLook::fill(hover),
        ToviraPanelButtonLook::rim(), ToviraPanelButtonLook::rimWidth);
    kit::SymbolConfiguration symbol;
    symbol.pointSize = 10;
    symbol.weight = kit::FontWeight::semibold;
    symbol.color = ToviraPanelButtonLook::glyph(0.72, hover);
    const qreal side = symbol.pointSize;
    kit::Symbols::draw(painter, QStringLiteral("xmark"),
        QRectF((width() - side) / 2, (height() - side) / 2, side, side), symbol);
}
