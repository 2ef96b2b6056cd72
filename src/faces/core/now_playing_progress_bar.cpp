/*
 * Draws a playback bar from two stacked layers, the fill added after the track so that it lies on
 * top. setProgress() only stores the value and requests a layout; layout() sets both frames,
 * taking the fill's length from fillWidth().
 */
#include "faces/core/now_playing_progress_bar.h"

#include <algorithm>
#include <cmath>

NowPlayingProgressBar::NowPlayingProgressBar(
    qreal progress, const QColor &trackColor, const QColor &fillColor, qreal height)
    : m_progress(progress)
    , m_height(std::isfinite(height) ? std::max<qreal>(height, 0) : 0)
    , m_track(std::make_shared<kit::Layer>())
    , m_fill(std::make_shared<kit::Layer>())
{
    m_track->setBackgroundColor(trackColor);
    m_fill->setBackgroundColor(fillColor);
    layer()->addSublayer(m_track);
    layer()->addSublayer(m_fill);
}

void NowPlayingProgressBar::setProgress(qreal progress)
{
    m_progress = progress;
    setNeedsLayout();
}

qreal NowPlayingProgressBar::fillWidth(qreal progress, qreal width)
{
    // The negated comparisons also catch NaN, which `progress < 0` would let through. On a width
    // of 200, 0.25 gives 50 and 1.5 gives 200.
    if (!(progress >= 0) || !(width > 0))
        return 0;
    return progress > 1 ? width : progress * width;
}

QSizeF NowPlayingProgressBar::sizeThatFits(const kit::ProposedSize &proposal) const
{
    // An absent or infinite proposal gives width 0, so the bar never asks for endless space.
    const qreal width = proposal.width && std::isfinite(*proposal.width) ? std::max<qreal>(*proposal.width, 0) : 0;
    return { width, m_height };
}

void NowPlayingProgressBar::layout()
{
    const QRectF track = bounds();
    const qreal radius = track.height() / 2;
    m_track->setFrame(track);
    m_track->setCornerRadius(radius);
    m_fill->setFrame(QRectF(0, 0, fillWidth(m_progress, track.width()), track.height()));
    m_fill->setCornerRadius(radius);
}
