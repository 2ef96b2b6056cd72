#pragma once

#include "complications/moon_phase.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"
#include "kit/views/overlay_view.h"
#include "providers/complication_inline_segment.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ComplicationMarqueeView;
class FaceLegibilityShadowView;

// How a face shows the complication of one of its slots inline, in its own font and colour: a row of
// icons and value texts (a thermometer and a temperature, a battery and a percentage), or for the media
// that is playing its line with the artwork or play-state icon, scrolling when too long, with a progress
// line under it that moves every second.
//
// The view picks one of three layouts: the now-playing time layout (row and progress line) while
// `playingNow` is live with a current item and a position to show; the marquee layout when that row's line
// is too wide for the room beside its icon; else the segment layout, one piece per segment with gaps from
// `spacing`. Value texts roll (ClockFaceRollingTokenText), icons are drawn by inlineComplicationIconView,
// and every piece carries the legibility shadow when `transparent`. Live data (weather, battery, moon,
// media) are read at the current time through ComplicationLiveData; the texts that depend on the render
// date come from the face in `primaryText` and `secondaryText`.
//
// setFields() evaluates the view again: pieces whose kind stays are updated in place (texts roll), others
// are built anew. A new now-playing snapshot evaluates it again on a later main-queue turn. While the face
// is rendered into a still image (SnapshotModeKey) nothing moves. Lengths in points. Main thread only.
class ClockFaceInlineComplicationText : public kit::OverlayView
{
public:
    struct Fields
    {
        ComplicationType type = ComplicationType::none;
        QString primaryText; // may be empty
        QString secondaryText; // may be empty
        kit::Font font = kit::Font::systemFont(12); // its point size scales icons, gaps and the time line
        QColor color = Qt::white;
        double duration = 0.25; // seconds of a roll
        bool reduceMotion = false;
        kit::TextAlignment alignment = kit::TextAlignment::center;
        qreal kern = 0;
        qreal spacing = 0; // base unit of the gaps between pieces
        qreal iconValueSpacingMultiplier = 1; // gap from an icon to the text after it
        qreal sectionSpacingMultiplier = 1; // gap from a text to the icon after it
        qreal maxWidth = 0; // 0 or less: no limit
        qreal nowPlayingWidthRatio = 1; // share of maxWidth the now-playing layouts use
        bool alwaysShowNowPlayingProgressTrack = false;
        bool allowNowPlayingMarquee = false;
        bool isAnimationActive = true; // the face is live
        bool expandsToMaxWidth = false; // the segment layout may widen up to maxWidth
        bool transparent = false; // over a transparent background: the legibility shadow is on

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    enum class Layout {
        segment,
        marquee,
        time,
    };

    explicit ClockFaceInlineComplicationText(const Fields &fields);
    ~ClockFaceInlineComplicationText() override;

    const Fields &fields() const { return m_fields; }
    void setFields(const Fields &fields);
    // Evaluates the view again with its fields (the live data are read afresh).
    void evaluate();

    // The layout of the latest evaluation.
    Layout layout() const { return m_layout; }
    bool isSnapshot() const { return m_isSnapshot; }

    // The pieces now: the kind's inline segments with empty texts removed.
    QList<ComplicationInlineSegment> segments() const;
    // The gap after piece `index` of `segments`: 0 after the last; spacing × 1.24 between two texts or two
    // visuals (even when negative); times the icon-to-text or text-to-icon factor between mixed pieces,
    // where a negative result is 0.
    qreal gapAfterSegment(const QList<ComplicationInlineSegment> &segments, int index) const;
    // The colour of text piece `index`: `color`, or the raised icon colour when it follows a symbol whose
    // colour is raised (play, pause, stop, the moon).
    QColor textColor(const QList<ComplicationInlineSegment> &segments, int index) const;
    // The non-empty ones of the primary and secondary text joined by " · ".
    QString nowPlayingLine() const;
    bool showsNowPlayingTime() const;
    bool needsNowPlayingMarquee() const;

    // The icons, in this view's type, font and colour (see inline_complication_icons.h).
    std::unique_ptr<kit::View> iconView(const ComplicationInlineVisualAsset &asset) const;
    QColor iconColor(const QString &symbolName) const;
    std::unique_ptr<kit::View> symbolView(const QString &name, const QColor &color) const;
    std::unique_ptr<kit::View> moonView(const MoonPaths &paths, const QColor &color) const;
    qreal iconBaseline(const kit::ViewDimensions &icon) const;

    // The marquee of the marquee or time layout; null in the segment layout or when the row does not
    // scroll.
    ComplicationMarqueeView *marqueeView() const;

protected:
    void environmentDidChange() override;

private:
    struct Plan;
    class TimeLine;

    qreal nowPlayingWidth() const;
    qreal roomBesideIcon() const;
    std::unique_ptr<kit::View> segmentLayout(const QList<ComplicationInlineSegment> &segments);
    void updateSegmentLayout(const QList<ComplicationInlineSegment> &segments);
    std::unique_ptr<kit::View> segmentView(const QList<ComplicationInlineSegment> &segments, int index) const;
    std::unique_ptr<kit::View> nowPlayingRow(qreal room, bool scrolling);
    std::unique_ptr<kit::View> marqueeLayout();
    std::unique_ptr<kit::View> timeLayout();
    void observedEvaluate();

    Fields m_fields;
    Layout m_layout = Layout::segment;
    bool m_isSnapshot = false;
    std::unique_ptr<Plan> m_plan;
    FaceLegibilityShadowView *m_marqueeWrapper = nullptr;
    // Whether a change of the now-playing snapshot is being watched (one watch at a time).
    bool m_observingNowPlaying = false;
    // Tells a pending re-evaluation whether the view still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The width the icons of kind `type` take in a row set in `font`, with the gaps between its pieces
// (`spacing` × 1.24 as base, `iconToText` and `textToIcon` as the factors of mixed gaps, negative ones
// counted as 0), measured on the kind's segments with the placeholder texts "W": 0 for a kind without
// icons. Faces use it to budget the width left for text.
qreal inlineComplicationIconsWidth(
    ComplicationType type, const kit::Font &font, qreal spacing, qreal iconToText, qreal textToIcon);
