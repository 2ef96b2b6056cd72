/*
 * Tests a face that shows the hour in a row above the minute, with digits that roll from one value
 * to the next. The face owns a state of published values; makeView() builds a view on it, update()
 * writes new values, and the view takes them over at its next layout. Tests therefore call
 * layoutSubtreeIfNeeded() between an update and a look at the rows' fields. The state also keeps
 * the fitted font size, which views of the same face share.
 */
#include "faces/titan/titan_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_digit_group.h"
#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/face_registry.h"
#include "kit/test_clock.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// The zone is fixed so that the hours expected below do not depend on the machine's own time zone.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

class TitanFaceTest : public testing::Test
{
protected:
    // A view of the face for `size`, built at `date` and laid out.
    std::unique_ptr<TitanView> makeView(TitanFace &face, QSizeF size, const QDateTime &date)
    {
        // makeView() on the face takes no date, so the clock has to show the wanted time before
        // the view is built.
        clock.setNow(date);
        std::unique_ptr<kit::View> view = face.makeView(size);
        // The cast is unchecked and holds as long as the face's makeView() returns a TitanView.
        // release() passes ownership straight on, so the view has one owner throughout.
        return std::unique_ptr<TitanView>(static_cast<TitanView *>(view.release()));
    }

    kit::TestClock clock;
    // Takes the clock as its argument, so the clock must stay declared above it.
    Settings settings { clock };
    ReduceMotion motion { false };
};

TEST_F(TitanFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(QStringLiteral("xlarge-right"));
    // dynamic_cast gives null both for a null pointer and for a face of another type, so this one
    // assertion covers an unknown key as well as a wrong registration.
    ASSERT_NE(dynamic_cast<TitanFace *>(face.get()), nullptr);
    EXPECT_EQ(face->name(), QStringLiteral("Titan"));
    EXPECT_EQ(face->category(), FaceCategory::numeric);
    EXPECT_TRUE(face->complicationSlots(QSizeF(1920, 1080)).isEmpty());
    EXPECT_FALSE(face->contentBounds(QSizeF(1920, 1080)).has_value());
}

TEST_F(TitanFaceTest, HourAndMinuteInBothClocks)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        QDateTime date;
        int hour;
        int minute;
        // The number of steps on the row's dial, after which it starts again: 24 or 12 for the
        // hour, depending on the format, and 60 for the minute.
        int wrap;
    };
    using enum TimeFormatPreference;
    // In the 12-hour format 13 becomes 1, while both 0 and 12 show as 12; a plain remainder would
    // give 0 for them.
    const Case cases[] = {
        { "just after midnight, 24-hour", twentyFourHour, at(0, 5), 0, 5, 24 },
        { "just after midnight, 12-hour", twelveHour, at(0, 5), 12, 5, 12 },
        { "afternoon, 24-hour", twentyFourHour, at(13, 7), 13, 7, 24 },
        { "afternoon, 12-hour", twelveHour, at(13, 7), 1, 7, 12 },
        { "noon, 12-hour", twelveHour, at(12, 0), 12, 0, 12 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.timeFormat = c.format;
        // Applied before the face and its view are made, so they start in the row's format.
        settings.apply(choice);
        TitanFace face;
        const std::unique_ptr<TitanView> view = makeView(face, QSizeF(800, 600), c.date);
        EXPECT_EQ(face.state()->displayHour.get(), c.hour);
        EXPECT_EQ(face.state()->minute.get(), c.minute);
        ASSERT_NE(view->hourRow(), nullptr);
        EXPECT_EQ(view->hourRow()->fields().value, c.hour);
        // Two digits are asked for even when the hour is 1 or 5.
        EXPECT_EQ(view->hourRow()->fields().digits, 2);
        EXPECT_EQ(view->hourRow()->fields().wrap, c.wrap);
        EXPECT_EQ(view->minuteRow()->fields().value, c.minute);
        EXPECT_EQ(view->minuteRow()->fields().wrap, 60);
    }
}

