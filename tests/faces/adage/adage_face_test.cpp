/*
 * Checks a quote clock face from the date of a tick to the layers on screen. A tick becomes a
 * snapshot and then the state's published fields, which notify when a value changes and which the
 * view shows. The quote can also change through a day-changed notice, so tests drain the clock
 * after posting one. Settings, defaults and the quote provider are shared by the whole process:
 * the fixture resets the quote's defaults around each test, and settings are applied before the
 * snapshot or tick that should see them.
 */
#include "faces/adage/adage_face.h"

#include "faces/adage/adage_state.h"
#include "faces/adage/adage_view.h"
#include "faces/adage/quote_provider.h"
#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/notification_center.h"
#include "kit/system_events.h"
#include "kit/test_clock.h"
#include "kit/views/text_view.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QImage>
#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// The zone is fixed, so results do not depend on the machine. Times given without a day fall on
// the same day as the fixture's clock and bring no new quote.
QDateTime at(int hour, int minute, int second = 0, QDate day = QDate(2026, 3, 14))
{
    return QDateTime(day, QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// Draws the view's tree once, as a window does: layers that have been on screen animate their changes.
void drawOnce(kit::View &view)
{
    view.layoutSubtreeIfNeeded();
    kit::LayerRenderer renderer(view.outerLayer(), view.bounds().size());
    QImage image(view.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(painter, renderer.dirtyRegion());
}

// Counts the notifications of every published field of a state but the quote, and the quote's apart.
class PublishedCounter
{
public:
    // subscribe() does not report the value already present, so both counts stand for changes made
    // after this point. The callbacks hold a pointer to the counter, which must therefore stay
    // where it was built.
    explicit PublishedCounter(AdageState &state)
    {
        const auto count = [this](const auto &) { ++values; };
        m_subscriptions.push_back(state.displayHour.subscribe(count));
        m_subscriptions.push_back(state.minute.subscribe(count));
        m_subscriptions.push_back(state.colonVisible.subscribe(count));
        m_subscriptions.push_back(state.period.subscribe(count));
        m_subscriptions.push_back(state.primaryColor.subscribe(count));
        m_subscriptions.push_back(state.secondaryColor.subscribe(count));
        m_subscriptions.push_back(state.dividerColor.subscribe(count));
        m_subscriptions.push_back(state.authorColor.subscribe(count));
        m_subscriptions.push_back(state.isTransparent.subscribe(count));
        m_subscriptions.push_back(state.quote.subscribe([this](const auto &) { ++quotes; }));
    }
    int values = 0;
    int quotes = 0;

private:
    // Declared after the counts and so destroyed before them.
    std::vector<kit::Subscription> m_subscriptions;
};

// The quote's text, author, day and history live in process-wide defaults. They are removed before
// and after each test, since a day left by one test could pass for a quote already served in the
// next.
class AdageFaceTest : public testing::Test
{
protected:
    AdageFaceTest() { clearQuoteDefaults(); }
    ~AdageFaceTest() override
    {
        clearQuoteDefaults();
        // The members still exist in the destructor body, so work left on the main queue runs now,
        // before the clock goes.
        clock.drain();
    }

    static void clearQuoteDefaults()
    {
        kit::Defaults &defaults = kit::Defaults::standard();
        for (QLatin1StringView key : { QuoteProvider::cachedTextKey, QuoteProvider::cachedAuthorKey,
                 QuoteProvider::cachedDayKey, QuoteProvider::historyKey })
            defaults.remove(QString(key));
    }

    kit::TestClock clock { at(10, 30) };
    Settings settings { clock };
    ReduceMotion motion { false };
};

// In 12-hour format 0:05 and 12:05 both show 12 and the period tells them apart; 23:59 is 11 PM.
// In 24-hour format midnight is 0 and there is no period. The colon is hidden when seconds are
// shown and the second is odd: 9:05:07 keeps it with seconds off, 9:05:09 loses it with seconds
// on.
TEST_F(AdageFaceTest, HourPeriodAndColon)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        bool showsSeconds;
        QDateTime date;
        int hour;
        std::optional<QString> period;
        bool colonVisible;
    };
    using enum TimeFormatPreference;
    const Case cases[] = {
        { "just after midnight, 12-hour", twelveHour, false, at(0, 5), 12, "AM", true },
        { "just after noon, 12-hour", twelveHour, false, at(12, 5), 12, "PM", true },
        { "morning, 12-hour", twelveHour, false, at(9, 5), 9, "AM", true },
        { "evening, 12-hour", twelveHour, false, at(23, 59), 11, "PM", true },
        { "just after midnight, 24-hour", twentyFourHour, false, at(0, 5), 0, std::nullopt, true },
        { "evening, 24-hour", twentyFourHour, false, at(21, 5), 21, std::nullopt, true },
        { "odd second, seconds hidden", twentyFourHour, false, at(9, 5, 7), 9, std::nullopt, true },
        { "even second, seconds shown", twentyFourHour, true, at(9, 5, 8), 9, std::nullopt, true },
        { "odd second, seconds shown", twentyFourHour, true, at(9, 5, 9), 9, std::nullopt, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.timeFormat = c.format;
        choice.showsSeconds = c.showsSeconds;
        // makeSnapshot() is given no settings, so they have to be in force before the call.
        settings.apply(choice);
        const AdageStateTransitionCoordinator::StateSnapshot snapshot
            = AdageStateTransitionCoordinator::makeSnapshot(c.date, std::nullopt, AdageFace::faceId());
        EXPECT_EQ(snapshot.displayHour, c.hour);
        // The cases are at minute 5 except 23:59, where 5 + 54 gives 59.
        EXPECT_EQ(snapshot.minute, 5 + (c.date.time().minute() == 59 ? 54 : 0));
        EXPECT_EQ(snapshot.period, c.period);
        EXPECT_EQ(snapshot.colonVisible, c.colonVisible);
        // 1 January of year 1 is day 1, hence the added 1; the plain difference would make it day
        // 0.
        EXPECT_EQ(snapshot.dayOfEra, int(c.date.date().toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1));
    }
}

TEST_F(AdageFaceTest, ColoursAreThePrimaryTextColourAtFixedAlphas)
{
    const AdageStateTransitionCoordinator::StateSnapshot snapshot
        = AdageStateTransitionCoordinator::makeSnapshot(at(10, 0), std::nullopt, AdageFace::faceId());
    const QColor text = UserSettings::shared().themePalette(std::nullopt, at(10, 0)).textPrimary;
    // rgb() gives the colour with full alpha, so this compares the channels alone and alpha is
    // checked apart. The tolerance allows for QColor storing alpha in whole-number steps.
    EXPECT_EQ(snapshot.primaryColor.rgb(), text.rgb());
    EXPECT_NEAR(snapshot.primaryColor.alphaF(), 0.8, 1e-3);
    EXPECT_NEAR(snapshot.secondaryColor.alphaF(), 0.8, 1e-3);
    EXPECT_NEAR(snapshot.dividerColor.alphaF(), 0.18, 1e-3);
    EXPECT_NEAR(snapshot.authorColor.alphaF(), 0.8, 1e-3);
}

TEST_F(AdageFaceTest, ATickThatChangesNothingPublishesNothing)
{
    AdageFace face;
    // The first update fills the fields before the counter subscribes, so it is not counted.
    // Second 1 is odd, but with seconds hidden the colon stays on and nothing is published. At
    // 10:31 one field of the nine counted as values changes.
    face.update(at(10, 30, 0));
    PublishedCounter counter(*face.state());
    face.update(at(10, 30, 1));
    face.update(at(10, 30, 2));
    EXPECT_EQ(counter.values, 0);
    EXPECT_EQ(counter.quotes, 0);
    face.update(at(10, 31, 0));
    EXPECT_EQ(counter.values, 1); // the minute
}

TEST_F(AdageFaceTest, ANewDayLoadsItsQuoteOnceThroughBothPaths)
{
    AdageFace face;
    std::unique_ptr<kit::View> view = face.makeView(QSizeF(1000, 600));
    const std::optional<Quote> first = face.state()->quote.get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(face.state()->isObservingDayChanges());
    PublishedCounter counter(*face.state());

    // The first tick of the next day, then the day-changed notice.
    const QDateTime nextDay = at(0, 0, 0, QDate(2026, 3, 15));
    clock.setNow(nextDay);
    // The tick loads the new quote. The notice then finds the day already served and must not
    // publish again, so the count stays at 1.
    face.update(nextDay);
    kit::NotificationCenter::defaultCenter().post(kit::SystemEvents::dayChangedNotification);
    clock.drain();
    EXPECT_EQ(counter.quotes, 1);
    EXPECT_EQ(face.state()->quote.get(), QuoteProvider::shared().quoteOfTheDay(nextDay));
    EXPECT_EQ(kit::Defaults::standard().string(QString(QuoteProvider::cachedDayKey)), QuoteProvider::dayKey(nextDay));
    EXPECT_NE(face.state()->quote.get(), first);

    // The notice alone, on a day the provider has not served, loads that day's quote for the last date.
    const QDateTime third = at(0, 0, 0, QDate(2026, 3, 16));
    // One second before midnight is still 15 March, so this loads no quote and just sets the
    // state's last date. Overwriting the cached day makes that day count as not served, which
    // leaves the loading to the notice.
    face.state()->update(third.addSecs(-1), std::nullopt, AdageFace::faceId());
    kit::Defaults::standard().set(QString(QuoteProvider::cachedDayKey), QStringLiteral("other"));
    kit::NotificationCenter::defaultCenter().post(kit::SystemEvents::dayChangedNotification);
    clock.drain();
    EXPECT_EQ(counter.quotes, 2);

    // Inactive, the face ignores the notice.
    face.setActive(false);
    EXPECT_FALSE(face.state()->isObservingDayChanges());
    // The same preparation made an active face load a quote above, so an unchanged count shows
    // that the notice was ignored.
    kit::Defaults::standard().set(QString(QuoteProvider::cachedDayKey), QStringLiteral("other"));
    kit::NotificationCenter::defaultCenter().post(kit::SystemEvents::dayChangedNotification);
    clock.drain();
    EXPECT_EQ(counter.quotes, 2);
}

TEST_F(AdageFaceTest, TheNoticeAfterTheStateIsGoneDoesNothing)
{
    std::weak_ptr<AdageState> weak;
    {
        auto state = std::make_shared<AdageState>();
        state->start();
        weak = state;
        // Posted while the state exists, which is released at the closing brace. Work queued for
        // it runs in the drain below and has to cope with a state that is gone, without having
        // kept it alive.
        kit::NotificationCenter::defaultCenter().post(kit::SystemEvents::dayChangedNotification);
    }
    clock.drain();
    EXPECT_TRUE(weak.expired());
}

TEST_F(AdageFaceTest, ANewQuoteSlidesInUnlessMotionIsReduced)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "Reduce Motion" : "motion");
        motion.set(reduce);
        auto state = std::make_shared<AdageState>();
        AdageView view(state);
        view.setFrame(QRectF(0, 0, 1000, 600));
        state->applyQuote(Quote { QStringLiteral("First"), QStringLiteral("One") });
        // Laid out with the first quote, so the second replaces one that is already in place.
        view.layoutSubtreeIfNeeded();
        state->applyQuote(Quote { QStringLiteral("Second"), QStringLiteral("Two") });
        view.layoutSubtreeIfNeeded();
        EXPECT_EQ(state->animatesQuoteChange(), !reduce);
        ASSERT_NE(view.quoteText(), nullptr);
        EXPECT_EQ(view.quoteText()->text(), QStringLiteral("\u201CSecond\u201D"));
        // With motion, the old block stays beside the new one until the transition ends, and the
        // extra 0.01 s carries the clock past that end. With Reduce Motion it is gone at once.
        EXPECT_EQ(view.leavingQuoteBlockCount(), reduce ? 0 : 1);
        clock.advance(AdageView::quoteTransitionDuration + 0.01);
        EXPECT_EQ(view.leavingQuoteBlockCount(), 0);
        // The same quote again changes nothing.
        PublishedCounter counter(*state);
        state->applyQuote(Quote { QStringLiteral("Second"), QStringLiteral("Two") });
        EXPECT_EQ(counter.quotes, 0);
    }
}

