/*
 * Builds a segmented LCD clock from pairs of text layers, an unlit ghost under each lit text, and
 * works out where they go and how large their fonts are. The layout is computed from the canvas
 * size alone, then fonts are fitted to it, and the measured fonts in turn fix the final frames and
 * the vertical centring. makeLayer runs these steps in that order, because each reads the result
 * of the one before. The slot geometry repeats the same calculation without a tree, so an editor's
 * overlay lands on the drawn date. A border engine tied to the current root is replaced with every
 * build and receives the date text's visible frame.
 */
#include "faces/quartz/quartz_face.h"

#include "complications/complication_layer_border_engine.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/dseg_classic_mini_font_provider.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/core/text_fit_measurer.h"
#include "kit/clock.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

using Width = ClockFaceMonospaceFont::SFWidthVariant;

// Origin rounded down, far edges rounded up.
QRectF integral(const QRectF &r)
{
    // The result always encloses the input. A span from 10.4 with width 5.2 ends at 15.6 and
    // becomes 10 to 16, width 6, whereas rounding the width alone could cut off the far edge.
    const qreal x = std::floor(r.x());
    const qreal y = std::floor(r.y());
    return QRectF(x, y, std::ceil(r.x() + r.width()) - x, std::ceil(r.y() + r.height()) - y);
}

qreal maxY(const QRectF &r)
{
    return r.y() + r.height();
}

kit::Font placeholderFont(qreal size)
{
    // Fills the font members until makeLayer replaces them with fitted LCD fonts.
    return ClockFaceMonospaceFont::monospacedFont(Width::standard, false, size, kit::FontWeight::bold);
}

// The text the date font must fit: the widest date.
const QString dateSample = QStringLiteral("88-88-8888");

// One width sample per text form the slot can show.
QStringList overlayWidthSamples()
{
    // dateOverlayFrame takes the widest of these. A kind added to dateSlotKinds with a wider text
    // needs a sample here, or its overlay comes out too narrow.
    return { QuartzFace::dateGhost, QStringLiteral("88-88"), dateSample, QStringLiteral("88°C"),
        QStringLiteral("88°F") };
}

