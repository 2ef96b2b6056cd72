/*
 * Draws the face from the shared ClimaState: a row of single-glyph layers for the time, with a
 * complication line above and below it. State changes only set dirty flags and ask for a layout
 * pass; ClimaView::layout() then reads the state, rebuilds the ClimaLayout if the canvas or the
 * seconds flag changed, and hands new values down. The time row is placed first, because both
 * lines are positioned from its rectangle. Below that, each class compares new values with what it
 * shows, so that a tick touches only the glyphs or texts that differ.
 */
#include "faces/clima/clima_view.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_values.h"
#include "complications/face_environment_keys.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "kit/views/text_view.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

using ClockFaceMonospaceFont::SFWidthVariant;

constexpr double lineRollDuration = 0.32;

// One glyph of the time row: a text layer as the view's own layer, sized to the glyph's box.
class ClimaGlyphView final : public kit::View
{
public:
    ClimaGlyphView(const kit::AttributedString &string, QSizeF size)
        : kit::View(std::make_shared<kit::TextLayer>())
        , m_size(size)
    {
        setFlipped(true);
        layer()->setName(QStringLiteral("clima-glyph"));
        textLayer().setString(string);
    }

    // The cast holds because the constructor gives the base class a TextLayer as the view's own
    // layer.
    kit::TextLayer &textLayer() const { return static_cast<kit::TextLayer &>(*layer()); }

    void setSize(QSizeF size)
    {
        if (size == m_size)
            return;
        m_size = size;
        invalidateSize();
    }

    // Ignores the proposal: the box comes from ClimaTimeDisplay::measure(), and any other size
    // would take the glyph off the common baseline.
    QSizeF sizeThatFits(const kit::ProposedSize &) const override { return m_size; }

private:
    QSizeF m_size;
};

// Looks the glyph up through its shadow view on each call. The shadow may build its content again
// when applied, so a reference taken before apply() must not be used after it. The cast holds
// because the builder in ClimaTimeDisplay's constructor makes nothing but ClimaGlyphView.
ClimaGlyphView &glyphView(const FaceLegibilityShadowView &shadow)
{
    return static_cast<ClimaGlyphView &>(*shadow.content());
}

// Relies on the order of the Glyph enum: the seconds colon and whatever follows it form the
// seconds group. A glyph added at the end would be hidden and coloured along with the seconds.
bool isSecondsGlyph(int glyph)
{
    return glyph >= ClimaTimeDisplay::secondsColon;
}

bool isColonGlyph(int glyph)
{
    return glyph == ClimaTimeDisplay::colon || glyph == ClimaTimeDisplay::secondsColon;
}

// These kinds get 2.5 times the regular section spacing in inlineFields(), both when the icons'
// width is measured and when the row is drawn.
bool isWideSectionKind(ComplicationType kind)
{
    using enum ComplicationType;
    return kind == weatherSummary || kind == weatherFull || kind == weatherTemperatureCondition;
}

// Decides between the two ways build() draws a line: kinds with a visual asset, and playingNow,
// use the inline row; the others become one plain text view.
bool isInlineKind(ComplicationType kind)
{
    return kind == ComplicationType::playingNow || inlineVisualAsset(kind).has_value();
}

// Unicode's full upper-casing, the same in every locale.
QString localeFreeUpper(const QString &text)
{
    return text.toUpper();
}

} // namespace

// ---- ClimaTimeDisplay ------------------------------------------------------------------------------