TEST_F(TitanFaceTest, TheHourRollsOverMidnightTheShortWayRound)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        int before;
        int after;
    };
    using enum TimeFormatPreference;
    // Both hour changes are a single step forward on their dial. From 23 to 0 the value drops, yet
    // it is one step modulo 24; from 11 to 12 it is one step modulo 12, where 12 stands in the
    // place of 0.
    const Case cases[] = {
        { "24-hour: 23 to 00", twentyFourHour, 23, 0 },
        { "12-hour: 11 to 12", twelveHour, 11, 12 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.timeFormat = c.format;
        settings.apply(choice);
        TitanFace face;
        const std::unique_ptr<TitanView> view = makeView(face, QSizeF(800, 600), at(23, 59, 30));
        EXPECT_EQ(view->hourRow()->fields().value, c.before);
        // Uses the 15th because at() is fixed to the 14th: with at(0, 0) the time would run back
        // almost a day instead of on by 30 seconds.
        face.update(QDateTime(QDate(2026, 3, 15), QTime(0, 0), QTimeZone("Europe/Berlin")));
        view->layoutSubtreeIfNeeded();
        const ClockFaceRollingDigitsText::Fields &hour = view->hourRow()->fields();
        EXPECT_EQ(hour.value, c.after);
        // Forward by one step on the wrap's dial, not backward round it.
        EXPECT_FALSE(shouldRollBackward(c.before, c.after, hour.wrap));
        EXPECT_EQ(view->minuteRow()->fields().value, 0);
        EXPECT_FALSE(view->hourRow()->fields().reduceMotion);
    }
}

TEST_F(TitanFaceTest, ATickWithinTheMinutePublishesNothingAndLaysNothingOut)
{
    TitanFace face;
    const std::unique_ptr<TitanView> view = makeView(face, QSizeF(800, 600), at(10, 30, 0));
    int published = 0;
    // A generic lambda, because the values it is subscribed to have different types: numbers,
    // colours and a flag.
    const auto count = [&published](const auto &) { ++published; };
    const TitanState &state = *face.state();
    // The subscriptions are kept for the whole test, since one that is destroyed stops reporting
    // and the count would stay at 0 for the wrong reason.
    std::vector<kit::Subscription> subscriptions;
    subscriptions.push_back(state.displayHour.subscribe(count));
    subscriptions.push_back(state.minute.subscribe(count));
    subscriptions.push_back(state.primaryColor.subscribe(count));
    subscriptions.push_back(state.minuteColor.subscribe(count));
    subscriptions.push_back(state.isTransparent.subscribe(count));
    // Taken after the first layout, so only evaluations caused by the updates below count.
    const int evaluations = view->evaluationCount();

    face.update(at(10, 30, 1));
    face.update(at(10, 30, 59));
    EXPECT_EQ(published, 0);
    EXPECT_FALSE(view->needsLayout());
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->evaluationCount(), evaluations);

    // The minute goes from 30 to 31 while the hour, the colours and the transparency are set to
    // what they were. One report shows that equal values are not published again, and it leads to
    // one evaluation.
    face.update(at(10, 31, 0));
    EXPECT_EQ(published, 1);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->evaluationCount(), evaluations + 1);
    EXPECT_EQ(view->minuteRow()->fields().value, 31);
}

