/*
 * Checks a clock face that shows the day as a decimal from 0 to 1,000, with a date header above
 * it. MetricView turns a date into hundred-thousandths of its day; the large digits show that
 * number divided by 100 and the small ones the remainder. The tests check this arithmetic and the
 * sizes through static functions, and the rest through a built view that is moved with
 * update(date) and then laid out. A changed setting, slot kind or editing state likewise shows in
 * the view after an update or a layout. Time comes from a test clock, so a test decides when
 * animations have run out.
 */
#include "faces/metric/metric_face.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/face_registry.h"
#include "faces/metric/metric_view.h"
#include "kit/test_clock.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// Shared by at() and the day table, so that the dates and the calendar they are measured in agree.
const QTimeZone berlin("Europe/Berlin");

// The day can be given for the tests that cross midnight or look at a past date. The default day
// has 24 hours in Berlin, which keeps the expected values simple.
QDateTime at(int hour, int minute, int second = 0, QDate day = QDate(2026, 3, 14))
{
    return QDateTime(day, QTime(hour, minute, second), berlin);
}

// Each test gets a new fixture, but the cases looped over inside one test share it, so a case that
// changes the motion has to put it back.
class MetricFaceTest : public testing::Test
{
protected:
    // As the slot's stored choice: std::nullopt for nothing stored, ComplicationType::none for a
    // header that is deliberately empty. A view that already exists shows the change after its
    // next layout.
    void setHeaderKind(std::optional<ComplicationType> kind) { slot.set(kind); }

    void showSeconds(bool shown, BackgroundPreset background = BackgroundPreset::midnight)
    {
        // Both values are applied on each call, so a call without a background returns to
        // midnight.
        SettingsChoice choice;
        choice.showsSeconds = shown;
        choice.background = background;
        settings.apply(choice);
    }

    // The face's view for `size`, built at `date`.
    std::unique_ptr<MetricView> makeView(MetricFace &face, QSizeF size, const QDateTime &date)
    {
        clock.setNow(date);
        std::unique_ptr<kit::View> view = face.makeView(size);
        // Ownership passes from the base pointer to the typed one. The cast is unchecked and
        // relies on MetricFace building a MetricView as its root.
        return std::unique_ptr<MetricView>(static_cast<MetricView *>(view.release()));
    }

    // The view's date moved to `date`, laid out.
    static void show(MetricFace &face, MetricView &view, const QDateTime &date)
    {
        // The order counts: update() moves the date and the layout then carries it into the digits
        // and the header. Fields read between the two could still be the old ones.
        face.update(date);
        view.layoutSubtreeIfNeeded();
    }

    // A view's frame is relative to its parent, and the header and the digits have different
    // parents. Converted to the root, their positions can be compared.
    static QRectF frameIn(const kit::View &view, const kit::View &root)
    {
        return view.convertRectTo(view.bounds(), &root);
    }

    // Declared first, because the settings and the slot choice are initialized with it.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion motion { false };
    SlotChoice slot { clock, MetricFace::faceId(), QStringLiteral("dateHeader") };
};

