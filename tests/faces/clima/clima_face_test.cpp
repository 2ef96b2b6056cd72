/*
 * Checks a weather face whose output is a set of published state fields and two slot frames rather
 * than drawn layers. A test stores settings and slot assignments first, then builds a face on a
 * weather provider, calls update with a date and reads the fields from state; complicationSlots is
 * asked for frames without an update. Assignments and the screen saver stack are shared through
 * UserSettings, so the fixture clears its assignments and a test that pushes onto the stack pops
 * it again. Fetches run on the test clock, which is drained before requests are counted.
 */
#include "faces/clima/clima_face.h"

#include "clima_test_support.h"
#include "complications/complication_values.h"
#include "faces/clima/clima_layout.h"
#include "kit/test_clock.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace FaceTestSupport;
using namespace ClimaTestSupport;

class ClimaFaceTest : public testing::Test
{
protected:
    // Assignments live in the shared settings and would carry over into the next test, so an empty
    // set is stored here. The body runs while the members still exist, which assign needs because
    // it drains the clock.
    ~ClimaFaceTest() override
    {
        assign({});
        clock.drain();
    }

    // Stores the face's slot assignments for every display.
    void assign(const QHash<QString, ComplicationType> &assignments)
    {
        ComplicationConfig config;
        config.slotAssignments = assignments;
        UserSettings::shared().persistComplicationConfig(config, ClimaFace::faceId(), std::nullopt);
        clock.drain();
    }

    kit::TestClock clock;
    Settings settings { clock };
    FixedLiveData live;
    TestWeather weather;
};

// Counts every notification of the state's published fields.
class StateWatch
{
public:
    explicit StateWatch(const ClimaState &s)
    {
        // The lambda accepts whatever type a field holds, so one counter serves them all. It
        // captures this, so the watch has to stay where it was built while subscribed. The state's
        // currentDate is a plain member and goes uncounted.
        const auto count = [this](const auto &) { ++changes; };
        watch(s.displayHour, count);
        watch(s.minute, count);
        watch(s.second, count);
        watch(s.showsSeconds, count);
        watch(s.primaryColor, count);
        watch(s.secondaryColor, count);
        watch(s.dateColor, count);
        watch(s.textPrimary, count);
        watch(s.isTransparent, count);
        watch(s.topSummaryType, count);
        watch(s.bottomDateType, count);
        watch(s.topResolvedPrimary, count);
        watch(s.topResolvedSecondary, count);
        watch(s.bottomResolvedPrimary, count);
        watch(s.bottomResolvedSecondary, count);
    }

    int changes = 0;

private:
    template <typename T, typename F> void watch(const kit::Published<T> &field, F count)
    {
        m_subscriptions.push_back(field.subscribe(count));
    }
    std::vector<kit::Subscription> m_subscriptions;
};

TEST_F(ClimaFaceTest, DescribesItself)
{
    ClimaFace face(*weather.provider);
    EXPECT_EQ(face.id(), QStringLiteral("pixel-weather"));
    EXPECT_EQ(face.name(), QStringLiteral("Clima"));
    EXPECT_EQ(face.category(), FaceCategory::data);
    EXPECT_TRUE(face.needsLocation());
    EXPECT_EQ(face.tagline(), QStringLiteral("Live weather and time, side by side"));
    EXPECT_EQ(face.galleryBadges(), QStringList({ QStringLiteral("Live data"), QStringLiteral("Weather") }));
    EXPECT_EQ(face.preferredPreviewBackground(), BackgroundPreset::midnight);
    EXPECT_FALSE(face.contentBounds(QSizeF(800, 600)).has_value());
    EXPECT_EQ(face.state()->topSummaryType.get(), ComplicationType::weatherSummary);
    EXPECT_EQ(face.state()->bottomDateType.get(), ComplicationType::dateCompact);
}