// Fitting measures text, so its result is kept in the state together with the size it was made
// for. The test tells reuse from a new fit by overwriting the cached value.
TEST_F(TitanFaceTest, FitsOncePerLayoutSize)
{
    TitanFace face;
    TitanState &state = *face.state();
    const std::unique_ptr<TitanView> first = makeView(face, QSizeF(1000, 800), at(10, 30));
    EXPECT_EQ(state.lastLayoutSize, QSizeF(1000, 800));
    EXPECT_DOUBLE_EQ(state.cachedTimeSize, TitanView::fittedFontSize(1000, 800));
    EXPECT_DOUBLE_EQ(first->hourRow()->fields().font.pointSize(), state.cachedTimeSize);

    // A new view of the same size reuses the cache: a marked size survives.
    state.cachedTimeSize = 100;
    const std::unique_ptr<TitanView> second = makeView(face, QSizeF(1000, 800), at(10, 30));
    EXPECT_DOUBLE_EQ(state.cachedTimeSize, 100);
    EXPECT_DOUBLE_EQ(second->hourRow()->fields().font.pointSize(), 100);

    // A width other than the cached 1000 makes the fit run again, which replaces the planted 100.
    second->setFrame(QRectF(0, 0, 600, 800));
    second->layoutSubtreeIfNeeded();
    EXPECT_EQ(state.lastLayoutSize, QSizeF(600, 800));
    EXPECT_DOUBLE_EQ(state.cachedTimeSize, TitanView::fittedFontSize(600, 800));
    EXPECT_DOUBLE_EQ(second->minuteRow()->fields().font.pointSize(), state.cachedTimeSize);
}

// The fitted size is the largest that keeps both limits, shrunk by the factor 0.995. Each limit is
// tested from both sides: the result fits, and a size one percent above the unshrunk fit does not.
TEST_F(TitanFaceTest, TheFittedSizeIsLimitedByTheTighterSideAndNeverBelowTheFloor)
{
    const auto widthOf88 = [](qreal size) {
        const kit::Font font = ClockFaceMonospaceFont::systemFont(
            ClockFaceMonospaceFont::SFWidthVariant::expanded, false, size, kit::FontWeight::thin);
        return kit::TextLine(kit::AttributedString(QStringLiteral("88"), { font })).advanceWidth();
    };
    // The descender counts as negative, so subtracting it adds the part below the baseline to the
    // height.
    const auto lineHeight = [](qreal size) {
        const kit::Font font = ClockFaceMonospaceFont::systemFont(
            ClockFaceMonospaceFont::SFWidthVariant::expanded, false, size, kit::FontWeight::thin);
        return font.ascender() - font.descender();
    };

    // Wide and short: each row at most half the inner height plus 2 points, with width to spare.
    const qreal wide = TitanView::fittedFontSize(3000, 400);
    // With a vertical inset of 8 on each side this is 384 / 2 + 2 = 194 points for a row.
    const qreal wideHeightLimit = (400 - 2 * 8) * 0.5 + 2;
    EXPECT_LE(lineHeight(wide), wideHeightLimit);
    // Dividing by 0.995 undoes the shrinking and 1.01 goes just past the limit, so a fit that is
    // much too small would fail here.
    EXPECT_GT(lineHeight(wide / 0.995 * 1.01), wideHeightLimit);
    EXPECT_LT(widthOf88(wide), 3000 - 2 * 120);

    // Tall and narrow: "88" fills the inner width, with height to spare.
    const qreal tall = TitanView::fittedFontSize(400, 3000);
    // The inset is 16 on each side, which leaves 368 points for the two digits.
    const qreal tallWidthLimit = 400 - 2 * 16;
    EXPECT_LE(widthOf88(tall), tallWidthLimit);
    EXPECT_GT(widthOf88(tall / 0.995 * 1.01), tallWidthLimit);
    EXPECT_LT(lineHeight(tall), (3000 - 2 * 60) * 0.5);

    // Tiny and empty sizes end at the floor of 24, which is still shrunk: 0.995 * 24 = 23.88. The
    // size therefore stays positive even for a view of 0 by 0.
    for (const QSizeF size : { QSizeF(24, 24), QSizeF(10, 500), QSizeF(0, 0) }) {
        SCOPED_TRACE(size.width());
        EXPECT_DOUBLE_EQ(TitanView::fittedFontSize(size.width(), size.height()), 0.995 * 24);
    }
}

