#pragma once

#include "ui/scroll_area_overlay.h"
#include "ui/tovira_fade.h"

#include <memory>

namespace kit {
class Timer;
}

// The last geometry a track indicator saw, in points; the offset is 0 at the top.
struct ScrollTrackState
{
    qreal contentHeight = 0;
    qreal containerHeight = 0;
    qreal scrollOffset = 0;

    bool operator==(const ScrollTrackState &) const = default;
};

// A thin custom scroll thumb at the trailing edge of `area`'s viewport: white at `idleOpacity` at rest
// (invisible at 0), at `activeOpacity` while the view scrolls or the pointer is over it. A scroll step of
// more than half a point lights it; it goes back to rest 0.8 s after the last step, fading over 0.3 s. Each
// step replaces the pending hide job (a kit::Timer), so steady scrolling keeps it lit. Other changes of its
// opacity ease over 0.2 s, and it glides to a new position over 0.15 s. Invisible while the content fits.
// Takes no input; the overlay is a child of `area`.
class ScrollTrackIndicatorModifier : public ScrollAreaOverlay
{
    Q_OBJECT

public:
    static constexpr qreal minimumThumbHeight = 20;
    static constexpr double hideDelay = 0.8;
    static constexpr double hideFadeDuration = 0.3;
    static constexpr double opacityDuration = 0.2;
    static constexpr double progressDuration = 0.15;

    ScrollTrackIndicatorModifier(QAbstractScrollArea *area, qreal thumbWidth, qreal inset, qreal verticalPadding,
        qreal idleOpacity, qreal activeOpacity);
    ~ScrollTrackIndicatorModifier() override;

    // The thumb along the track, for a state (points, down from the top of the viewport).
    struct Thumb
    {
        qreal trackHeight = 0; // containerHeight − 2 × verticalPadding, at least 0
        qreal height = 0; // trackHeight × the visible ratio, at least minimumThumbHeight
        qreal progress = 0; // scrollOffset / max(scrollable length, 1), clamped to 0…1
        qreal offset = 0; // verticalPadding + progress × (trackHeight − height)
    };
    static Thumb thumb(const ScrollTrackState &state, qreal verticalPadding);
    // 0 while the content fits (overflows by a point or less); otherwise active or idle.
    static qreal opacity(const ScrollTrackState &state, bool active, qreal idleOpacity, qreal activeOpacity);

    ScrollTrackState state() const { return m_state; }
    bool isScrolling() const { return m_isScrolling; }
    bool isHovered() const { return m_isHovered; }
    // The thumb's opacity now (eased).
    qreal thumbOpacity() const { return m_opacity.value(); }

    // A new geometry: what every scroll, resize and change of content calls.
    void scrollStep(const ScrollTrackState &state);
    void setHovered(bool hovered);

protected:
    void scrollGeometryChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateOpacity(double duration);
    QRect strip() const;

    qreal m_thumbWidth;
    qreal m_inset;
    qreal m_verticalPadding;
    qreal m_idleOpacity;
    qreal m_activeOpacity;
    ScrollTrackState m_state;
    bool m_isHovered = false;
    bool m_isScrolling = false;
    std::unique_ptr<kit::Timer> m_hideTask;
    ToviraFade m_opacity;
    ToviraFade m_progress;
};