bool isLineBreakOrSpace(QChar c)
{
    const char16_t u = c.unicode();
    return c.isSpace() || (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// A y-up rect of a w × h canvas as fractions of it, origin top-left.
QRectF normalized(const QRectF &r, qreal w, qreal h)
{
    // The top edge in y-up space becomes the distance from the canvas top. With h = 500, a rect at
    // y = 334 and 56 high has its top at 390 and gets y = (500 − 390) / 500 = 0.22.
    return QRectF(r.x() / w, (h - maxY(r)) / h, r.width() / w, r.height() / h);
}

} // namespace

// timeGhost and secondsGhost are also the measuring samples for their row. Frames follow these
// fixed strings and not the current digits, so a tick cannot shift the row.
const QString QuartzFace::statusGhost = QStringLiteral("88H");
const QString QuartzFace::dateGhost = QStringLiteral("88888~~~88");
const QString QuartzFace::timeGhost = QStringLiteral("88:88");
const QString QuartzFace::secondsGhost = QStringLiteral("88");

QString QuartzFace::faceId()
{
    // Also identifies the face to the seconds setting and to the border engine.
    return QStringLiteral("classic-lcd");
}

QString QuartzFace::dateSlotId()
{
    return QStringLiteral("topDate");
}

const QList<ComplicationType> &QuartzFace::dateSlotKinds()
{
    // Built once and returned by reference. complicationSlots offers this one list both as
    // suggested and as available kinds.
    static const QList<ComplicationType> kinds { ComplicationType::dateDayNumber, ComplicationType::dateNumericShort,
        ComplicationType::dateNumericFull, ComplicationType::weatherTemperature };
    return kinds;
}

QuartzFace::QuartzFace()
    : m_tagline(kit::tr("Retro seven-segment LCD display"))
    , m_badges { kit::tr("LCD"), kit::tr("Retro") }
    , m_statusFont(placeholderFont(12))
    , m_dateFont(placeholderFont(12))
    , m_timeFont(placeholderFont(42))
    , m_secondsFont(placeholderFont(20))
{
}

// Releases the engine before the layers it borders.
QuartzFace::~QuartzFace() = default;

QString QuartzFace::id() const
{
    return faceId();
}

QString QuartzFace::name() const
{
    return QStringLiteral("Quartz");
}

FaceCategory QuartzFace::category() const
{
    return FaceCategory::numeric;
}

QString QuartzFace::tagline() const
{
    return m_tagline;
}

QStringList QuartzFace::galleryBadges() const
{
    return m_badges;
}

QuartzLayout QuartzFace::computeLayout(qreal w, qreal h)
{
    // The panel width is bound by the height on wide canvases and by the width on tall ones. A
    // 1000 × 500 canvas gives min(650, 780) = 650, and the height is min(386.9, 280) = 280, so the
    // panel is 650 × 280 at (175, 110).
    const qreal pw = std::min(h * 1.3, w * 0.78);
    const qreal ph = std::min(pw / 1.68, h * 0.56);
    QuartzLayout layout;
    layout.panel = integral(QRectF((w - pw) / 2, (h - ph) / 2, pw, ph));
    const QRectF &panel = layout.panel;
    const qreal p = panel.height();
    const qreal t = 0.2 * p;
    // What remains under the top row and a gap of 9 % of the panel height. For a panel 280 high
    // the top row takes 56 and the gap 25.2, which leaves 198.8.
    layout.timeRowHeight = p - t - 0.09 * p;
    const qreal y0 = maxY(panel) - t;
    layout.statusRect = integral(QRectF(panel.x(), y0, 0.33 * panel.width(), t));
    const qreal dateWidth = 0.46 * panel.width();
    layout.dateRect = integral(QRectF(panel.x() + panel.width() - dateWidth, y0, dateWidth, t));
    layout.timeRowMinY = panel.y();
    return layout;
}

kit::Font QuartzFace::lcdFont(qreal size)
{
    // Falls through to the system font in two cases: the provider has no name to give, or no font
    // can be made from that name.
    if (const std::optional<QString> name = DSEGClassicMiniFontProvider::postScriptName())
        if (std::optional<kit::Font> font = kit::Font::fromPostScriptName(*name, size))
            return *font;
    return kit::Font::monospacedDigitSystemFont(size, kit::FontWeight::regular);
}

qreal QuartzFace::measureTextWidth(const QString &text, const kit::Font &font, qreal kern)
{
    // One measurer is created on first use and shared by all faces and the static geometry calls.
    static const std::unique_ptr<TextFitMeasurer> measurer = TextFitMeasurer::makeTextLineMeasurer();
    return std::ceil(measurer->lineWidth(text, font, kern));
}

kit::Font QuartzFace::fitLCDFont(
    const QString &sample, qreal maxWidth, qreal minSize, qreal startSize, qreal kernFactor)
{
    qreal size = startSize;
    kit::Font font = lcdFont(size);
    qreal width = measureTextWidth(sample, font, kernFactor * size);
    if (width <= maxWidth)
        return font;
    // Width grows nearly in proportion to size, because the kern scales with it too, so one jump
    // gets close. Start size 40 with width 200 and a limit of 150 gives 40 × 150 / 200 × 0.98 =
    // 29.4, floored to 29. The 2 % reserve usually spares the loop below.
    if (width > 0)
        size = std::max(std::floor(size * maxWidth / width * 0.98), minSize);
    font = lcdFont(size);
    width = measureTextWidth(sample, font, kernFactor * size);
    // Corrects what rounding left too wide. At minSize the loop stops even if the sample still
    // exceeds maxWidth, so callers cannot take a fit for granted.
    while (width > maxWidth && size > minSize) {
        size -= 1;
        font = lcdFont(size);
        width = measureTextWidth(sample, font, kernFactor * size);
    }
    return font;
}

kit::Font QuartzFace::fitDateFont(const QRectF &dateRect)
{
    // The lower bounds of 1 here and below keep sizes and widths positive on tiny canvases. A row
    // 56 high starts at 42.56 points and goes down to about 26.88.
    const qreal minSize = std::max(0.48 * dateRect.height(), 1.0);
    return fitLCDFont(dateSample, std::max(dateRect.width(), 1.0), minSize,
        std::max(0.76 * dateRect.height(), minSize), dateKernFactor);
}

QuartzFace::Fonts QuartzFace::fitTimeRowFonts(const QuartzLayout &layout)
{
    const qreal panelWidth = layout.panel.width();
    const qreal rowHeight = layout.timeRowHeight;
    // The seconds are fitted first, since the time's width limit depends on how wide they turn
    // out.
    const qreal secondsMin = std::max(0.2 * rowHeight, 1.0);
    const kit::Font seconds = fitLCDFont(secondsGhost, std::max(0.17 * panelWidth, 1.0), secondsMin,
        std::max(0.38 * rowHeight, secondsMin), 0);
    // The time always leaves room for the seconds, shown or not.
    const qreal s = measureTextWidth(secondsGhost, seconds, 0);
    // With a panel 650 wide and seconds measuring 90, the time may take 650 − (90 + 5.2) − 7.8 =
    // 547 points.
    const qreal timeMin = std::max(0.52 * rowHeight, 1.0);
    const kit::Font time = fitLCDFont(timeGhost,
        std::max(panelWidth - (s + 0.008 * panelWidth) - 0.012 * panelWidth, 1.0), timeMin,
        std::max(0.84 * rowHeight, timeMin), timeKernFactor);
    return { seconds, time };
}

qreal QuartzFace::verticalOffset(const QuartzLayout &layout, const kit::Font &timeFont, qreal height)
{
    // The content spans from the bottom of the time's line box (drawn from the top of its row) to the
    // top of the status row.
    const qreal lineHeight = timeFont.ascender() - timeFont.descender();
    // For a canvas 500 high, a status top at 390, a row top at 308.8 and a line height of 150, the
    // content spans 158.8 to 390. Its middle is 274.4, so the offset is −24.4 and the content
    // moves down.
    const qreal rowTop = layout.timeRowMinY + layout.timeRowHeight;
    return height / 2 - (maxY(layout.statusRect) + rowTop - lineHeight) / 2;
}

qreal QuartzFace::glyphRightBearing(char32_t character, const kit::Font &font)
{
    const QRectF bounds = font.glyphBounds(character);
    const qreal advance = font.glyphAdvance(character);
    // No advance and no ink means the font lacks the glyph. A blank glyph that has an advance
    // returns that whole advance instead.
    if (advance == 0 && bounds.isEmpty())
        return 0;
    // An advance of 10 with ink ending at 8.5 gives 1.5. Ink that leans past the advance, as in an
    // italic, gives a negative value, and inkAlignedFrame then narrows the rect.
    return advance - (bounds.isEmpty() ? 0 : bounds.x() + bounds.width());
}

QRectF QuartzFace::inkAlignedFrame(const QString &text, const kit::Font &font, const QRectF &rect)
{
    // Used when the text is empty or holds nothing but blanks.
    char32_t last = U'8';
    for (qsizetype i = text.size(); i > 0; --i) {
        const QChar c = text.at(i - 1);
        if (isLineBreakOrSpace(c))
            continue;
        // The whole character when it takes two units.
        last = c.isLowSurrogate() && i > 1 && text.at(i - 2).isHighSurrogate()
            ? QChar::surrogateToUcs4(text.at(i - 2), c)
            : c.unicode();
        break;
    }
    return integral(QRectF(
        rect.x(), rect.y(), std::max(rect.width() + glyphRightBearing(last, font), 1.0), rect.height()));
}

std::shared_ptr<kit::TextLayer> QuartzFace::makeTextLayer(
    const QString &name, kit::TextAlignment alignment, const QRectF &rect)
{
    auto layer = std::make_shared<kit::TextLayer>();
    layer->setName(name);
    layer->setFrame(integral(rect));
    layer->setAlignmentMode(alignment);
    layer->setContentsScale(LayerFaceHelpers::mainScreenScale());
    // With neither wrapping nor truncation, a text wider than its frame stays on one line and gets
    // no ellipsis.
    layer->setWrapped(false);
    layer->setTruncationMode(kit::TruncationMode::none);
    return layer;
}

void QuartzFace::layoutTimeRow(const QuartzLayout &layout, qreal dy)
{
    if (!m_timeOffLayer || !m_timeLayer || !m_secondsOffLayer || !m_secondsLayer)
        return;
    // Needs the fitted time and seconds fonts, and has to run before layoutTopRow, which reads the
    // time frame set here.
    const qreal panelWidth = layout.panel.width();
    // The seconds' room is kept whether they show or not, so switching them moves nothing.
    const qreal timeWidth = measureTextWidth(timeGhost, m_timeFont, timeKernFactor * m_timeFont.pointSize())
        + 0.015 * panelWidth;
    const qreal secondsWidth = measureTextWidth(secondsGhost, m_secondsFont, 0) + 0.008 * panelWidth;
    const qreal gap = 0.012 * panelWidth;
    // The extra 0.015 of the panel width was not part of the font fit, so the sum can exceed the
    // panel. With a panel of 650, a time text of 547 and seconds of 90, it is 556.75 + 7.8 + 95.2
    // = 659.75 and is capped at 650.
    const qreal total = std::min(timeWidth + gap + secondsWidth, panelWidth);
    const qreal x0 = layout.panel.center().x() - total / 2;
    const qreal y = dy + layout.timeRowMinY;
    const qreal rowHeight = layout.timeRowHeight;

    // The time gives up the excess, not the seconds. In the example above it gets 650 − 7.8 − 95.2
    // = 547, still its measured width.
    const qreal tw = std::max(std::min(total - gap - secondsWidth, timeWidth), 1.0);
    const QRectF timeFrame = integral(QRectF(x0, y, tw, rowHeight));
    const qreal sw = std::max(total - tw - gap, 1.0);
    const qreal sh = 0.38 * rowHeight;
    // The seconds' baseline on the time's, kept within the main row.
    const qreal baselineY = maxY(timeFrame) - m_timeFont.ascender() + m_secondsFont.ascender() - sh;
    const qreal secondsY = std::max(y, std::min(y + rowHeight - sh, baselineY));
    const QRectF secondsFrame = integral(QRectF(timeFrame.x() + timeFrame.width() + gap, secondsY, sw, sh));

    // Ghost and lit layer share one frame, so that lit segments cover their unlit ones exactly.
    m_timeOffLayer->setFrame(timeFrame);
    m_timeLayer->setFrame(timeFrame);
    m_secondsOffLayer->setFrame(secondsFrame);
    m_secondsLayer->setFrame(secondsFrame);
}

void QuartzFace::layoutTopRow(const QuartzLayout &layout, qreal dy)
{
    if (!m_statusOffLayer || !m_topStatusLayer || !m_timeLayer || !m_dateOffLayer || !m_topDateLayer)
        return;
    // The status digits' ink starts where the time digits' ink starts.
    const auto inkLeft = [](const kit::Font &font) {
        const QRectF bounds = font.glyphBounds(U'8');
        return bounds.isEmpty() && font.glyphAdvance(U'8') == 0 ? 0.0 : bounds.x();
    };
    // Both fonts have their own left bearing, so equal frame edges would not line up the ink. The
    // time's bearing is added and the status font's own one taken away.
    const qreal statusX = m_timeLayer->frame().x() + inkLeft(m_timeFont) - inkLeft(m_statusFont);
    const QRectF &dateRect = layout.dateRect;
    // The status text may use all the room up to a small gap before the date. Its frame follows
    // dateRect, while statusRect only serves as the initial frame and for the vertical centring.
    const qreal statusWidth = std::max(dateRect.x() - 0.015 * layout.panel.width() - statusX, 1.0);
    const QRectF statusFrame = integral(QRectF(statusX, dy + dateRect.y(), statusWidth, dateRect.height()));
    m_statusOffLayer->setFrame(statusFrame);
    m_topStatusLayer->setFrame(statusFrame);
    // Taken from the ghost text for both layers, so the frame does not change with the date shown.
    const QRectF dateFrame = inkAlignedFrame(dateGhost, m_dateFont, dateRect.translated(0, dy));
    m_dateOffLayer->setFrame(dateFrame);
    m_topDateLayer->setFrame(dateFrame);
}

void QuartzFace::applyShadows(bool enabled)
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    using Level = ClockFaceStyle::ShadowLevel;
    // The ghost layers are left out and get no shadow. The time has the stronger role and is
    // styled separately below.
    for (kit::TextLayer *layer : { m_topStatusLayer.get(), m_topDateLayer.get(), m_secondsLayer.get() })
        if (layer)
            ClockFaceStyle::applyLayerShadow(Level::secondary, enabled, *layer, palette);
    if (m_timeLayer)
        ClockFaceStyle::applyLayerShadow(Level::primary, enabled, *m_timeLayer, palette);
}