// The face is found under its id, "kilo-time", which differs from its name. The declared slot must
// be the same for a landscape and a portrait canvas, as its frame is in fractions of the canvas.
TEST_F(MetricFaceTest, IsRegisteredAndDeclaresTheDateHeaderSlot)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(QStringLiteral("kilo-time"));
    auto *metric = dynamic_cast<MetricFace *>(face.get());
    // Ends the test for a null or foreign face, before it is dereferenced.
    ASSERT_NE(metric, nullptr);
    EXPECT_EQ(metric->name(), QStringLiteral("Metric"));
    EXPECT_EQ(metric->category(), FaceCategory::data);
    EXPECT_EQ(metric->tagline(), QStringLiteral("The day as a decimal from 0 to 1,000"));
    EXPECT_EQ(metric->preferredPreviewBackground(), BackgroundPreset::midnight);
    EXPECT_EQ(metric->galleryBadges(), QStringList { QStringLiteral("Decimal") });
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(QStringLiteral("kilo-time")), ScreenSaverCadence::minutes);
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(300, 900) }) {
        const QList<ComplicationSlot> declared = face->complicationSlots(size);
        ASSERT_EQ(declared.size(), 1);
        const ComplicationSlot &slot = declared.first();
        EXPECT_EQ(slot.id, QStringLiteral("dateHeader"));
        EXPECT_EQ(slot.displayName, QStringLiteral("Date"));
        // In the upper left corner: on 1920×1080 the frame starts at (57.6, 32.4) and is 672×108
        // large.
        EXPECT_EQ(slot.normalizedFrame, QRectF(0.03, 0.03, 0.35, 0.1));
        EXPECT_FALSE(slot.overlayNormalizedFrame.has_value());
        EXPECT_EQ(slot.supportedFamilies.size(), 4);
        EXPECT_EQ(slot.defaultComplication, ComplicationType::dateCompact);
        EXPECT_EQ(slot.suggestedComplications, dateSlotComplicationKinds());
        EXPECT_EQ(slot.availableComplications, dateSlotComplicationKinds());
        EXPECT_TRUE(slot.renderedInline);
        EXPECT_EQ(slot.highlightRendering, ComplicationHighlightRendering::selfRendered);
    }
    EXPECT_FALSE(face->contentBounds(QSizeF(1920, 1080)).has_value());
    // The face can also be used as a bare layer, which has to take the size asked for.
    const std::shared_ptr<kit::Layer> layer = face->makeLayer(QSizeF(300, 200));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bounds().size(), QSizeF(300, 200));
}

