/*
 * Builds Foundry faces under a test clock and reads their layer tree to check the digits shown,
 * the rolls and colon fades, the layout, the shadows and the snapshots. Settings are put in place
 * first, and the clock is set where the time matters, because makeLayer takes its first time from
 * the clock. Later times are handed to update, which also picks up changed settings. The helpers
 * read a digit group's slots for its text and for the direction of its last roll.
 */
#include "faces/foundry/foundry_face.h"

#include "faces/core/clock_face_rolling_digit_group.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

// Date and zone are fixed, so results do not depend on the machine's own. As the date stays the
// same, going from at(23, 59, 59) to at(0, 0, 0) leads to an earlier instant; just the clock
// fields show a step past midnight.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

QString digits(const ClockFaceRollingDigitGroup *group)
{
    QString shown;
    for (const std::unique_ptr<ClockFaceRollingTextSlot> &slot : group->textSlots())
        shown += slot->currentText();
    return shown;
}

// How the group's last change moved: "forward" (new text from above), "backward", or "none".
std::string rollOf(const ClockFaceRollingDigitGroup *group)
{
    // Stays in place when no slot carries a roll-in, as after a build or under reduced motion.
    std::string direction = "none";
    for (const std::unique_ptr<ClockFaceRollingTextSlot> &slot : group->textSlots()) {
        const std::optional<kit::Animation> in
            = slot->currentLayer()->animation(ClockFaceRollingTextSlot::rollInKey);
        // A roll-in value that falls towards its end means forward. Slots without an animation are
        // passed over, so a digit that stays does not hide the one that moves; with several
        // moving, the last one decides.
        if (in)
            direction = in->fromValue().toReal() > in->toValue().toReal() ? "forward" : "backward";
    }
    return direction;
}

class FoundryFaceTest : public testing::Test
{
protected:
    static SettingsChoice choice(
        bool showsSeconds, TimeFormatPreference format = TimeFormatPreference::twentyFourHour)
    {
        SettingsChoice c;
        c.background = BackgroundPreset::charcoal;
        c.showsSeconds = showsSeconds;
        c.timeFormat = format;
        return c;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(FoundryFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"type-blocks"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Foundry"_s);
    EXPECT_EQ(face->category(), FaceCategory::numeric);
    EXPECT_EQ(face->tagline(), u"Rotating digits, mechanical counter style"_s);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(u"type-blocks"_s), ScreenSaverCadence::seconds);
    FoundryFace foundry;
    EXPECT_EQ(foundry.galleryBadges(), QStringList { u"Mechanical"_s });
    EXPECT_EQ(foundry.preferredPreviewBackground(), BackgroundPreset::charcoal);
}

TEST_F(FoundryFaceTest, TheFirstUpdateAfterABuildSetsTheDigitsWithoutRolling)
{
    const Settings settings(clock, choice(true, TimeFormatPreference::twelveHour));
    // The build must show this time: 0 hours reads 12 in the twelve-hour format, and the 9:09 of
    // the early update below must leave no trace.
    clock.setNow(at(0, 7, 42));
    FoundryFace foundry;
    foundry.update(at(9, 9)); // before a build: nothing to change
    const std::shared_ptr<kit::Layer> root = foundry.makeLayer(QSizeF(1000, 500));
    EXPECT_EQ(digits(foundry.hourGroup()), u"12"_s); // no AM/PM anywhere
    EXPECT_EQ(digits(foundry.minuteGroup()), u"07"_s);
    EXPECT_EQ(digits(foundry.secondGroup()), u"42"_s);
    for (const ClockFaceRollingDigitGroup *group :
        { foundry.hourGroup(), foundry.minuteGroup(), foundry.secondGroup() })
        EXPECT_EQ(rollOf(group), "none");
    // Drawing order: hours, colon, minutes, seconds.
    ASSERT_EQ(root->sublayers().size(), 4u);
    EXPECT_EQ(root->sublayers()[1].get(), foundry.colonLayer());
    EXPECT_EQ(root->sublayers()[3], foundry.secondGroup()->container());
    EXPECT_EQ(foundry.colonLayer()->text(), u":"_s);
}

TEST_F(FoundryFaceTest, RollDirections)
{
    using enum TimeFormatPreference;
    // The build shows the first time and one update moves to the second; hour, minute and second
    // then hold the expected roll of their groups.
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        QDateTime from;
        QDateTime to;
        const char *hour;
        const char *minute;
        const char *second;
        const char *shownHour;
    };
    // Each group goes the shorter way round its own range. Hours 1 to 23 are 2 steps back against
    // 22 forward, so they roll backward; minutes 59 to 0 are 1 forward against 59 back. Minutes 40
    // to 10 are 30 either way, and a tie goes forward. In twelve hours the step from 12 to 1 is
    // one forward, although the number shown falls.
    const Case cases[] = {
        { "end of the day wraps forward", twentyFourHour, at(23, 59, 59), at(0, 0, 0), "forward", "forward",
            "forward", "00" },
        { "12 hours: 12 to 1 wraps forward", twelveHour, at(12, 59, 30), at(13, 0, 30), "forward", "forward",
            "none", "01" },
        { "12 hours: 1 back to 12 rolls backward", twelveHour, at(13, 0, 30), at(12, 59, 30), "backward",
            "backward", "none", "12" },
        { "clock set back a minute", twentyFourHour, at(10, 31, 5), at(10, 30, 5), "none", "backward", "none",
            "10" },
        { "half way round is a tie: forward", twentyFourHour, at(10, 40, 10), at(10, 10, 40), "none",
            "forward", "forward", "10" },
        { "shorter way back over the wrap", twentyFourHour, at(1, 2, 3), at(23, 58, 57), "backward",
            "backward", "backward", "23" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(true, c.format));
        // Must come before makeLayer, which shows the clock's time without a roll; the update
        // below is then the one change that rollOf can see.
        clock.setNow(c.from);
        FoundryFace foundry;
        foundry.makeLayer(QSizeF(1000, 500));
        foundry.update(c.to);
        EXPECT_EQ(rollOf(foundry.hourGroup()), c.hour);
        EXPECT_EQ(rollOf(foundry.minuteGroup()), c.minute);
        EXPECT_EQ(rollOf(foundry.secondGroup()), c.second);
        EXPECT_EQ(digits(foundry.hourGroup()), QString::fromLatin1(c.shownHour));
        clock.advance(1); // the rolls' clean-ups
    }
}

