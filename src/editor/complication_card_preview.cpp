/*
 * Paints a selectable card for one complication type: a tile with artwork or a symbol, a value
 * text, a title and, when selected, a checkmark badge. Two fades, hover and selection, blend three
 * fixed looks into the one that both the card and its shadow read at each paint. The content is
 * computed at construction and again, one queue turn later, after now-playing snapshots; a repaint
 * follows only if it differs. The shadow falls outside the widget, so it is drawn separately
 * through paintShadow(), and the host set with setShadowHost() is refreshed along with the card.
 */
#include "editor/complication_card_preview.h"

#include "complications/complication_values.h"
#include "kit/clock.h"
#include "kit/graphics/symbols.h"
#include "kit/main_queue.h"
#include "kit/text/text_block.h"
#include "providers/now_playing_provider.h"
#include "ui/tovira_shape.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using T = ComplicationType;

// Taken off both sides of the texts: a card 160 wide leaves them 132.
constexpr qreal kHorizontalInset = 14;
constexpr qreal kVerticalInset = 8;
constexpr qreal kTileRadius = 12;
constexpr qreal kTileGap = 2; // between the tile's row and the texts
constexpr qreal kTextGap = 4; // between the value and the title
constexpr qreal kBadgeSide = 22;
// The largest shadow of the three looks (the selected one).
constexpr qreal kShadowRadius = 10;
// This and the radius fix the shadow margins for all looks, so the shadow image keeps its size
// through a fade. A look with a larger shadow needs both raised, or its edge is cut.
constexpr qreal kShadowOffsetY = 6;

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

// Replaces the alpha the colour had; it does not multiply it.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

qreal mix(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

// Alpha is blended like the other channels: halfway from black at 0.10 to an accent at 0.22 the
// alpha is 0.16.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(mix(a.redF(), b.redF(), t)), float(mix(a.greenF(), b.greenF(), t)),
        float(mix(a.blueF(), b.blueF(), t)), float(mix(a.alphaF(), b.alphaF(), t)));
}

ComplicationCardPreview::Look mix(
    const ComplicationCardPreview::Look &a, const ComplicationCardPreview::Look &b, qreal t)
{
    // Beyond the ends the look stays at the nearer end. The ends themselves are returned as they
    // are, without rounding through the colour arithmetic.
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    // The values are positional: this order must stay the same as in the lists look() returns,
    // since most are plain numbers and a swap would still compile.
    return { mix(a.fillAccentOpacity, b.fillAccentOpacity, t), mix(a.fillWhiteOpacity, b.fillWhiteOpacity, t),
        mix(a.border, b.border, t), mix(a.borderWidth, b.borderWidth, t), mix(a.shadowColor, b.shadowColor, t),
        mix(a.shadowRadius, b.shadowRadius, t), mix(a.shadowOffsetY, b.shadowOffsetY, t),
        mix(a.tileStartOpacity, b.tileStartOpacity, t), mix(a.tileEndOpacity, b.tileEndOpacity, t),
        mix(a.symbolOpacity, b.symbolOpacity, t), mix(a.tileOutlineOpacity, b.tileOutlineOpacity, t),
        mix(a.valueOpacity, b.valueOpacity, t), mix(a.titleOpacity, b.titleOpacity, t),
        mix(a.badgeOpacity, b.badgeOpacity, t) };
}

// The text is always opaque white; paintEvent() dims it with the painter's opacity, so a block
// does not depend on the look.
kit::TextBlock whiteBlock(const QString &text, qreal size, qreal weight, qreal width, int lines, qreal minimumScale)
{
    kit::TextBlockOptions options;
    options.alignment = kit::TextAlignment::left;
    options.maximumLineCount = lines;
    options.minimumScaleFactor = minimumScale;
    return kit::TextBlock(
        kit::AttributedString(text, { kit::Font::systemFont(size, weight), Qt::white }), width, options);
}

// A straight gradient from the top-leading to the bottom-trailing corner of `rect`.
QLinearGradient diagonal(const QRectF &rect, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

} // namespace