// The units are the time since the day began, divided by the day's real length, times 100,000 and
// rounded down. The length is 24 hours on a normal day and 23 or 25 when the clocks change, so the
// value always starts at 0 and ends just below 100,000.
TEST_F(MetricFaceTest, DayFractionUnits)
{
    const QTimeZone newYork("America/New_York");
    const QTimeZone santiago("America/Santiago");
    struct Case
    {
        const char *name;
        QDateTime date;
        QTimeZone zone;
        int units;
    };
    // Rounding down shows in the last second, 99,998.84 giving 99,998, and keeps the last
    // millisecond from reaching 100,000. For New York 11:00 UTC is 07:00 in summer time, and 7 /
    // 24 of the day gives 29,166.
    const Case cases[] = {
        { "midnight", at(0, 0), berlin, 0 },
        { "06:00", at(6, 0), berlin, 25000 },
        { "noon", at(12, 0), berlin, 50000 },
        { "18:00", at(18, 0), berlin, 75000 },
        // 86 399 / 86 400 of the day.
        { "the last second", at(23, 59, 59), berlin, 99998 },
        { "the last millisecond", at(23, 59, 59).addMSecs(999), berlin, 99999 },
        { "one unit is 0.864 s", at(0, 0).addMSecs(864), berlin, 1 },
        { "just short of one unit", at(0, 0).addMSecs(863), berlin, 0 },
        // Clocks go forward at 02:00: 12 hours after the start is 13:00, 12 / 23 of the day.
        { "23-hour day, 12 hours in", QDateTime(QDate(2026, 3, 29), QTime(13, 0), berlin), berlin, 52173 },
        { "23-hour day, last second", QDateTime(QDate(2026, 3, 29), QTime(23, 59, 59), berlin), berlin, 99998 },
        // Clocks go back at 03:00: 12 hours after the start is 11:00, 12 / 25 of the day.
        { "25-hour day, 12 hours in", QDateTime(QDate(2026, 10, 25), QTime(11, 0), berlin), berlin, 48000 },
        { "25-hour day, 18:00", QDateTime(QDate(2026, 10, 25), QTime(18, 0), berlin), berlin, 76000 },
        // The date's own zone does not matter, the calendar's does: 11:00 UTC is noon in Berlin.
        { "a UTC date in Berlin's days", QDateTime(QDate(2026, 3, 14), QTime(11, 0), QTimeZone::utc()), berlin, 50000 },
        { "the same moment in New York's days", QDateTime(QDate(2026, 3, 14), QTime(11, 0), QTimeZone::utc()), newYork,
            29166 },
        { "New York's 23-hour day", QDateTime(QDate(2026, 3, 8), QTime(13, 0), newYork), newYork, 52173 },
        // Clocks go forward at midnight: the day starts at 01:00 and has 23 hours; noon is 11 / 23 in.
        { "a day without its midnight, noon", QDateTime(QDate(2026, 9, 6), QTime(12, 0), santiago), santiago, 47826 },
        { "a day without its midnight, last second", QDateTime(QDate(2026, 9, 6), QTime(23, 59, 59), santiago),
            santiago, 99998 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The zone is passed apart from the date because it decides where the day begins and how
        // long it is.
        EXPECT_EQ(MetricView::dayFractionUnits(c.date, c.zone), c.units);
    }
}

// 10:30:10 is 37,810 seconds into a day of 86,400, which makes 43,761 units: 437 in the large
// digits and 61 in the small ones.
TEST_F(MetricFaceTest, TheDigitsShowThousandthsAndTheirHundredths)
{
    showSeconds(true);
    struct Case
    {
        const char *name;
        QDateTime date;
        int large;
        int small;
    };
    const Case cases[] = {
        { "midnight: 000.00", at(0, 0), 0, 0 },
        { "06:00: 250.00", at(6, 0), 250, 0 },
        { "10:30:10: 437.61", at(10, 30, 10), 437, 61 },
        { "the last second: 999.98", at(23, 59, 59), 999, 98 },
        { "23-hour day, 13:00: 521.73", QDateTime(QDate(2026, 3, 29), QTime(13, 0), berlin), 521, 73 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MetricFace face;
        // A new view for each case shows its value from the start, so no earlier value plays a
        // part.
        const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), c.date);
        EXPECT_EQ(view->dayFractionUnits(), c.large * 100 + c.small);
        const ClockFaceRollingDigitsText::Fields &large = view->largeDigits()->fields();
        EXPECT_EQ(large.value, c.large);
        // Three digits with a wrap of 1000, so midnight reads 000 and the dial goes from 999 back
        // to 000. The small digits do the same with two digits and a wrap of 100.
        EXPECT_EQ(large.digits, 3);
        EXPECT_EQ(large.wrap, 1000);
        const ClockFaceRollingDigitsText::Fields &small = view->smallDigits()->fields();
        EXPECT_EQ(small.value, c.small);
        EXPECT_EQ(small.digits, 2);
        EXPECT_EQ(small.wrap, 100);
        EXPECT_EQ(view->dot()->string().text(), QStringLiteral("."));
    }
    // A past date shows that date's value.
    MetricFace face;
    const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(18, 0));
    // The view moves from 750 to 250. The value depends on the time within the given day alone,
    // however long ago that day is.
    show(face, *view, at(6, 0, 0, QDate(2020, 1, 1)));
    EXPECT_EQ(view->largeDigits()->fields().value, 250);
    // 999 to 000 at midnight rolls forward round the dial.
    EXPECT_FALSE(shouldRollBackward(999, 0, 1000));
}

