/*
 * Paints the dimmed display with its card and turns pointer events into hover changes and switch
 * requests. The geometry is worked out afresh by `layout()` whenever it is needed, for painting
 * and for hit testing, so the two can't drift apart. Hover progress and spinner phase are derived
 * from the clock's uptime instead of being stepped; the scheduled frames only ask for repaints.
 * Mouse handlers go through `setHovered()`, which keeps cursor pushes and pops paired, and a press
 * goes on to `performPress()`.
 */
#include "editor/desktop_display_dimming_view.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"
#include "kit/widgets/cursor_stack.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_shape.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal contentSpacing = 14;
constexpr qreal textSpacing = 6;
constexpr qreal hintExtraSpace = 8;
constexpr qreal cardPaddingX = 24;
constexpr qreal cardPaddingY = 20;
constexpr qreal cardCornerRadius = 18;
constexpr qreal symbolPointSize = 17;
constexpr qreal hintPointSize = 13;
constexpr qreal badgePaddingX = 12;
constexpr qreal badgePaddingY = 6;
constexpr qreal spinnerScale = 0.94;
constexpr double frameInterval = 1.0 / 60;
// One turn of the spinner's twelve spokes.
constexpr double spinnerPeriod = 1.0;

QColor white(qreal opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(opacity);
    return color;
}

QColor black(qreal opacity)
{
    QColor color(Qt::black);
    color.setAlphaF(opacity);
    return color;
}

// Doesn't clamp `t`; the callers here pass `hoverProgress()`, which keeps it between 0 and 1.
qreal mix(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

kit::TextBlock centredBlock(const QString &text, qreal size, qreal weight, qreal opacity, qreal width)
{
    kit::TextBlockOptions options;
    options.alignment = kit::TextAlignment::center;
    return kit::TextBlock(
        kit::AttributedString(text, { kit::Font::systemFont(size, weight), white(opacity) }), width, options);
}

// Size and weight must match those given to `centredBlock()` for the same text, or the card is
// sized for text other than what it draws.
qreal naturalWidth(const QString &text, qreal size, qreal weight)
{
    return kit::TextBlock(kit::AttributedString(text, { kit::Font::systemFont(size, weight), Qt::white }), 0)
        .size()
        .width();
}

void drawSpinner(QPainter &painter, const QRectF &box, double phase)
{
    // Twelve spokes, the leading one brightest, the others fading behind it.
    constexpr int spokes = 12;
    const QPointF centre = box.center();
    const qreal outer = box.width() / 2;
    const qreal inner = outer * 0.45;
    // A phase of 0.25 gives floor(0.25 * 12) = 3, the spoke pointing right, since spoke 0 points
    // up and the rest follow clockwise.
    const int lead = int(std::floor(phase * spokes)) % spokes;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < spokes; ++i) {
        // How many steps ago a spoke was the leading one; adding `spokes` keeps the remainder from
        // going negative. With lead 3, spoke 3 has age 0 and opacity 0.92, spoke 2 has age 1, and
        // spoke 4 has age 11 and opacity of about 0.25.
        const int age = (lead - i + spokes) % spokes;
        QPen pen(white(0.92 * (1.0 - age / qreal(spokes) * 0.8)));
        pen.setWidthF(outer * 0.2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const qreal angle = (i / qreal(spokes)) * 2 * M_PI - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // The outer end is drawn in by half the pen's width, so that the round cap ends at the
        // edge of the box.
        painter.drawLine(centre + direction * inner, centre + direction * (outer - pen.widthF() / 2));
    }
    painter.restore();
}

} // namespace

// One measured arrangement of the card in widget coordinates, without the hover scale.
// `paintEvent()` adds the scale through the painter and `interactiveRect()` computes it
// separately.
struct DesktopDisplayDimmingView::Layout
{
    QRectF card;
    QRectF badge;
    QRectF icon;
    kit::TextBlock title;
    QPointF titleAt;
    kit::TextBlock name;
    QPointF nameAt;
    kit::TextBlock hint;
    QPointF hintAt;
    QRectF hintSymbol;
};

