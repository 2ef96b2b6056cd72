/*
 * Exercises the face and its view through a fixture that replaces the time source and supplies
 * settings, Reduce Motion and the date slot's kind. A typical test sets those choices, builds a
 * face and its view at a fixed time, then reads the view's parts. Later changes come either from a
 * tick, which moves the clock, updates the face and lays out, or from altered observable state
 * followed by a layout pass. Layout has to run before the parts are read again, since rows are
 * added and removed there. Repaint tests also attach a layer renderer and inspect its dirty
 * region.
 */
#include "faces/platform/platform_face.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/face_registry.h"
#include "faces/platform/platform_view.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/views/scale_to_fit_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QImage>
#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// The explicit zone keeps wall-clock hours independent of the machine's own zone. The day lies
// before the European switch to summer time, so every hour and minute passed in exists exactly
// once.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// GoogleTest builds a new fixture object for each test, so choices made through these members
// start afresh every time.
class PlatformFaceTest : public testing::Test
{
protected:
    // Works before a view is built and also on a live one, where the change shows after the next
    // layout pass. ComplicationType::none is an explicit choice of no complication and differs
    // from an empty optional.
    void setDateKind(std::optional<ComplicationType> kind) { slot.set(kind); }

    // Each call fills a fresh SettingsChoice, so an argument left out means 24-hour time or the
    // charcoal background, not whatever an earlier call passed.
    void choose(bool showsSeconds, TimeFormatPreference format = TimeFormatPreference::twentyFourHour,
        BackgroundPreset background = BackgroundPreset::charcoal)
    {
        SettingsChoice choice;
        choice.showsSeconds = showsSeconds;
        choice.timeFormat = format;
        choice.background = background;
        settings.apply(choice);
    }

    // The face's view for `size`, built at `date`.
    std::unique_ptr<kit::View> makeView(PlatformFace &face, QSizeF size, const QDateTime &date)
    {
        // makeView receives only a size, so the clock must already stand at the wanted date when
        // the view is built.
        clock.setNow(date);
        return face.makeView(size);
    }

    // The cast is unchecked and holds only for views built by PlatformFace. The reference is valid
    // for as long as the unique_ptr keeps the view.
    static PlatformView &platformView(const std::unique_ptr<kit::View> &view)
    {
        return *static_cast<PlatformView *>(view.get());
    }

    // A tick at `date`, evaluated as the next frame would.
    void tick(PlatformFace &face, kit::View &view, const QDateTime &date)
    {
        // The clock and the date handed to update are kept equal, so code reading either one sees
        // the same moment. The layout pass then applies the change before the caller inspects the
        // view.
        clock.setNow(date);
        face.update(date);
        view.layoutSubtreeIfNeeded();
    }

    // Members are initialised in declaration order, so clock has to come before settings and slot,
    // which are constructed from it. It is also destroyed after them.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion motion { false };
    // The slot id has to equal the one the face declares in complicationSlots, otherwise
    // setDateKind would address a different slot.
    SlotChoice slot { clock, PlatformFace::faceId(), QStringLiteral("dateLabel") };
};