// The header, the numbers and the spacing scale with the shorter side of the canvas, the
// horizontal padding with the width and the vertical padding with the height. Each has a lower
// limit, so a tiny canvas keeps readable sizes.
TEST_F(MetricFaceTest, SizesFromTheCanvasWithTheirMinimums)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        MetricView::Sizes sizes;
    };
    // In portrait 600×1000 the header is 0.065 × 600 = 39 and the number 0.32 × 600 = 192, while
    // the vertical padding is 0.07 × 1000 = 70. On 200×100 the header would be 6.5 and is raised
    // to 18. On 20×20 the paddings of 2 × 16 exceed the width, and the content width stops at 0
    // instead of -12.
    const Case cases[] = {
        { "1920×1080", QSizeF(1920, 1080),
            { 70.2, 345.6, 237.6, 115.2, 1689.6, 75.6, 5.4, 0.24 * 70.2, QSizeF(3.2 * 70.2, 0.95 * 70.2) } },
        { "portrait 600×1000", QSizeF(600, 1000), { 39, 192, 132, 36, 528, 70, 3, 0.24 * 39, QSizeF(124.8, 37.05) } },
        { "a very small canvas", QSizeF(200, 100), { 18, 52, 36, 16, 168, 12, 2, 0.24 * 18, QSizeF(57.6, 17.1) } },
        { "narrower than the padding", QSizeF(20, 20), { 18, 52, 36, 16, 0, 12, 2, 0.24 * 18, QSizeF(57.6, 17.1) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MetricView::Sizes s = MetricView::sizes(c.size);
        EXPECT_NEAR(s.header, c.sizes.header, 1e-9);
        EXPECT_NEAR(s.number, c.sizes.number, 1e-9);
        EXPECT_NEAR(s.smallDigits, c.sizes.smallDigits, 1e-9);
        EXPECT_NEAR(s.horizontalPadding, c.sizes.horizontalPadding, 1e-9);
        EXPECT_NEAR(s.contentWidth, c.sizes.contentWidth, 1e-9);
        EXPECT_NEAR(s.verticalPadding, c.sizes.verticalPadding, 1e-9);
        EXPECT_NEAR(s.spacing, c.sizes.spacing, 1e-9);
        EXPECT_NEAR(s.iconSpacing, c.sizes.iconSpacing, 1e-9);
        EXPECT_NEAR(s.placeholder.width(), c.sizes.placeholder.width(), 1e-9);
        EXPECT_NEAR(s.placeholder.height(), c.sizes.placeholder.height(), 1e-9);
    }
}

// On 1000×600 the number is 192 and the small digits are 132, so the tracking is -7.68 and -5.28.
// The dot takes the kerning of the small digits, as it belongs to their group.
TEST_F(MetricFaceTest, TheColumnSitsLeftInThePaddedCanvas)
{
    showSeconds(true);
    MetricFace face;
    const QSizeF size(1000, 600);
    const std::unique_ptr<MetricView> view = makeView(face, size, at(10, 30));
    const MetricView::Sizes &s = view->currentSizes();
    EXPECT_DOUBLE_EQ(view->largeDigits()->fields().font.pointSize(), s.number);
    EXPECT_DOUBLE_EQ(view->largeDigits()->fields().tracking, -0.04 * s.number);
    EXPECT_DOUBLE_EQ(view->smallDigits()->fields().font.pointSize(), s.smallDigits);
    EXPECT_DOUBLE_EQ(view->smallDigits()->fields().tracking, -0.04 * s.smallDigits);
    EXPECT_DOUBLE_EQ(view->dot()->string().attributesAt(0).kern, -0.04 * s.smallDigits);

    ASSERT_NE(view->slotHost(), nullptr);
    const QRectF header = frameIn(*view->slotHost(), *view);
    const QRectF large = frameIn(*view->largeDigits(), *view);
    const QRectF small = frameIn(*view->smallDigits(), *view);
    // Both lines start at the padding of 60. Half a point is allowed for, as positions may be
    // rounded in the layout.
    EXPECT_NEAR(header.left(), s.horizontalPadding, 0.5);
    EXPECT_NEAR(large.left(), s.horizontalPadding, 0.5);
    EXPECT_LT(header.bottom(), large.top());
    // The small digits follow the large ones on the same row; the point of slack covers an overlap
    // at the edge.
    EXPECT_GT(small.left(), large.right() - 1);
    // The column is centred vertically.
    const qreal top = header.top();
    const qreal bottom = frameIn(*view->numberShadow(), *view).bottom();
    // The space above the header equals the space below the number row, within a point.
    EXPECT_NEAR(top - 0, size.height() - bottom, 1.0);

    // Without the slot the number row alone is centred.
    setHeaderKind(ComplicationType::none);
    // The view already exists, so the layout is what takes the header out and centres the row
    // again.
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->slotHost(), nullptr);
    const QRectF row = frameIn(*view->numberShadow(), *view);
    EXPECT_NEAR(row.top(), size.height() - row.bottom(), 1.0);
}