// evaluate() runs in the initialiser list and reads `m_type` and `m_nowPlaying`, so the class must
// declare both before `m_content`. The selection fade starts at its end value, so a card created
// selected shows that look at once, without easing in.
ComplicationCardPreview::ComplicationCardPreview(ComplicationType type, const QString &pickerDisplayName,
    bool isSelected, std::function<void()> onSelect, NowPlayingProvider &nowPlaying, qreal cardHeight,
    qreal titleBlockHeight, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_type(type)
    , m_pickerDisplayName(pickerDisplayName)
    , m_selected(isSelected)
    , m_onSelect(std::move(onSelect))
    , m_nowPlaying(nowPlaying)
    , m_cardHeight(cardHeight)
    , m_titleBlockHeight(titleBlockHeight)
    , m_content(evaluate())
    , m_hover([this] { repaintCard(); }, 0)
    , m_selection([this] { repaintCard(); }, isSelected ? 1 : 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(pickerDisplayName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Widget heights are whole numbers; rounding up keeps a fractional height from cutting the
    // card: 91.2 gives 92.
    setFixedHeight(int(std::ceil(cardHeight)));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onSelect)
            m_onSelect();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, fadeDuration); });
    // The provider tells before it stores the new snapshot: the card reads it on the next turn.
    m_snapshotSubscription = m_nowPlaying.snapshotPublisher().subscribe([this](const NowPlayingSnapshot &) {
        // Several snapshots before the next turn lead to one evaluation; reevaluate() clears the
        // flag.
        if (m_reevaluationQueued)
            return;
        m_reevaluationQueued = true;
        // The card may be destroyed before the queued call runs; the guarded pointer is then null
        // and the call does nothing.
        kit::MainQueue::async([self = QPointer<ComplicationCardPreview>(this)] {
            if (self)
                self->reevaluate();
        });
    });
}

ComplicationCardPreview::~ComplicationCardPreview() = default;

// A click does not select by itself: it only runs the callback, and the owner answers by calling
// this. Setting the current value again starts no fade.
void ComplicationCardPreview::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_selection.animateTo(selected ? 1 : 0, fadeDuration);
}

QColor ComplicationCardPreview::accentColor(ComplicationType type)
{
    switch (category(type)) {
    case ComplicationCategory::weather:
        return QColor::fromRgbF(0.33f, 0.70f, 0.98f);
    case ComplicationCategory::dateCalendar:
        return QColor::fromRgbF(0.48f, 0.62f, 0.98f);
    case ComplicationCategory::system:
        // `none` is filed under system but stands apart: white.
        return type == T::none ? QColor(Qt::white) : QColor::fromRgbF(0.67f, 0.72f, 0.80f);
    case ComplicationCategory::media:
        return QColor::fromRgbF(0.99f, 0.54f, 0.33f);
    case ComplicationCategory::astronomy:
        return QColor::fromRgbF(0.67f, 0.54f, 0.98f);
    }
    return Qt::white;
}

int ComplicationCardPreview::valueLineLimit(ComplicationType type)
{
    switch (type) {
    case T::weatherSummary:
    case T::weatherFull:
    case T::weatherTemperatureCondition:
    case T::dateFull:
    case T::batteryStatus:
    case T::playingNow:
    case T::sunriseSunset:
        return 2;
    default:
        return 1;
    }
}

// Selection wins over hover. Hover changes the fills, the border, the shadow's strength and radius
// and the tile's gradient, but leaves the symbol and text opacities at rest; only the selected
// look has a visible badge.
ComplicationCardPreview::Look ComplicationCardPreview::look(ComplicationType type, bool selected, bool hovered)
{
    const QColor accent = accentColor(type);
    if (selected) {
        return { 0.22, 0.10, withOpacity(accent, 0.78), 1.2, withOpacity(accent, 0.22), 10, 6, 0.42, 0.24, 0.98,
            0.18, 0.96, 0.74, 1 };
    }
    if (hovered)
        return { 0.16, 0.07, white(0.18), 0.8, QColor::fromRgbF(0, 0, 0, 0.18f), 8, 3, 0.34, 0.18, 0.88, 0.08, 0.86, 0.6, 0 };
    return { 0.11, 0.05, white(0.08), 0.8, QColor::fromRgbF(0, 0, 0, 0.10f), 4, 3, 0.26, 0.12, 0.88, 0.08, 0.86, 0.6, 0 };
}

