/*
 * Paints a fixed-size rounded tile in the given colour with one white symbol centred on it, and
 * lets mouse events through to the widget behind.
 */
#include "mainwindow/sidebar_icon_tile.h"

#include "kit/graphics/symbols.h"
#include "ui/tovira_shape.h"

#include <QPainter>

namespace {

constexpr qreal symbolSize = 10;
constexpr qreal cornerRadius = 5;

} // namespace

SidebarIconTile::SidebarIconTile(const QString &icon, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SidebarIconTile::paintEvent(QPaintEvent *)
{
    // Antialiasing smooths the rounded corners.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ToviraShape::roundedRect(QRectF(rect()), cornerRadius), m_color);
    kit::SymbolConfiguration configuration;
    configuration.pointSize = symbolSize;
    configuration.weight = kit::FontWeight::semibold;
    configuration.color = Qt::white;
    // Equal margins centre the symbol: (22 - 10) / 2 = 6, so it covers 6 to 16 on both axes.
    const qreal inset = (side - symbolSize) / 2;
    kit::Symbols::draw(painter, m_icon, QRectF(inset, inset, symbolSize, symbolSize), configuration);
}