// The small digits fade to an alpha of 0 and stay in the layout, so the large ones do not jump
// sideways when the seconds are switched off. They also stop following the time, so that nothing
// rolls unseen.
TEST_F(MetricFaceTest, HiddenSecondsHideTheSmallDigitsInPlaceAndHoldThem)
{
    showSeconds(true);
    MetricFace face;
    const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(10, 30, 10));
    // The frames are taken while the small digits are visible and must be identical once they are
    // hidden.
    const QRectF shownLarge = frameIn(*view->largeDigits(), *view);
    const QRectF shownSmall = frameIn(*view->smallDigits(), *view);
    EXPECT_DOUBLE_EQ(view->dot()->alphaValue(), 1);
    EXPECT_DOUBLE_EQ(view->smallDigits()->alphaValue(), 1);

    showSeconds(false);
    show(face, *view, at(10, 30, 11));
    EXPECT_FALSE(view->showsSmallDigits());
    EXPECT_DOUBLE_EQ(view->dot()->alphaValue(), 0);
    EXPECT_DOUBLE_EQ(view->smallDigits()->alphaValue(), 0);
    EXPECT_EQ(frameIn(*view->largeDigits(), *view), shownLarge);
    EXPECT_EQ(frameIn(*view->smallDigits(), *view), shownSmall);
    // Whatever value they were left at; the checks below ask only that it does not change.
    const int held = view->smallDigits()->fields().value;

    // 10:30:12 to 10:30:20 stay within 437: nothing moves, nothing animates.
    clock.advance(1);
    for (int second = 12; second <= 20; ++second) {
        show(face, *view, at(10, 30, second));
        EXPECT_EQ(view->smallDigits()->fields().value, held);
        EXPECT_EQ(view->largeDigits()->fields().value, 437);
    }
    // 10:30:20 is 437.73, so the large digits had no reason to move, and the hidden ones must not
    // have rolled either.
    EXPECT_FALSE(view->layer()->hasAnimationsInFlight(clock.uptime()));

    // 10:31:30 is 438.54: the large digits roll, the hidden ones hold.
    show(face, *view, at(10, 31, 30));
    EXPECT_EQ(view->largeDigits()->fields().value, 438);
    EXPECT_EQ(view->smallDigits()->fields().value, held);

    // Shown again, they appear at the present value without rolling to it.
    showSeconds(true);
    show(face, *view, at(10, 31, 31));
    EXPECT_DOUBLE_EQ(view->smallDigits()->alphaValue(), 1);
    // 10:31:31 is 37,891 seconds, or 438.55.
    EXPECT_EQ(view->smallDigits()->fields().value, 55);
    // Motion is not reduced in this test. The flag is set for the one update that brings the
    // digits back, so that they do not roll from the held value, and is cleared by the next.
    EXPECT_TRUE(view->smallDigits()->fields().reduceMotion);
    show(face, *view, at(10, 31, 32));
    EXPECT_EQ(view->smallDigits()->fields().value, 56);
    EXPECT_FALSE(view->smallDigits()->fields().reduceMotion);
}