// The lookup id is "metro-timetable" while the displayed name is "Platform". The two are
// independent, so renaming the face must not touch the id.
TEST_F(PlatformFaceTest, IsRegisteredWithItsDescriptorAndOneSlotForEveryCanvas)
{
    const std::unique_ptr<ClockFace> made = FaceRegistry::shared().makeFace(QStringLiteral("metro-timetable"));
    auto *face = dynamic_cast<PlatformFace *>(made.get());
    // A fatal assertion, because the expectations below dereference the cast result, which is null
    // for an unknown id or another face type.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), QStringLiteral("Platform"));
    EXPECT_EQ(face->category(), FaceCategory::numeric);
    EXPECT_EQ(face->tagline(), QStringLiteral("Left-aligned digits, station-board style"));
    EXPECT_EQ(face->galleryBadges(), QStringList { QStringLiteral("Monospace") });
    EXPECT_EQ(face->preferredPreviewBackground(), BackgroundPreset::charcoal);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(QStringLiteral("metro-timetable")), ScreenSaverCadence::minutes);
    EXPECT_TRUE(face->state()->isActive.get());
    // Landscape, portrait and empty canvases must give the same declaration: the slot does not
    // adapt to the size, and an empty size does not remove it.
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(500, 1000), QSizeF(0, 0) }) {
        const QList<ComplicationSlot> declared = face->complicationSlots(size);
        // Checked fatally because first() requires a non-empty list.
        ASSERT_EQ(declared.size(), 1);
        const ComplicationSlot &slot = declared.first();
        EXPECT_EQ(slot.id, QStringLiteral("dateLabel"));
        EXPECT_EQ(slot.displayName, QStringLiteral("Date"));
        EXPECT_EQ(slot.normalizedFrame, QRectF(0.05, 0.5, 0.5, 0.12));
        EXPECT_FALSE(slot.overlayNormalizedFrame.has_value());
        EXPECT_EQ(slot.defaultComplication, ComplicationType::dateCompact);
        EXPECT_EQ(slot.suggestedComplications, dateSlotComplicationKinds());
        EXPECT_EQ(slot.availableComplications, dateSlotComplicationKinds());
        EXPECT_EQ(slot.supportedFamilies.size(), 4);
        EXPECT_TRUE(slot.renderedInline);
        EXPECT_EQ(slot.highlightRendering, ComplicationHighlightRendering::selfRendered);
        EXPECT_FALSE(face->contentBounds(size).has_value());
    }
}

// Checks the size formulas on their own first, then that a built view really uses the results.
TEST_F(PlatformFaceTest, SizesFollowTheCanvasWithTheirFloors)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        PlatformView::Metrics expected;
    };
    // Worked for 1920x1080: padH is 0.11 × 1920 = 211.2 and contentW is 1920 − 2 × 211.2 = 1497.6.
    // The font takes the smaller of 0.38 × 1080 and 0.22 × 1920. From its 410.4 follow the label
    // at 0.22 (90.288), digit spacing at 0.04, period spacing at 0.08 and row spacing at 0.14.
    // Label spacing is 0.42 × the label size, so the 11 pt floor carries into it: 0.42 × 11 = 4.62
    // even on an empty canvas.
    const Case cases[] = {
        // fontSize = min(410.4, 422.4).
        { "1920x1080", { 1920, 1080 }, { 211.2, 1497.6, 410.4, 90.288, 45.144, 16.416, 32.832, 57.456, 37.92096 } },
        // A tall canvas: the width decides, 0.22 × 600.
        { "600x1200", { 600, 1200 }, { 66, 468, 132, 29.04, 14.52, 5.28, 10.56, 18.48, 12.1968 } },
        // A tiny canvas keeps the label at 11 pt and the gap at 6 pt.
        { "100x40", { 100, 40 }, { 11, 78, 15.2, 11, 6, 0.608, 1.216, 2.128, 4.62 } },
        { "empty", { 0, 0 }, { 0, 0, 0, 11, 6, 0, 0, 0, 4.62 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlatformView::Metrics m = PlatformView::metrics(c.size);
        const PlatformView::Metrics &e = c.expected;
        EXPECT_NEAR(m.padH, e.padH, 1e-9);
        EXPECT_NEAR(m.contentW, e.contentW, 1e-9);
        EXPECT_NEAR(m.fontSize, e.fontSize, 1e-9);
        EXPECT_NEAR(m.labelSize, e.labelSize, 1e-9);
        EXPECT_NEAR(m.smallSize, e.smallSize, 1e-9);
        EXPECT_NEAR(m.digitSpacing, e.digitSpacing, 1e-9);
        EXPECT_NEAR(m.periodSpacing, e.periodSpacing, 1e-9);
        EXPECT_NEAR(m.rowSpacing, e.rowSpacing, 1e-9);
        EXPECT_NEAR(m.labelSpacing, e.labelSpacing, 1e-9);
    }

    // The view lays out with them.
    PlatformFace face;
    // No kind is chosen here, so the slot's default complication applies and the date row with its
    // hairline is present, which the frame checks below depend on.
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1920, 1080), at(9, 41));
    const PlatformView &platform = platformView(view);
    EXPECT_DOUBLE_EQ(platform.hourDigits()->fields().font.pointSize(), 410.4);
    EXPECT_DOUBLE_EQ(platform.column()->spacing(), 57.456);
    // With the date row the column is contentW wide and starts padH from the left.
    EXPECT_NEAR(platform.column()->frame().left(), 211.2, 1e-6);
    // Padding on both sides fills the canvas exactly: 211.2 + 1497.6 + 211.2 = 1920.
    EXPECT_NEAR(platform.column()->frame().width(), 1497.6, 1e-6);
    EXPECT_NEAR(platform.hairline()->frame().height(), 1, 1e-9);
}