ClimaTimeDisplay::ClimaTimeDisplay(const Fields &fields)
    : m_fields(fields)
{
    setFlipped(true);
    layer()->setName(QStringLiteral("clima-time"));
    // Has to run before the loop, since the glyph builders take their sizes from m_metrics.boxes.
    measure();
    // Every glyph gets a view, the seconds group too, which is merely hidden when not wanted. That
    // way m_glyphs has no null entries and showing the seconds needs no building.
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const auto g = Glyph(glyph);
        // Built again when the shadow changes its alternative: from the fields of that moment.
        m_glyphs[glyph] = addSubview(applyFaceLegibilityShadow(
            [this, g] { return std::make_unique<ClimaGlyphView>(glyphString(g), m_metrics.boxes[g].size()); },
            ClockFaceStyle::ShadowLevel::primary, m_fields.isTransparent, glyphColor(g)));
        m_glyphs[glyph]->setHidden(isSecondsGlyph(glyph) && !m_fields.showsSeconds);
    }
}

ClimaTimeDisplay::~ClimaTimeDisplay() = default;

kit::TextLayer &ClimaTimeDisplay::glyphLayer(Glyph glyph) const
{
    return glyphView(*m_glyphs[glyph]).textLayer();
}

QColor ClimaTimeDisplay::glyphColor(Glyph glyph) const
{
    return isSecondsGlyph(glyph) ? m_fields.secondaryColor : m_fields.primaryColor;
}

kit::AttributedString ClimaTimeDisplay::glyphString(Glyph glyph) const
{
    const ClimaLayout &l = m_fields.layout;
    const QColor color = glyphColor(glyph);
    if (isColonGlyph(glyph)) {
        const kit::Font &font = glyph == colon ? l.timeFont : l.secondsFont;
        // For a 100 point time font the colon is set at 52 points and raised by 100 × 0.48 × 0.42
        // = 20.16, where 0.48 is the size the colon lacks against the digits. Only the colon after
        // the hours gets extra kerning, here 2 points.
        const qreal p = font.pointSize();
        const qreal kern = glyph == colon ? 0.02 * p : 0;
        return kit::AttributedString(QStringLiteral(":"),
            kit::TextAttributes(ClimaLayout::colonFont(p), color, kern, p * 0.48 * 0.42));
    }
    int value = m_fields.displayHour;
    if (glyph == minuteTens || glyph == minuteUnits)
        value = m_fields.minute;
    else if (glyph == secondTens || glyph == secondUnits)
        value = m_fields.second;
    const bool tens = glyph == hourTens || glyph == minuteTens || glyph == secondTens;
    // A value of 7 gives the digits 0 and 7, so hours keep a leading zero as well. The final
    // remainder limits the result to one digit, and abs() below drops the sign a negative value
    // would bring.
    const int digit = (tens ? value / 10 : value) % 10;
    return kit::AttributedString(QString::number(std::abs(digit)),
        kit::TextAttributes(isSecondsGlyph(glyph) ? l.secondsFont : l.timeFont, color));
}

// Works in two passes: the first finds the greatest ascent, which becomes the common baseline, and
// the second lines the boxes up from left to right on it. A glyph with ascent 70 in a row with
// baseline 95 starts at y = 25. Hidden seconds are measured too, so their boxes are ready when
// they appear.
void ClimaTimeDisplay::measure()
{
    // Every digit's box is the box of "8" (the digits are tabular): digits changing never move the row.
    std::array<kit::TextLine, glyphCount> lines;
    qreal descent = 0;
    m_metrics.baseline = 0;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        kit::AttributedString string = glyphString(Glyph(glyph));
        // Keeps the digit's own attributes, so only the character differs from what is drawn.
        if (!isColonGlyph(glyph))
            string = kit::AttributedString(QStringLiteral("8"), string.attributesAt(0));
        lines[glyph] = kit::TextLine(string);
        m_metrics.baseline = std::max(m_metrics.baseline, lines[glyph].ascent());
        descent = std::max(descent, lines[glyph].descent());
    }
    qreal x = 0;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const kit::TextLine &line = lines[glyph];
        m_metrics.boxes[glyph] = QRectF(
            x, m_metrics.baseline - line.ascent(), line.advanceWidth(), line.ascent() + line.descent());
        x += line.advanceWidth();
    }
    // The width comes from the layout rather than from the sum of the advances, and includes room
    // for the seconds in either case, so the centred row stays put when they are switched.
    m_metrics.size = QSizeF(m_fields.layout.timeWidth, std::ceil(m_metrics.baseline + descent));
}

