/*
 * Draws one complication as a row of icons and texts or, for playing media, as a scrolling title
 * or a title above a progress line. Setting the fields runs an evaluation that picks one of these
 * layouts and sums up in a key what its tree depends on. If layout and key equal those of the last
 * plan, the segment row is updated in place and the other layouts stay as they are; otherwise the
 * whole tree is rebuilt. The plan only points into the subview tree, so plan and subviews must be
 * replaced together.
 */
#include "faces/core/clock_face_inline_complication_text.h"

#include "complications/complication_live_data.h"
#include "complications/complication_values.h"
#include "complications/face_environment_keys.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/complication_marquee_view.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/inline_complication_icons.h"
#include "faces/core/now_playing_progress_bar.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "kit/timer.h"
#include "kit/views/spacer_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using Level = ClockFaceStyle::ShadowLevel;

namespace {

constexpr qreal gapFactor = 1.24;
constexpr qreal marqueeSpeed = 30.0;
const QString nowPlayingSeparator = QStringLiteral(" · ");

kit::HorizontalAlignment mappedAlignment(kit::TextAlignment alignment)
{
    // Left, and whatever else is neither center nor right, falls through to leading.
    if (alignment == kit::TextAlignment::center)
        return kit::HorizontalAlignment::center;
    if (alignment == kit::TextAlignment::right)
        return kit::HorizontalAlignment::trailing;
    return kit::HorizontalAlignment::leading;
}

kit::Alignment mappedFrameAlignment(kit::TextAlignment alignment)
{
    return { mappedAlignment(alignment), kit::VerticalAlignment::center };
}

std::optional<qreal> widthOrNone(qreal width)
{
    // Zero stands for "no limit" in the widths computed here, so it must become an absent width
    // and not a frame of width 0.
    return width > 0 ? std::optional<qreal>(width) : std::nullopt;
}

// The gap between two neighbouring pieces, as the row draws it and as the icons width budgets it.
qreal pieceGap(const ComplicationInlineSegment &current, const ComplicationInlineSegment &next, qreal base,
    qreal iconToText, qreal textToIcon)
{
    if (current.isVisual() == next.isVisual())
        return base;
    // With a base of 10 and an iconToText of 0.5, an icon followed by a text gets 5. A negative
    // multiplier gives 0, so the pieces never overlap through it.
    return std::max<qreal>(base * (current.isVisual() ? iconToText : textToIcon), 0);
}

std::unique_ptr<kit::TextView> plainLine(const QString &text, const kit::Font &font, const QColor &color, qreal kern)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.kern = kern;
    auto view = std::make_unique<kit::TextView>(text, attributes);
    view->setLineLimit(1);
    return view;
}

kit::AlignmentGuideModifier iconBaselineGuide(const kit::Font &font)
{
    // The font is captured by value because the guide is called during layout, after this function
    // has returned.
    return { kit::VerticalAlignment::firstTextBaseline,
        [font](const kit::ViewDimensions &icon) { return inlineComplicationIconBaseline(font, icon); } };
}

kit::PaddingModifier trailingInset(qreal inset)
{
    return { QMarginsF(0, 0, inset, 0) };
}

QString assetKey(const ComplicationInlineVisualAsset &asset)
{
    // The prefixes keep a bitmap token from matching a symbol name. The corner ratio is part of
    // the key, so a change of it alone also rebuilds the icon.
    if (const std::optional<ComplicationInlineBitmapAsset> bitmap = asset.bitmapAsset())
        return QStringLiteral("bitmap:%1:%2").arg(bitmap->token).arg(bitmap->cornerRadiusRatio);
    return QStringLiteral("symbol:") + asset.symbolName().value_or(QString());
}

QString fontKey(const kit::Font &font)
{
    return QString::number(qHash(font), 16);
}