TEST_F(PlatformFaceTest, TheTimeInBothClocks)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        QDateTime date;
        int hour;
        int wrap;
        // An empty optional means the view must have no period part at all, not one with empty
        // text.
        std::optional<QString> period;
    };
    using enum TimeFormatPreference;
    // The 12-hour rows cover the two places where hour modulo 12 gives 0: midnight and noon must
    // both read 12 and differ only in the period. 13:05 then shows the step back to 1.
    const Case cases[] = {
        { "09:41, 24-hour", twentyFourHour, at(9, 41), 9, 24, std::nullopt },
        { "00:30, 12-hour", twelveHour, at(0, 30), 12, 12, QStringLiteral("AM") },
        { "12:00, 12-hour", twelveHour, at(12, 0), 12, 12, QStringLiteral("PM") },
        { "13:05, 12-hour", twelveHour, at(13, 5), 1, 12, QStringLiteral("PM") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are applied before the face exists, so every case tests a fresh build and not a
        // live change of format.
        choose(false, c.format);
        PlatformFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), c.date);
        const PlatformView &platform = platformView(view);
        const ClockFaceRollingDigitsText::Fields &hour = platform.hourDigits()->fields();
        EXPECT_EQ(hour.value, c.hour);
        // The digit count stays at 2 even for one-digit values such as 9, or 1 at 13:05.
        EXPECT_EQ(hour.digits, 2);
        // The wrap follows the clock format, 24 or 12, so that the roll from the last hour to the
        // first counts as one step forward.
        EXPECT_EQ(hour.wrap, c.wrap);
        EXPECT_DOUBLE_EQ(hour.duration, 0.32);
        // The tolerance leaves room for alpha rounded to 8 bits, where one step is 1/255, about
        // 0.004.
        EXPECT_NEAR(hour.color.alphaF(), 0.94, 0.005);
        EXPECT_EQ(platform.minuteDigits()->fields().value, c.date.time().minute());
        EXPECT_EQ(platform.minuteDigits()->fields().wrap, 60);
        EXPECT_EQ(platform.colon()->text(), QStringLiteral(":"));
        if (c.period) {
            ASSERT_NE(platform.period(), nullptr);
            EXPECT_EQ(platform.period()->text(), *c.period);
            // 190 is the digits' font size on this canvas, the smaller of 0.38 × 500 and 0.22 ×
            // 1000, so the period is set at 53.2.
            EXPECT_NEAR(platform.period()->string().attributesAt(0).font.pointSize(), 0.28 * 190, 1e-9);
        } else {
            EXPECT_EQ(platform.period(), nullptr);
        }
    }
}

