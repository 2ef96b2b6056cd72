/*
 * Scrolls one line of content that is wider than its container. The body is either one copy or a
 * row of two, and m_bodyScrolls records which was built, so sizing, layout and offset changes
 * agree with the subviews in place. Joining a host, or a changed width or token, starts a cycle in
 * which m_timer first holds the pause and then the repeating step; a null m_timer means no cycle.
 * Each step turns the time since m_passStart into an offset and moves the row.
 */
#include "faces/core/complication_marquee_view.h"

#include "kit/clock.h"
#include "kit/views/stack_view.h"

#include <algorithm>
#include <cmath>

namespace {

std::unique_ptr<kit::View> idealCopy(const ComplicationMarqueeView::ContentBuilder &content)
{
    std::unique_ptr<kit::View> copy = content ? content() : nullptr;
    // A missing builder or a null result still yields an empty view, because sizing and layout
    // rely on a first subview.
    if (!copy)
        copy = std::make_unique<kit::View>();
    copy->addLayoutModifier(kit::FixedSizeModifier {});
    return copy;
}

} // namespace

ComplicationMarqueeView::ComplicationMarqueeView(
    qreal speed, qreal textWidth, qreal containerWidth, const QString &resetToken, ContentBuilder content)
    : m_speed(speed)
    , m_textWidth(textWidth)
    , m_containerWidth(containerWidth)
    , m_resetToken(resetToken)
    , m_content(std::move(content))
{
    setFlipped(true);
    buildBody();
}

ComplicationMarqueeView::~ComplicationMarqueeView() = default;

bool ComplicationMarqueeView::isScrolling() const
{
    // For a container of 100, a text of 101 stays still and one of 101.5 scrolls.
    return m_containerWidth > 0 && m_textWidth > m_containerWidth + 1.0;
}

double ComplicationMarqueeView::passDuration() const
{
    // A text of 200 at speed 30 takes (200 + 40) / 30 = 8 seconds; a speed of 0 gives 0, which
    // restartCycle() treats as nothing to run.
    return m_speed > 0 ? (m_textWidth + gap) / m_speed : 0;
}

void ComplicationMarqueeView::setValues(
    qreal speed, qreal textWidth, qreal containerWidth, const QString &resetToken)
{
    const bool restart
        = resetToken != m_resetToken || textWidth != m_textWidth || containerWidth != m_containerWidth;
    m_speed = speed;
    m_textWidth = textWidth;
    m_containerWidth = containerWidth;
    m_resetToken = resetToken;
    // Stopping comes first, while m_bodyScrolls still describes the old subviews that the offset
    // reset moves.
    if (isScrolling() != m_bodyScrolls) {
        stopCycle();
        buildBody();
    } else if (restart) {
        invalidateSize();
    }
    // A new speed alone keeps a running pass and its start time; a scrolling body without a timer,
    // as after starting at speed 0, gets a fresh cycle.
    if (restart || (m_bodyScrolls && !m_timer))
        restartCycle();
}

void ComplicationMarqueeView::buildBody()
{
    removeAllSubviews();
    m_bodyScrolls = isScrolling();
    layer()->setMasksToBounds(m_bodyScrolls);
    if (m_bodyScrolls) {
        std::unique_ptr<kit::StackView> row = kit::StackView::horizontal(kit::VerticalAlignment::center, gap);
        row->addSubview(idealCopy(m_content));
        row->addSubview(idealCopy(m_content));
        addSubview(std::move(row));
    } else {
        addSubview(idealCopy(m_content));
    }
    m_scrollOffset = 0;
    invalidateSize();
}

QSizeF ComplicationMarqueeView::sizeThatFits(const kit::ProposedSize &) const
{
    const QSizeF content = subviews().front()->dimensions(kit::ProposedSize::ideal()).size();
    return m_bodyScrolls ? QSizeF(m_containerWidth, content.height()) : content;
}

std::optional<qreal> ComplicationMarqueeView::firstTextBaseline(QSizeF size) const
{
    const kit::ViewDimensions content = subviews().front()->dimensions(kit::ProposedSize::ideal());
    const std::optional<qreal> baseline = content.explicitValue(kit::VerticalAlignment::firstTextBaseline);
    if (!baseline)
        return std::nullopt;
    // Adds the same centring shift as layout(): a baseline of 15 in content 20 high becomes 20 in
    // a height of 30.
    return *baseline + (size.height() - content.height()) / 2;
}

void ComplicationMarqueeView::layout()
{
    kit::View &content = *subviews().front();
    const QSizeF size = content.dimensions(kit::ProposedSize::ideal()).size();
    const qreal x = m_bodyScrolls ? m_scrollOffset : 0;
    placeSubview(content, QRectF(QPointF(x, (bounds().height() - size.height()) / 2), size));
}

void ComplicationMarqueeView::viewDidMoveToHost()
{
    if (host())
        restartCycle();
    else
        stopCycle();
}

void ComplicationMarqueeView::restartCycle()
{
    m_timer.reset();
    resetOffset();
    // Only a scrolling content on screen ever schedules anything.
    if (host() && isScrolling() && m_speed > 0 && passDuration() > 0)
        pauseThenPass();
}

void ComplicationMarqueeView::stopCycle()
{
    m_timer.reset();
    resetOffset();
}

void ComplicationMarqueeView::resetOffset()
{
    setScrollOffset(0);
}

void ComplicationMarqueeView::setScrollOffset(qreal offset)
{
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    if (!m_bodyScrolls)
        return;
    // Only the pair moves: its size and everything around it stay, so nothing is laid out again.
    kit::View &row = *subviews().front();
    QRectF frame = row.frame();
    frame.moveLeft(offset);
    row.setFrame(frame);
}

void ComplicationMarqueeView::pauseThenPass()
{
    m_timer = kit::Timer::scheduledTimer(pauseSeconds, 0, false, 0.05, [this] {
        m_passStart = kit::Clock::current().uptime();
        m_timer = kit::Timer::scheduledTimer(stepSeconds, stepSeconds, true, 0.005, [this] { step(); });
    });
}

void ComplicationMarqueeView::step()
{
    // The position follows the clock, not a count of steps, so a late tick does not slow the pass:
    // with text 200 and speed 30, 2 seconds give 0.25 of 240, an offset of -60.
    const double elapsed = kit::Clock::current().uptime() - m_passStart;
    const double pass = passDuration();
    const qreal distance = m_textWidth + gap;
    if (elapsed >= pass) {
        // At the full distance the second copy stands where the first started: the jump back is not seen.
        setScrollOffset(-distance);
        resetOffset();
        pauseThenPass();
        return;
    }
    const double fraction = std::clamp(elapsed / pass, 0.0, 1.0);
    setScrollOffset(-distance * fraction);
}
