/*
 * Shows a status as a coloured dot and a label, and keeps the widget just large enough for both.
 * The status changes through setStatus, which repaints and, for a new text, fixes the size again.
 * The Size given at construction selects the dot, the font size and the label's colour. Measuring
 * and painting make the label with the same helper, so the reserved width fits what is drawn.
 */
#include "mainwindow/status_line.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

kit::AttributedString label(const QString &text, qreal pointSize, const QColor &color)
{
    return kit::AttributedString(
        text, { kit::Font::monospacedSystemFont(pointSize, kit::FontWeight::medium), color });
}

} // namespace

StatusLine::StatusLine(Size size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    // Until the first new text fixes the size, this policy makes a layout hold the widget to its
    // size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

void StatusLine::setStatus(bool isGood, const QString &text)
{
    // A new widget is not good and has no text, so a first call with false and an empty text
    // changes nothing.
    if (isGood == m_isGood && text == m_text)
        return;
    // Compared before m_text is overwritten. The dot is equally large in both states, so a change
    // of state alone needs no new size.
    const bool resized = text != m_text;
    m_isGood = isGood;
    m_text = text;
    setAccessibleName(text);
    if (resized) {
        // Must follow the assignment of m_text, which sizeHint measures.
        setFixedSize(sizeHint());
        updateGeometry();
    }
    update();
}

qreal StatusLine::dotDiameter() const
{
    return m_size == Size::inlineStatus ? 5 : 6;
}

qreal StatusLine::pointSize() const
{
    return m_size == Size::inlineStatus ? 10 : 12;
}

QColor StatusLine::green(kit::Appearance::Name appearance)
{
    return appearance == kit::Appearance::Name::dark ? QColor(0x30, 0xD1, 0x58) : QColor(0x34, 0xC7, 0x59);
}

QColor StatusLine::yellow(kit::Appearance::Name appearance)
{
    return appearance == kit::Appearance::Name::dark ? QColor(0xFF, 0xD6, 0x0A) : QColor(0xFF, 0xCC, 0x00);
}

QColor StatusLine::tertiary(kit::Appearance::Name appearance)
{
    // The last number is alpha out of 255: 64 is about 0.25 and 66 about 0.26.
    return appearance == kit::Appearance::Name::dark ? QColor(255, 255, 255, 64) : QColor(0, 0, 0, 66);
}

QColor StatusLine::dotColor() const
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    return m_isGood ? green(appearance) : yellow(appearance);
}

QColor StatusLine::textColor() const
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    return m_size == Size::inlineStatus ? tertiary(appearance) : ToviraColors::primary(appearance);
}

QSize StatusLine::sizeHint() const
{
    // The colour does not affect the measurements, so any will do.
    const kit::TextLine line(label(m_text, pointSize(), Qt::black));
    const qreal textHeight = line.ascent() + line.descent();
    const qreal width = dotDiameter() + spacing + std::ceil(line.advanceWidth());
    // An inline label 40.3 wide is rounded up to 41, giving 5 + 6 + 41 = 52. The height is that of
    // the taller of text and dot.
    return QSize(int(std::ceil(width)), int(std::ceil(std::max(textHeight, dotDiameter()))));
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = height() / 2.0;
    const qreal dot = dotDiameter();
    QPainterPath circle;
    // At height 15 a 5 pt dot spans 5 to 10.
    circle.addEllipse(QRectF(0, middle - dot / 2, dot, dot));
    painter.fillPath(circle, dotColor());
    const kit::TextLine line(label(m_text, pointSize(), textColor()));
    // Centres the text by its ascent and descent: at height 12 with ascent 10 and descent 2 the
    // baseline is at 10.
    const qreal baseline = middle + (line.ascent() - line.descent()) / 2;
    line.draw(painter, QPointF(dot + spacing, baseline));
}