QString colorKey(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

// What the latest evaluation built, so that the next one can update it in place.
struct ClockFaceInlineComplicationText::Plan
{
    Layout layout = Layout::segment;
    QString key; // everything the built tree depends on, except what is updated in place
    kit::View *root = nullptr;
    // Segment layout: per piece its shadow wrapper and, for rolling texts, the fields its builder reads.
    struct Piece
    {
        FaceLegibilityShadowView *wrapper = nullptr;
        std::shared_ptr<ClockFaceRollingTokenText::Fields> tokenFields;
        QColor tint; // what the wrapper was last given
        bool transparent = false;
    };
    // Holds one entry per segment, in the same order as the segment list. Each segment adds its
    // own part to the key, so a different number of segments leads to a rebuild and not to an
    // in-place update with wrong indices.
    std::vector<Piece> pieces;
};

// The progress line of the time layout: the bar and the position text, evaluated again every second
// while it is on screen; nothing while the media has no position to show.
class ClockFaceInlineComplicationText::TimeLine final : public kit::OverlayView
{
public:
    struct Style
    {
        kit::Font font;
        qreal barHeight = 2;
        qreal kern = 0;
        qreal width = 0; // 0: no fixed width
        qreal spacing = 0;
        QColor color;
        bool transparent = false;
    };

    explicit TimeLine(const Style &style)
        : m_style(style)
        , m_state(std::make_shared<State>())
    {
        setSizedByFirstSubview(true);
        // Evaluated at once, so that a line created while the media has a position has its row
        // before it joins a host.
        refresh(kit::Clock::current().now());
    }

    void refresh(const QDateTime &date)
    {
        const NowPlayingSnapshot snapshot = ComplicationLiveData::current().nowPlaying();
        const std::optional<QString> text = snapshot.elapsedText(date);
        // Without a position the line gives up its subviews and its size. m_bar and m_label are
        // not reset here; the test for empty subviews further down keeps them from being used
        // until build has set them again.
        if (!text) {
            if (!subviews().empty()) {
                removeAllSubviews();
                invalidateSize();
            }
            return;
        }
        // The state is filled before build, because the builders read their first values from it.
        // It is also kept current afterwards, so content built again later starts from the latest
        // position.
        m_state->progress = snapshot.progress(date).value_or(0);
        m_state->text = *text;
        if (subviews().empty()) {
            build();
            return;
        }
        // The bar is looked up in its wrapper on each refresh and not remembered, so content that
        // the wrapper has replaced is never written to.
        if (auto *bar = dynamic_cast<NowPlayingProgressBar *>(m_bar->content()))
            bar->setProgress(m_state->progress);
        if (auto *label = dynamic_cast<kit::TextView *>(m_label->content()); label && label->text() != m_state->text)
            label->setText(m_state->text);
    }

protected:
    void viewDidMoveToHost() override
    {
        // The old timer goes before the host is checked. A line taken off its host is thus left
        // without a timer, and one moved to another host does not end up with two.
        m_timer.reset();
        if (!host())
            return;
        // The position may have moved on while the line had no host, so it is brought up to date
        // without waiting for the first tick.
        refresh(kit::Clock::current().now());
        m_timer = kit::Timer::scheduledTimer(
            1.0, 1.0, true, 0.1, [this] { refresh(kit::Clock::current().now()); });
    }

private:
    struct State
    {
        qreal progress = 0;
        QString text;
    };

    void build()
    {
        // The builders below capture copies of the style and the shared state, not this object, so
        // they stay usable whenever the wrappers call them.
        const Style style = m_style;
        const std::shared_ptr<State> state = m_state;
        auto row = kit::StackView::horizontal(kit::VerticalAlignment::center, style.spacing);
        QColor track = style.color;
        // The alpha of track and fill replaces that of the line's colour, so the bar looks equally
        // strong under a translucent colour. The text below differs: its alpha is scaled.
        track.setAlphaF(0.18f);
        QColor fill = style.color;
        fill.setAlphaF(0.5f);
        m_bar = row->addSubview(applyFaceLegibilityShadow(
            [style, state, track, fill] {
                return std::make_unique<NowPlayingProgressBar>(state->progress, track, fill, style.barHeight);
            },
            Level::stroke, style.transparent, style.color));
        QColor textColor = style.color;
        // A line colour with alpha 0.5 gives a text alpha of 0.5 × 0.7 = 0.35.
        textColor.setAlphaF(float(textColor.alphaF() * 0.7));
        m_label = row->addSubview(applyFaceLegibilityShadow(
            [style, state, textColor] {
                auto label = plainLine(state->text, style.font, textColor, style.kern);
                label->addLayoutModifier(kit::FixedSizeModifier {});
                return label;
            },
            Level::secondary, style.transparent, style.color));
        row->addLayoutModifier(kit::FrameModifier { widthOrNone(style.width), std::nullopt, kit::Alignment::trailing() });
        addSubview(std::move(row));
        invalidateSize();
    }

    Style m_style;
    std::shared_ptr<State> m_state;
    FaceLegibilityShadowView *m_bar = nullptr;
    FaceLegibilityShadowView *m_label = nullptr;
    std::unique_ptr<kit::Timer> m_timer;
};

ClockFaceInlineComplicationText::ClockFaceInlineComplicationText(const Fields &fields)
    : m_fields(fields)
{
    setSizedByFirstSubview(true);
    evaluate();
}

// The callbacks of the media watch hold this flag weakly and test it before they touch the view,
// so one that runs after destruction does nothing.
ClockFaceInlineComplicationText::~ClockFaceInlineComplicationText()
{
    *m_alive = false;
}

void ClockFaceInlineComplicationText::setFields(const Fields &fields)
{
    m_fields = fields;
    evaluate();
}

void ClockFaceInlineComplicationText::environmentDidChange()
{
    // Compared with the value of the last evaluation, so that changes of other environment values
    // cause no work here.
    if (environmentValue<SnapshotModeKey>() != m_isSnapshot)
        evaluate();
}

// --- Decisions ---

QList<ComplicationInlineSegment> ClockFaceInlineComplicationText::segments() const
{
    QList<ComplicationInlineSegment> result = inlineSegments(
        m_fields.type, kit::Clock::current().now(), m_fields.primaryText, m_fields.secondaryText);
    // Empty texts are removed before gaps are computed, since a piece without content would still
    // bring its gap into the row. Pieces that have no text value, such as icons, stay.
    result.removeIf([](const ComplicationInlineSegment &segment) {
        const std::optional<QString> text = segment.textValue();
        return text && text->isEmpty();
    });
    return result;
}

qreal ClockFaceInlineComplicationText::gapAfterSegment(
    const QList<ComplicationInlineSegment> &segments, int index) const
{
    // The last piece gets no gap, so the row ends flush with its content. An index outside the
    // list also gives 0.
    if (index < 0 || index + 1 >= segments.size())
        return 0;
    return pieceGap(segments[index], segments[index + 1], m_fields.spacing * gapFactor,
        m_fields.iconValueSpacingMultiplier, m_fields.sectionSpacingMultiplier);
}

QColor ClockFaceInlineComplicationText::textColor(const QList<ComplicationInlineSegment> &segments, int index) const
{
    // An index equal to the size is allowed, because only the piece before it is read. The first
    // piece has none before it and takes the line's colour.
    if (index <= 0 || index > segments.size())
        return m_fields.color;
    const std::optional<ComplicationInlineVisualAsset> previous = segments[index - 1].visualAsset();
    const std::optional<QString> symbol = previous ? previous->symbolName() : std::nullopt;
    // A text right after a symbol takes that symbol's colour. After a bitmap or another text it
    // keeps the line's colour.
    return symbol ? iconColor(*symbol) : m_fields.color;
}

QString ClockFaceInlineComplicationText::nowPlayingLine() const
{
    QStringList parts;
    for (const QString &text : { m_fields.primaryText, m_fields.secondaryText }) {
        if (!text.isEmpty())
            parts.append(text);
    }
    // "A" and "B" become "A · B". If one is empty the other stands alone without a separator, and
    // if both are empty so is the line.
    return parts.join(nowPlayingSeparator);
}

qreal ClockFaceInlineComplicationText::nowPlayingWidth() const
{
    // With a maxWidth of 200 and a ratio of 0.5 the media gets 100. A result of 0 means that no
    // width is set, and the layouts then leave their frames free.
    return m_fields.maxWidth > 0 ? m_fields.maxWidth * m_fields.nowPlayingWidthRatio : 0;
}

qreal ClockFaceInlineComplicationText::roomBesideIcon() const
{
    const qreal icons = inlineComplicationIconsWidth(m_fields.type, m_fields.font, m_fields.spacing * gapFactor,
        m_fields.iconValueSpacingMultiplier, 1.0);
    // Never negative: an icon wider than the line, or a line without a width limit, leaves a room
    // of 0.
    return std::max<qreal>(nowPlayingWidth() - icons, 0);
}

bool ClockFaceInlineComplicationText::showsNowPlayingTime() const
{
    // In a still image or while animation is off the progress line is ruled out, as it would need
    // a running timer to stay true.
    if (m_fields.type != ComplicationType::playingNow || !m_fields.isAnimationActive || m_isSnapshot)
        return false;
    const NowPlayingSnapshot snapshot = ComplicationLiveData::current().nowPlaying();
    // With alwaysShowNowPlayingProgressTrack the time layout is chosen even when the media has no
    // position. TimeLine then stays without subviews until one of its refreshes finds a position.
    return snapshot.hasCurrentItem
        && (m_fields.alwaysShowNowPlayingProgressTrack || snapshot.elapsedText(kit::Clock::current().now()));
}

bool ClockFaceInlineComplicationText::needsNowPlayingMarquee() const
{
    // Without a width limit there is nothing to overflow, so the title never scrolls then.
    if (m_fields.type != ComplicationType::playingNow || !m_fields.allowNowPlayingMarquee
        || !m_fields.isAnimationActive || m_isSnapshot || m_fields.maxWidth <= 0
        || !ComplicationLiveData::current().nowPlaying().hasCurrentItem)
        return false;
    const qreal room = roomBesideIcon();
    const QString line = nowPlayingLine();
    if (line.isEmpty())
        return room < m_fields.kern;
    // Measured with the font and kern that plainLine draws with; a difference would make the
    // decision disagree with what is seen.
    kit::TextAttributes attributes;
    attributes.font = m_fields.font;
    attributes.kern = m_fields.kern;
    const qreal width = kit::TextLine(kit::AttributedString(line, attributes)).advanceWidth();
    // With no kern and an advance of 95.3 the text counts as 96 + 2 = 98, so it scrolls in a room
    // of 97 but not in one of 98. nowPlayingRow adds up its text width in the same way, and the
    // two sums must stay equal.
    return room < m_fields.kern + std::ceil(width) + 2.0;
}

ComplicationMarqueeView *ClockFaceInlineComplicationText::marqueeView() const
{
    // Null unless the current tree scrolls: each rebuild clears the wrapper, and only a scrolling
    // row sets it again.
    return m_marqueeWrapper ? dynamic_cast<ComplicationMarqueeView *>(m_marqueeWrapper->content()) : nullptr;
}

// --- Icons ---

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::iconView(const ComplicationInlineVisualAsset &asset) const
{
    return inlineComplicationIconView(m_fields.type, m_fields.font, m_fields.color, asset);
}

QColor ClockFaceInlineComplicationText::iconColor(const QString &symbolName) const
{
    return inlineComplicationIconColor(m_fields.type, m_fields.color, symbolName);
}

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::symbolView(const QString &name, const QColor &color) const
{
    return inlineComplicationSymbolView(m_fields.font, name, color);
}

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::moonView(const MoonPaths &paths, const QColor &color) const
{
    return inlineComplicationMoonView(m_fields.font, paths, color);
}

qreal ClockFaceInlineComplicationText::iconBaseline(const kit::ViewDimensions &icon) const
{
    return inlineComplicationIconBaseline(m_fields.font, icon);
}

// --- Evaluation ---

void ClockFaceInlineComplicationText::evaluate()
{
    // Stored before anything is decided, because showsNowPlayingTime and needsNowPlayingMarquee
    // read the stored flag and not the environment.
    m_isSnapshot = environmentValue<SnapshotModeKey>();
    if (m_fields.type == ComplicationType::playingNow && !m_observingNowPlaying) {
        // A new snapshot of the media evaluates the view again, once, on a later turn. One watch is kept
        // across evaluations, so ticks do not pile up registrations.
        m_observingNowPlaying = true;
        kit::withObservationTracking([] { return ComplicationLiveData::current().nowPlaying(); },
            [this, alive = std::weak_ptr<bool>(m_alive)] {
                // Cleared when the watch fires, so that the queued evaluation can set up the next
                // one. Otherwise only the first change of the media would ever be noticed. If the
                // type is no longer playingNow by then, the watch is simply not renewed.
                if (const std::shared_ptr<bool> living = alive.lock(); living && *living)
                    m_observingNowPlaying = false;
                // The flag is tested again inside the queued call, since the view may be destroyed
                // between the change and that later turn.
                kit::MainQueue::async([this, alive] {
                    if (const std::shared_ptr<bool> living = alive.lock(); living && *living)
                        evaluate();
                });
            });
    }
    observedEvaluate();
}

void ClockFaceInlineComplicationText::observedEvaluate()
{
    // Time comes before marquee, so a long title with a known position gets the progress line. It
    // still scrolls there, as timeLayout asks needsNowPlayingMarquee itself.
    const Layout layout = showsNowPlayingTime() ? Layout::time
        : needsNowPlayingMarquee()              ? Layout::marquee
                                                : Layout::segment;
    const QList<ComplicationInlineSegment> pieces = layout == Layout::segment ? segments() : QList<ComplicationInlineSegment>();

    // These parts count for all three layouts: a change of font, colour, type or kern rebuilds the
    // tree in each of them.
    QStringList key { QString::number(int(layout)), fontKey(m_fields.font), colorKey(m_fields.color),
        QString::number(int(m_fields.type)), QString::number(m_fields.kern) };
    if (layout == Layout::segment) {
        // Media texts under a width limit are plain lines that updateSegmentLayout cannot change,
        // so their text and room go into the key. Other texts only leave the word "text", which
        // lets a new value reach the existing view and roll there instead of forcing a rebuild.
        const bool plainTexts = m_fields.type == ComplicationType::playingNow && m_fields.maxWidth > 0;
        for (const ComplicationInlineSegment &piece : pieces) {
            if (const std::optional<ComplicationInlineVisualAsset> asset = piece.visualAsset())
                key.append(assetKey(*asset));
            else if (plainTexts)
                key.append(QStringLiteral("plain:") + *piece.textValue() + QLatin1Char(':')
                    + QString::number(roomBesideIcon()));
            else
                key.append(QStringLiteral("text"));
        }
    } else {
        const std::optional<ComplicationInlineVisualAsset> icon = inlineVisualAsset(m_fields.type);
        // Marquee and time have no in-place update, so a value they draw from that is left out
        // here would stay stale on screen. QString::number keeps six significant digits: rooms of
        // 100.0001 and 100.0002 give the same key and no rebuild.
        key << nowPlayingLine() << (icon ? assetKey(*icon) : QString()) << QString::number(roomBesideIcon())
            << QString::number(nowPlayingWidth()) << QString::number(int(m_fields.alignment))
            << QString::number(m_fields.transparent) << QString::number(m_fields.spacing)
            << QString::number(m_fields.iconValueSpacingMultiplier)
            << QString::number(layout == Layout::time && needsNowPlayingMarquee());
    }
    const QString planKey = key.join(QLatin1Char('|'));

    // For marquee and time an equal key means there is nothing to do, and the running marquee is
    // not replaced by a new one.
    if (m_plan && m_plan->layout == layout && m_plan->key == planKey) {
        if (layout == Layout::segment)
            updateSegmentLayout(pieces);
        return;
    }

    removeAllSubviews();
    m_marqueeWrapper = nullptr;
    // The new plan must exist before the layout is built, because segmentLayout and segmentView
    // record their pieces in it.
    m_plan = std::make_unique<Plan>();
    m_plan->layout = layout;
    m_plan->key = planKey;
    m_layout = layout;
    std::unique_ptr<kit::View> root;
    switch (layout) {
    case Layout::segment:
        root = segmentLayout(pieces);
        break;
    case Layout::marquee:
        root = marqueeLayout();
        break;
    case Layout::time:
        root = timeLayout();
        break;
    }
    // The subview tree takes ownership of the root; the plan keeps only the pointer, which holds
    // until the next rebuild removes the subviews.
    m_plan->root = addSubview(std::move(root));
    invalidateSize();
}

// --- Segment layout ---

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::segmentView(
    const QList<ComplicationInlineSegment> &pieces, int index) const
{
    const ComplicationInlineSegment &piece = pieces[index];
    if (const std::optional<ComplicationInlineVisualAsset> asset = piece.visualAsset()) {
        // The builder gets its own copy of the fields, so it does not depend on this view when the
        // wrapper calls it.
        const Fields fields = m_fields;
        return applyFaceLegibilityShadow(
            [fields, asset = *asset] {
                std::unique_ptr<kit::View> icon
                    = inlineComplicationIconView(fields.type, fields.font, fields.color, asset);
                icon->addLayoutModifier(iconBaselineGuide(fields.font));
                return icon;
            },
            Level::secondary, m_fields.transparent, m_fields.color);
    }
    const QColor color = textColor(pieces, index);
    const QString text = piece.textValue().value_or(QString());
    // A media text with a width limit becomes a plain line held to the room beside the icon.
    // Without a limit it is a rolling text like those of the other types.
    if (m_fields.type == ComplicationType::playingNow && m_fields.maxWidth > 0) {
        const Fields fields = m_fields;
        const qreal room = roomBesideIcon();
        return applyFaceLegibilityShadow(
            [fields, text, color, room] {
                auto line = plainLine(text, fields.font, color, fields.kern);
                line->addLayoutModifier(kit::FlexibleFrameModifier {
                    .maxWidth = room, .alignment = kit::Alignment::leading() });
                return line;
            },
            Level::secondary, m_fields.transparent, color);
    }
    auto tokenFields = std::make_shared<ClockFaceRollingTokenText::Fields>(ClockFaceRollingTokenText::Fields {
        text, m_fields.font, color, m_fields.duration, m_fields.reduceMotion, m_fields.alignment, m_fields.kern });
    // Writes to the last entry of the plan, so the caller must have added the entry for this piece
    // before the call.
    m_plan->pieces.back().tokenFields = tokenFields;
    return applyFaceLegibilityShadow(
        [tokenFields] { return std::make_unique<ClockFaceRollingTokenText>(*tokenFields); }, Level::secondary,
        m_fields.transparent, color);
}

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::segmentLayout(const QList<ComplicationInlineSegment> &pieces)
{
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
    for (int i = 0; i < pieces.size(); ++i) {
        // Added before segmentView runs, which stores the shared token fields in this entry.
        m_plan->pieces.push_back({});
        std::unique_ptr<kit::View> item = segmentView(pieces, i);
        // The cast holds because each branch of segmentView returns the wrapper made by
        // applyFaceLegibilityShadow. A new branch has to do the same.
        auto *wrapper = static_cast<FaceLegibilityShadowView *>(item.get());
        // The row's own spacing is 0 and each gap is padding behind its piece, because the gap
        // depends on which kinds of pieces meet.
        wrapper->addLayoutModifier(trailingInset(gapAfterSegment(pieces, i)));
        Plan::Piece &piece = m_plan->pieces.back();
        piece.wrapper = wrapper;
        // Must be worked out as in updateSegmentLayout, which compares with it to find out whether
        // the shadow needs a new tint.
        piece.tint = pieces[i].isVisual() ? m_fields.color : textColor(pieces, i);
        piece.transparent = m_fields.transparent;
        row->addSubview(std::move(item));
    }
    row->addLayoutModifier(kit::FixedSizeModifier { true, false });
    const bool expands = m_fields.expandsToMaxWidth && m_fields.maxWidth > 0;
    // This frame has to stay the last modifier, since updateSegmentLayout reads it back from the
    // end of the list. Without a width to expand to, only its alignment is set.
    row->addLayoutModifier(kit::FlexibleFrameModifier { .maxWidth = expands ? std::optional<qreal>(m_fields.maxWidth) : std::nullopt,
        .alignment = mappedFrameAlignment(m_fields.alignment) });
    return row;
}

void ClockFaceInlineComplicationText::updateSegmentLayout(const QList<ComplicationInlineSegment> &pieces)
{
    for (int i = 0; i < pieces.size(); ++i) {
        // Indexing is sound only because an equal key guarantees the same pieces in the same order
        // as when the plan was built.
        Plan::Piece &piece = m_plan->pieces[size_t(i)];
        const QColor tint = pieces[i].isVisual() ? m_fields.color : textColor(pieces, i);
        // The shared fields are written before the wrapper is applied, so that a builder run from
        // there on reads the new text and not the old one.
        if (piece.tokenFields) {
            *piece.tokenFields = { pieces[i].textValue().value_or(QString()), m_fields.font, tint,
                m_fields.duration, m_fields.reduceMotion, m_fields.alignment, m_fields.kern };
        }
        // The wrapper reads the palette on every apply: only a change is worth one.
        if (piece.tint != tint || piece.transparent != m_fields.transparent) {
            piece.tint = tint;
            piece.transparent = m_fields.transparent;
            piece.wrapper->apply(Level::secondary, m_fields.transparent, tint);
        }
        // Changing the shared fields does not reach a text that already exists, so they are also
        // handed to the live view, which can then move to the new value.
        if (piece.tokenFields) {
            if (auto *text = dynamic_cast<ClockFaceRollingTokenText *>(piece.wrapper->content()))
                text->setFields(*piece.tokenFields);
        }
        const QList<kit::LayoutModifier> inset { trailingInset(gapAfterSegment(pieces, i)) };
        // A copy: the wrapper hands out its modifiers by value.
        const QList<kit::LayoutModifier> applied = piece.wrapper->layoutModifiers();
        // segmentLayout gives each wrapper the gap as its only modifier, so it is found at the
        // front. The modifiers are set only if the gap differs, and setting them replaces the
        // whole list.
        const auto *current = applied.isEmpty() ? nullptr : std::get_if<kit::PaddingModifier>(&applied.front());
        if (!current || current->insets != trailingInset(gapAfterSegment(pieces, i)).insets)
            piece.wrapper->setLayoutModifiers(inset);
    }
    const bool expands = m_fields.expandsToMaxWidth && m_fields.maxWidth > 0;
    const std::optional<qreal> maxWidth = expands ? std::optional<qreal>(m_fields.maxWidth) : std::nullopt;
    const QList<kit::LayoutModifier> modifiers = m_plan->root->layoutModifiers();
    const auto *frame = modifiers.isEmpty() ? nullptr : std::get_if<kit::FlexibleFrameModifier>(&modifiers.back());
    if (!frame || frame->maxWidth != maxWidth || frame->alignment != mappedFrameAlignment(m_fields.alignment)) {
        // Both modifiers are given again in the order used by segmentLayout, because the call
        // replaces the list and the fixed width would otherwise be lost.
        m_plan->root->setLayoutModifiers({ kit::FixedSizeModifier { true, false },
            kit::FlexibleFrameModifier { .maxWidth = maxWidth, .alignment = mappedFrameAlignment(m_fields.alignment) } });
    }
}

// --- Now playing ---

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::nowPlayingRow(qreal room, bool scrolling)
{
    const Fields fields = m_fields;
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::center, 0);
    const bool centre = fields.alignment == kit::TextAlignment::center;
    // Spacers push the content into place: one on each side for center, one before it for right
    // and one after it for left.
    if (centre || fields.alignment == kit::TextAlignment::right)
        row->addSubview(std::make_unique<kit::SpacerView>(0));

    auto inner = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
    if (const std::optional<ComplicationInlineVisualAsset> asset = inlineVisualAsset(fields.type)) {
        auto icon = applyFaceLegibilityShadow(
            [fields, asset = *asset] {
                std::unique_ptr<kit::View> view = inlineComplicationIconView(fields.type, fields.font, fields.color, asset);
                view->addLayoutModifier(iconBaselineGuide(fields.font));
                return view;
            },
            Level::secondary, fields.transparent, fields.color);
        // With a spacing of 10 and a multiplier of 1 the icon is followed by 10 × 1.24 = 12.4
        // points.
        icon->addLayoutModifier(trailingInset(fields.spacing * gapFactor * fields.iconValueSpacingMultiplier));
        inner->addSubview(std::move(icon));
    }
    const QString line = nowPlayingLine();
    if (scrolling) {
        // An empty line counts with its kern alone, matching the special case in
        // needsNowPlayingMarquee.
        qreal textWidth = fields.kern;
        if (!line.isEmpty()) {
            kit::TextAttributes attributes;
            attributes.font = fields.font;
            attributes.kern = fields.kern;
            textWidth += std::ceil(kit::TextLine(kit::AttributedString(line, attributes)).advanceWidth()) + 2.0;
        }
        // Remembered for marqueeView. Both the marquee and the time layout can come through here,
        // and the evaluation has cleared the pointer beforehand.
        m_marqueeWrapper = inner->addSubview(applyFaceLegibilityShadow(
            [fields, line, textWidth, room] {
                return std::make_unique<ComplicationMarqueeView>(marqueeSpeed, textWidth, room, line,
                    [fields, line] { return plainLine(line, fields.font, fields.color, fields.kern); });
            },
            Level::secondary, fields.transparent, fields.color));
        inner->addLayoutModifier(kit::FixedSizeModifier { true, false });
    } else {
        inner->addSubview(applyFaceLegibilityShadow(
            [fields, line, room] {
                auto text = plainLine(line, fields.font, fields.color, fields.kern);
                text->addLayoutModifier(kit::FrameModifier { widthOrNone(room), std::nullopt, kit::Alignment::leading() });
                // A title can be longer than its room and still not scroll, for instance when
                // marquees are not allowed. The mask then cuts it at the frame's edge.
                text->layer()->setMasksToBounds(true);
                return text;
            },
            Level::secondary, fields.transparent, fields.color));
    }
    row->addSubview(std::move(inner));
    if (centre || fields.alignment == kit::TextAlignment::left)
        row->addSubview(std::make_unique<kit::SpacerView>(0));
    return row;
}

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::marqueeLayout()
{
    std::unique_ptr<kit::View> row = nowPlayingRow(roomBesideIcon(), true);
    row->addLayoutModifier(kit::FrameModifier { widthOrNone(nowPlayingWidth()), std::nullopt,
        mappedFrameAlignment(m_fields.alignment) });
    // Clips the row to the width set just above, so that nothing of it is drawn beside the line.
    row->layer()->setMasksToBounds(true);
    return row;
}