void ClimaTimeDisplay::setFields(const Fields &fields)
{
    if (fields == m_fields)
        return;
    // The old fields are kept for the comparisons below, and m_fields is replaced first because
    // measure(), glyphColor() and glyphString() read from it.
    const Fields old = m_fields;
    m_fields = fields;
    const bool relaid = !(old.layout == fields.layout);
    if (relaid) {
        measure();
        invalidateSize();
    }
    // A digit fades to its new value; fonts, colours and glyphs coming into view change at once.
    const bool animates = !fields.reduceMotion && !environmentValue<SnapshotModeKey>();
    // Fades are ruled out under reduced motion and in snapshots. Each glyph is then judged alone,
    // so going from 12:34 to 12:35 touches only the last minute digit.
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const auto g = Glyph(glyph);
        FaceLegibilityShadowView &shadow = *m_glyphs[glyph];
        const bool hidden = isSecondsGlyph(glyph) && !fields.showsSeconds;
        // Read before setHidden() overwrites it; the rest of the loop needs to know whether the
        // glyph is just coming into view.
        const bool wasHidden = shadow.isHidden();
        shadow.setHidden(hidden);
        // A hidden glyph is left with its old string and colour. It catches up in the call that
        // shows it again.
        if (hidden)
            continue;
        const QColor color = glyphColor(g);
        const QColor oldColor = isSecondsGlyph(glyph) ? old.secondaryColor : old.primaryColor;
        // A glyph that was hidden may have missed earlier colour or transparency changes, which
        // `old` no longer reveals, so its shadow is applied regardless. This comes before
        // glyphView(), as applying can replace the content.
        if (wasHidden || old.isTransparent != fields.isTransparent || oldColor != color)
            shadow.apply(ClockFaceStyle::ShadowLevel::primary, fields.isTransparent, color);
        ClimaGlyphView &view = glyphView(shadow);
        view.setSize(m_metrics.boxes[g].size());
        const kit::AttributedString string = glyphString(g);
        const std::optional<kit::AttributedString> shown = view.textLayer().attributedString();
        if (shown && *shown == string)
            continue;
        // Only a new character in an unchanged font counts as a digit change. If the font size
        // changed too, as on a resize, the string is replaced at once.
        const bool digitChanged = shown && shown->text() != string.text() && shown->attributesAt(0).font == string.attributesAt(0).font;
        if (animates && digitChanged && !wasHidden) {
            // The transaction covers its enclosing block, so the string must be set inside it.
            const LayerFaceHelpers::TickTransaction transaction(digitTransitionDuration);
            view.textLayer().setString(string);
        } else {
            const LayerFaceHelpers::InstantTransaction transaction;
            view.textLayer().setString(string);
        }
    }
    if (relaid)
        setNeedsLayout();
}

QSizeF ClimaTimeDisplay::sizeThatFits(const kit::ProposedSize &) const
{
    return m_metrics.size;
}

std::optional<qreal> ClimaTimeDisplay::firstTextBaseline(QSizeF) const
{
    return m_metrics.baseline;
}

void ClimaTimeDisplay::layout()
{
    // Hidden glyphs are placed as well, so the seconds are in position when they are shown.
    for (int glyph = 0; glyph < glyphCount; ++glyph)
        placeSubview(*m_glyphs[glyph], m_metrics.boxes[glyph]);
}

// ---- ClimaComplicationLine -------------------------------------------------------------------------

