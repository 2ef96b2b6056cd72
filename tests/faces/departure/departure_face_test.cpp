/*
 * Drives DepartureFace through its public calls and checks what it publishes in DepartureState,
 * how DepartureLayout snaps its geometry, and how the registry exposes the face. The usual path is
 * to apply settings, drain the test clock where a change is stored in the shared UserSettings,
 * call update with a fixed date, and read the published fields. Since that store outlives a single
 * test, the fixture and the colour test put their changes back. Layout and bounds are checked
 * against one canvas of 1000 × 600, whose numbers recur in several tests.
 */
#include "faces/departure/departure_face.h"

#include "faces/core/face_registry.h"
#include "faces/departure/departure_layout.h"
#include "faces/departure/departure_state.h"
#include "kit/test_clock.h"
#include "settings/color_functions.h"
#include "settings/complication_config.h"
#include "settings/display_descriptor.h"
#include "settings/text_contrast.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// Normalized frames come from divisions such as 146 / 600, which have no exact binary value, so
// the edges are compared with a tiny tolerance.
void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// The day is fixed to Saturday, 14 March 2026, which the date tests spell out; only the time
// varies.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// Counts the notifications of every published field of a state.
class PublishedCounter
{
public:
    // The test that uses this expects 0 right after construction, so subscribing itself must not
    // report the current value.
    explicit PublishedCounter(DepartureState &state)
    {
        // The callback is generic because the fields have different types. It holds the address of
        // this counter, so the counter must stay where it was built.
        const auto count = [this](const auto &) { ++m_count; };
        m_subscriptions.push_back(state.digits.subscribe(count));
        m_subscriptions.push_back(state.colonOn.subscribe(count));
        m_subscriptions.push_back(state.palette.subscribe(count));
        m_subscriptions.push_back(state.colonDotColor.subscribe(count));
        m_subscriptions.push_back(state.dateLabelColor.subscribe(count));
        m_subscriptions.push_back(state.dateString.subscribe(count));
        m_subscriptions.push_back(state.isTransparent.subscribe(count));
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
    // Declared after m_count, so the handles are destroyed first, while the count their callback
    // writes to still exists.
    std::vector<kit::Subscription> m_subscriptions;
};

// A test changes the stored date kind through setDateKind and general settings through settings;
// both are tied to the same hand-driven clock.
class DepartureFaceTest : public testing::Test
{
protected:
    ~DepartureFaceTest() override
    {
        // The store is shared by the whole process. Without this reset, a date kind set by one
        // test would still apply in the next, where the default compact date is expected.
        UserSettings::shared().persistComplicationConfig(ComplicationConfig::empty(), DepartureFace::faceId(), {});
        // Runs in the destructor body, while the clock still exists, so queued work is not carried
        // past the test.
        clock.drain();
    }

    void setDateKind(ComplicationType kind)
    {
        ComplicationConfig config;
        // The key must equal the id of the face's only slot, "dateLabel", which the slot test
        // checks.
        config.slotAssignments.insert(QStringLiteral("dateLabel"), kind);
        UserSettings::shared().persistComplicationConfig(config, DepartureFace::faceId(), {});
        // Draining here lets a test call update directly after a change of kind.
        clock.drain();
    }

