/*
 * Draws the card's capsule buttons, page dots and app icon by hand and works out how much widget
 * each needs around what it draws. A capsule's size comes from its measured label, and its
 * widget's size from that plus the margins for glow and shadow. Placement, hit testing and
 * painting derive the capsule from the same size and margins, so they agree on where it lies. The
 * capsule and its label are painted through the hover effect, while the icon is rendered from its
 * SVG once per pixel density and then reused.
 */
#include "onboarding/onboarding_card_controls_p.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/resources.h"
#include "kit/text/text_line.h"
#include "onboarding/onboarding_hover_effect_modifier.h"
#include "onboarding/onboarding_style.h"
#include "ui/tovira_shape.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace onboarding_card {

namespace {

constexpr qreal kTrailingSymbolSize = 11;
constexpr qreal kTrailingSymbolSpacing = 4;
constexpr qreal kLeadingSymbolSpacing = 6;
constexpr qreal kPrimaryShadowOffsetY = 4;

struct Padding
{
    qreal horizontal;
    qreal vertical;
};

// Space between the capsule's edge and its label on each side: a chip adds 26 points to the
// label's width and 14 to its height.
Padding padding(CapsuleButton::Kind kind)
{
    switch (kind) {
    case CapsuleButton::Kind::chip:
        return { 13, 7 };
    case CapsuleButton::Kind::secondary:
        return { 16, 9 };
    case CapsuleButton::Kind::primary:
        return { 26, 10 };
    }
    // Reached only by a value outside the enumeration, since the switch names each kind.
    return { 0, 0 };
}

const kit::Font &labelFont(CapsuleButton::Kind kind)
{
    return kind == CapsuleButton::Kind::chip ? OnboardingStyle::chipFont() : OnboardingStyle::buttonFont();
}

// The point size is the box's width, so callers pass a square box whose side is the wanted symbol
// size.
void drawSymbol(QPainter &painter, const QString &name, const QRectF &box, qreal weight, const QColor &color)
{
    kit::SymbolConfiguration configuration;
    configuration.pointSize = box.width();
    configuration.weight = weight;
    configuration.color = color;
    kit::Symbols::draw(painter, name, box, configuration);
}

} // namespace

CapsuleButton::CapsuleButton(Kind kind, const Label &label, qreal hoverScale, qreal shadowRadius, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_kind(kind)
    , m_label(label)
    , m_shadowRadius(shadowRadius)
    , m_hover(new OnboardingHoverEffectModifier(this, true, hoverScale, OnboardingStyle::white(0.12), 12, false))
{
    // The label is painted by hand and not set as the button's text, so the accessible name is
    // given here.
    setAccessibleName(label.text);
    // The capsule is drawn at a fixed offset from the top-left corner, so a layout that stretched
    // the widget would leave it off centre.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Keys reach the card, whose Return and Escape stand for these buttons.
    setFocusPolicy(Qt::NoFocus);
}

// Painting reads m_interactive rather than isEnabled(), which also turns false when a parent
// widget is disabled.
void CapsuleButton::setInteractive(bool interactive)
{
    m_interactive = interactive;
    setEnabled(interactive);
    m_hover->setEnabled(interactive);
    update();
}

// Must add up the same widths that paintEvent() steps through. A chip with text 40.3 wide and a
// trailing symbol gives 40.3 + 4 + 11 + 26 = 81.3, rounded up to 82 so that the padding is not
// eaten into.
QSizeF CapsuleButton::capsuleSize() const
{
    const kit::TextLine line(kit::AttributedString(m_label.text, { labelFont(m_kind), Qt::white }));
    const qreal fontSize = labelFont(m_kind).pointSize();
    qreal width = line.advanceWidth();
    if (!m_label.leadingSymbol.isEmpty())
        width += fontSize + kLeadingSymbolSpacing;
    if (!m_label.trailingSymbol.isEmpty())
        width += kTrailingSymbolSpacing + kTrailingSymbolSize;
    const Padding pad = padding(m_kind);
    // A leading symbol is as high as the font size, so the line is never lower than that.
    const qreal height = std::max(line.ascent() + line.descent(), fontSize);
    return { std::ceil(width + 2 * pad.horizontal), std::ceil(height + 2 * pad.vertical) };
}

// The glow margins depend on the capsule's size, so they change with the label. Only the primary
// kind has a shadow to merge in.
QMarginsF CapsuleButton::outerMargins() const
{
    const QMarginsF glow = m_hover->glowMargins(capsuleSize());
    if (m_kind != Kind::primary)
        return glow;
    return OnboardingStyle::primaryCapsuleMargins(glow, m_shadowRadius, kPrimaryShadowOffsetY);
}

QSize CapsuleButton::sizeHint() const
{
    const QSizeF capsule = capsuleSize();
    const QMarginsF margins = outerMargins();
    return QSizeF(capsule.width() + margins.left() + margins.right(), capsule.height() + margins.top() + margins.bottom())
        .toSize();
}

// The position is rounded to whole points, so the capsule can land up to half a point off: for x =
// 100 and a left margin of 12.4 the widget goes to 88 and the capsule to 100.4. capsuleGeometry()
// tells where it really is.
void CapsuleButton::placeCapsule(QPointF topLeft)
{
    const QMarginsF margins = outerMargins();
    setGeometry(QRect(QPointF(topLeft.x() - margins.left(), topLeft.y() - margins.top()).toPoint(), sizeHint()));
}

QRectF CapsuleButton::capsuleGeometry() const
{
    return capsuleRect().translated(pos());
}

QRectF CapsuleButton::capsuleRect() const
{
    const QMarginsF margins = outerMargins();
    return { QPointF(margins.left(), margins.top()), capsuleSize() };
}

// Tests the rounded shape, so the corners of the capsule's bounding box are no hit either.
bool CapsuleButton::hitButton(const QPoint &pos) const
{
    return ToviraShape::capsule(capsuleRect()).contains(QPointF(pos));
}

// The primary label stays white when not interactive; that state goes to paintPrimaryCapsule()
// instead.
QColor CapsuleButton::labelColor() const
{
    if (m_kind == Kind::primary)
        return Qt::white;
    return OnboardingStyle::white(m_interactive ? 0.78 : 0.38);
}

void CapsuleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    const QPainterPath shape = ToviraShape::capsule(capsule);
    // The lambda holds the locals by reference, so it is valid only while paint() runs, and it
    // draws with the painter it is handed.
    m_hover->paint(painter, capsule, shape, [&](QPainter &p) {
        switch (m_kind) {
        case Kind::chip:
            ToviraShape::fillAndRim(p, shape, OnboardingStyle::chipFill(), OnboardingStyle::white(0.12), 0.5);
            break;
        case Kind::secondary:
            ToviraShape::fillAndRim(p, shape, OnboardingStyle::secondaryFill(), OnboardingStyle::white(0.12), 0.5);
            break;
        case Kind::primary:
            OnboardingStyle::paintPrimaryCapsule(
                p, capsule, shape, !m_interactive, m_interactive, m_shadowRadius, kPrimaryShadowOffsetY);
            break;
        }

        const kit::Font &font = labelFont(m_kind);
        const QColor color = labelColor();
        const kit::TextLine line(kit::AttributedString(m_label.text, { font, color }));
        const qreal middle = capsule.center().y();
        qreal x = capsule.left() + padding(m_kind).horizontal;
        if (!m_label.leadingSymbol.isEmpty()) {
            const qreal side = font.pointSize();
            drawSymbol(p, m_label.leadingSymbol, QRectF(x, middle - side / 2, side, side), font.weight(), color);
            x += side + kLeadingSymbolSpacing;
        }
        // Centres the text by its baseline: with ascent 12 and descent 4 the baseline is 4 below
        // the middle, and the text reaches 8 above and 8 below it.
        line.draw(p, QPointF(x, middle + (line.ascent() - line.descent()) / 2));
        x += line.advanceWidth();
        if (!m_label.trailingSymbol.isEmpty()) {
            x += kTrailingSymbolSpacing;
            drawSymbol(p, m_label.trailingSymbol,
                QRectF(x, middle - kTrailingSymbolSize / 2, kTrailingSymbolSize, kTrailingSymbolSize),
                kit::FontWeight::semibold, color);
        }
    });
}