std::unique_ptr<kit::View> ClockFaceInlineComplicationText::timeLayout()
{
    const qreal p = m_fields.font.pointSize();
    // The lower bounds matter for small fonts: at 30 points the bar is 3 high and the line spacing
    // 4.2, while at 12 points both would fall below 2 and are held there.
    const qreal barHeight = std::max<qreal>(p * 0.1, 2.0);
    const qreal lineSpacing = std::max<qreal>(p * 0.14, 2.0);
    const qreal w = nowPlayingWidth();
    // The same face at the smaller size; a font value always gives one.
    const kit::Font timeFont = m_fields.font.withSize(p * 0.62);
    // The kern is fitted once to a sample of fixed length and passed on in the style, so it does
    // not change as the position advances. For a width of 300 and a font of 30 the sample gets
    // max(72, 18.6 × 4) = 74.4 points.
    const qreal timeKern = ClockFaceSingleLineTextFitting::fitSystemFont(QStringLiteral("00:00/00:00"),
        std::max<qreal>(w * 0.24, timeFont.pointSize() * 4.0), timeFont.pointSize(), kit::FontWeight::medium,
        ClockFaceMonospaceFont::SFWidthVariant::semiCompressed)
                               .kern;

    auto column = kit::StackView::vertical(mappedAlignment(m_fields.alignment), lineSpacing);
    // The title row is the one used by the marquee layout, and here it scrolls only if the title
    // does not fit.
    std::unique_ptr<kit::View> row = nowPlayingRow(roomBesideIcon(), needsNowPlayingMarquee());
    row->addLayoutModifier(kit::FrameModifier { widthOrNone(w), std::nullopt, kit::Alignment::center() });
    column->addSubview(std::move(row));
    column->addSubview(std::make_unique<TimeLine>(TimeLine::Style {
        timeFont, barHeight, timeKern, w, p * 0.3, m_fields.color, m_fields.transparent }));
    column->addLayoutModifier(kit::FrameModifier { widthOrNone(w), std::nullopt, mappedFrameAlignment(m_fields.alignment) });
    column->layer()->setMasksToBounds(true);
    return column;
}

