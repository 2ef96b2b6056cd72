#pragma once

#include "kit/views/view.h"

#include <QColor>

// The thin bar under the now-playing title: a track capsule over the whole width with a fill capsule from
// the left edge as long as the playback progress. It takes the width it is offered (none when offered
// nothing) and is `height` points high. Main thread only.
class NowPlayingProgressBar : public kit::View
{
public:
    NowPlayingProgressBar(qreal progress, const QColor &trackColor, const QColor &fillColor, qreal height);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

    // The fill's width on a track `width` wide: all of it beyond 1, the share within 0…1, nothing for a
    // negative or non-number progress.
    static qreal fillWidth(qreal progress, qreal width);

    QSizeF sizeThatFits(const kit::ProposedSize &proposal) const override;
    void layout() override;

    const std::shared_ptr<kit::Layer> &trackLayer() const { return m_track; }
    const std::shared_ptr<kit::Layer> &fillLayer() const { return m_fill; }

private:
    qreal m_progress;
    qreal m_height;
    std::shared_ptr<kit::Layer> m_track;
    std::shared_ptr<kit::Layer> m_fill;
};