// The stack holds the number row and, above it, the header if there is one. The same view goes
// through all the states, each taking effect at a layout.
TEST_F(MetricFaceTest, TheHeaderIsPresentAbsentOrAPlaceholder)
{
    MetricFace face;
    const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(10, 30));
    ASSERT_NE(view->slotHost(), nullptr);
    EXPECT_EQ(view->currentHeader().kind, ComplicationType::dateCompact);
    EXPECT_EQ(view->stack()->subviews().size(), 2u);

    setHeaderKind(ComplicationType::none);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->slotHost(), nullptr);
    EXPECT_EQ(view->stack()->subviews().size(), 1u);

    ComplicationEditingState &editing = ComplicationEditingState::shared();
    // Editing is on but for another face, so no placeholder may appear here.
    editing.faceId().set(QStringLiteral("linear-sweep"));
    editing.isEditing().set(true);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->slotHost(), nullptr);

    editing.faceId().set(MetricFace::faceId());
    view->layoutSubtreeIfNeeded();
    ASSERT_NE(view->slotHost(), nullptr);
    EXPECT_TRUE(view->showsPlaceholder());
    // A placeholder takes the place of the header's texts, so there is no shadow view around them.
    EXPECT_EQ(view->headerShadow(), nullptr);
    // H = 0.065 × 600 = 39: 3.2 H = 124.8 and 0.95 H = 37.05 are above the minimums.
    const QSizeF placeholder = view->slotHost()->content()->frame().size();
    EXPECT_NEAR(placeholder.width(), 124.8, 1e-9);
    EXPECT_NEAR(placeholder.height(), 37.05, 1e-9);
    EXPECT_EQ(view->stack()->subviews().front().get(), view->slotHost());

    // Takes the placeholder away, and also ends the editing in the shared state, which outlives
    // this test.
    editing.isEditing().set(false);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->slotHost(), nullptr);

    // A kind not offered by the slot falls back to the default.
    setHeaderKind(ComplicationType::dateNumericFull);
    view->layoutSubtreeIfNeeded();
    ASSERT_NE(view->slotHost(), nullptr);
    EXPECT_EQ(view->currentHeader().kind, ComplicationType::dateCompact);
}

// First the static header() is checked against the same helpers it has to agree with, then a built
// view is checked against its own header. On 1000×600 the header size is 39 and the content is 880
// wide.
TEST_F(MetricFaceTest, HeaderTextsAndFitting)
{
    ThemePalette palette;
    palette.textPrimary = QColor(255, 255, 255, 204);
    const MetricView::Sizes sizes = MetricView::sizes(QSizeF(1000, 600));
    struct Case
    {
        const char *name;
        ComplicationType kind;
        qreal multiplier;
        bool twoTexts;
    };
    using enum ComplicationType;
    const Case cases[] = {
        { "compact date: one text", dateCompact, 1, false },
        { "full date: two texts", dateFull, 1, true },
        { "weather summary: two sections", weatherSummary, 2.5, false },
        { "temperature with condition: two sections", weatherTemperatureCondition, 2.5, true },
        { "battery", batteryLevel, 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MetricView::Header h = MetricView::header(c.kind, at(10, 30), sizes, palette);
        EXPECT_DOUBLE_EQ(h.sectionMultiplier, c.multiplier);
        const bool both = !h.primary.isEmpty() && !h.secondary.isEmpty();
        EXPECT_EQ(both, c.twoTexts);
        // Two texts stand 0.18 × 39 = 7.02 apart. A single text has no gap to give away.
        EXPECT_DOUBLE_EQ(h.gap, both ? 0.18 * sizes.header : 0);
        // Two texts are joined by a space for measuring and so share one font. With one text the
        // other is empty, and adding them gives the one that is there.
        EXPECT_EQ(h.fittingText, both ? h.primary + QStringLiteral(" ") + h.secondary : h.primary + h.secondary);
        const kit::Font font = ClockFaceMonospaceFont::systemFont(
            ClockFaceMonospaceFont::SFWidthVariant::expanded, false, sizes.header, kit::FontWeight::regular);
        const qreal icons = inlineComplicationIconsWidth(c.kind, font, 0.24 * sizes.header, 1.0, c.multiplier);
        // With two texts and no icons 880 - 7.02 = 872.98 is left. Icons take their width off as
        // well, and the result does not go below 0.
        EXPECT_DOUBLE_EQ(h.availableWidth, std::max(sizes.contentWidth - h.gap - icons, 0.0));
        EXPECT_EQ(h.text,
            ClockFaceSingleLineTextFitting::fitSystemFont(h.fittingText, h.availableWidth, sizes.header,
                kit::FontWeight::regular, ClockFaceMonospaceFont::SFWidthVariant::expanded));
    }

    // The date kinds draw their cased texts as rolling lines, gap apart.
    setHeaderKind(dateFull);
    MetricFace face;
    const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(10, 30));
    const MetricView::Header &h = view->currentHeader();
    EXPECT_EQ(view->headerPrimaryText(), h.primary);
    EXPECT_EQ(view->headerSecondaryText(), h.secondary);
    EXPECT_EQ(h.primary, h.primary.toUpper());
    ASSERT_NE(view->primaryText(), nullptr);
    ASSERT_NE(view->secondaryText(), nullptr);
    EXPECT_EQ(view->primaryText()->fields().text, h.primary);
    EXPECT_EQ(view->secondaryText()->fields().text, h.secondary);
    EXPECT_EQ(view->secondaryText()->fields().alignment, kit::TextAlignment::left);
    EXPECT_DOUBLE_EQ(view->primaryText()->fields().duration, 0.32);
    // The view uses the fitted font as it is and does not fit the text a second time.
    EXPECT_EQ(view->primaryText()->fields().font, h.text.font);
    const auto *lines = dynamic_cast<kit::StackView *>(view->headerShadow()->content());
    ASSERT_NE(lines, nullptr);
    EXPECT_DOUBLE_EQ(lines->spacing(), 0.18 * 39);
    EXPECT_LT(frameIn(*view->primaryText(), *view).right(), frameIn(*view->secondaryText(), *view).left());

    // Switching to a kind with one text in the existing view has to remove the secondary line, not
    // leave it with the old date.
    setHeaderKind(weekday);
    view->layoutSubtreeIfNeeded();
    EXPECT_NE(view->primaryText(), nullptr);
    EXPECT_EQ(view->secondaryText(), nullptr);
}