TEST_F(PlatformFaceTest, TheColonBlinksOnlyWithSecondsAndFadesOnlyWithMotion)
{
    // The static function decides from the parity of the second: odd seconds dim the colon to 0.3,
    // even ones give 0.92. With the flag false, parity is ignored.
    EXPECT_DOUBLE_EQ(PlatformView::colonOpacity(at(10, 30, 1), false), 0.92);
    EXPECT_DOUBLE_EQ(PlatformView::colonOpacity(at(10, 30, 1), true), 0.3);
    EXPECT_DOUBLE_EQ(PlatformView::colonOpacity(at(10, 30, 2), true), 0.92);

    struct Case
    {
        const char *name;
        bool seconds;
        bool reduceMotion;
        qreal odd;
        bool fades;
    };
    // Reduce Motion removes the fade but not the blink: the colon still drops to 0.3, in one jump.
    // With seconds hidden the opacity never changes, so there is nothing to animate.
    const Case cases[] = {
        { "seconds hidden", false, false, 0.92, false },
        { "seconds shown", true, false, 0.3, true },
        { "seconds shown, Reduce Motion", true, true, 0.3, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.seconds);
        motion.set(c.reduceMotion);
        PlatformFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30, 0));
        const PlatformView &platform = platformView(view);
        EXPECT_DOUBLE_EQ(platform.colonFade()->alphaValue(), 0.92);
        // Building the view must not leave a fade running, otherwise the animation found after the
        // tick could be a leftover.
        EXPECT_TRUE(platform.colonFade()->outerLayer()->animationKeys().isEmpty());
        // Layers animate their changes once they have been drawn.
        kit::LayerRenderer renderer(view->outerLayer(), QSizeF(1000, 500));
        QImage image(1000, 500, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // This first draw is needed for the fade to appear at all. Without it the tick would set
        // the new opacity directly and the "seconds shown" case would find no animation.
        renderer.render(painter, renderer.dirtyRegion());

        tick(face, *view, at(10, 30, 1));
        // The expected value is the end value already, even while the half-second fade is
        // attached: alphaValue reports the target and not the opacity in between.
        EXPECT_DOUBLE_EQ(platform.colonFade()->alphaValue(), c.odd);
        const std::optional<kit::Animation> fade = platform.colonFade()->outerLayer()->animation(QStringLiteral("opacity"));
        EXPECT_EQ(fade.has_value(), c.fades);
        if (fade) {
            EXPECT_DOUBLE_EQ(fade->duration(), 0.5);
            EXPECT_EQ(fade->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
        }
        clock.advance(1);
        tick(face, *view, at(10, 30, 2));
        EXPECT_DOUBLE_EQ(platform.colonFade()->alphaValue(), 0.92);
    }
}

// One view goes through all the states, so the row has to come and go in a live view through
// layout alone, without a rebuild.
TEST_F(PlatformFaceTest, TheDateRowShowsForAKindOrWhileThisFaceIsEdited)
{
    setDateKind(ComplicationType::none);
    PlatformFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
    const PlatformView &platform = platformView(view);
    EXPECT_EQ(platform.hairline(), nullptr);
    EXPECT_EQ(platform.slotHost(), nullptr);
    // Only the time block is left. The row and hairline are taken out of the column, not hidden,
    // so they claim no spacing.
    EXPECT_EQ(platform.column()->subviews().size(), 1u);
    // The time block alone is centred in the canvas.
    const QRectF column = platform.column()->frame();
    EXPECT_NEAR(column.center().x(), 500, 1e-6);
    EXPECT_NEAR(column.center().y(), 250, 1e-6);
    EXPECT_LT(column.width(), platform.currentMetrics().contentW);

    ComplicationEditingState &editing = ComplicationEditingState::shared();
    // Editing is on, but for another face. The row must stay away, since both the flag and the
    // face id have to match.
    editing.faceId().set(QStringLiteral("flip-type"));
    editing.isEditing().set(true);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(platform.slotHost(), nullptr);

    editing.faceId().set(PlatformFace::faceId());
    view->layoutSubtreeIfNeeded();
    ASSERT_NE(platform.slotHost(), nullptr);
    ASSERT_NE(platform.hairline(), nullptr);
    EXPECT_TRUE(platform.showsPlaceholder());
    // labelSize 0.22 × 190 = 41.8: 3.4 × 41.8 = 142.12 is wider than 44; 0.95 × 41.8 = 39.71 is taller than 14.
    EXPECT_NEAR(platform.slotHost()->content()->frame().width(), 142.12, 1e-9);
    EXPECT_NEAR(platform.slotHost()->content()->frame().height(), 39.71, 1e-9);
    // Both floors apply at the smallest label: 3.4 × 11 = 37.4 is raised to 44, and 0.95 × 11 =
    // 10.45 to 14.
    EXPECT_EQ(PlatformView::placeholderSize(11), QSizeF(44, 14));
    // The hairline widens the column to contentW, so the time starts at padH.
    EXPECT_NEAR(platform.column()->frame().left(), 110, 1e-6);

    // With the kind still none, ending the edit takes the row away again. Resetting the flag
    // matters beyond this test too, because the editing state is a shared object and not part of
    // the fixture.
    editing.isEditing().set(false);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(platform.slotHost(), nullptr);
    EXPECT_EQ(platform.hairline(), nullptr);
}