DesktopDisplayDimmingView::DesktopDisplayDimmingView(
    QString displayName, std::function<bool()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_displayName(std::move(displayName))
    , m_onTap(std::move(onTap))
{
    // Without tracking, Qt sends move events only while a button is held, and the card wouldn't
    // notice a passing pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

DesktopDisplayDimmingView::~DesktopDisplayDimmingView()
{
    // The scheduled callback captures `this`, so it must not outlive the view.
    kit::Clock::current().cancel(m_frameToken);
    // The hide event can't be relied on here: once the base destructor runs, this class's
    // `hideEvent()` is no longer reached.
    if (m_isHovered)
        kit::CursorStack::pop(this);
}

DesktopDisplayDimmingView::Layout DesktopDisplayDimmingView::layout() const
{
    Layout l;
    const QString title = kit::tr("Switch editing to this display");
    const QString hintText = kit::tr(" ") + kit::tr("Click to continue editing here.");
    // Hover changes only the hint's colour in this layout, not any size, so the card's rectangle
    // stays put during the animation.
    const qreal hintOpacity = mix(0.74, 0.82, hoverProgress());
    const qreal symbolWidth
        = kit::Symbols::size(QStringLiteral("arrow.turn.down.right"), hintPointSize).width();

    // The content is as wide as its widest text, at most 420 points and never wider than the display
    // leaves between the card's margins.
    const qreal room = std::max<qreal>(1, width() - 2 * cardSideMargin - 2 * cardPaddingX);
    const qreal natural = std::max({ naturalWidth(title, 19, kit::FontWeight::semibold),
        naturalWidth(m_displayName, 15, kit::FontWeight::semibold),
        symbolWidth + naturalWidth(hintText, hintPointSize, kit::FontWeight::medium) });
    // A 1440-point view leaves 1344 points of room, so text 300.4 points wide gets min(420, 1344,
    // 301) = 301. In a 400-point view the room is 304, and wider text is held to that. Rounding up
    // keeps the widest line from being a fraction too wide for its block.
    const qreal contentWidth = std::min({ maximumContentWidth, room, std::ceil(natural) });

    l.title = centredBlock(title, 19, kit::FontWeight::semibold, 0.96, contentWidth);
    l.name = centredBlock(m_displayName, 15, kit::FontWeight::semibold, 0.86, contentWidth);
    // The symbol stands before the hint's first line; the two are centred together.
    l.hint = centredBlock(hintText, hintPointSize, kit::FontWeight::medium, hintOpacity,
        std::max<qreal>(1, contentWidth - symbolWidth));

    const QSizeF iconSize(symbolPointSize, symbolPointSize);
    // 17 + 2 * 12 = 41 points wide and 17 + 2 * 6 = 29 points high.
    const QSizeF badgeSize(iconSize.width() + 2 * badgePaddingX, iconSize.height() + 2 * badgePaddingY);
    // The steps of `y` below walk through the same heights and gaps. Change both together, or the
    // padding at the card's bottom no longer matches the top.
    const qreal contentHeight = badgeSize.height() + contentSpacing + l.title.size().height() + textSpacing
        + l.name.size().height() + textSpacing + hintExtraSpace + l.hint.size().height();
    const QSizeF cardSize(contentWidth + 2 * cardPaddingX, contentHeight + 2 * cardPaddingY);
    l.card = QRectF(QPointF((width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2), cardSize);

    const qreal centreX = l.card.center().x();
    qreal y = l.card.top() + cardPaddingY;
    l.badge = QRectF(QPointF(centreX - badgeSize.width() / 2, y), badgeSize);
    l.icon = QRectF(l.badge.topLeft() + QPointF(badgePaddingX, badgePaddingY), iconSize);
    y += badgeSize.height() + contentSpacing;
    const qreal left = l.card.left() + cardPaddingX;
    l.titleAt = QPointF(left, y);
    y += l.title.size().height() + textSpacing;
    l.nameAt = QPointF(left, y);
    y += l.name.size().height() + textSpacing + hintExtraSpace;
    // The hint's block sits one symbol width to the right, so that symbol and text are centred together.
    const qreal hintLeft = left + symbolWidth;
    l.hintAt = QPointF(hintLeft, y);
    // Average line height, used to centre the symbol on the first line. A block without lines
    // falls back to the point size, which also avoids dividing by zero.
    const qreal lineHeight
        = l.hint.lineCount() > 0 ? l.hint.size().height() / l.hint.lineCount() : hintPointSize;
    // Where the centred text really begins inside its block. With a content width of 300, a
    // 12-point symbol and 200-point text, the block is 288 wide, the text starts at 12 + 44 = 56
    // and the symbol at 44. The pair then ends at 256, leaving 44 points on either side.
    const qreal lineStart = hintLeft + l.hint.boundingRect().left();
    l.hintSymbol
        = QRectF(lineStart - symbolWidth, y + (lineHeight - symbolWidth) / 2, symbolWidth, symbolWidth);
    return l;
}

QRectF DesktopDisplayDimmingView::cardRect() const
{
    return layout().card;
}

QRectF DesktopDisplayDimmingView::interactiveRect() const
{
    // Widened sideways only. As both sides grow equally, the centre remains the card's, and
    // scaling about it matches what `paintEvent()` draws.
    const QRectF area = layout().card.adjusted(-cardSideMargin, 0, cardSideMargin, 0);
    const qreal scale = currentScale();
    const QSizeF size = area.size() * scale;
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

qreal DesktopDisplayDimmingView::hoverProgress() const
{
    const qreal target = m_isHovered ? 1 : 0;
    // A negative start means that the hover state has never changed, so there is nothing to
    // animate from.
    if (m_hoverStart < 0)
        return target;
    const qreal t = std::clamp((kit::Clock::current().uptime() - m_hoverStart) / hoverDuration, 0.0, 1.0);
    // Halfway through, t = 0.5 gives 1 - 0.125 = 0.875. Once the duration has passed, `t` stays at
    // 1 and the result is the target, so the start time needn't be reset.
    const qreal eased = 1 - (1 - t) * (1 - t) * (1 - t); // ease-out
    return mix(m_hoverFrom, target, eased);
}

qreal DesktopDisplayDimmingView::currentScale() const
{
    return mix(1.0, hoveredScale, hoverProgress());
}

void DesktopDisplayDimmingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient dim(0, 0, 0, height());
    dim.setColorAt(0, black(0.58));
    dim.setColorAt(1, black(0.44));
    painter.fillRect(rect(), dim);

    const Layout l = layout();
    const qreal progress = hoverProgress();
    const qreal scale = currentScale();
    // Moves the origin to the card's centre for the scaling and back again, so the card grows in
    // place. The dimming is painted before this and isn't scaled.
    painter.translate(l.card.center());
    painter.scale(scale, scale);
    painter.translate(-l.card.center());

    const QPainterPath card = ToviraShape::roundedRect(l.card, cardCornerRadius);
    const qreal shadowRadius = mix(20, 24, progress);
    const QMargins margins = ToviraShape::shadowMargins(shadowRadius, 8);
    const QRectF shadowArea = l.card.marginsAdded(QMarginsF(margins));
    // The card's path is shifted into the image's own coordinates, whose origin is the top left of
    // the shadow area. The device pixel ratio is that of the paint target.
    const QImage shadow = ToviraShape::shadowImage(shadowArea.size(), painter.device()->devicePixelRatioF(),
        card.translated(-shadowArea.topLeft()), black(mix(0.34, 0.4, progress)), shadowRadius, 8);
    painter.drawImage(shadowArea.topLeft(), shadow);

    // The regular material, without the blur behind it, then the hover wash and the rim.
    painter.fillPath(card, ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false));
    ToviraShape::fillAndRim(
        painter, card, white(mix(0.02, 0.08, progress)), white(mix(0.14, 0.24, progress)), 1);

    painter.fillPath(ToviraShape::capsule(l.badge), white(0.12));
    if (m_isSwitching) {
        const QPointF centre = l.icon.center();
        const QSizeF size = l.icon.size() * spinnerScale;
        // The phase is the fraction of the current turn: an uptime of 12.25 s gives 0.25. No
        // spinner state has to be stored or reset.
        drawSpinner(painter, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size),
            std::fmod(kit::Clock::current().uptime(), spinnerPeriod) / spinnerPeriod);
    } else {
        kit::Symbols::draw(painter, QStringLiteral("display.2"), l.icon,
            { symbolPointSize, kit::FontWeight::semibold, white(0.9) });
    }
    l.title.draw(painter, l.titleAt);
    l.name.draw(painter, l.nameAt);
    // The opacity repeats the hint's in `layout()`; keep the two equal so that symbol and text
    // fade as one.
    kit::Symbols::draw(painter, QStringLiteral("arrow.turn.down.right"), l.hintSymbol,
        { hintPointSize, kit::FontWeight::medium, white(mix(0.74, 0.82, progress)) });
    l.hint.draw(painter, l.hintAt);
}

void DesktopDisplayDimmingView::setHovered(bool hovered)
{
    // Returning on an unchanged state keeps one cursor pop for each push and stops repeated move
    // events from restarting the animation.
    if (hovered == m_isHovered)
        return;
    // Must be read before the start time and the state change, since it depends on both. A pointer
    // leaving at 0.875 then animates back from 0.875 instead of jumping to 1.
    m_hoverFrom = hoverProgress();
    m_hoverStart = kit::Clock::current().uptime();
    m_isHovered = hovered;
    if (hovered)
        kit::CursorStack::push(this, Qt::PointingHandCursor);
    else
        kit::CursorStack::pop(this);
    scheduleFrame();
    update();
}

void DesktopDisplayDimmingView::performPress()
{
    if (m_isSwitching)
        return;
    // Set before the callback runs, so a press that arrives during the call is ignored. After an
    // accepted request it stays set, and later presses do nothing.
    m_isSwitching = true;
    scheduleFrame();
    update();
    // An empty callback counts as a refusal.
    const bool taken = m_onTap && m_onTap();
    // A switch taken up closes this view's window later (deleteLater), so the view is still here.
    if (!taken) {
        m_isSwitching = false;
        update();
    }
}

void DesktopDisplayDimmingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !interactiveRect().contains(event->position()))
        return;
    // A press can come without an earlier move, for example when the view appears under a resting
    // pointer.
    setHovered(true);
    // Stays set until the left button is released, and until then moves and leave events don't
    // change the hover state.
    if (!m_didHandlePress) {
        m_didHandlePress = true;
        performPress();
    }
}