TEST_F(ClimaFaceTest, MakeLayerIsAClearPlaceholder)
{
    ClimaFace face(*weather.provider);
    const RenderContext context(QStringLiteral("display-7"));
    const std::shared_ptr<kit::Layer> layer = face.makeLayer(QSizeF(300, 200));
    EXPECT_EQ(layer->frame(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(layer->backgroundColor().alpha(), 0);
    EXPECT_TRUE(layer->sublayers().empty());
    EXPECT_EQ(face.displayId(), QStringLiteral("display-7"));
}

TEST_F(ClimaFaceTest, HourFollowsTheClockFormat)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        int hour;
        int minute;
        int expected;
    };
    // In 12-hour format both 0 and 12 become 12, and 13 becomes 1; in 24-hour format the hour is
    // passed through, so midnight is 0. The state holds a plain number, without padding.
    const Case cases[] = {
        { "12-hour midnight", TimeFormatPreference::twelveHour, 0, 10, 12 },
        { "12-hour noon", TimeFormatPreference::twelveHour, 12, 30, 12 },
        { "12-hour afternoon", TimeFormatPreference::twelveHour, 13, 5, 1 },
        { "12-hour morning", TimeFormatPreference::twelveHour, 9, 41, 9 },
        { "24-hour midnight", TimeFormatPreference::twentyFourHour, 0, 10, 0 },
        { "24-hour evening", TimeFormatPreference::twentyFourHour, 23, 59, 23 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.timeFormat = c.format;
        settings.apply(choice);
        ClimaFace face(*weather.provider);
        face.update(at(c.hour, c.minute, 7));
        EXPECT_EQ(face.state()->displayHour.get(), c.expected);
        EXPECT_EQ(face.state()->minute.get(), c.minute);
        EXPECT_EQ(face.state()->second.get(), 7);
        EXPECT_EQ(face.state()->currentDate, at(c.hour, c.minute, 7));
    }
}

TEST_F(ClimaFaceTest, ColoursComeFromThePalettesTextColour)
{
    const struct
    {
        const char *name;
        BackgroundPreset background;
        bool transparent;
    } cases[] = {
        { "opaque", BackgroundPreset::charcoal, false },
        { "transparent", BackgroundPreset::transparent, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.background = c.background;
        settings.apply(choice);
        ClimaFace face(*weather.provider);
        face.update(at(10, 30));
        // The palette is asked for the same moment as the update, so that both sides start from
        // one text colour; the face then replaces its alpha with 0.8 or 0.55.
        const QColor text = UserSettings::shared().themePalette(std::nullopt, at(10, 30)).textPrimary;
        const ClimaState &s = *face.state();
        const auto withAlpha = [&text](qreal alpha) {
            QColor color = text;
            color.setAlphaF(float(alpha));
            return color;
        };
        EXPECT_EQ(s.textPrimary.get(), text);
        EXPECT_EQ(s.primaryColor.get(), withAlpha(0.8));
        EXPECT_EQ(s.dateColor.get(), withAlpha(0.8));
        EXPECT_EQ(s.secondaryColor.get(), withAlpha(0.55));
        EXPECT_EQ(s.isTransparent.get(), c.transparent);
    }
}

TEST_F(ClimaFaceTest, WhiteTextGivesWhiteAtTheFixedAlphas)
{
    SettingsChoice choice;
    choice.background = BackgroundPreset::charcoal;
    choice.contentColorMode = ContentColorMode::custom;
    choice.customContentColor = QColor(Qt::white);
    settings.apply(choice);
    ClimaFace face(*weather.provider);
    face.update(at(10, 30));
    const ClimaState &s = *face.state();
    // Compared without alpha, and fatal, since the literal whites below mean nothing if the custom
    // colour did not take hold. Unlike the test above, those values do not depend on the palette's
    // own answer.
    ASSERT_EQ(s.textPrimary.get().rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(s.primaryColor.get(), QColor::fromRgbF(1, 1, 1, 0.8f));
    EXPECT_EQ(s.dateColor.get(), QColor::fromRgbF(1, 1, 1, 0.8f));
    EXPECT_EQ(s.secondaryColor.get(), QColor::fromRgbF(1, 1, 1, 0.55f));
}

TEST_F(ClimaFaceTest, AsAScreenSaverItDrawsNoTopLineAndFetchesNothing)
{
    assign({ { QStringLiteral("bottomDate"), ComplicationType::weekday } });
    // A provider of its own, made after the last drain: nothing but the face can have started a fetch.
    TestWeather fresh;
    ClimaFace face(*fresh.provider);
    {
        auto &stack = UserSettings::shared().renderContextState().screenSaverRenderingContextStack();
        // While true is on the stack the face counts as rendering for a screen saver. The pop has
        // to come before the second update below, which expects desktop behaviour.
        stack.push(true);
        face.update(at(10, 30));
        stack.pop();
    }
    // Not drained: the provider's own refresh timer would fetch.
    EXPECT_FALSE(fresh.provider->isFetching());
    EXPECT_EQ(fresh.fetcher->requests, 0);
    const ClimaState &s = *face.state();
    // The top line drops to none with empty texts, while the bottom slot keeps its assigned
    // weekday, with the leading part in the primary field and the main part in the secondary one.
    EXPECT_EQ(s.topSummaryType.get(), ComplicationType::none);
    EXPECT_EQ(s.topResolvedPrimary.get(), QString());
    EXPECT_EQ(s.topResolvedSecondary.get(), QString());
    EXPECT_EQ(s.bottomDateType.get(), ComplicationType::weekday);
    const ComplicationValueText weekday = valueText(ComplicationType::weekday, at(10, 30));
    EXPECT_EQ(s.bottomResolvedPrimary.get(), weekday.leading);
    EXPECT_EQ(s.bottomResolvedSecondary.get(), weekday.main);

    // On the desktop the same face asks for the weather.
    face.update(at(10, 31));
    // The fetch is pending as soon as update returns, but the request is counted once the clock
    // has been drained, so the two checks stand on either side of the drain.
    EXPECT_TRUE(fresh.provider->isFetching());
    clock.drain();
    EXPECT_EQ(fresh.fetcher->requests, 1);
    EXPECT_EQ(s.topSummaryType.get(), ComplicationType::weatherSummary);
    EXPECT_EQ(s.bottomDateType.get(), ComplicationType::weekday);
}

TEST_F(ClimaFaceTest, AnUnchangedTickWritesNothing)
{
    ClimaFace face(*weather.provider);
    face.update(at(10, 30, 5));
    // Subscribed after the first update, so that its initial writes go uncounted; the expected 0
    // also requires that subscribing alone raises no notification.
    StateWatch watch(*face.state());
    face.update(at(10, 30, 5));
    EXPECT_EQ(watch.changes, 0);
    // The next second changes the second alone.
    face.update(at(10, 30, 6));
    EXPECT_EQ(watch.changes, 1);
}

TEST_F(ClimaFaceTest, ResolvesEachSlotAgainstTheClimaList)
{
    struct Case
    {
        const char *name;
        QHash<QString, ComplicationType> assignments;
        ComplicationType top;
        ComplicationType bottom;
    };
    // A stored kind is used if it is in the face's list; weatherTemperature and dateNumericShort
    // are not, so those slots return to their defaults. An assigned none is kept and not treated
    // as a missing assignment, which would give weatherSummary.
    const Case cases[] = {
        { "defaults", {}, ComplicationType::weatherSummary, ComplicationType::dateCompact },
        { "stored kinds",
            { { QStringLiteral("topSummary"), ComplicationType::batteryLevel },
                { QStringLiteral("bottomDate"), ComplicationType::dateFull } },
            ComplicationType::batteryLevel, ComplicationType::dateFull },
        { "kinds outside the list",
            { { QStringLiteral("topSummary"), ComplicationType::weatherTemperature },
                { QStringLiteral("bottomDate"), ComplicationType::dateNumericShort } },
            ComplicationType::weatherSummary, ComplicationType::dateCompact },
        { "assigned none stands",
            { { QStringLiteral("topSummary"), ComplicationType::none } }, ComplicationType::none,
            ComplicationType::dateCompact },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        assign(c.assignments);
        ClimaFace face(*weather.provider);
        face.update(at(10, 30));
        const ClimaState &s = *face.state();
        EXPECT_EQ(s.topSummaryType.get(), c.top);
        EXPECT_EQ(s.bottomDateType.get(), c.bottom);
        const ComplicationValueText top = valueText(c.top, at(10, 30));
        const ComplicationValueText bottom = valueText(c.bottom, at(10, 30));
        EXPECT_EQ(s.topResolvedPrimary.get(), top.leading);
        EXPECT_EQ(s.topResolvedSecondary.get(), top.main);
        EXPECT_EQ(s.bottomResolvedPrimary.get(), bottom.leading);
        EXPECT_EQ(s.bottomResolvedSecondary.get(), bottom.main);
    }
}

// The slot frames as the face's layout places them around the time row's estimated box.
struct ExpectedFrames
{
    QRectF top;
    QRectF bottom;
};

// Works in canvas units with y running downward, then scales to fractions of the canvas. The
// topShare argument is the part of the summary width given to the top slot, 1 for the full summary
// and 0.35 for narrower kinds; the bottom slot takes the full width.
ExpectedFrames expectedFrames(QSizeF size, bool seconds, qreal topShare)
{
    const ClimaLayout l(seconds, size.width(), size.height());
    const qreal p = l.timeFont.pointSize();
    // Middle of the space between the two insets, not of the canvas: with a height of 900 and
    // insets of, say, 40 above and 60 below, it is (40 + 840) / 2 = 440.
    const qreal centre = (l.watchFrameTopInset + size.height() - l.watchFrameBottomInset) / 2;
    const qreal half = (std::ceil(l.timeFont.ascender() - l.timeFont.descender()) + 0.2 * p) / 2;
    const qreal x = (size.width() - l.timeWidth) / 2;
    // The gaps count by size whatever their sign, so -8 and 8 push a slot equally far from the
    // time box. The top slot also steps up by its line height because y names its upper edge.
    const qreal topY = centre - half - std::abs(l.weatherTimeGap) - l.summaryLineHeight;
    const qreal bottomY = centre + half + std::abs(l.dateTimeGap);
    const auto normalised = [&](qreal y, qreal width) {
        // A margin of 6 goes on each side, hence 12 on width and height. On a 1440 by 900 canvas
        // that is 6 / 1440 of the width but 6 / 900 of the height.
        return QRectF((x - 6) / size.width(), (y - 6) / size.height(), (width + 12) / size.width(),
            (l.summaryLineHeight + 12) / size.height());
    };
    return { normalised(topY, topShare * l.summaryWidth), normalised(bottomY, l.summaryWidth) };
}

TEST_F(ClimaFaceTest, SlotFramesFollowTheLayout)
{
    struct Case
    {
        const char *name;
        ComplicationType top;
        bool seconds;
        qreal topShare;
    };
    const Case cases[] = {
        { "summary, seconds hidden", ComplicationType::weatherSummary, false, 1.0 },
        { "summary, seconds shown", ComplicationType::weatherSummary, true, 1.0 },
        { "wind, seconds hidden", ComplicationType::weatherWind, false, 0.35 },
        { "condition text, seconds shown", ComplicationType::weatherConditionText, true, 0.35 },
    };
    const QSizeF size(1440, 900);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.showsSeconds = c.seconds;
        settings.apply(choice);
        assign({ { QStringLiteral("topSummary"), c.top } });
        // No update precedes the slot query, so the kind and the seconds choice come from the
        // stored settings rather than from the state.
        const ClimaFace face(*weather.provider);
        const QList<ComplicationSlot> faceSlots = face.complicationSlots(size);
        ASSERT_EQ(faceSlots.size(), 2);
        const ExpectedFrames expected = expectedFrames(size, c.seconds, c.topShare);
        EXPECT_EQ(faceSlots[0].id, QStringLiteral("topSummary"));
        EXPECT_EQ(faceSlots[1].id, QStringLiteral("bottomDate"));
        EXPECT_EQ(faceSlots[0].normalizedFrame, expected.top);
        EXPECT_EQ(faceSlots[1].normalizedFrame, expected.bottom);
        EXPECT_LT(faceSlots[0].normalizedFrame.bottom(), faceSlots[1].normalizedFrame.top());
        for (const ComplicationSlot &slot : faceSlots) {
            EXPECT_EQ(slot.availableComplications, ClimaFace::allowedKinds());
            EXPECT_EQ(slot.suggestedComplications, ClimaFace::allowedKinds());
            EXPECT_TRUE(slot.renderedInline);
            EXPECT_FALSE(slot.overlayNormalizedFrame.has_value());
            EXPECT_EQ(slot.highlightRendering, ComplicationHighlightRendering::selfRendered);
        }
    }
    // Pins the size of the list, so adding or removing a kind has to be matched here.
    EXPECT_EQ(ClimaFace::allowedKinds().size(), 18);
}

TEST_F(ClimaFaceTest, TheScreenSaverStillMeasuresTheConfiguredTopKind)
{
    assign({ { QStringLiteral("topSummary"), ComplicationType::weatherWind } });
    const ClimaFace face(*weather.provider);
    auto &stack = UserSettings::shared().renderContextState().screenSaverRenderingContextStack();
    stack.push(true);
    // In a screen saver, update turns the top kind into none, yet the slots still use the stored
    // weatherWind and its 0.35 share; the full summary would give a wider frame. The false passed
    // for seconds below relies on the fixture's default settings hiding them.
    const QList<ComplicationSlot> faceSlots = face.complicationSlots(QSizeF(1440, 900));
    stack.pop();
    EXPECT_EQ(faceSlots[0].normalizedFrame, expectedFrames(QSizeF(1440, 900), false, 0.35).top);
}

} // namespace
