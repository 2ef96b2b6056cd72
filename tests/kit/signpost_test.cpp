/*
 * Exercises the signpost switch, the identifiers it hands out and the captures that record what is
 * posted. Signposts are off until a Capture is alive or a logging rule enables their category, so
 * a test either opens a Capture first and reads its entries back, or checks what happens while
 * they are off. The switch is shared by the whole process, so a test that turns it on has to leave
 * it off for the next one.
 */
#include "kit/signpost.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace {

TEST(SignpostTest, OffByDefault)
{
    EXPECT_FALSE(kit::Signpost::isEnabled());
    EXPECT_FALSE(QLoggingCategory("tovira.Signposts", QtInfoMsg).isDebugEnabled());
    kit::Signpost::Interval interval("persistMultiDisplaySettings", "displays=%d", 2);
    EXPECT_EQ(interval.id(), 0u) << "a disabled interval takes no identifier";
}

TEST(SignpostTest, IdentifiersAreFreshAndNeverZero)
{
    const kit::Signpost::Id first = kit::Signpost::makeId();
    const kit::Signpost::Id second = kit::Signpost::makeId();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
}

TEST(SignpostTest, ACaptureRecordsIntervalsAndEventsWithTheirMessages)
{
    kit::Signpost::Capture capture;
    EXPECT_TRUE(kit::Signpost::isEnabled());
    kit::Signpost::Id firstId = 0;
    {
        // The scope gives entries 0 and 1: Begin from the constructor, End from the destructor,
        // both under the same identifier.
        kit::Signpost::Interval interval("persistMultiDisplaySettings", "displays=%d", 2);
        firstId = interval.id();
        EXPECT_NE(firstId, 0u);
    }
    {
        kit::Signpost::Interval interval("persistComplicationConfig", "face=%s", "flip-type");
        interval.end();
        interval.end(); // ends once
    }
    kit::Signpost::event("faceSwitchStart");
    kit::Signpost::event("menuPanelDidAppear", "displays=%d", 3);
    const kit::Signpost::Id manual = kit::Signpost::makeId();
    kit::Signpost::begin("snapshot", manual);
    kit::Signpost::end("snapshot", manual, "pixels=%lld", 8294400LL);

    const QList<kit::Signpost::Entry> entries = capture.entries();
    // Two entries for each of the two intervals, two events, and the manual begin and end make 8.
    // A second End from the repeated end() call or from the destructor after it would make 9.
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[0].kind, kit::Signpost::Kind::Begin);
    EXPECT_EQ(entries[0].name, QLatin1String("persistMultiDisplaySettings"));
    EXPECT_EQ(entries[0].message, QLatin1String("displays=2"));
    EXPECT_EQ(entries[1].kind, kit::Signpost::Kind::End);
    EXPECT_EQ(entries[1].id, firstId);
    EXPECT_EQ(entries[2].message, QLatin1String("face=flip-type"));
    EXPECT_NE(entries[2].id, firstId);
    EXPECT_EQ(entries[4].kind, kit::Signpost::Kind::Event);
    // An event posted without an identifier carries 0, which makeId() must never return, so it
    // cannot be mistaken for part of an operation.
    EXPECT_EQ(entries[4].id, 0u);
    EXPECT_EQ(entries[5].message, QLatin1String("displays=3"));
    EXPECT_EQ(entries[6].id, manual);
    EXPECT_EQ(entries[7].message, QLatin1String("pixels=8294400"));
    EXPECT_EQ(capture.count(kit::Signpost::Kind::Begin, QStringLiteral("persistMultiDisplaySettings")), 1);
    EXPECT_EQ(capture.count(kit::Signpost::Kind::End, QStringLiteral("persistComplicationConfig")), 1);
}

TEST(SignpostTest, EventsOfOneOperationShareAnIdentifier)
{
    kit::Signpost::Capture capture;
    const kit::Signpost::Id id = kit::Signpost::makeId();
    kit::Signpost::event("faceSwitchStart", id);
    kit::Signpost::event("faceSwitchEnd", id);
    const QList<kit::Signpost::Entry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].kind, kit::Signpost::Kind::Event);
    EXPECT_EQ(entries[0].id, id);
    EXPECT_EQ(entries[1].id, id);
}

TEST(SignpostTest, AnIntervalBegunWhileOffEndsSilently)
{
    kit::Signpost::Interval early("persistMultiDisplaySettings");
    kit::Signpost::Capture capture;
    // Ending depends on whether the interval was begun while enabled, not on the switch now.
    // Otherwise the capture would hold an End without a Begin.
    early.end();
    EXPECT_TRUE(capture.entries().isEmpty());
}

TEST(SignpostTest, NestedCapturesEachRecordTheirOwnSpan)
{
    kit::Signpost::Capture outer;
    kit::Signpost::event("a");
    {
        kit::Signpost::Capture inner;
        kit::Signpost::event("b");
        EXPECT_EQ(inner.entries().size(), 1);
    }
    kit::Signpost::event("c");
    // The outer capture holds a, b and c: an inner capture copies what is posted during its span
    // and takes nothing away from the one around it.
    EXPECT_EQ(outer.entries().size(), 3);
}

TEST(SignpostTest, ALoggingRuleTurnsThemOn)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tovira.Signposts.debug=true"));
    EXPECT_TRUE(kit::Signpost::isEnabled());
    // Filter rules outlive the test, so they are cleared here. The check after it proves that the
    // switch follows the rules at run time and was not read once and kept.
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(kit::Signpost::isEnabled());
}

} // namespace
