/*
 * Draws a round swatch and keeps its hover and selection feedback in step with the subclass.
 * followState() compares the subclass's answers with the last known ones, then starts the hover
 * easing or announces the selection. Painting reads the eased value for the shadow and the
 * unselected ring, and leaves the face and any extras to the subclass.
 */
#include "pickers/swatch_button.h"

#include "kit/graphics/symbols.h"
#include "pickers/background_palette_text_p.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// m_wasSelected starts false because the pure virtual isSelected() can't be asked here. A subclass
// that starts out selected calls takeSelectionState(), or its first followState() would announce a
// change.
SwatchButton::SwatchButton(QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_hover(this, 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

SwatchButton::~SwatchButton() = default;

void SwatchButton::followState()
{
    const qreal target = isShownHovered() ? 1.0 : 0.0;
    // Compares with the target, not the current value, so repeated calls during an easing don't
    // start it again.
    if (m_hover.target() != target)
        m_hover.animateTo(target, hoverDuration);
    const bool selected = isSelected();
    if (selected != m_wasSelected) {
        m_wasSelected = selected;
        QAccessible::State changed;
        // Marks which state changed, not its new value, so it is true for deselection as well.
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QColor SwatchButton::ringColor() const
{
    if (isSelected())
        return ToviraColors::accent(this);
    // Runs from 0.15 to 0.35 with the hover value; halfway it gives 0.25.
    const qreal opacity = 0.15 + (0.35 - 0.15) * m_hover.value();
    return ToviraColors::primary(ToviraColors::appearanceOf(this), opacity);
}

qreal SwatchButton::ringWidth() const
{
    return isSelected() ? 2 : 1;
}

QRectF SwatchButton::tileRect() const
{
    return QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

QRectF SwatchButton::ringRect() const
{
    return QRectF(shadowMargin, shadowMargin, ringSize, ringSize);
}

QSize SwatchButton::sizeHint() const
{
    const int side = int(std::ceil(ringSize + 2 * shadowMargin));
    return QSize(side, side);
}

bool SwatchButton::hitButton(const QPoint &pos) const
{
    return tileRect().contains(pos);
}

void SwatchButton::fillDisc(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(rect);
}

void SwatchButton::drawPlaceholder(QPainter &painter, const QRectF &rect, const QWidget *appearanceSource)
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(appearanceSource);
    fillDisc(painter, rect, ToviraColors::primary(appearance, 0.06));
    painter.setPen(QPen(ToviraColors::primary(appearance, 0.14), 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's width so that the 1 point outline stays inside the disc.
    painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    kit::SymbolConfiguration configuration;
    configuration.pointSize = 10;
    configuration.weight = kit::FontWeight::semibold;
    configuration.color
        = BackgroundPaletteText::color(BackgroundPaletteText::Style::secondary, appearanceSource);
    kit::Symbols::draw(painter, QStringLiteral("plus"), QRectF(rect.center() - QPointF(5, 5), QSizeF(10, 10)),
        configuration);
}

void SwatchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = ringRect();
    const qreal inset = (ringSize - faceSize) / 2;
    const QRectF face = ring.adjusted(inset, inset, -inset, -inset);

    const qreal hover = m_hover.value();
    if (hover > 0) {
        QPainterPath shape;
        // Grown by 0.5 to the outer edge of the 1 point ring, whose stroke is centred on the
        // ring's outline.
        shape.addEllipse(ring.adjusted(-0.5, -0.5, 0.5, 0.5));
        ToviraShape::drawShadow(painter, shape,
            ToviraColors::primary(ToviraColors::appearanceOf(this), 0.2 * hover), 3 * hover, 1);
    }

    drawFace(painter, face);

    QPen pen(ringColor(), ringWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);

    // The painter still holds the ring's pen and no brush, so a subclass sets what its own drawing
    // needs.
    drawExtras(painter, ring);
}