TEST_F(AdageFaceTest, TheQuoteBlockCutsLongQuotesAndAlwaysShowsTheDash)
{
    auto state = std::make_shared<AdageState>();
    AdageView view(state);
    view.setFrame(QRectF(0, 0, 800, 500));
    QString longText;
    // 120 words are far more than three lines can hold here, so the text is cut at the third. The
    // empty author leaves the dash and its space. The quote may take 0.88 of the width, 704 of
    // 800, with half a point for rounding.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("Words upon words ");
    state->applyQuote(Quote { longText.trimmed(), QString() });
    view.layoutSubtreeIfNeeded();
    ASSERT_NE(view.quoteText(), nullptr);
    EXPECT_EQ(view.quoteText()->textBlock().lineCount(), 3);
    EXPECT_TRUE(view.quoteText()->textBlock().isTruncated());
    EXPECT_EQ(view.authorText()->text(), QStringLiteral("\u2014 "));
    EXPECT_LE(view.quoteText()->frame().width(), 800 * 0.88 + 0.5);
}

TEST_F(AdageFaceTest, TheTimeRowShowsPaddedDigitsAndTheVerbatimPeriod)
{
    SettingsChoice choice;
    choice.timeFormat = TimeFormatPreference::twelveHour;
    settings.apply(choice);
    AdageFace face;
    // makeView() takes no date, so the first time shown comes from the clock.
    clock.setNow(at(9, 5));
    std::unique_ptr<kit::View> root = face.makeView(QSizeF(1920, 1080));
    auto &view = static_cast<AdageView &>(*root);
    EXPECT_EQ(view.hourText()->fields().value, 9);
    // The value stays 9 and the padding is kept apart as two digits, so the row reads 09.
    EXPECT_EQ(view.hourText()->fields().digits, 2);
    EXPECT_EQ(view.hourText()->fields().wrap, 12);
    EXPECT_EQ(view.minuteText()->fields().wrap, 60);
    ASSERT_NE(view.periodText(), nullptr);
    EXPECT_EQ(view.periodText()->text(), QStringLiteral("AM"));

    choice.timeFormat = TimeFormatPreference::twentyFourHour;
    settings.apply(choice);
    face.update(at(21, 5));
    // The period's view is gone in 24-hour format rather than empty, so a caller has to expect
    // null.
    EXPECT_EQ(view.periodText(), nullptr);
    EXPECT_EQ(view.hourText()->fields().value, 21);
    EXPECT_EQ(view.hourText()->fields().wrap, 24);
}