std::shared_ptr<kit::Layer> QuartzFace::makeLayer(QSizeF size)
{
    // Comes first because the root's scale and the border engine below both take the display id.
    adoptRenderingDisplayId(m_displayId);
    // The old engine was made for the old root, so it goes before m_rootLayer is replaced.
    m_engine.reset();

    const qreal w = size.width();
    const qreal h = size.height();
    // The previous root stays where its host put it.
    std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(nullptr, size);
    root->setContentsScale(LayerFaceHelpers::displayScale(m_displayId));
    const QuartzLayout layout = computeLayout(w, h);

    using kit::TextAlignment;
    m_statusOffLayer = makeTextLayer(QStringLiteral("classic-lcd-status-off"), TextAlignment::left, layout.statusRect);
    m_topStatusLayer = makeTextLayer(QStringLiteral("classic-lcd-status"), TextAlignment::left, layout.statusRect);
    m_dateOffLayer = makeTextLayer(QStringLiteral("classic-lcd-date-off"), TextAlignment::right, layout.dateRect);
    m_topDateLayer = makeTextLayer(QStringLiteral("classic-lcd-date-on"), TextAlignment::right, layout.dateRect);
    // The main row starts with empty frames, because its geometry depends on fonts that are fitted
    // further down.
    m_timeOffLayer = makeTextLayer(QStringLiteral("classic-lcd-time-off"), TextAlignment::left, QRectF());
    m_timeLayer = makeTextLayer(QStringLiteral("classic-lcd-time-on"), TextAlignment::left, QRectF());
    m_secondsOffLayer = makeTextLayer(QStringLiteral("classic-lcd-seconds-off"), TextAlignment::left, QRectF());
    m_secondsLayer = makeTextLayer(QStringLiteral("classic-lcd-seconds-on"), TextAlignment::left, QRectF());
    // Each ghost is added before its lit text, which therefore lies on top.
    for (const auto &layer : { m_statusOffLayer, m_topStatusLayer, m_dateOffLayer, m_topDateLayer, m_timeOffLayer,
             m_timeLayer, m_secondsOffLayer, m_secondsLayer })
        root->addSublayer(layer);
    m_rootLayer = root;

    // The status shares the date's font, so the two ends of the top row match in size.
    m_dateFont = fitDateFont(layout.dateRect);
    m_statusFont = m_dateFont;
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    const Fonts fonts = fitTimeRowFonts(layout);
    m_secondsFont = fonts.seconds;
    m_timeFont = fonts.time;

    // Depends on the fitted time font, whose line height marks the lower end of the content. Both
    // rows take the same offset and keep their distance.
    const qreal dy = verticalOffset(layout, m_timeFont, h);
    layoutTimeRow(layout, dy);
    m_lastShowsSeconds = showsSeconds;
    layoutTopRow(layout, dy);

    // The restyle caches stay as they are: the first update styles the new layers again anyway.
    applyShadows(ClockFaceStyle::currentThemePalette().isTransparent);
    // Needs m_rootLayer, which is why it follows the tree. The update comes last, when layers,
    // fonts and engine are all in place.
    installBorderEngine(complicationSlots(size));
    update(kit::Clock::current().now());
    return root;
}