void DesktopDisplayDimmingView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_didHandlePress)
        setHovered(interactiveRect().contains(event->position()));
}

void DesktopDisplayDimmingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_didHandlePress = false;
    // Catches up with where the pointer went while the button was held.
    setHovered(interactiveRect().contains(event->position()));
}

void DesktopDisplayDimmingView::leaveEvent(QEvent *)
{
    if (!m_didHandlePress)
        setHovered(false);
}

void DesktopDisplayDimmingView::hideEvent(QHideEvent *)
{
    setHovered(false);
    // A hidden view may never get the release, and a flag left set would swallow the next press.
    m_didHandlePress = false;
}

void DesktopDisplayDimmingView::scheduleFrame()
{
    // A non-zero token means that a frame is already pending, so hover and spinner share a single
    // chain of frames.
    if (m_frameToken)
        return;
    m_frameToken = kit::Clock::current().schedule(frameInterval, [this] {
        // Cleared before `frame()`, which may schedule the next one; otherwise the check above
        // would end the animation after one frame.
        m_frameToken = 0;
        frame();
    });
}

void DesktopDisplayDimmingView::frame()
{
    // Asked for before the check, so the frame that finds the animation over still paints its
    // final state.
    update();
    const bool animatingHover
        = m_hoverStart >= 0 && kit::Clock::current().uptime() - m_hoverStart < hoverDuration;
    // Idle windows ask for no frames: only the hover animation and the spinner do.
    if (animatingHover || m_isSwitching)
        scheduleFrame();
}