// The time block, period included, is one line that shrinks as a whole where it is offered less than it
// needs, but not below 0.84 of its size. The face's own sizes leave it room on every canvas.
TEST_F(PlatformFaceTest, TheTimeLineShrinksAsAWholeDownTo084)
{
    // The 12-hour format adds the period, which makes the line as wide as it gets and lets the
    // test check that the period shrinks along with the digits.
    choose(false, TimeFormatPreference::twelveHour);
    for (const QSizeF canvas : { QSizeF(1000, 500), QSizeF(400, 800), QSizeF(1920, 1080) }) {
        PlatformFace face;
        const std::unique_ptr<kit::View> view = makeView(face, canvas, at(10, 30));
        const PlatformView &platform = platformView(view);
        ASSERT_TRUE(platform.timeLine());
        // A factor of exactly 1 means the line was not shrunk, so the metrics alone make it fit.
        EXPECT_EQ(platform.timeLine()->scaleFactor(), 1) << canvas.width();
        EXPECT_LE(platform.timeLine()->frame().width(), platform.currentMetrics().contentW + 1e-6);
    }

    PlatformFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
    const PlatformView &platform = platformView(view);
    kit::ScaleToFitView &line = *platform.timeLine();
    ASSERT_NE(platform.period(), nullptr);
    // The hour, the colon, the minute and the period are all inside the line.
    for (const kit::View *part : { static_cast<const kit::View *>(platform.hourDigits()),
             static_cast<const kit::View *>(platform.colon()),
             static_cast<const kit::View *>(platform.minuteDigits()),
             static_cast<const kit::View *>(platform.period()) })
        EXPECT_TRUE(part->isDescendantOf(line.content()));
    // An empty proposal asks the content for its ideal size, the base for the fractions below.
    const kit::ViewDimensions ideal = line.content().dimensions({});
    struct Case
    {
        qreal offer; // of the ideal width
        qreal scale;
    };
    // Between 1 and 0.84 the line takes exactly the offered share. Offered half, it stops at 0.84
    // and is therefore wider than the offer.
    for (const Case &c : { Case { 1.0, 1.0 }, Case { 0.9, 0.9 }, Case { 0.84, 0.84 }, Case { 0.5, 0.84 } }) {
        // Height is left unlimited so that only the width drives the scale. The height must then
        // shrink by the same factor, which shows that the line scales as a whole.
        const QSizeF size = line.dimensions({ c.offer * ideal.width(), kit::unlimited }).size();
        EXPECT_NEAR(size.width(), c.scale * ideal.width(), 1e-6) << c.offer;
        EXPECT_NEAR(size.height(), c.scale * ideal.height(), 1e-6) << c.offer;
    }
}

