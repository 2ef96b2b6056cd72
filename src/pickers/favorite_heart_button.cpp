/*
 * Paints a heart in a shadowed circle and eases between its looks. Two fades running from 0 to 1
 * drive the painting: one follows the hover and sets the shadow and the outline's opacity, the
 * other follows the favourite state and blends the colour. Hover signals and setValue() only start
 * the fades; painting reads their values of the moment.
 */
#include "pickers/favorite_heart_button.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/font.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal symbolPointSize = 12;
constexpr qreal shadowOffsetY = 1;
constexpr qreal restingShadowOpacity = 0.15;
constexpr qreal restingShadowRadius = 2;
constexpr qreal hoveredShadowOpacity = 0.25;
constexpr qreal hoveredShadowRadius = 4;

// Linear blend: t = 0 gives `from`, t = 1 gives `to`. Halfway into the hover the shadow's opacity
// is 0.15 + 0.10 × 0.5 = 0.2.
qreal mix(qreal from, qreal to, qreal t)
{
    return from + (to - from) * t;
}

} // namespace

// The favourite fade starts at its final value, so a button created for a favourite is red at
// once, without an animation.
FavoriteHeartButton::FavoriteHeartButton(
    bool isFavorite, const QString &faceName, std::function<void()> action, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_isFavorite(isFavorite)
    , m_faceName(faceName)
    , m_action(std::move(action))
    , m_hover(this, 0.0)
    , m_favorite(this, isFavorite ? 1.0 : 0.0)
{
    setObjectName(QStringLiteral("favoriteHeartButton"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Sized for the larger, hovered shadow from the start, so hovering never disturbs the layout
    // around the button.
    setFixedSize(sizeHint());
    // Reads m_action at the time of the click, so setValue() can replace it without connecting
    // again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1.0 : 0.0, hoverAnimation); });
    applyAccessibility();
}

FavoriteHeartButton::~FavoriteHeartButton() = default;

void FavoriteHeartButton::setValue(bool isFavorite, const QString &faceName, std::function<void()> action)
{
    // Replaced each time, since two std::function objects cannot be compared.
    m_action = std::move(action);
    // A repeated state starts no new animation and leaves a running one alone.
    if (isFavorite != m_isFavorite) {
        m_isFavorite = isFavorite;
        m_favorite.animateTo(isFavorite ? 1.0 : 0.0, hoverAnimation);
    }
    if (faceName != m_faceName)
        m_faceName = faceName;
    applyAccessibility();
    update();
}

QString FavoriteHeartButton::accessibilityLabel() const
{
    return m_isFavorite ? kit::tr("Remove %1 from favorites").arg(m_faceName)
                        : kit::tr("Add %1 to favorites").arg(m_faceName);
}

void FavoriteHeartButton::applyAccessibility()
{
    const QString label = accessibilityLabel();
    // Setting a name makes Qt send an accessibility event, so an unchanged one is not set again.
    if (accessibleName() != label)
        setAccessibleName(label);
}

QMargins FavoriteHeartButton::shadowMargins()
{
    return ToviraShape::shadowMargins(hoveredShadowRadius, shadowOffsetY);
}

QRectF FavoriteHeartButton::circleFrame() const
{
    const QMargins margins = shadowMargins();
    return QRectF(margins.left(), margins.top(), side, side);
}

QSize FavoriteHeartButton::sizeHint() const
{
    const QMargins margins = shadowMargins();
    return QSize(int(side) + margins.left() + margins.right(), int(side) + margins.top() + margins.bottom());
}

qreal FavoriteHeartButton::shadowOpacity() const
{
    return mix(restingShadowOpacity, hoveredShadowOpacity, m_hover.value());
}

qreal FavoriteHeartButton::shadowRadius() const
{
    return mix(restingShadowRadius, hoveredShadowRadius, m_hover.value());
}

bool FavoriteHeartButton::hitButton(const QPoint &pos) const
{
    // Tests the circle's 28 pt square, corners included, not the round outline.
    return circleFrame().contains(pos);
}

void FavoriteHeartButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleFrame();
    QPainterPath shape;
    shape.addEllipse(circle);

    ToviraShape::drawShadow(
        painter, shape, QColor::fromRgbF(0, 0, 0, float(shadowOpacity())), shadowRadius(), shadowOffsetY);
    // No backdrop blur on X11: the ultra-thin material is the design system's translucent dark fill.
    painter.fillPath(shape, ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false));

    // Red for a favourite whatever the hover; the outline heart brightens under the pointer.
    const qreal favorite = m_favorite.value();
    const QColor white = QColor::fromRgbF(1, 1, 1, float(mix(0.7, 1.0, m_hover.value())));
    const QColor red(255, 59, 48);
    // At 0 this is white at the hover's opacity, at 1 opaque red. Halfway and not hovered, alpha
    // is 0.7 + 0.3 × 0.5 = 0.85 and green about 0.62.
    const QColor color = QColor::fromRgbF(float(mix(white.redF(), red.redF(), favorite)),
        float(mix(white.greenF(), red.greenF(), favorite)), float(mix(white.blueF(), red.blueF(), favorite)),
        float(mix(white.alphaF(), 1.0, favorite)));
    kit::SymbolConfiguration configuration;
    configuration.pointSize = symbolPointSize;
    configuration.weight = kit::FontWeight::semibold;
    configuration.color = color;
    // Measured from the outline heart for both glyphs, so switching to the filled one does not
    // move the symbol. The glyph switches at once; only the colour fades.
    const QSizeF symbol = kit::Symbols::size(QStringLiteral("heart"), symbolPointSize);
    const QRectF symbolRect(circle.center() - QPointF(symbol.width() / 2, symbol.height() / 2), symbol);
    kit::Symbols::draw(painter, m_isFavorite ? QStringLiteral("heart.fill") : QStringLiteral("heart"), symbolRect,
        configuration);
}