namespace {

// The inline row's fields for the line's kind, texts and colour: the medium expanded font fitted to what
// the line's width leaves beside the kind's icons.
ClockFaceInlineComplicationText::Fields inlineFields(ComplicationType type, const QString &primary,
    const QString &secondary, const QDateTime &date, const QColor &color, bool transparent, bool reduceMotion,
    const ClimaLayout &layout)
{
    const qreal s = layout.summaryFont.pointSize();
    const qreal section = isWideSectionKind(type) ? 2.5 : 1.0;
    const kit::Font base = ClockFaceMonospaceFont::systemFont(SFWidthVariant::expanded, false, s, kit::FontWeight::medium);
    // The icons' width is taken at the unfitted font size, and the text is then fitted to what
    // remains: a 300 point line with 40 points of icons leaves 260. If the icons alone are wider
    // than the line, the text is fitted to 0 rather than to a negative width.
    const qreal icons = inlineComplicationIconsWidth(type, base, 0.24 * s, 1.0, section);
    QStringList texts;
    for (const ComplicationInlineSegment &segment : inlineSegments(type, date, primary, secondary)) {
        const QString text = segment.textValue().value_or(QString());
        if (!text.isEmpty())
            texts.append(text);
    }
    // With no text at all, as for a kind whose values are empty, a single letter is fitted, so the
    // row still gets a usable font.
    const QString measured = texts.isEmpty() ? QStringLiteral("W") : texts.join(QLatin1Char(' '));
    const ClockFaceSingleLineTextStyle fitted = ClockFaceSingleLineTextFitting::fitSystemFont(measured,
        std::max(layout.summaryWidth - icons, qreal(0)), s, kit::FontWeight::medium, SFWidthVariant::expanded);

    ClockFaceInlineComplicationText::Fields fields;
    fields.type = type;
    fields.primaryText = primary;
    fields.secondaryText = secondary;
    fields.font = fitted.font;
    fields.kern = fitted.kern;
    fields.color = color;
    fields.duration = lineRollDuration;
    fields.reduceMotion = reduceMotion;
    fields.alignment = kit::TextAlignment::left;
    // Follows the fitted font, so the gaps shrink together with the text.
    fields.spacing = 0.24 * fitted.font.pointSize();
    fields.iconValueSpacingMultiplier = 1.0;
    fields.sectionSpacingMultiplier = section;
    fields.maxWidth = layout.summaryWidth;
    fields.nowPlayingWidthRatio = 1.0;
    fields.alwaysShowNowPlayingProgressTrack = false;
    fields.allowNowPlayingMarquee = true;
    fields.isAnimationActive = true;
    fields.expandsToMaxWidth = type == ComplicationType::playingNow;
    fields.transparent = transparent;
    return fields;
}

// The date line's text in its fitted font and tracking.
kit::AttributedString dateLineString(const QString &text, const QColor &color, const ClimaLayout &layout)
{
    const ClockFaceSingleLineTextStyle fitted = ClockFaceSingleLineTextFitting::fitSystemFont(text,
        layout.summaryWidth, layout.summaryFont.pointSize(), kit::FontWeight::medium, SFWidthVariant::expanded);
    return kit::AttributedString(text, kit::TextAttributes(fitted.font, color, fitted.kern));
}

} // namespace

ClimaComplicationLine::ClimaComplicationLine(
    ClimaSlot slot, std::shared_ptr<ClimaState> state, QString faceId, ComplicationEditingState &editing)
    : m_slot(slot)
    , m_state(std::move(state))
    , m_faceId(std::move(faceId))
    , m_editing(editing)
{
    setFlipped(true);
    layer()->setName(slot == ClimaSlot::top ? QStringLiteral("clima-top-line") : QStringLiteral("clima-bottom-line"));
}

ClimaComplicationLine::~ClimaComplicationLine() = default;