TEST_F(PlatformFaceTest, TheLabelIsFittedToTheWidthLeftByTheGapAndTheIcons)
{
    // On this canvas contentW is 780, labelSize 41.8 and smallSize 20.9.
    const PlatformView::Metrics metrics = PlatformView::metrics(QSizeF(1000, 500));
    const QColor white(255, 255, 255, 204);
    struct Case
    {
        const char *name;
        ComplicationType kind;
        qreal iconMultiplier;
    };
    using enum ComplicationType;
    // The 0.46 multiplier belongs to the kinds that draw icons; the date kinds keep 1.
    const Case cases[] = {
        { "compact date", dateCompact, 1 },
        { "full date, two texts", dateFull, 1 },
        { "weather summary", weatherSummary, 0.46 },
        { "battery", batteryLevel, 0.46 },
        { "now playing", playingNow, 0.46 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlatformView::LabelStyle style = PlatformView::labelStyle(c.kind, at(10, 30), metrics, white, false);
        EXPECT_DOUBLE_EQ(style.iconMultiplier, c.iconMultiplier);
        const bool both = !style.primary.isEmpty() && !style.secondary.isEmpty();
        // The gap exists only between two texts. A lone primary or secondary text gets the full
        // width.
        EXPECT_DOUBLE_EQ(style.gap, both ? metrics.smallSize : 0);
        if (both) {
            EXPECT_EQ(style.joined, style.primary + QLatin1Char(' ') + style.secondary);
        }
        // Icon widths are measured at the unfitted label size, before the text is shrunk, so the
        // width left for the text does not depend on the fitting result.
        const kit::Font measuring = ClockFaceMonospaceFont::monospacedFont(
            ClockFaceMonospaceFont::SFWidthVariant::standard, false, metrics.labelSize, kit::FontWeight::medium);
        const qreal icons = inlineComplicationIconsWidth(c.kind, measuring, metrics.labelSpacing, c.iconMultiplier, 1.0);
        EXPECT_EQ(icons > 0, c.iconMultiplier < 1);
        // For the full date, with two texts and no icons, this is 780 − 20.9 = 759.1. The lower
        // bound of 0 keeps a wide icon from producing a negative width.
        EXPECT_DOUBLE_EQ(style.availableWidth, std::max(metrics.contentW - style.gap - icons, 0.0));
        // The joined string is fitted as one, so both texts share a single font size and do not
        // shrink separately.
        EXPECT_EQ(style.text,
            ClockFaceSingleLineTextFitting::fitMonospacedFont(style.joined, style.availableWidth, metrics.labelSize,
                kit::FontWeight::medium, ClockFaceMonospaceFont::SFWidthVariant::standard));
    }
    // The date kinds are upper-cased.
    const PlatformView::LabelStyle full = PlatformView::labelStyle(dateFull, at(10, 30), metrics, white, false);
    // Upper-casing an already upper-case string changes nothing, so this holds whatever the
    // locale's names for day and month are.
    EXPECT_EQ(full.joined, full.joined.toUpper());
}

TEST_F(PlatformFaceTest, DateKindsRollAsTextsAndOtherKindsUseTheInlineView)
{
    setDateKind(ComplicationType::dateFull);
    PlatformFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
    const PlatformView &platform = platformView(view);
    ASSERT_NE(platform.primaryText(), nullptr);
    ASSERT_NE(platform.secondaryText(), nullptr);
    EXPECT_EQ(platform.inlineRow(), nullptr);
    const PlatformView::LabelStyle &style = platform.currentLabelStyle();
    EXPECT_EQ(platform.primaryText()->fields().text, style.primary);
    EXPECT_EQ(platform.secondaryText()->fields().text, style.secondary);
    EXPECT_EQ(platform.primaryText()->fields().alignment, kit::TextAlignment::left);
    // The cast relies on a date kind being shown, when the shadow's content is the stack holding
    // both texts. Its spacing is the same gap that labelStyle subtracts from the width.
    EXPECT_DOUBLE_EQ(static_cast<kit::StackView *>(platform.dateShadow()->content())->spacing(),
        platform.currentMetrics().smallSize);

    // The same view switches from rolling texts to the inline row at the next layout. The old row
    // is gone afterwards, so its parts have to be fetched again through the accessors.
    setDateKind(ComplicationType::playingNow);
    view->layoutSubtreeIfNeeded();
    ASSERT_NE(platform.inlineRow(), nullptr);
    EXPECT_EQ(platform.dateShadow(), nullptr);
    const ClockFaceInlineComplicationText::Fields &fields = platform.inlineRow()->fields();
    // Now playing claims the whole contentW. The battery further down must not, although both use
    // the same inline view.
    EXPECT_TRUE(fields.expandsToMaxWidth);
    EXPECT_DOUBLE_EQ(fields.maxWidth, platform.currentMetrics().contentW);
    EXPECT_DOUBLE_EQ(fields.iconValueSpacingMultiplier, 0.46);
    EXPECT_DOUBLE_EQ(fields.spacing, platform.currentMetrics().labelSpacing);
    EXPECT_DOUBLE_EQ(fields.nowPlayingWidthRatio, 1.0);
    EXPECT_EQ(fields.alignment, kit::TextAlignment::left);
    EXPECT_TRUE(fields.allowNowPlayingMarquee);

    setDateKind(ComplicationType::batteryLevel);
    view->layoutSubtreeIfNeeded();
    ASSERT_NE(platform.inlineRow(), nullptr);
    EXPECT_FALSE(platform.inlineRow()->fields().expandsToMaxWidth);
    EXPECT_TRUE(platform.inlineRow()->fields().isAnimationActive);

    // Inactive, only the complication stops animating; the time goes on.
    face.setActive(false);
    // The tick after deactivation proves two things at once: the flag reaches the existing inline
    // row, and the minute still moves from 30 to 31.
    tick(face, *view, at(10, 31));
    EXPECT_FALSE(platform.inlineRow()->fields().isAnimationActive);
    EXPECT_EQ(platform.minuteDigits()->fields().value, 31);
}

TEST_F(PlatformFaceTest, OverTheWallpaperTheTimeHairlineAndLabelAreShadowed)
{
    setDateKind(ComplicationType::dateFull);
    using Alternative = FaceLegibilityShadowView::Alternative;
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        // The 12-hour format brings in the period, and the time line is expected to have four
        // shadows with it.
        choose(false, TimeFormatPreference::twelveHour,
            transparent ? BackgroundPreset::transparent : BackgroundPreset::charcoal);
        PlatformFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
        const PlatformView &platform = platformView(view);
        // The shadow views exist on both backgrounds and are only switched to the disabled
        // alternative on charcoal, so the count does not depend on the background.
        ASSERT_EQ(platform.timeShadows().size(), 4u);
        for (FaceLegibilityShadowView *part : platform.timeShadows())
            EXPECT_EQ(part->alternative() != Alternative::disabled, transparent);
        EXPECT_EQ(platform.hairlineShadow()->alternative() != Alternative::disabled, transparent);
        EXPECT_EQ(platform.dateShadow()->alternative() != Alternative::disabled, transparent);
        // The label is more opaque over the transparent background, 0.75 against 0.55. The date
        // text must use the same colour as the label style, while the hairline stays at 0.2 in
        // both cases.
        EXPECT_NEAR(platform.currentLabelStyle().color.alphaF(), transparent ? 0.75 : 0.55, 0.005);
        EXPECT_NEAR(platform.primaryText()->fields().color.alphaF(), transparent ? 0.75 : 0.55, 0.005);
        EXPECT_NEAR(platform.hairline()->layer()->backgroundColor().alphaF(), 0.2, 0.005);
    }
}

