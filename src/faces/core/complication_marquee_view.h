#pragma once

#include "kit/timer.h"
#include "kit/views/view.h"

#include <QString>

#include <functional>
#include <memory>

// A one-line content that may be wider than its container. When it fits (within 1 point) it is one copy
// at its own size and nothing ever wakes the process for it. When it does not, two copies 40 points apart
// scroll leftwards at `speed` points per second, clipped to the container's width: each pass moves them by
// one copy and the gap, then the pair jumps back to 0 (where the second copy stood at the first's place,
// so the jump does not show) and pauses 2 seconds before the next pass; the first pass also waits 2
// seconds. The offset steps 24 times a second, only while the view is in a host's tree (on screen) and
// scrolling; leaving the host stops the steps and returns the offset to 0, joining one starts afresh.
// A new reset token or a new width starts the cycle afresh too.
//
// Lengths in points; times on kit::Clock. Main thread only.
class ComplicationMarqueeView : public kit::View
{
public:
    using ContentBuilder = std::function<std::unique_ptr<kit::View>()>;

    static constexpr qreal gap = 40.0;
    static constexpr double pauseSeconds = 2.0;
    static constexpr double stepSeconds = 0.041666666;

    // `textWidth` is the caller's measure of one copy; `content` builds one copy.
    ComplicationMarqueeView(qreal speed, qreal textWidth, qreal containerWidth, const QString &resetToken,
        ContentBuilder content);
    ~ComplicationMarqueeView() override;

    qreal speed() const { return m_speed; }
    qreal textWidth() const { return m_textWidth; }
    qreal containerWidth() const { return m_containerWidth; }
    QString resetToken() const { return m_resetToken; }
    // Evaluates the view again with new values; a change of the token or of either width restarts.
    void setValues(qreal speed, qreal textWidth, qreal containerWidth, const QString &resetToken);

    // Whether the content is too wide for the container and scrolls.
    bool isScrolling() const;
    // The pair's horizontal offset (0 or negative).
    qreal scrollOffset() const { return m_scrollOffset; }
    // Whether a scroll cycle runs (a pause or a pass is scheduled).
    bool isCycleRunning() const { return m_timer != nullptr; }

    void restartCycle();
    void stopCycle();

    QSizeF sizeThatFits(const kit::ProposedSize &proposal) const override;
    std::optional<qreal> firstTextBaseline(QSizeF size) const override;
    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    void buildBody();
    void resetOffset();
    void setScrollOffset(qreal offset);
    double passDuration() const;
    void pauseThenPass();
    void step();

    qreal m_speed;
    qreal m_textWidth;
    qreal m_containerWidth;
    QString m_resetToken;
    ContentBuilder m_content;
    bool m_bodyScrolls = false;
    qreal m_scrollOffset = 0;
    double m_passStart = 0;
    std::unique_ptr<kit::Timer> m_timer;
};