TEST_F(TitanFaceTest, RowsFollowTheGeometry)
{
    TitanFace face;
    const std::unique_ptr<TitanView> view = makeView(face, QSizeF(1000, 800), at(10, 30));
    const qreal t = face.state()->cachedTimeSize;
    const TitanView::Geometry g = TitanView::geometry(QSizeF(1000, 800), t);
    // At 1000 by 800 the insets are 4 % of the width and 2 % of the height. The rows share what is
    // left of the height: (800 - 2 * 16) / 2 = 384.
    EXPECT_DOUBLE_EQ(g.horizontalInset, 40);
    EXPECT_DOUBLE_EQ(g.verticalInset, 16);
    EXPECT_DOUBLE_EQ(g.rowHeight, 384);
    // The shift grows with the font size but is at least 10, which takes over for sizes below 50.
    EXPECT_DOUBLE_EQ(g.shift, std::max(0.2 * t, 10.0));
    EXPECT_DOUBLE_EQ(view->hourRow()->fields().tracking, -0.04 * t);
    EXPECT_DOUBLE_EQ(view->minuteRow()->fields().font.weight(), TitanView::minuteWeight);
    EXPECT_DOUBLE_EQ(view->hourRow()->fields().font.weight(), kit::FontWeight::thin);

    // Both rows start at the left inset; the hour ends above the middle, the minute starts below it,
    // each pulled shift / 2 towards it.
    const QRectF hour = view->hourRow()->convertRectTo(view->hourRow()->bounds(), view.get());
    const QRectF minute = view->minuteRow()->convertRectTo(view->minuteRow()->bounds(), view.get());
    // The view is flipped: y grows downward.
    EXPECT_NEAR(hour.left(), 40, 0.5);
    EXPECT_NEAR(minute.left(), 40, 0.5);
    // The middle is at 16 + 384 = 400. The hour's rectangle reaches shift / 2 below it and the
    // minute's begins shift / 2 above it, so the two overlap by the whole shift.
    EXPECT_NEAR(hour.bottom(), 16 + 384 + g.shift / 2, 0.5);
    EXPECT_NEAR(minute.top(), 16 + 384 - g.shift / 2, 0.5);
}

TEST_F(TitanFaceTest, TheShadowIsOnOnlyOverTheWallpaper)
{
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        SettingsChoice choice;
        choice.background = transparent ? BackgroundPreset::transparent : BackgroundPreset::charcoal;
        settings.apply(choice);
        TitanFace face;
        const std::unique_ptr<TitanView> view = makeView(face, QSizeF(800, 600), at(10, 30));
        EXPECT_EQ(face.state()->isTransparent.get(), transparent);
        // Comparing the two flags checks both directions in one line: enabled over the transparent
        // background and disabled over charcoal.
        EXPECT_EQ(view->shadow()->alternative() != FaceLegibilityShadowView::Alternative::disabled, transparent);
        // The alpha is 0.8 over either background. The tolerance leaves room for a colour stored
        // in 8-bit steps of about 0.004.
        EXPECT_NEAR(face.state()->primaryColor.get().alphaF(), 0.8, 0.005);
    }
}

TEST_F(TitanFaceTest, ReduceMotionChangesDigitsWithoutRolling)
{
    // Set before the view is made, so its rows are built with the preference on.
    motion.set(true);
    TitanFace face;
    const std::unique_ptr<TitanView> view = makeView(face, QSizeF(800, 600), at(10, 30));
    // The minute really changes here; without a new digit the missing animation below would prove
    // nothing.
    face.update(at(10, 31));
    view->layoutSubtreeIfNeeded();
    EXPECT_TRUE(view->hourRow()->fields().reduceMotion);
    EXPECT_TRUE(view->minuteRow()->fields().reduceMotion);
    EXPECT_FALSE(view->layer()->hasAnimationsInFlight(clock.uptime()));
}

// The factory makes a new face on each call, so a font size cached in one face's state cannot
// reach the picture of another.
TEST_F(TitanFaceTest, SnapshotsMatchTheApprovedImages)
{
    // Ten to eight: the widest and narrowest digits side by side.
    expectSnapshotsMatchApproved([] { return std::make_unique<TitanFace>(); }, QStringLiteral("titan"),
        BackgroundPreset::charcoal, SettingsChoice {}, at(19, 50), clock);
}

} // namespace