TEST_F(PlatformFaceTest, TheDisplayIsCapturedOnceByTheFirstBuildThatFindsOne)
{
    PlatformFace face;
    {
        // A RenderContext applies while it is in scope, hence the braces. It needs a name, because
        // an unnamed temporary would end with its own statement. This one carries no display, so
        // the build must leave the id empty and the capture still open.
        const RenderContext none(std::nullopt);
        face.makeLayer(QSizeF(100, 100));
    }
    EXPECT_FALSE(face.displayId().has_value());
    {
        // Updates and snapshots never capture it.
        const RenderContext display(QStringLiteral("display-a"), at(10, 30));
        // Both calls run while a display is available, so the id staying empty shows that capture
        // is tied to building a layer or view.
        face.update(at(10, 30));
        face.snapshotImage(200, 100, 1);
    }
    EXPECT_FALSE(face.displayId().has_value());
    {
        const RenderContext display(QStringLiteral("display-a"));
        const auto layer = face.makeLayer(QSizeF(100, 100));
        EXPECT_EQ(layer->frame(), QRectF(0, 0, 100, 100));
    }
    EXPECT_EQ(face.displayId(), QStringLiteral("display-a"));
    {
        const RenderContext display(QStringLiteral("display-b"));
        // A second build under another display must keep "display-a": the first captured id is
        // final for this face.
        const std::unique_ptr<kit::View> view = face.makeView(QSizeF(100, 100));
    }
    EXPECT_EQ(face.displayId(), QStringLiteral("display-a"));
}

