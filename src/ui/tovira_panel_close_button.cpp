/*
 * Draws a circular close button of fixed size, taking its click, hover and colours from
 * ToviraPanelButton: the background goes down first, then the symbol over it.
 */
#include "ui/tovira_panel_close_button.h"

#include "kit/graphics/symbols.h"
#include "ui/tovira_shape.h"

#include <QPainter>

ToviraPanelCloseButton::ToviraPanelCloseButton(std::function<void()> action, QWidget *parent)
    : ToviraPanelButton(std::move(action), parent)
{
    setFixedSize(sizeHint());
}

QSize ToviraPanelCloseButton::sizeHint() const
{
    return QSize(int(diameter), int(diameter));
}

void ToviraPanelCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Inset by half the rim, so the rim centred on the circle stays inside the button.
    const qreal inset = rimWidth / 2;
    drawBackground(painter, ToviraShape::capsule(QRectF(rect()).adjusted(inset, inset, -inset, -inset)));
    kit::SymbolConfiguration symbol;
    symbol.pointSize = 10;
    symbol.weight = kit::FontWeight::semibold;
    symbol.color = glyphColor(0.72);
    // The symbol's box is as wide as its point size and centred: (28 - 10) / 2 leaves 9 points on
    // each side.
    const qreal side = symbol.pointSize;
    kit::Symbols::draw(painter, QStringLiteral("xmark"),
        QRectF((width() - side) / 2, (height() - side) / 2, side, side), symbol);
}