// Kinds with icons go to a single inline view instead of the rolling lines. Now playing is the one
// of the two cases that may expand to the full width.
TEST_F(MetricFaceTest, IconKindsUseTheInlineViewThatFollowsActivityAndReduceMotion)
{
    struct Case
    {
        const char *name;
        ComplicationType kind;
        qreal multiplier;
        bool expands;
    };
    const Case cases[] = {
        { "weather summary", ComplicationType::weatherSummary, 2.5, false },
        { "now playing", ComplicationType::playingNow, 1, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setHeaderKind(c.kind);
        MetricFace face;
        const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(10, 30));
        ASSERT_NE(view->inlineRow(), nullptr);
        EXPECT_EQ(view->primaryText(), nullptr);
        const ClockFaceInlineComplicationText::Fields &fields = view->inlineRow()->fields();
        EXPECT_EQ(fields.type, c.kind);
        EXPECT_EQ(fields.alignment, kit::TextAlignment::left);
        EXPECT_DOUBLE_EQ(fields.spacing, 0.24 * 39);
        EXPECT_DOUBLE_EQ(fields.sectionSpacingMultiplier, c.multiplier);
        // The canvas less its paddings: 1000 - 2 × 60 = 880.
        EXPECT_DOUBLE_EQ(fields.maxWidth, 880);
        EXPECT_DOUBLE_EQ(fields.nowPlayingWidthRatio, 0.76);
        EXPECT_DOUBLE_EQ(fields.duration, 0.32);
        EXPECT_TRUE(fields.allowNowPlayingMarquee);
        EXPECT_FALSE(fields.alwaysShowNowPlayingProgressTrack);
        EXPECT_EQ(fields.expandsToMaxWidth, c.expands);
        EXPECT_TRUE(fields.isAnimationActive);
        EXPECT_FALSE(fields.reduceMotion);

        face.setActive(false);
        motion.set(true);
        // Activity and motion reach the inline view here; before the layout its fields may still
        // be the old ones.
        view->layoutSubtreeIfNeeded();
        EXPECT_FALSE(view->inlineRow()->fields().isAnimationActive);
        EXPECT_TRUE(view->inlineRow()->fields().reduceMotion);
        face.setActive(true);
        // The fixture is shared by both cases, and the next one expects to start with motion
        // allowed.
        motion.set(false);
        view->layoutSubtreeIfNeeded();
        EXPECT_TRUE(view->inlineRow()->fields().isAnimationActive);
    }
}