TEST_F(AdageFaceTest, TheColonDimsOnOddSecondsWithoutAnimationUnderReduceMotion)
{
    SettingsChoice choice;
    choice.showsSeconds = true;
    settings.apply(choice);
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "Reduce Motion" : "motion");
        motion.set(reduce);
        AdageFace face;
        clock.setNow(at(10, 30, 0));
        std::unique_ptr<kit::View> root = face.makeView(QSizeF(1000, 600));
        auto &view = static_cast<AdageView &>(*root);
        EXPECT_DOUBLE_EQ(view.colonFade()->alphaValue(), 1.0);
        // Without this drawing the layers would not have been on screen, and the change would not
        // animate even with motion allowed.
        drawOnce(view);
        face.update(at(10, 30, 1));
        // alphaValue() gives the new value at once, 0.3 on an odd second, animated or not. The
        // layer's animation keys tell the two cases apart.
        EXPECT_DOUBLE_EQ(view.colonFade()->alphaValue(), 0.3);
        EXPECT_EQ(view.colonFade()->outerLayer()->animationKeys().isEmpty(), reduce);
        face.update(at(10, 30, 2));
        EXPECT_DOUBLE_EQ(view.colonFade()->alphaValue(), 1.0);
    }
}

TEST_F(AdageFaceTest, TheTimeSizeIsSearchedOnlyForANewBoxAndNeverBelowSixteen)
{
    // In a 10 x 5 box the height would allow no more than 1.4 x 5 = 7, so the minimum of 16 wins.
    EXPECT_DOUBLE_EQ(AdageState::timeFontSize(10, 5), 16);
    const qreal small = AdageState::timeFontSize(400, 200);
    const qreal large = AdageState::timeFontSize(1600, 800);
    EXPECT_GT(small, 16);
    // The box is four times as large on both sides; asking for more than three times the size
    // leaves room for text that does not grow in exact proportion.
    EXPECT_GT(large, small * 3);
    const QSizeF fitted = AdageState::textSize(
        QStringLiteral("00:00"), kit::Font::systemFont(large, kit::FontWeight::light));
    EXPECT_LE(fitted.width(), 1600);
    EXPECT_LE(fitted.height(), 800);
    // Limited by the height: 1.4 times it is the top of the search.
    EXPECT_LE(AdageState::timeFontSize(100000, 100), 140);

    AdageState state;
    state.updateLayout(400, 200);
    // The same box again reuses the cached size and font; one more point of width below is a new
    // box and a second search.
    state.updateLayout(400, 200);
    EXPECT_EQ(state.timeFontSearchCount(), 1);
    EXPECT_DOUBLE_EQ(state.cachedTimeSize(), small);
    EXPECT_DOUBLE_EQ(state.cachedTimeFont().pointSize(), small);
    state.updateLayout(401, 200);
    EXPECT_EQ(state.timeFontSearchCount(), 2);
}