// Hover is blended first and selection over the result, so a fully selected card shows no hover
// change. With both fades at 0.5 the accent fill goes from 0.11 to 0.135 by hover, then halfway to
// 0.22: 0.1775.
ComplicationCardPreview::Look ComplicationCardPreview::currentLook() const
{
    const Look resting = mix(look(m_type, false, false), look(m_type, false, true), m_hover.value());
    return mix(resting, look(m_type, true, false), m_selection.value());
}

bool ComplicationCardPreview::isFading() const
{
    return m_hover.isAnimating() || m_selection.isAnimating();
}

ComplicationCardPreview::Content ComplicationCardPreview::evaluate() const
{
    Content content;
    content.valueText = previewValueText(m_type, kit::Clock::current().now());
    // Only this type takes artwork from the provider; the others go straight to a symbol.
    if (m_type == T::playingNow)
        content.artwork = m_nowPlaying.snapshot().displayImage;
    if (!content.artwork)
        content.symbolName = liveSymbolName(m_type);
    return content;
}

void ComplicationCardPreview::reevaluate()
{
    // Cleared before evaluating, so a later snapshot can queue another turn even when this one
    // finds no change.
    m_reevaluationQueued = false;
    Content content = evaluate();
    // Artwork compares by its token: the same item's image is no change.
    if (content == m_content)
        return;
    m_content = std::move(content);
    // The shadow does not depend on the content, so the host needs no repaint here.
    update();
}

void ComplicationCardPreview::repaintCard()
{
    update();
    // The fades change the shadow too, and it lies outside this widget, so updating the card alone
    // would leave the old shadow around it.
    if (m_shadowHost) {
        const QRect card(mapTo(m_shadowHost.data(), QPoint(0, 0)), size());
        m_shadowHost->update(card.marginsAdded(shadowMargins()));
    }
}

kit::TextBlock ComplicationCardPreview::valueBlock() const
{
    return whiteBlock(m_content.valueText, 13, kit::FontWeight::semibold, width() - 2 * kHorizontalInset,
        valueLineLimit(m_type), 0.88);
}

kit::TextBlock ComplicationCardPreview::titleBlock() const
{
    return whiteBlock(m_pickerDisplayName, 11, kit::FontWeight::medium, width() - 2 * kHorizontalInset, 2, 0.9);
}

QMargins ComplicationCardPreview::shadowMargins()
{
    return ToviraShape::shadowMargins(kShadowRadius, kShadowOffsetY);
}

// The host must be an ancestor of the card, since repaintCard() maps the card's position into it.
// With none set, only the card itself is updated.
void ComplicationCardPreview::setShadowHost(QWidget *host)
{
    m_shadowHost = host;
}

// `origin` is the card's top left corner in the painter's coordinates, not the shadow's. During a
// fade that changes the shadow, the image is made again as its values move.
void ComplicationCardPreview::paintShadow(QPainter &painter, QPointF origin)
{
    const Look now = currentLook();
    const qreal scale = painter.device()->devicePixelRatioF();
    const QMargins margins = shadowMargins();
    const QSizeF area = QSizeF(size()).grownBy(QMarginsF(margins));
    // Made again only when the shadow or the card's size changed: a resting card reuses its image.
    const bool stale = m_shadow.isNull() || m_shadow.devicePixelRatio() != scale
        || m_shadow.size() != (area * scale).toSize() || m_shadowLook.shadowColor != now.shadowColor
        || m_shadowLook.shadowRadius != now.shadowRadius || m_shadowLook.shadowOffsetY != now.shadowOffsetY;
    if (stale) {
        // The card's place inside the image, whose own origin lies a margin further up and left.
        const QRectF card(QPointF(margins.left(), margins.top()), QSizeF(size()));
        m_shadow = ToviraShape::shadowImage(area, scale, ToviraShape::roundedRect(card, cornerRadius),
            now.shadowColor, now.shadowRadius, now.shadowOffsetY);
        m_shadowLook = now;
    }
    painter.drawImage(origin - QPointF(margins.left(), margins.top()), m_shadow);
}

QSize ComplicationCardPreview::sizeHint() const
{
    // The width is only a preference, as the card expands sideways; the height repeats the fixed
    // one.
    return QSize(160, int(std::ceil(m_cardHeight)));
}

void ComplicationCardPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Look now = currentLook();
    const QColor accent = accentColor(m_type);

    // The outline stays inside the widget, which cannot draw beyond itself.
    const qreal inset = now.borderWidth / 2;
    // At the selected width of 1.2 the path lies 0.6 inside each edge.
    const QRectF card = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QPainterPath shape = ToviraShape::roundedRect(card, cornerRadius);
    painter.fillPath(shape, diagonal(card, withOpacity(accent, now.fillAccentOpacity), white(now.fillWhiteOpacity)));
    ToviraShape::fillAndRim(painter, shape, QColor(), now.border, now.borderWidth);

    paintTile(painter, now, accent);

    // The value sits on the bottom of its block, so the titles of a row of cards start at one height.
    const qreal top = kVerticalInset + tileSide + kTileGap;
    const kit::TextBlock value = valueBlock();
    const qreal valueHeight = value.size().height();
    // Despite its name, `m_titleBlockHeight` reserves room for the value. With 32 reserved, a
    // value 16 high is drawn at top + 16 and the title at top + 36; a value higher than 32 pushes
    // the title down instead of overlapping it.
    const qreal block = std::max(m_titleBlockHeight, valueHeight);
    painter.setOpacity(now.valueOpacity);
    value.draw(painter, QPointF(kHorizontalInset, top + block - valueHeight));
    painter.setOpacity(now.titleOpacity);
    titleBlock().draw(painter, QPointF(kHorizontalInset, top + block + kTextGap));
    painter.setOpacity(1);

    paintBadge(painter, now, accent);
}

void ComplicationCardPreview::paintTile(QPainter &painter, const Look &look, const QColor &accent) const
{
    const QRectF tile(kHorizontalInset, kVerticalInset, tileSide, tileSide);
    const QPainterPath tileShape = ToviraShape::roundedRect(tile, kTileRadius);
    if (m_content.artwork && !m_content.artwork->image.isNull()) {
        // The clip must be gone before the outline below is drawn, or it would cut that stroke as
        // well.
        painter.save();
        painter.setClipPath(ToviraShape::roundedRect(tile, tileSide * m_content.artwork->cornerRadiusRatio));
        // Scaled to fill the tile: the shorter side fits, the longer one is cut evenly.
        const QImage &image = m_content.artwork->image;
        // An image of 200 by 100 becomes twice as wide as the tile, and a quarter of its width is
        // cut on each side.
        const QSizeF filled = QSizeF(image.size()).scaled(tile.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(tile.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), image);
        painter.restore();
    } else {
        painter.fillPath(tileShape,
            diagonal(tile, withOpacity(accent, look.tileStartOpacity), withOpacity(accent, look.tileEndOpacity)));
        kit::SymbolConfiguration symbol;
        symbol.pointSize = 18;
        symbol.weight = kit::FontWeight::medium;
        symbol.color = white(look.symbolOpacity);
        const qreal side = symbol.pointSize;
        kit::Symbols::draw(painter, m_content.symbolName,
            QRectF(tile.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), symbol);
    }
    ToviraShape::fillAndRim(painter, tileShape, QColor(), white(look.tileOutlineOpacity), 0.5);
}

void ComplicationCardPreview::paintBadge(QPainter &painter, const Look &look, const QColor &accent) const
{
    // Nothing to draw at rest or under hover; while selection fades, the badge shows partly.
    if (look.badgeOpacity <= 0)
        return;
    painter.save();
    // Multiplies the alphas below, so the whole badge fades together: at 0.5 the fill's 0.3 shows
    // as 0.15.
    painter.setOpacity(look.badgeOpacity);
    // Mirrors the tile's insets at the right edge: on a card 160 wide it spans 124 to 146.
    const QRectF badge(width() - kHorizontalInset - kBadgeSide, kVerticalInset, kBadgeSide, kBadgeSide);
    ToviraShape::fillAndRim(painter, ToviraShape::capsule(badge), withOpacity(accent, 0.3), QColor(), 0);
    ToviraShape::fillAndRim(painter, ToviraShape::capsule(badge), QColor(), white(0.18), 0.5);
    kit::SymbolConfiguration symbol;
    symbol.pointSize = 10;
    symbol.weight = kit::FontWeight::bold;
    symbol.color = white(0.95);
    kit::Symbols::draw(painter, QStringLiteral("checkmark"),
        QRectF(badge.center() - QPointF(5, 5), QSizeF(10, 10)), symbol);
    painter.restore();
}