// Only the header gets stronger on a transparent background, from 0.55 to 0.75. The digits and the
// dot keep their opacity, and the shadows make up for the background.
TEST_F(MetricFaceTest, TransparencyRaisesTheHeaderAndTurnsTheShadowsOn)
{
    // The full date has the primary text that the checks below read; the default compact date
    // fills only the secondary.
    setHeaderKind(ComplicationType::dateFull);
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        showSeconds(true, transparent ? BackgroundPreset::transparent : BackgroundPreset::midnight);
        MetricFace face;
        const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(10, 30));
        EXPECT_NEAR(view->currentHeader().color.alphaF(), transparent ? 0.75 : 0.55, 0.005);
        EXPECT_NEAR(view->primaryText()->fields().color.alphaF(), transparent ? 0.75 : 0.55, 0.005);
        EXPECT_NEAR(view->largeDigits()->fields().color.alphaF(), 0.85, 0.005);
        EXPECT_NEAR(view->smallDigits()->fields().color.alphaF(), 0.55, 0.005);
        EXPECT_NEAR(view->dot()->string().attributesAt(0).foregroundColor.alphaF(), 0.55, 0.005);
        using Alternative = FaceLegibilityShadowView::Alternative;
        EXPECT_EQ(view->numberShadow()->alternative() != Alternative::disabled, transparent);
        EXPECT_EQ(view->headerShadow()->alternative() != Alternative::disabled, transparent);
    }
}

// The step over midnight changes everything at once: the digits go from 999.88 to 000.11 and the
// header moves to the next day. With reduced motion none of it may start an animation.
TEST_F(MetricFaceTest, ReduceMotionChangesDigitsAndHeaderWithoutRolling)
{
    showSeconds(true);
    motion.set(true);
    MetricFace face;
    const std::unique_ptr<MetricView> view = makeView(face, QSizeF(1000, 600), at(23, 59, 50));
    show(face, *view, at(0, 0, 10, QDate(2026, 3, 15)));
    EXPECT_TRUE(view->largeDigits()->fields().reduceMotion);
    EXPECT_TRUE(view->smallDigits()->fields().reduceMotion);
    EXPECT_TRUE(view->secondaryText()->fields().reduceMotion);
    EXPECT_FALSE(view->layer()->hasAnimationsInFlight(clock.uptime()));

    // With motion, the same change rolls.
    motion.set(false);
    // Two minutes past midnight is 1.38, so the large digits change from 0 to 1 and the small ones
    // from 11 to 38. This shows that the check above would have noticed a roll.
    show(face, *view, at(0, 2, 0, QDate(2026, 3, 15)));
    EXPECT_TRUE(view->layer()->hasAnimationsInFlight(clock.uptime()));
}

// A snapshot takes its date from the innermost RenderContext and, without one, from the clock. The
// two are set to different times, 06:00 and 18:00, to tell them apart.
TEST_F(MetricFaceTest, ASnapshotShowsTheTopOfTheRenderDateStack)
{
    MetricFace face;
    clock.setNow(at(18, 0));
    QImage image;
    {
        // The context counts for as long as this object lives, so the block around it sets its
        // extent.
        const RenderContext context(std::nullopt, at(6, 0));
        image = face.snapshotImage(400, 300, 1);
    }
    EXPECT_EQ(image.size(), QSize(400, 300));
    // The state still holds the context's date although the block has ended; it is the next
    // snapshot that sets it anew.
    EXPECT_EQ(face.state()->date.get(), at(6, 0));
    image = face.snapshotImage(400, 300, 1);
    EXPECT_EQ(face.state()->date.get(), at(18, 0));
}

// At 10:30:10 the face reads 437.61, so the digits in the images all differ from zero, and the
// seconds are on to show the small ones. The helper gets a factory and makes its own faces.
TEST_F(MetricFaceTest, SnapshotsMatchTheApprovedImages)
{
    SettingsChoice choice;
    choice.showsSeconds = true;
    expectSnapshotsMatchApproved([] { return std::make_unique<MetricFace>(); }, QStringLiteral("metric"),
        BackgroundPreset::midnight, choice, at(10, 30, 10), clock);
}

} // namespace