QString ClimaComplicationLine::dateLineText(ComplicationType type, const QDateTime &date)
{
    // Empty parts are dropped before joining, so no stray space appears: "Mon" and "12" give "MON
    // 12", and an empty leading part gives just "12".
    const ComplicationValueText texts = valueText(type, date);
    QStringList parts;
    for (const QString &part : { texts.leading, texts.main }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return localeFreeUpper(parts.join(QLatin1Char(' ')));
}

// The bottom line uses a colour update() has already made translucent; the top line starts from
// the palette's full text colour and applies the alpha itself.
QColor ClimaComplicationLine::lineColor() const
{
    if (m_slot == ClimaSlot::bottom)
        return m_state->dateColor.get();
    return LayerFaceHelpers::withAlpha(m_state->textPrimary.get(), 0.8);
}

QString ClimaComplicationLine::primaryText() const
{
    return m_slot == ClimaSlot::top ? m_state->topResolvedPrimary.get() : m_state->bottomResolvedPrimary.get();
}

QString ClimaComplicationLine::secondaryText() const
{
    return m_slot == ClimaSlot::top ? m_state->topResolvedSecondary.get() : m_state->bottomResolvedSecondary.get();
}

// Null when the line shows plain text or nothing. updateContent() picks its path by this result
// rather than by the kind.
ClockFaceInlineComplicationText *ClimaComplicationLine::inlineText() const
{
    return m_host ? dynamic_cast<ClockFaceInlineComplicationText *>(m_host->content()) : nullptr;
}

kit::TextView *ClimaComplicationLine::textLine() const
{
    return m_textShadow ? dynamic_cast<kit::TextView *>(m_textShadow->content()) : nullptr;
}

void ClimaComplicationLine::update(
    ComplicationType type, const ClimaLayout &layout, bool reduceMotion, bool editingThisFace)
{
    // Stored before the shapes are compared, because both paths read the layout and the motion
    // flag from the members.
    m_layout = layout;
    m_reduceMotion = reduceMotion;
    // Shape holds what cannot be changed in place: the kind, the placeholder, the width and the
    // font size. A difference in any of them builds the line anew, while new texts or colours
    // alone go through updateContent() and keep the existing views.
    Shape shape;
    shape.type = type;
    shape.placeholder = type == ComplicationType::none && editingThisFace;
    shape.width = layout.summaryWidth;
    shape.fontSize = layout.summaryFont.pointSize();
    if (shape == m_shape) {
        updateContent();
        return;
    }
    m_shape = shape;
    build();
}

// Reads m_shape, m_layout and the state, so update() has to store the first two before calling it.
void ClimaComplicationLine::build()
{
    // m_textShadow points into the host's content, so it is cleared together with the host. Left
    // set, it would send updateContent() to a view that no longer belongs to the line.
    if (m_host) {
        m_host->removeFromSuperview();
        m_host = nullptr;
        m_textShadow = nullptr;
    }
    const ComplicationType type = m_shape.type;
    std::unique_ptr<kit::View> content;
    std::optional<QSizeF> placeholder;
    // An empty slot still gets a host, which gives the editor something to select. At a font size
    // of 10 the placeholder is 44 × 14, both from the minimums; at 20 it is 64 × 19.
    if (type == ComplicationType::none) {
        content = std::make_unique<kit::View>();
        content->layer()->setBackgroundColor(Qt::transparent);
        if (m_shape.placeholder) {
            const qreal s = m_shape.fontSize;
            placeholder = QSizeF(std::max(3.2 * s, qreal(44)), std::max(0.95 * s, qreal(14)));
        }
    } else if (isInlineKind(type)) {
        content = std::make_unique<ClockFaceInlineComplicationText>(inlineFields(type, primaryText(), secondaryText(),
            m_state->currentDate, lineColor(), m_state->isTransparent.get(), m_reduceMotion, m_layout));
    } else {
        // Built again when the shadow changes its alternative: from the state's values at that moment.
        auto shadow = applyFaceLegibilityShadow(
            [this] {
                auto text = std::make_unique<kit::TextView>(
                    dateLineString(dateLineText(m_shape.type, m_state->currentDate), lineColor(), m_layout));
                text->setLineLimit(1);
                return text;
            },
            ClockFaceStyle::ShadowLevel::primary, m_state->isTransparent.get(), lineColor());
        // The pointer is taken before ownership moves on into the host. The style is noted beside
        // it so that updateContent() can tell when the shadow needs applying again.
        m_textShadow = shadow.get();
        m_textShadowStyle = { m_state->isTransparent.get(), lineColor() };
        content = std::move(shadow);
    }
    const bool top = m_slot == ClimaSlot::top;
    auto host = std::make_unique<InlineComplicationSlotHost>(
        InlineComplicationSlotHost::Slot { QString::fromLatin1(top ? ClimaFace::topSlotId : ClimaFace::bottomSlotId),
            m_faceId, top ? ComplicationType::weatherSummary : ComplicationType::dateCompact,
            top ? kit::tr("Summary") : kit::tr("Date") },
        InlineComplicationSlotHost::Layout { m_layout.summaryWidth, kit::Alignment::leading(), placeholder },
        std::move(content), m_editing, UserSettings::shared());
    m_host = addSubview(std::move(host));
    setNeedsLayout();
}

void ClimaComplicationLine::updateContent()
{
    const ComplicationType type = m_shape.type;
    // The inline row's fields are compared as a whole, so a tick that changes none of them asks
    // for no layout.
    if (ClockFaceInlineComplicationText *row = inlineText()) {
        const ClockFaceInlineComplicationText::Fields fields = inlineFields(type, primaryText(), secondaryText(),
            m_state->currentDate, lineColor(), m_state->isTransparent.get(), m_reduceMotion, m_layout);
        if (!(row->fields() == fields)) {
            row->setFields(fields);
            setNeedsLayout();
        }
        return;
    }
    // Reached with no shadow when the kind is none: there is no text to bring up to date.
    if (!m_textShadow)
        return;
    const std::pair<bool, QColor> shadow(m_state->isTransparent.get(), lineColor());
    if (shadow != m_textShadowStyle) {
        m_textShadowStyle = shadow;
        m_textShadow->apply(ClockFaceStyle::ShadowLevel::primary, shadow.first, shadow.second);
    }
    // Looked up only after the shadow was applied, since that may have built a new text view. Such
    // a view already carries the current string, and the comparison below then leaves it alone.
    kit::TextView *text = textLine();
    const kit::AttributedString string
        = dateLineString(dateLineText(type, m_state->currentDate), lineColor(), m_layout);
    if (text && !(text->string() == string)) {
        text->setString(string);
        setNeedsLayout();
    }
}

QSizeF ClimaComplicationLine::sizeThatFits(const kit::ProposedSize &proposal) const
{
    // Only the dimensions the proposal leaves open are filled in from the layout, so the frame
    // given by ClimaView::updateLine() prevails.
    return proposal.replacingUnspecified(QSizeF(m_layout.summaryWidth, m_layout.summaryLineHeight));
}

void ClimaComplicationLine::layout()
{
    if (!m_host)
        return;
    // The host keeps the left edge and is centred vertically: one 20 points high in a box of 30
    // starts at y = 5. This matters when the line is made taller for editing.
    const QSizeF box = bounds().size();
    const QSizeF size = m_host->dimensions(kit::ProposedSize(box)).size();
    placeSubview(*m_host, QRectF(QPointF(0, (box.height() - size.height()) / 2), size));
}

// ---- ClimaView -----------------------------------------------------------------------------------------

ClimaView::ClimaView(std::shared_ptr<ClimaState> state, QString faceId, std::optional<QString> displayId,
    ComplicationEditingState &editing)
    : m_state(std::move(state))
    , m_faceId(std::move(faceId))
    , m_displayId(std::move(displayId))
    , m_editing(editing)
{
    setFlipped(true);
    layer()->setName(QStringLiteral("clima-view"));
    layer()->setBackgroundColor(Qt::transparent);
    // The time display needs fonts before the canvas size is known, so it starts from the layout
    // of an empty canvas. m_layoutBuilds is still 0, which makes the first layout pass compute a
    // real one whatever the size. m_layout has to be set before timeFields() copies it.
    m_layoutSeconds = m_state->showsSeconds.get();
    m_layout = ClimaLayout(m_layoutSeconds, 0, 0);
    m_time = addSubview(std::make_unique<ClimaTimeDisplay>(timeFields()));
    subscribe();
}

ClimaView::~ClimaView() = default;

// Editing state is shared among faces, so the face id has to match as well; editing another face
// changes nothing here.
bool ClimaView::isEditingThisFace() const
{
    return m_editing.isEditing().get() && m_editing.faceId().get() == m_faceId;
}

// Gives playingNow more room while it is edited: a regular height of 14 becomes 32, the minimum,
// and 20 becomes 38.
qreal ClimaView::lineHeight(ComplicationType type) const
{
    if (type == ComplicationType::playingNow && isEditingThisFace())
        return std::max(1.9 * m_layout.summaryLineHeight, qreal(32));
    return m_layout.summaryLineHeight;
}

ClimaTimeDisplay::Fields ClimaView::timeFields() const
{
    const ClimaState &s = *m_state;
    ClimaTimeDisplay::Fields fields;
    fields.displayHour = s.displayHour.get();
    fields.minute = s.minute.get();
    fields.second = s.second.get();
    fields.showsSeconds = s.showsSeconds.get();
    fields.primaryColor = s.primaryColor.get();
    fields.secondaryColor = s.secondaryColor.get();
    fields.isTransparent = s.isTransparent.get();
    fields.layout = m_layout;
    fields.reduceMotion = kit::AccessibilitySettings::reduceMotion();
    return fields;
}

// Sorts the state's values by what they affect: the time row, the lines or both. The callbacks
// only mark and ask for layout, so several changes in one update() are handled by a single reading
// of the state. A new published value that is shown needs a subscription here, or its change stays
// unseen until something else marks the same part.
void ClimaView::subscribe()
{
    ClimaState &s = *m_state;
    // Published values are stored after their subscribers ran: the next layout pass reads them.
    const auto time = [this](const auto &) {
        m_timeDirty = true;
        setNeedsLayout();
    };
    const auto lines = [this](const auto &) {
        m_linesDirty = true;
        setNeedsLayout();
    };
    const auto both = [this](const auto &) {
        m_timeDirty = true;
        m_linesDirty = true;
        setNeedsLayout();
    };
    m_subscriptions.push_back(s.displayHour.subscribe(time));
    m_subscriptions.push_back(s.minute.subscribe(time));
    // A hidden seconds group changes nothing on screen.
    m_subscriptions.push_back(s.second.subscribe([this, time](int second) {
        // Skipping is harmless when the seconds are about to appear: showsSeconds has its own
        // subscription, which marks the time, and the layout pass then reads the current second.
        if (m_state->showsSeconds.get())
            time(second);
    }));
    // The seconds flag also alters the width of both lines, and transparency alters their shadows,
    // so these two mark the lines too.
    m_subscriptions.push_back(s.showsSeconds.subscribe(both));
    m_subscriptions.push_back(s.primaryColor.subscribe(time));
    m_subscriptions.push_back(s.secondaryColor.subscribe(time));
    m_subscriptions.push_back(s.isTransparent.subscribe(both));
    m_subscriptions.push_back(s.dateColor.subscribe(lines));
    m_subscriptions.push_back(s.textPrimary.subscribe(lines));
    m_subscriptions.push_back(s.topSummaryType.subscribe(lines));
    m_subscriptions.push_back(s.bottomDateType.subscribe(lines));
    m_subscriptions.push_back(s.topResolvedPrimary.subscribe(lines));
    m_subscriptions.push_back(s.topResolvedSecondary.subscribe(lines));
    m_subscriptions.push_back(s.bottomResolvedPrimary.subscribe(lines));
    m_subscriptions.push_back(s.bottomResolvedSecondary.subscribe(lines));
    // Editing decides whether an empty slot keeps its line and how tall a playingNow line is, so
    // the lines must follow it although it is not part of ClimaState.
    m_subscriptions.push_back(m_editing.isEditing().subscribe(lines));
    m_subscriptions.push_back(m_editing.faceId().subscribe(lines));
}

void ClimaView::viewDidMoveToHost()
{
    // Joining a window's tree: its layout pass must reach this view, whatever was asked before.
    setNeedsLayout();
}

void ClimaView::layout()
{
    const QSizeF size = bounds().size();
    const bool seconds = m_state->showsSeconds.get();
    // A new layout changes fonts and positions everywhere, so both parts are marked whatever the
    // subscriptions reported. The flag is compared with the one the layout was built from, because
    // ClimaLayout does not store it.
    if (size != m_layout.canvasSize || seconds != m_layoutSeconds || m_layoutBuilds == 0) {
        m_layout = ClimaLayout(seconds, size.width(), size.height());
        m_layoutSeconds = seconds;
        ++m_layoutBuilds;
        m_timeDirty = true;
        m_linesDirty = true;
    }
    if (m_timeDirty) {
        // Cleared before the work, so that a change marked meanwhile is kept for the next pass.
        m_timeDirty = false;
        m_time->setFields(timeFields());
    }
    // Comes after setFields(), which may have measured the row again for a new layout.
    const QSizeF timeSize = m_time->dimensions(kit::ProposedSize()).size();
    const qreal centre = (m_layout.watchFrameTopInset + (size.height() - m_layout.watchFrameBottomInset)) / 2;
    const QRectF timeRect(
        QPointF((size.width() - timeSize.width()) / 2, centre - timeSize.height() / 2), timeSize);
    placeSubview(*m_time, timeRect);
    // The time row's rectangle changes only with the layout, which marks the lines as well. An
    // ordinary tick can therefore leave them where they are.
    if (m_linesDirty) {
        m_linesDirty = false;
        updateLine(ClimaSlot::top, m_state->topSummaryType.get(), timeRect);
        updateLine(ClimaSlot::bottom, m_state->bottomDateType.get(), timeRect);
    }
}

void ClimaView::updateLine(ClimaSlot slot, ComplicationType type, const QRectF &timeRect)
{
    // A reference to the array entry, so that making or removing the line below also updates
    // m_lines.
    ClimaComplicationLine *&line = m_lines[slot == ClimaSlot::top ? 0 : 1];
    const bool editing = isEditingThisFace();
    // Outside editing an empty slot has no view at all; while this face is edited the line stays
    // and shows its placeholder.
    if (type == ComplicationType::none && !editing) {
        if (line) {
            line->removeFromSuperview();
            line = nullptr;
        }
        return;
    }
    if (!line)
        line = addSubview(std::make_unique<ClimaComplicationLine>(slot, m_state, m_faceId, m_editing));
    line->update(type, m_layout, kit::AccessibilitySettings::reduceMotion(), editing);
    // A guide of the line sits on the time row's edge: the top line's point summaryLineHeight −
    // |weatherTimeGap| below its top on the row's top edge, the bottom line's point summaryLineHeight −
    // |dateTimeGap| above its bottom on the row's bottom edge.
    const qreal height = lineHeight(type);
    const qreal regular = m_layout.summaryLineHeight;
    const qreal y = slot == ClimaSlot::top ? timeRect.top() - (regular - std::abs(m_layout.weatherTimeGap))
                                           : timeRect.bottom() - height + (regular - std::abs(m_layout.dateTimeGap));
    placeSubview(*line, QRectF(timeRect.x(), y, m_layout.summaryWidth, height));
}