// The bounds are fractions of the size, not points: 0.06 is 60 points across 1000 and 36 down 600,
// and the far limit is 1 - 0.06 = 0.94. A side of 0 or less gives no bounds.
TEST_F(AdageFaceTest, ContentBoundsStartAtTheMargins)
{
    AdageFace face;
    const std::optional<QRectF> bounds = face.contentBounds(QSizeF(1000, 600));
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x(), 0.06, 1e-9);
    EXPECT_NEAR(bounds->y(), 0.06, 1e-9);
    EXPECT_GT(bounds->width(), 0.1);
    EXPECT_LE(bounds->right(), 0.94 + 1e-9);
    EXPECT_LE(bounds->bottom(), 0.94 + 1e-9);
    EXPECT_FALSE(face.contentBounds(QSizeF(0, 600)));
    EXPECT_FALSE(face.contentBounds(QSizeF(1000, -1)));
}

TEST_F(AdageFaceTest, ASnapshotAtAPushedDateShowsThatDaysQuote)
{
    AdageFace face;
    std::unique_ptr<kit::View> live = face.makeView(QSizeF(1000, 600));
    const QDateTime other = at(8, 0, 0, QDate(2026, 7, 1));
    QImage image;
    {
        // The pushed date holds while this object lives, so the braces end it before the checks.
        // The snapshot works on the face's own state, which afterwards has the quote of 1 July
        // although the clock still stands at 14 March.
        const RenderContext context(std::nullopt, other);
        image = face.snapshotImage(1000, 600, 1);
    }
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(kit::Defaults::standard().string(QString(QuoteProvider::cachedDayKey)), QuoteProvider::dayKey(other));
    EXPECT_EQ(face.state()->quote.get(), QuoteProvider::shared().cachedQuote(other));
}

TEST_F(AdageFaceTest, DescriptorAndRegistry)
{
    std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(QStringLiteral("serif-quote"));
    // The id "serif-quote" differs from the name "Adage". The dynamic_cast proves the type first,
    // because the static_cast below does not check it.
    ASSERT_NE(dynamic_cast<AdageFace *>(face.get()), nullptr);
    auto &adage = static_cast<AdageFace &>(*face);
    EXPECT_EQ(adage.name(), QStringLiteral("Adage"));
    EXPECT_EQ(adage.category(), FaceCategory::numeric);
    EXPECT_EQ(adage.preferredPreviewBackground(), BackgroundPreset::paper);
    EXPECT_EQ(adage.galleryBadges().size(), 2);
    EXPECT_TRUE(adage.complicationSlots(QSizeF(100, 100)).isEmpty());
    const std::shared_ptr<kit::Layer> layer = adage.makeLayer(QSizeF(300, 200));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bounds().size(), QSizeF(300, 200));
}

} // namespace