PageDot::PageDot(int position, bool isCurrent, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_position(position)
    , m_isCurrent(isCurrent)
{
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    // Positions count from zero, so position 0 reads as step 1. The number goes in after
    // translation, wherever the translated text has its placeholder.
    setAccessibleName(kit::tr("Step %lld").replace(QStringLiteral("%lld"), QString::number(position + 1)));
}

void PageDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_isCurrent ? OnboardingStyle::accent(this) : OnboardingStyle::white(0.55));
    painter.drawEllipse(QRectF(rect()));
}

AppIconView::AppIconView(qreal side, qreal radius, bool framed, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
    , m_radius(radius)
    , m_framed(framed)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // outerMargins() reads m_framed, which the initialiser list has set by now.
    const QMarginsF margins = outerMargins();
    setFixedSize(QSizeF(side + margins.left() + margins.right(), side + margins.top() + margins.bottom()).toSize());
}

QMarginsF AppIconView::outerMargins() const
{
    if (!m_framed)
        return {};
    // The same radius and offset as the shadow drawn in paintEvent(); if they differ, the widget's
    // edge cuts the shadow.
    const QMargins shadow = ToviraShape::shadowMargins(8, 2);
    return QMarginsF(shadow);
}

QRectF AppIconView::imageRect() const
{
    const QMarginsF margins = outerMargins();
    return { QPointF(margins.left(), margins.top()), QSizeF(m_side, m_side) };
}

void AppIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF image = imageRect();
    const QPainterPath shape = ToviraShape::roundedRect(image, m_radius);
    if (m_framed)
        ToviraShape::drawShadow(painter, shape, OnboardingStyle::black(0.3), 8, 2);
    const qreal density = devicePixelRatioF();
    // Rendered on the first paint, and again when the widget comes to a screen of another density.
    if (m_image.isNull() || m_image.devicePixelRatio() != density) {
        m_image = QImage((QSizeF(m_side, m_side) * density).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(density);
        // A new QImage holds undefined pixels. If the SVG cannot be loaded the image stays
        // transparent, and no new attempt is made until the density changes.
        m_image.fill(Qt::transparent);
        QSvgRenderer renderer(
            kit::Resources::path(QStringLiteral("AppIconSmall"), QStringLiteral("svg"), QStringLiteral("icons")));
        if (renderer.isValid()) {
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            // The image's pixel ratio is already set, so this painter works in points: a side of
            // 64 at density 2 fills 128 pixels.
            QPainter render(&m_image);
            render.setRenderHint(QPainter::Antialiasing);
            renderer.render(&render, QRectF(0, 0, m_side, m_side));
        }
    }
    painter.save();
    painter.setClipPath(shape);
    painter.drawImage(image.topLeft(), m_image);
    painter.restore();
    // Drawn after the clip is lifted, so the line is not cut at the image's edge.
    if (m_framed)
        ToviraShape::fillAndRim(painter, shape, QColor(), OnboardingStyle::white(0.12), 1);
}

} // namespace onboarding_card
