/*
 * Draws a plain two-hand clock with a label, either straight into a painter or through a layer
 * that repaints it. The layer holds nothing but a function that yields the date: each paint calls
 * it, brings the painter to a y-up system with its origin at the bottom-left corner, and passes on
 * to the static draw with no colours, so no background is filled. Nothing here runs a timer; the
 * owner calls redraw when the time has moved.
 */
#include "screensaver/screen_saver_fallback_clock.h"

#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_line.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

class FallbackClockLayer final : public kit::Layer
{
public:
    explicit FallbackClockLayer(std::function<QDateTime()> now)
        : m_now(std::move(now))
    {
    }

    void redraw() { setNeedsDisplay(); }

protected:
    // The extra nullptr argument keeps this apart from the ordinary copy constructor. The copy
    // takes over the time source, not a date, so it shows the time at which it is itself drawn.
    FallbackClockLayer(const FallbackClockLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_now(other.m_now)
    {
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        const QRectF rect = bounds();
        painter.save();
        // In a y-down pass, mirror y within the bounds: y becomes top + bottom - y, so with bounds
        // from 10 to 110, 10 and 110 change places.
        if (pass.yDown) {
            painter.translate(0, rect.top() + rect.bottom());
            painter.scale(1, -1);
        }
        painter.translate(rect.topLeft());
        ScreenSaverFallbackClock::draw(painter, rect.size(), m_now(), {});
        painter.restore();
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        return std::unique_ptr<kit::Layer>(new FallbackClockLayer(*this, nullptr));
    }

private:
    std::function<QDateTime()> m_now;
};

QPointF along(QPointF centre, double length, double angle)
{
    return centre + QPointF(length * std::cos(angle), length * std::sin(angle));
}

} // namespace

void ScreenSaverFallbackClock::draw(
    QPainter &painter, QSizeF size, const QDateTime &date, const QList<QColor> &backgroundColors)
{
    const double w = size.width();
    const double h = size.height();
    // Written as negations so that a NaN size is turned away along with zero and negative ones.
    if (!(w > 0) || !(h > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    if (backgroundColors.size() >= 2) {
        // y up: (0, h) is the top-left corner, (w, 0) the bottom-right one.
        QLinearGradient gradient(QPointF(0, h), QPointF(w, 0));
        const qsizetype last = backgroundColors.size() - 1;
        // At least two colours means last is at least 1, so the division is defined; three colours
        // land at 0, 0.5 and 1.
        for (qsizetype i = 0; i <= last; ++i)
            gradient.setColorAt(double(i) / double(last), backgroundColors.at(i));
        gradient.setSpread(QGradient::PadSpread);
        painter.fillRect(QRectF(0, 0, w, h), gradient);
    }

    const QPointF centre(0.5 * w, 0.5 * h + 0.06 * h);
    const double r = 0.28 * std::min(w, h);
    const QTime time = date.toLocalTime().time();
    const double m = time.minute() / 60.0;
    // Angles run counter-clockwise from the x axis, so twelve o'clock is a quarter turn and time
    // is subtracted. At 15:30 the hour hand has gone 3.5 / 12 of a turn, 105 degrees, and points
    // at 90 - 105 = -15 degrees.
    const double hourAngle = std::numbers::pi / 2 - 2 * std::numbers::pi * ((time.hour() % 12) + m) / 12;
    const double minuteAngle = std::numbers::pi / 2 - 2 * std::numbers::pi * m;

    QColor stroke(Qt::white);
    stroke.setAlphaF(0.9f);
    QPen pen(stroke);
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidthF(std::max(1.5, 0.06 * r));
    painter.setPen(pen);
    painter.drawLine(centre, along(centre, 0.5 * r, hourAngle));
    pen.setWidthF(std::max(1.0, 0.035 * r));
    // The painter holds its own copy of the pen, so the narrower width counts only once the pen is
    // set again.
    painter.setPen(pen);
    painter.drawLine(centre, along(centre, 0.78 * r, minuteAngle));

    const double dot = std::max(1.5, 0.05 * r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, dot, dot);

    const kit::Font font = kit::Font::systemFont(std::max(10.0, 0.1 * w), kit::FontWeight::bold);
    const kit::TextLine label(kit::AttributedString(QStringLiteral("Tovira"), { font, stroke }));
    // The label's line box starts at y = 0.1 h; text is laid out y down from its baseline.
    const double x = (w - label.advanceWidth()) / 2;
    const double baseline = 0.1 * h + label.descent();
    // Move to the baseline first, then turn y down again; in the y-up canvas the glyphs would
    // otherwise stand on their heads.
    painter.translate(x, baseline);
    painter.scale(1, -1);
    label.draw(painter, QPointF(0, 0));
    painter.restore();
}

std::shared_ptr<kit::Layer> ScreenSaverFallbackClock::makeLayer(std::function<QDateTime()> now)
{
    return std::make_shared<FallbackClockLayer>(std::move(now));
}

void ScreenSaverFallbackClock::redraw(kit::Layer &layer)
{
    // A layer of another type is left alone.
    if (auto *clock = dynamic_cast<FallbackClockLayer *>(&layer))
        clock->redraw();
}