QRectF QuartzFace::dateTextFrame(qreal w, qreal h)
{
    const QuartzLayout layout = computeLayout(w, h);
    // Fits the fonts again instead of reading the members, so the result depends on the size alone
    // and is available before a build. Changes to the offset in makeLayer have to be mirrored
    // here.
    const Fonts fonts = fitTimeRowFonts(layout);
    return integral(layout.dateRect.translated(0, verticalOffset(layout, fonts.time, h)));
}

QRectF QuartzFace::dateOverlayFrame(qreal w, qreal h)
{
    const QRectF r = dateTextFrame(w, h);
    const kit::Font font = fitDateFont(r);
    qreal maxWidth = 0;
    for (const QString &sample : overlayWidthSamples())
        maxWidth = std::max(maxWidth, measureTextWidth(sample, font, dateKernFactor * font.pointSize()));
    const qreal lineHeight = std::ceil(font.ascender() - font.descender());
    // At least 6 points sideways and 4 vertically, so the overlay keeps a border on small
    // canvases. With w = 1000, a row ending at 825 and a widest text of 280, the overlay runs from
    // 539 to 831.
    const qreal marginX = std::max(0.006 * w, 6.0);
    const qreal marginY = std::max(0.12 * r.height(), 4.0);
    // Against the row's right and top edges, like the right-aligned text drawn from the top.
    return integral(QRectF(std::max(r.x() + r.width() - maxWidth - marginX, 0.0),
        std::max(maxY(r) - lineHeight - marginY, 0.0), std::min(maxWidth + 2 * marginX, w),
        std::min(lineHeight + 2 * marginY, h)));
}

