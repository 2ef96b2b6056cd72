/*
 * Paints a scroll thumb whose place and opacity follow the scroll geometry and the pointer.
 * Geometry enters through scrollGeometryChanged() and scrollStep(), hover through eventFilter();
 * both lead to updateOpacity(), which picks a target from m_state and the two flags. Two fades
 * carry opacity and progress to their targets and repaint the strip, and paintEvent() reads their
 * current values.
 */
#include "ui/scroll_track_indicator_modifier.h"

#include "kit/timer.h"
#include "ui/tovira_shape.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ScrollTrackIndicatorModifier::ScrollTrackIndicatorModifier(QAbstractScrollArea *area, qreal thumbWidth, qreal inset,
    qreal verticalPadding, qreal idleOpacity, qreal activeOpacity)
    : ScrollAreaOverlay(area)
    , m_thumbWidth(thumbWidth)
    , m_inset(inset)
    , m_verticalPadding(verticalPadding)
    , m_idleOpacity(idleOpacity)
    , m_activeOpacity(activeOpacity)
    , m_opacity([this] { update(strip()); }, 0)
    , m_progress([this] { update(strip()); }, 0)
{
}

ScrollTrackIndicatorModifier::~ScrollTrackIndicatorModifier() = default;

ScrollTrackIndicatorModifier::Thumb ScrollTrackIndicatorModifier::thumb(
    const ScrollTrackState &state, qreal verticalPadding)
{
    // With a container of 400, content of 1000, an offset of 300 and padding of 10, the track is
    // 380, the thumb 0.4 of it or 152, the progress 300 / 600 = 0.5 and the offset 10 + 0.5 × 228
    // = 124.
    Thumb t;
    t.trackHeight = std::max(state.containerHeight - 2 * verticalPadding, 0.0);
    const qreal visible = state.contentHeight > 0 ? std::min(state.containerHeight / state.contentHeight, 1.0) : 1.0;
    t.height = std::max(t.trackHeight * visible, minimumThumbHeight);
    // The floor of 1 keeps the divisor positive when the content fits, and the clamp holds offsets
    // past either end.
    t.progress
        = std::clamp(state.scrollOffset / std::max(state.contentHeight - state.containerHeight, 1.0), 0.0, 1.0);
    t.offset = verticalPadding + t.progress * (t.trackHeight - t.height);
    return t;
}

qreal ScrollTrackIndicatorModifier::opacity(
    const ScrollTrackState &state, bool active, qreal idleOpacity, qreal activeOpacity)
{
    if (!(state.containerHeight + 1 < state.contentHeight))
        return 0;
    return active ? activeOpacity : idleOpacity;
}

void ScrollTrackIndicatorModifier::scrollGeometryChanged()
{
    const ScrollGeometry vertical = verticalGeometry();
    const ScrollTrackState state { vertical.contentLength, vertical.containerLength, vertical.offset };
    if (state != m_state)
        scrollStep(state);
}

void ScrollTrackIndicatorModifier::scrollStep(const ScrollTrackState &state)
{
    const ScrollTrackState old = m_state;
    m_state = state;
    // The thumb's height can change while its progress does not, and then no glide would repaint
    // it.
    update(strip());
    // A resize or change of content that leaves the offset alone does not count as scrolling.
    if (std::abs(state.scrollOffset - old.scrollOffset) > 0.5) {
        m_isScrolling = true;
        // The newest step's job replaces the pending one, which then never fires.
        m_hideTask = kit::Timer::scheduledTimer(hideDelay, 0, false, 0, [this] {
            m_isScrolling = false;
            updateOpacity(hideFadeDuration);
        });
    }
    const qreal progress = thumb(state, m_verticalPadding).progress;
    // Compared with the target, not the current value, so a glide already under way is not
    // restarted.
    if (progress != m_progress.target())
        m_progress.animateTo(progress, progressDuration);
    updateOpacity(opacityDuration);
}

void ScrollTrackIndicatorModifier::setHovered(bool hovered)
{
    if (hovered == m_isHovered)
        return;
    m_isHovered = hovered;
    updateOpacity(opacityDuration);
}

void ScrollTrackIndicatorModifier::updateOpacity(double duration)
{
    // A hide job that fires while the pointer is still over the area finds the same target and
    // starts no fade.
    const qreal target = opacity(m_state, m_isScrolling || m_isHovered, m_idleOpacity, m_activeOpacity);
    if (target != m_opacity.target())
        m_opacity.animateTo(target, duration);
}

bool ScrollTrackIndicatorModifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area()) {
        if (event->type() == QEvent::Enter)
            setHovered(true);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            setHovered(false);
    }
    return ScrollAreaOverlay::eventFilter(watched, event);
}

QRect ScrollTrackIndicatorModifier::strip() const
{
    // One pixel more than the rounded-up width leaves room for the antialiased edge: 4.5 + 2 gives
    // 7 + 1 = 8.
    const int w = int(std::ceil(m_thumbWidth + m_inset)) + 1;
    return isRightToLeft() ? QRect(0, 0, w, height()) : QRect(width() - w, 0, w, height());
}

void ScrollTrackIndicatorModifier::paintEvent(QPaintEvent *)
{
    const qreal alpha = m_opacity.value();
    if (alpha <= 0)
        return;
    // Height and track come straight from the newest state; only the progress is eased.
    Thumb t = thumb(m_state, m_verticalPadding);
    // The thumb glides: its place follows the eased progress.
    t.offset = m_verticalPadding + std::clamp(m_progress.value(), 0.0, 1.0) * (t.trackHeight - t.height);
    const qreal x = isRightToLeft() ? m_inset : width() - m_inset - m_thumbWidth;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ToviraShape::capsule(QRectF(x, t.offset, m_thumbWidth, t.height)),
        QColor::fromRgbF(1, 1, 1, float(std::clamp(alpha, 0.0, 1.0))));
}
