/*
 * Paints one preset's swatch and passes its clicks, hover and context menu on to the picker.
 * Selection, hover and the custom colours are read from the picker when needed, so after a change
 * there the button has to be told through pickerDidChange() to show it. The static drawFace()
 * works only from the values it is given, while the member overload fills them in from the picker.
 */
#include "pickers/background_swatch_button.h"

#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "pickers/background_palette_swatches.h"
#include "pickers/background_palette_text_p.h"
#include "pickers/swatch_accessibility_p.h"
#include "settings/color_functions.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr qreal kCaptionPointSize = 10;

kit::Font captionFont()
{
    return kit::Font::monospacedSystemFont(kCaptionPointSize);
}

// Shared by measuring and drawing, so that the size hint and the painted caption use the same
// font.
kit::TextLine captionLine(const QString &text, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = captionFont();
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

// Maps unit coordinates, with (0, 0) at the top left, into `rect`: for a 20 by 20 rect at (2, 2),
// (0.5, 1) becomes (12, 22).
QPointF unitPoint(const QRectF &rect, QPointF unit)
{
    return QPointF(rect.left() + unit.x() * rect.width(), rect.top() + unit.y() * rect.height());
}

QLinearGradient lineGradient(const QRectF &rect, std::pair<QPointF, QPointF> points)
{
    return QLinearGradient(unitPoint(rect, points.first), unitPoint(rect, points.second));
}

void drawTransparencyFace(QPainter &painter, const QRectF &rect)
{
    QPainterPath circle;
    circle.addEllipse(rect);
    painter.save();
    // Intersecting keeps a clip the caller has already set, and cuts the square quarters and the
    // diagonal to the disc.
    painter.setClipPath(circle, Qt::IntersectClip);
    const qreal w = rect.width() / 2;
    const qreal h = rect.height() / 2;
    painter.fillRect(rect, Qt::white);
    // The top-left and bottom-right quarters get the darker tint, the other two the lighter one,
    // which makes a two by two checkerboard over the white.
    painter.fillRect(QRectF(rect.topLeft(), QSizeF(w, h)), QColor::fromRgbF(0, 0, 0, 0.28f));
    painter.fillRect(QRectF(rect.center(), QSizeF(w, h)), QColor::fromRgbF(0, 0, 0, 0.28f));
    painter.fillRect(
        QRectF(QPointF(rect.center().x(), rect.top()), QSizeF(w, h)), QColor::fromRgbF(0, 0, 0, 0.08f));
    painter.fillRect(
        QRectF(QPointF(rect.left(), rect.center().y()), QSizeF(w, h)), QColor::fromRgbF(0, 0, 0, 0.08f));
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.7f), 1.5));
    painter.drawLine(rect.bottomLeft(), rect.topRight());
    painter.restore();
    // The outline is drawn after restore() has dropped the circular clip, which would cut off the
    // outer half of the line.
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.25f), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
}

} // namespace

BackgroundSwatchButton::BackgroundSwatchButton(
    BackgroundPaletteSwatches &picker, BackgroundPreset preset, bool showsCaption, QWidget *parent)
    : SwatchButton(parent)
    , m_picker(picker)
    , m_preset(preset)
    , m_showsCaption(showsCaption)
{
    installSwatchAccessibility<BackgroundSwatchButton>();
    setAccessibleName(kit::tr("Background %1").arg(BackgroundPaletteSwatches::swatchName(preset)));
    takeSelectionState();
    // The button keeps a reference to the picker, so the picker must outlive any click or paint.
    connect(this, &QAbstractButton::clicked, this, [this] { m_picker.select(m_preset); });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, &BackgroundSwatchButton::hoverDidChange);
}

BackgroundSwatchButton::~BackgroundSwatchButton() = default;

bool BackgroundSwatchButton::isSelected() const
{
    return m_picker.selection() == m_preset;
}

// An empty hover value never equals a preset, so no button shows as hovered then.
bool BackgroundSwatchButton::isShownHovered() const
{
    return m_picker.hoveredSwatch() == m_preset;
}

// Leaving clears the picker's hover only if it is still this preset. If the pointer moves from A
// to B and B reports first, A's late leave must not wipe out B.
void BackgroundSwatchButton::hoverDidChange(bool hovered)
{
    if (hovered)
        m_picker.setHoveredSwatch(m_preset);
    else if (m_picker.hoveredSwatch() == m_preset)
        m_picker.setHoveredSwatch(std::nullopt);
}

// Repaints even when the selection is the same, because the custom colours or the angle may have
// changed.
void BackgroundSwatchButton::pickerDidChange()
{
    followState();
    update();
}

// Start and end lie opposite each other on a circle of radius 0.5 around the centre. Since y grows
// downwards, 0 degrees runs left to right and 90 runs top to bottom; 450 is reduced to 90. A NaN
// or infinite angle counts as 0, which keeps the points finite.
std::pair<QPointF, QPointF> BackgroundSwatchButton::customGradientPoints(double degrees)
{
    const double a = (std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0) * std::numbers::pi / 180.0;
    const double dx = std::cos(a) / 2;
    const double dy = std::sin(a) / 2;
    return { QPointF(0.5 - dx, 0.5 - dy), QPointF(0.5 + dx, 0.5 + dy) };
}