// --- Icons width ---

qreal inlineComplicationIconsWidth(
    ComplicationType type, const kit::Font &font, qreal spacing, qreal iconToText, qreal textToIcon)
{
    // The sample letters only keep the text pieces from being empty, so that the gaps around them
    // are counted. Their own width is never added.
    const QList<ComplicationInlineSegment> pieces
        = inlineSegments(type, kit::Clock::current().now(), QStringLiteral("W"), QStringLiteral("W"));
    qreal icons = 0;
    bool anyIcon = false;
    for (const ComplicationInlineSegment &piece : pieces) {
        if (const std::optional<ComplicationInlineVisualAsset> asset = piece.visualAsset()) {
            anyIcon = true;
            // At a font size of 20 a bitmap counts as 19.2 points and a symbol as 16.8.
            icons += font.pointSize() * (asset->bitmapAsset() ? 0.96 : 0.84);
        }
    }
    // A type without icons needs no room for them, so the gaps between its texts are not reported
    // either.
    if (!anyIcon)
        return 0;
    if (pieces.size() < 2)
        return icons;
    const qreal base = spacing * gapFactor;
    qreal gaps = 0;
    // For icon, text, icon, text with a base of 5, an iconToText of 0.5 and a textToIcon of 2, the
    // gaps are 2.5 + 10 + 2.5 = 15. Gaps between two alike pieces count too, at the plain base.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        gaps += pieceGap(pieces[i], pieces[i + 1], base, iconToText, textToIcon);
    return gaps + icons;
}