TEST_F(FoundryFaceTest, ColonOpacityAndFadePerSecond)
{
    for (const bool shows : { true, false }) {
        SCOPED_TRACE(shows ? "seconds shown" : "seconds hidden");
        const Settings settings(clock, choice(shows));
        clock.setNow(at(10, 0, 10));
        FoundryFace foundry;
        foundry.makeLayer(QSizeF(1000, 500));
        const kit::TextLayer &colon = *foundry.colonLayer();
        EXPECT_NEAR(colon.foregroundColor().alphaF(), 0.8, 1e-3);
        // The build's first update: from the built 0.3 to the resting 0.8, faded only with seconds.
        std::optional<kit::Animation> fade = colon.animation(FoundryFace::colonAnimationKey());
        EXPECT_EQ(fade.has_value(), shows);
        if (fade) {
            EXPECT_DOUBLE_EQ(fade->fromValue().toReal(), 0.3);
        }
        for (const int second : { 11, 12 }) {
            SCOPED_TRACE(second);
            // Runs past the 0.25 second fade, so the one read below belongs to the new update.
            clock.advance(1);
            foundry.update(at(10, 0, second));
            // Odd seconds dim the colon to 0.22 and even ones bring back 0.8: second 11 fades from
            // 0.8 to 0.22, second 12 the reverse. With seconds hidden the target stays 0.8 and no
            // fade is added.
            const qreal target = shows && second % 2 == 1 ? 0.22 : 0.8;
            EXPECT_NEAR(colon.opacity(), target, 1e-9);
            fade = colon.animation(FoundryFace::colonAnimationKey());
            ASSERT_EQ(fade.has_value(), shows);
            if (!fade)
                continue;
            EXPECT_EQ(fade->keyPath(), u"opacity"_s);
            EXPECT_NEAR(fade->fromValue().toReal(), second % 2 == 1 ? 0.8 : 0.22, 1e-9);
            EXPECT_NEAR(fade->toValue().toReal(), target, 1e-9);
            EXPECT_DOUBLE_EQ(fade->duration(), 0.25);
            EXPECT_EQ(fade->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
        }
        EXPECT_EQ(foundry.secondGroup()->container()->isHidden(), !shows);
    }
}

TEST_F(FoundryFaceTest, ReduceMotionChangesDigitsAndColonAtOnce)
{
    motion.set(true);
    const Settings settings(clock, choice(true));
    clock.setNow(at(10, 0, 10));
    FoundryFace foundry;
    foundry.makeLayer(QSizeF(1000, 500));
    // Minute 0 to 1 would roll and second 11 would dim the colon, so one update covers both kinds
    // of motion. The new values must still arrive.
    foundry.update(at(10, 1, 11));
    EXPECT_EQ(rollOf(foundry.minuteGroup()), "none");
    EXPECT_EQ(digits(foundry.minuteGroup()), u"01"_s);
    EXPECT_NEAR(foundry.colonLayer()->opacity(), 0.22, 1e-9);
    EXPECT_TRUE(foundry.colonLayer()->animationKeys().isEmpty());
}

TEST_F(FoundryFaceTest, TheBlockIsCentredWithTheSecondsShownAtBuild)
{
    const QSizeF size(1000, 500);
    for (const bool shows : { true, false }) {
        SCOPED_TRACE(shows ? "seconds shown" : "seconds hidden");
        SettingsChoice c = choice(shows);
        Settings settings(clock, c);
        FoundryFace foundry;
        foundry.makeLayer(size);
        const QRectF hour = foundry.hourGroup()->container()->frame();
        const QRectF colon = foundry.colonLayer()->frame();
        const QRectF minute = foundry.minuteGroup()->container()->frame();
        const QRectF seconds = foundry.secondGroup()->container()->frame();
        EXPECT_EQ(colon.left(), hour.right());
        EXPECT_EQ(minute.left(), colon.right());
        EXPECT_EQ(seconds.left(), minute.right() + 4);
        EXPECT_EQ(hour.width(), minute.width());
        EXPECT_LT(seconds.height(), hour.height() * 0.5);
        // Hidden seconds do not count towards the centred block: its right edge is then that of
        // the minutes.
        const qreal right = shows ? seconds.right() : minute.right();
        EXPECT_NEAR((hour.left() + right) / 2, size.width() / 2, 1);
        EXPECT_NEAR(hour.center().y(), size.height() / 2, 1);

        // Toggling seconds later shows or hides them in place.
        c.showsSeconds = !shows;
        // Settings take effect at the next update. The hour frame must not move, because centring
        // is settled at the build; a face built with seconds keeps their room once they are
        // hidden.
        settings.apply(c);
        foundry.update(at(10, 0, 1));
        EXPECT_EQ(foundry.hourGroup()->container()->frame(), hour);
        EXPECT_EQ(foundry.secondGroup()->container()->isHidden(), shows);
    }
}

TEST_F(FoundryFaceTest, ShadowsFollowTransparencyAndForegroundColour)
{
    SettingsChoice c = choice(true);
    Settings settings(clock, c);
    FoundryFace foundry;
    foundry.makeLayer(QSizeF(1000, 500));
    const kit::Layer &hours = *foundry.hourGroup()->container();
    EXPECT_EQ(hours.shadowOpacity(), 0);

    c.background = BackgroundPreset::transparent;
    settings.apply(c);
    foundry.update(at(10, 0, 1));
    EXPECT_GT(hours.shadowOpacity(), 0);
    EXPECT_GT(foundry.colonLayer()->shadowOpacity(), 0);
    EXPECT_GT(foundry.secondGroup()->container()->shadowOpacity(), 0);

    c.contentColorMode = ContentColorMode::custom;
    c.customContentColor = QColor(255, 0, 0);
    settings.apply(c);
    foundry.update(at(10, 0, 2));
    // rgb() leaves the alpha out, so the colour is compared here and the seconds' fainter 0.55 on
    // its own line.
    EXPECT_EQ(foundry.minuteGroup()->textSlots()[0]->textColor().rgb(), QColor(255, 0, 0).rgb());
    EXPECT_NEAR(foundry.secondGroup()->textSlots()[0]->textColor().alphaF(), 0.55, 1e-3);

    // Going back to opaque has to clear the shadow set before, not just skip setting it.
    c.background = BackgroundPreset::charcoal;
    settings.apply(c);
    foundry.update(at(10, 0, 3));
    EXPECT_EQ(hours.shadowOpacity(), 0);
}

TEST_F(FoundryFaceTest, SnapshotsMatchTheApprovedImages)
{
    // Takes a factory, so the helper makes the faces itself. At 9:41:23 the second is odd, which
    // with seconds shown means the dimmed colon.
    expectSnapshotsMatchApproved([] { return std::make_unique<FoundryFace>(); }, u"foundry"_s,
        BackgroundPreset::charcoal, choice(true), at(9, 41, 23), clock);
}

} // namespace