// The diagonal from bottom left to top right, with both ends on the disc's edge: 0.5 - cos(45°) /
// 2 is about 0.146. These are the points customGradientPoints(-45) gives, up to rounding.
std::pair<QPointF, QPointF> BackgroundSwatchButton::presetGradientPoints()
{
    return { QPointF(0.14644660940672632, 0.8535533905932738),
        QPointF(0.8535533905932737, 0.14644660940672616) };
}

// `appearanceSource` matters only to the placeholder, which stands in for custom colours that are
// not set.
void BackgroundSwatchButton::drawFace(QPainter &painter, const QRectF &rect, BackgroundPreset preset,
    const CustomValues &custom, const QWidget *appearanceSource)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (preset) {
    case BackgroundPreset::transparent:
        drawTransparencyFace(painter, rect);
        break;
    case BackgroundPreset::customSolid:
        if (custom.solid)
            fillDisc(painter, rect, *custom.solid);
        else
            drawPlaceholder(painter, rect, appearanceSource);
        break;
    case BackgroundPreset::customGradient:
        // Both ends are needed: with only a start or only an end chosen, the placeholder is still
        // drawn.
        if (custom.start && custom.end) {
            QLinearGradient gradient = lineGradient(rect, customGradientPoints(custom.angle));
            gradient.setColorAt(0, *custom.start);
            gradient.setColorAt(1, *custom.end);
            fillDisc(painter, rect, gradient);
        } else {
            drawPlaceholder(painter, rect, appearanceSource);
        }
        break;
    case BackgroundPreset::dynamic: {
        // Fixed: the swatch pictures the sky, not the sky of this moment.
        QLinearGradient gradient(
            QPointF(rect.center().x(), rect.bottom()), QPointF(rect.center().x(), rect.top()));
        // Position 0 is the bottom of the disc and 1 the top, as the gradient's line runs upwards.
        gradient.setColorAt(0, colorFromHex(QStringLiteral("#0D1B2A")));
        gradient.setColorAt(0.5, colorFromHex(QStringLiteral("#1B4965")));
        gradient.setColorAt(1, colorFromHex(QStringLiteral("#F4A261")));
        fillDisc(painter, rect, gradient);
        break;
    }
    default:
        // A preset with two stops is drawn as a gradient; one without is filled with its single
        // representative colour.
        if (const std::optional<BackgroundGradientColors> stops = colors(preset)) {
            QLinearGradient gradient = lineGradient(rect, presetGradientPoints());
            gradient.setColorAt(0, (*stops)[0]);
            gradient.setColorAt(1, (*stops)[1]);
            fillDisc(painter, rect, gradient);
        } else {
            fillDisc(painter, rect, ::representativeColor(preset));
        }
        break;
    }
    painter.restore();
}

QSize BackgroundSwatchButton::sizeHint() const
{
    qreal width = ringSize;
    qreal height = ringSize;
    if (m_showsCaption) {
        // Black is arbitrary here, as the colour does not affect the measured size.
        const kit::TextLine caption = captionLine(BackgroundPaletteSwatches::swatchName(m_preset), Qt::black);
        width = std::max({ minimumCaptionedWidth, ringSize, caption.advanceWidth() });
        height += captionSpacing + caption.ascent() + caption.descent();
    }
    // The shadow margin is added on both sides, outside the ring and caption, before rounding up
    // to whole pixels.
    return QSize(int(std::ceil(width + 2 * shadowMargin)), int(std::ceil(height + 2 * shadowMargin)));
}

void BackgroundSwatchButton::drawFace(QPainter &painter, const QRectF &face) const
{
    drawFace(painter, face, m_preset,
        { m_picker.customSolidColor(), m_picker.customGradientStartColor(), m_picker.customGradientEndColor(),
            m_picker.customGradientAngle() },
        this);
}

void BackgroundSwatchButton::drawExtras(QPainter &painter, const QRectF &ring) const
{
    if (!m_showsCaption)
        return;
    const kit::TextLine caption = captionLine(BackgroundPaletteSwatches::swatchName(m_preset),
        BackgroundPaletteText::color(BackgroundPaletteText::Style::secondary, this));
    // The baseline is one ascent below the gap under the ring, matching the height sizeHint() adds
    // for the caption.
    caption.draw(painter, QPointF(tileRect().left(), ring.bottom() + captionSpacing + caption.ascent()));
}

// The menu belongs to this method. An empty one is deleted at once; otherwise it deletes itself on
// closing, because popup() returns while the menu is still open. The event is accepted either way,
// so a parent widget does not open its own menu instead.
void BackgroundSwatchButton::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_picker.copyColorMenu(m_preset, this);
    if (menu->actions().isEmpty()) {
        delete menu;
        event->accept();
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