    // Must be declared before settings, which takes it in its constructor; members are built in
    // this order and destroyed in reverse.
    kit::TestClock clock;
    Settings settings { clock };
};

TEST_F(DepartureFaceTest, DigitsInBothClocks)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        QDateTime date;
        // In order: hour tens, hour units, minute tens, minute units.
        DepartureState::Digits digits;
    };
    using enum TimeFormatPreference;
    // In the 12-hour clock, hour 0 shows as 12 and 13 as 01: the leading zero stays in both
    // formats, so the row always has four digits.
    const Case cases[] = {
        { "midnight, 24-hour", twentyFourHour, at(0, 5), { 0, 0, 0, 5 } },
        { "midnight, 12-hour", twelveHour, at(0, 5), { 1, 2, 0, 5 } },
        { "noon, 24-hour", twentyFourHour, at(12, 0), { 1, 2, 0, 0 } },
        { "noon, 12-hour", twelveHour, at(12, 0), { 1, 2, 0, 0 } },
        { "afternoon, 12-hour", twelveHour, at(13, 7), { 0, 1, 0, 7 } },
        { "leading zero kept", twentyFourHour, at(9, 41), { 0, 9, 4, 1 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.timeFormat = c.format;
        settings.apply(choice);
        DepartureFace face;
        face.update(c.date);
        EXPECT_EQ(face.state()->digits.get(), c.digits);
    }
}

TEST_F(DepartureFaceTest, TheColonBlinksOnlyWithSeconds)
{
    struct Case
    {
        const char *name;
        bool showsSeconds;
        int second;
        bool colonOn;
        double dotAlpha;
    };
    // With seconds shown, the colon is on at even seconds and off at odd ones. Off means dimmed to
    // alpha 0.22, not hidden. Without seconds, the parity is ignored and the colon stays on.
    const Case cases[] = {
        { "seconds, even", true, 0, true, 0.95 },
        { "seconds, odd", true, 1, false, 0.22 },
        { "no seconds, even", false, 0, true, 0.95 },
        { "no seconds, odd", false, 1, true, 0.95 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.showsSeconds = c.showsSeconds;
        settings.apply(choice);
        DepartureFace face;
        face.update(at(10, 30, c.second));
        EXPECT_EQ(face.state()->colonOn.get(), c.colonOn);
        EXPECT_NEAR(face.state()->colonDotColor.get().alphaF(), c.dotAlpha, 0.005);
    }
}

TEST_F(DepartureFaceTest, ColoursFollowTheFlapColourContentModeAndTransparency)
{
    struct Case
    {
        const char *name;
        BackgroundPreset background;
        std::optional<QColor> flap;
        ContentColorMode content;
        // Lower bounds, not exact values, because an alpha may be raised for contrast.
        double upperAlpha;
        double dateAlpha;
    };
    using enum ContentColorMode;
    const Case cases[] = {
        { "opaque, automatic flaps", BackgroundPreset::charcoal, std::nullopt, automatic, 0.85, 0.55 },
        { "transparent, automatic flaps", BackgroundPreset::transparent, std::nullopt, automatic, 0.85, 0.75 },
        { "opaque, red flaps", BackgroundPreset::charcoal, QColor(200, 30, 30), automatic, 0.86, 0.55 },
        { "red flaps, fixed content colour", BackgroundPreset::charcoal, QColor(200, 30, 30), paper, 0.86, 0.55 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.background = c.background;
        choice.contentColorMode = c.content;
        settings.apply(choice);
        UserSettings &store = UserSettings::shared();
        // The custom mode and the custom colour are two separate settings, and both are needed for
        // a flap colour to take effect. Rows without one select the automatic mode.
        store.setDepartureFlapColorMode(c.flap ? ContentColorMode::custom : automatic, DepartureFace::faceId(), {});
        store.setDepartureCustomFlapColor(c.flap, DepartureFace::faceId(), {});
        // The stored changes must be settled before the face is made and the theme is read for
        // comparison.
        clock.drain();

        DepartureFace face;
        face.update(at(10, 30));
        const DepartureState &state = *face.state();
        // Asked for at the same moment as the update, so both sides start from the same theme.
        const ThemePalette theme = store.themePalette(std::nullopt, at(10, 30));
        const DepartureDigitPalette palette = state.palette.get();
        // The alphas are raised, never lowered, as far as reading at 4.5:1 on the panels and the
        // background asks; with the automatic content colour the text reaches it.
        EXPECT_GE(palette.topText.alphaF(), c.upperAlpha - 0.005);
        EXPECT_GE(palette.bottomText.alphaF(), 0.95 - 0.005);
        EXPECT_GE(state.dateLabelColor.get().alphaF(), c.dateAlpha - 0.005);
        // A fixed content colour is the user's choice and carries no promise of contrast, so only
        // the automatic mode is held to 4.5.
        if (c.content == automatic) {
            EXPECT_GE(contrastOver(palette.topText,
                          DepartureDigitPalette::halfGrounds(palette.topBackground, palette.baseBackground, true)),
                4.5);
            EXPECT_GE(contrastOver(palette.bottomText,
                          DepartureDigitPalette::halfGrounds(palette.bottomBackground, palette.baseBackground, false)),
                4.5);
            EXPECT_GE(contrastOver(state.dateLabelColor.get(), { palette.baseBackground }), 4.5);
        }
        EXPECT_EQ(state.isTransparent.get(), c.background == BackgroundPreset::transparent);
        // Alpha is set to 1 on both sides, since rgb() includes it and only the hue is to be
        // compared.
        QColor base = palette.topText;
        base.setAlphaF(1);
        QColor foreground = theme.textPrimary;
        foreground.setAlphaF(1);
        QColor expected = foreground;
        // The readable replacement is expected only when the flaps have their own colour and the
        // content colour is automatic. In the other cases the theme's primary text colour stands.
        if (c.flap && c.content == automatic) {
            expected = DepartureDigitPalette::readableDigitColor(theme.textPrimary, palette.topBackground,
                palette.bottomBackground, palette.baseBackground);
            expected.setAlphaF(1);
        }
        // Collects the grounds of both halves: one base colour serves the upper and the lower
        // text, so it has to read on all of them.
        const QList<QColor> halves
            = DepartureDigitPalette::halfGrounds(palette.topBackground, palette.baseBackground, true)
            + DepartureDigitPalette::halfGrounds(palette.bottomBackground, palette.baseBackground, false);
        if (c.content == automatic && contrastOver(expected, halves) < 4.5) {
            // A colour that cannot read on the panels at any alpha gives way to white or dark.
            EXPECT_TRUE(base.rgb() == QColor(Qt::white).rgb() || base.rgb() == darkTextColor().rgb());
        } else {
            EXPECT_EQ(base.rgb(), expected.rgb());
        }
        // The fixture's destructor resets the complication config only, so the flap mode has to be
        // put back here.
        store.setDepartureFlapColorMode(automatic, DepartureFace::faceId(), {});
        clock.drain();
    }
}

TEST_F(DepartureFaceTest, ARepeatedTickPublishesNothing)
{
    SettingsChoice choice;
    // With seconds shown, the colon would switch at second 1 and publish on its own.
    choice.showsSeconds = false;
    settings.apply(choice);
    DepartureFace face;
    face.update(at(10, 30, 0));
    // Created after the first update, so the values published while the state is first filled are
    // not counted.
    PublishedCounter counter(*face.state());
    face.update(at(10, 30, 1));
    face.update(at(10, 30, 2));
    EXPECT_EQ(counter.count(), 0);
    // Going from 10:30 to 10:31 leaves the colon, colours and date string equal to what they were,
    // and equal values are not published again.
    face.update(at(10, 31, 0));
    EXPECT_EQ(counter.count(), 1) << "a new minute publishes the digits alone";
}

TEST_F(DepartureFaceTest, TheDateString)
{
    // Two parts are joined by a bullet; with one part empty, the other stands alone without a
    // separator. Upper-casing can lengthen the text, as ß becomes SS.
    EXPECT_EQ(DepartureState::dateText(QStringLiteral("Sat"), QStringLiteral("Mar 14")), QStringLiteral("SAT \u2022 MAR 14"));
    EXPECT_EQ(DepartureState::dateText(QStringLiteral("full moon"), QString()), QStringLiteral("FULL MOON"));
    EXPECT_EQ(DepartureState::dateText(QString(), QStringLiteral("Straße")), QStringLiteral("STRASSE"));
    EXPECT_EQ(DepartureState::dateText(QString(), QString()), QString());
    // No Turkish dotted capital, whatever the locale.
    EXPECT_EQ(DepartureState::dateText(QString(), QStringLiteral("izmir")), QStringLiteral("IZMIR"));

    DepartureFace face;
    face.update(at(10, 30));
    EXPECT_EQ(face.state()->dateString.get(), QStringLiteral("SAT \u00b7 MAR 14")) << "the compact date by default";
    setDateKind(ComplicationType::none);
    face.update(at(10, 30));
    EXPECT_EQ(face.state()->dateString.get(), QString());
}

TEST_F(DepartureFaceTest, UpdateDateStringOffTheMainThreadArrivesOnTheMainQueue)
{
    auto state = std::make_shared<DepartureState>();
    std::thread worker([&] { state->updateDateString(at(10, 30), ComplicationType::dateCompact); });
    worker.join();
    // The worker has been joined by now, so the empty string shows that the result waits in the
    // queue and is not written from the other thread.
    EXPECT_EQ(state->dateString.get(), QString());
    clock.drain();
    EXPECT_EQ(state->dateString.get(), QStringLiteral("SAT \u00b7 MAR 14"));

    auto gone = std::make_shared<DepartureState>();
    std::thread late([&] { gone->updateDateString(at(10, 30), ComplicationType::dateCompact); });
    late.join();
    // Drops the owner while the update is still queued, so the drain below runs it after the state
    // is gone.
    gone.reset();
    clock.drain(); // a state released by then is left alone
}

TEST(DepartureLayoutTest, SnapsToDevicePixelsHalvesToEven)
{
    // The reference canvas: 1000 × 600 at scale 2.
    const DepartureLayout layout = DepartureLayout::make(true, 1000, 600, 2);
    // The numbers depend on one another. Four panels of 150, a colon 2 * 9 wide and four gaps of
    // 18 make the width 690. Centring puts the row at (1000 - 690) / 2 = 155 and (600 - 204) / 2 =
    // 198. The date box ends 24.5 above the row, so it starts at 198 - 24.5 - 27.5 = 146.
    EXPECT_EQ(layout.panelWidth, 150);
    EXPECT_EQ(layout.panelHeight, 204);
    // The font size is not snapped: 24.48 is no multiple of the half point that one pixel measures
    // at scale 2.
    EXPECT_DOUBLE_EQ(layout.dateFontSize, 24.48);
    EXPECT_EQ(layout.dateLabelHeight, 27.5);
    EXPECT_EQ(layout.colonDotRadius, 9);
    EXPECT_EQ(layout.digitSpacing, 18);
    EXPECT_EQ(layout.digitsWidth, 690);
    EXPECT_EQ(layout.dateSpacing, 24.5);
    EXPECT_EQ(layout.digitsRect, QRectF(155, 198, 690, 204));
    EXPECT_EQ(layout.dateRect, QRectF(155, 146, 690, 27.5));
    EXPECT_FALSE(layout.dateRectAbsent);

    struct Case
    {
        const char *name;
        qreal value;
        qreal scale;
        qreal snapped;
    };
    // The value is multiplied by the scale, rounded with halves to even, and divided again. At
    // scale 2, 1.25 becomes 2.5, then 2, then 1; 1.75 becomes 3.5, then 4, then 2.
    const Case cases[] = {
        { "scale 1, 2.5 to even 2", 2.5, 1, 2 },
        { "scale 1, 3.5 to even 4", 3.5, 1, 4 },
        { "scale 2, 1.25 to even 1.0", 1.25, 2, 1 },
        { "scale 2, 1.75 to even 2.0", 1.75, 2, 2 },
        { "below 1 counts as 1", 0.5, 0.5, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DepartureLayout::snap(c.value, c.scale), c.snapped);
    }
    // A 101-point canvas centres its 76-point row at 12.5: the even pixel 12 at scale 1 (halves away from
    // zero would give 13), a whole pixel at scale 2.
    EXPECT_EQ(DepartureLayout::make(false, 101, 600, 1).digitsRect.x(), 12);
    EXPECT_EQ(DepartureLayout::make(false, 101, 600, 2).digitsRect.x(), 12.5);
    const DepartureLayout without = DepartureLayout::make(false, 1000, 600, 2);
    EXPECT_TRUE(without.dateRectAbsent);
    EXPECT_EQ(without.dateRect, QRectF());
    EXPECT_EQ(without.digitsRect, layout.digitsRect) << "the row stays centred without the label";
}

// Slot frames and content bounds are fractions of the canvas, so every expected edge is a layout
// value divided by 1000 or 600.
TEST_F(DepartureFaceTest, ComplicationSlotAndContentBounds)
{
    DepartureFace face;
    const QSizeF canvas(1000, 600);
    const QList<ComplicationSlot> faceSlots = face.complicationSlots(canvas);
    ASSERT_EQ(faceSlots.size(), 1);
    const ComplicationSlot &slot = faceSlots.first();
    EXPECT_EQ(slot.id, QStringLiteral("dateLabel"));
    EXPECT_EQ(slot.defaultComplication, ComplicationType::dateCompact);
    EXPECT_EQ(slot.suggestedComplications.size(), 18);
    EXPECT_EQ(slot.availableComplications, DepartureFace::allowedDateKinds());
    EXPECT_TRUE(slot.renderedInline);
    // No screen: scale 2, the reference layout.
    expectRectNear(slot.normalizedFrame, QRectF(0.155, 146.0 / 600, 0.69, 27.5 / 600));
    // An empty canvas has nothing to divide by, so a constant frame is returned and the slot still
    // exists.
    EXPECT_EQ(face.complicationSlots(QSizeF(0, 0)).first().normalizedFrame, QRectF(0.15, 0.3, 0.7, 0.1))
        << "the fixed frame on a degenerate canvas";

    const auto bounds = face.contentBounds(canvas);
    ASSERT_TRUE(bounds);
    // Row and date box, grown by max(9, 7.5) across and max(10.2, 11.016) up and down.
    expectRectNear(*bounds, QRectF(146.0 / 1000, (146 - 11.016) / 600, 708.0 / 1000, (256 + 2 * 11.016) / 600));

    setDateKind(ComplicationType::none);
    const auto rowOnly = face.contentBounds(canvas);
    ASSERT_TRUE(rowOnly);
    // Only the box above the row is gone. The margin is still 11.016, the value tied to the label,
    // even though no label is shown.
    expectRectNear(*rowOnly, QRectF(146.0 / 1000, (198 - 11.016) / 600, 708.0 / 1000, (204 + 2 * 11.016) / 600));
    EXPECT_EQ(face.complicationSlots(canvas).first().normalizedFrame, slot.normalizedFrame)
        << "the slot keeps the date box";
    // A width of zero or less gives no bounds at all, unlike the slot, which has its fixed frame.
    EXPECT_FALSE(face.contentBounds(QSizeF(0, 600)));
    EXPECT_FALSE(face.contentBounds(QSizeF(-5, 600)));
}

TEST_F(DepartureFaceTest, TheRegistryMakesTheFace)
{
    // The registry key differs from the displayed name: the id is "flip-type" while the face is
    // called Departure.
    std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(QStringLiteral("flip-type"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->id(), QStringLiteral("flip-type"));
    EXPECT_EQ(face->name(), QStringLiteral("Departure"));
    EXPECT_EQ(face->category(), FaceCategory::numeric);
    EXPECT_EQ(face->tagline(), QStringLiteral("Airport-style flip clock with rolling date"));
    // The layer itself stays clear, so whatever lies behind the face is not covered by a layer
    // background.
    EXPECT_FALSE(face->makeLayer(QSizeF(100, 100))->backgroundColor().alpha());
}

} // namespace