TEST_F(PlatformFaceTest, ASnapshotShowsThePushedDateAndLeavesTheStateThere)
{
    PlatformFace face;
    // The clock differs from the date pushed below, so the two sources cannot be confused.
    clock.setNow(at(8, 0));
    {
        const RenderContext context(std::nullopt, at(21, 17, 5));
        const QImage image = face.snapshotImage(400, 200, 2);
        EXPECT_EQ(image.size(), QSize(800, 400));
    }
    // The context has ended, yet the state keeps its date: taking a snapshot does not restore the
    // earlier one.
    EXPECT_EQ(face.state()->date.get(), at(21, 17, 5));
    // Without a pushed date the snapshot falls back to the clock and moves the state to 8:00. The
    // pixel size is the canvas times the scale, so 400 × 200 gives 800 × 400 at scale 2 and stays
    // the same at 1.
    const QImage now = face.snapshotImage(400, 200, 1);
    EXPECT_EQ(face.state()->date.get(), at(8, 0));
    EXPECT_EQ(now.size(), QSize(400, 200));
}

// Ticks within a minute: with seconds hidden nothing repaints; with seconds shown only the colon does.
TEST_F(PlatformFaceTest, WithinAMinuteOnlyTheBlinkingColonRepaints)
{
    for (const bool seconds : { false, true }) {
        SCOPED_TRACE(seconds);
        choose(seconds);
        PlatformFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30, 10));
        const PlatformView &platform = platformView(view);
        kit::LayerRenderer renderer(view->outerLayer(), QSizeF(1000, 500));
        // Takes and discards the region left by the build, which covers the first drawing. Without
        // this call the hidden-seconds case would never come out empty.
        renderer.dirtyRegion();
        QRegion dirty;
        // The nine ticks all stay inside 10:30, so no digit changes, while the parity of the
        // second flips every time. The regions are added up, so a repaint in any one tick is
        // caught.
        for (int second = 11; second < 20; ++second) {
            tick(face, *view, at(10, 30, second));
            clock.advance(1);
            dirty += renderer.dirtyRegion();
        }
        if (!seconds) {
            EXPECT_TRUE(dirty.isEmpty());
            continue;
        }
        // Dirty regions are in the coordinates of the root view, so the colon's box has to be
        // converted before the two can be compared.
        const QRectF colon = platform.colonFade()->convertRectTo(platform.colonFade()->bounds(), view.get());
        // Makes sure the colon did repaint; otherwise the containment check would have no real
        // area to judge.
        EXPECT_FALSE(dirty.isEmpty());
        // The colon's box and its shadow's reach, nothing of the digits.
        EXPECT_TRUE(QRegion(colon.adjusted(-12, -12, 12, 12).toAlignedRect()).contains(dirty.boundingRect()));
    }
}

TEST_F(PlatformFaceTest, SnapshotsMatchTheApprovedImages)
{
    // The kind goes through the slot because the SettingsChoice filled here carries only the time
    // options.
    setDateKind(ComplicationType::dateFull);
    SettingsChoice choice;
    choice.showsSeconds = true;
    choice.timeFormat = TimeFormatPreference::twelveHour;
    // The factory lets the helper create its own faces. At 21:41:20 the 12-hour clock shows 9:41
    // with a period, and the even second puts the colon at its full 0.92.
    expectSnapshotsMatchApproved([] { return std::make_unique<PlatformFace>(); }, QStringLiteral("platform"),
        BackgroundPreset::charcoal, choice, at(21, 41, 20), clock);
}

} // namespace