QList<ComplicationSlot> QuartzFace::complicationSlots(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    ComplicationSlot slot;
    // Everything below comes from the size and static helpers, with no layer or fitted member
    // involved, so the slot can be asked for before makeLayer has run.
    slot.id = dateSlotId();
    slot.displayName = kit::tr("Date");
    slot.normalizedFrame = normalized(dateTextFrame(w, h), w, h);
    slot.overlayNormalizedFrame = normalized(dateOverlayFrame(w, h), w, h);
    slot.supportedFamilies = { ComplicationFamily::smallText, ComplicationFamily::mediumText,
        ComplicationFamily::largeText };
    slot.defaultComplication = ComplicationType::dateNumericFull;
    slot.suggestedComplications = dateSlotKinds();
    slot.availableComplications = dateSlotKinds();
    slot.renderedInline = false;
    slot.highlightRendering = ComplicationHighlightRendering::selfRendered;
    return { slot };
}

void QuartzFace::installBorderEngine(const QList<ComplicationSlot> &declaredSlots)
{
    // The engine is set up completely as a local, slots first, and only then stored in m_engine,
    // where reportSlotFrames looks for it.
    auto engine = std::make_unique<ComplicationLayerBorderEngine>(faceId(), m_displayId, m_rootLayer);
    engine->setSlots(declaredSlots);
    engine->bindEditingState();
    engine->applySelectionPulse();
    m_engine = std::move(engine);
}

void QuartzFace::reportSlotFrames()
{
    if (!m_engine)
        return;
    ComplicationLayerBorderEngine::FrameBySlotId frames;
    // Measured from the live date layer, unlike the slot's declared frame. If there is no visible
    // content, the empty map is still passed on, so the engine does not keep the previous frame as
    // the latest report.
    if (const std::optional<QRectF> frame = visibleLayerContentFrame(m_topDateLayer.get(), {}, true, 6, 4))
        frames.insert(dateSlotId(), *frame);
    m_engine->update(frames);
}
