/*
 * Checks how a slot on a clock face finds the kind of complication it shows, and how the stored
 * choices are read from and written to JSON. Resolving is lenient: a choice that no longer fits is
 * replaced by a fallback. Decoding is strict: one bad entry makes the whole configuration, or the
 * whole document of configurations, unreadable.
 */
#include "settings/complication_config.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using T = ComplicationType;
using F = ComplicationFamily;

// The stored choice is tried first, then the slot's default, then the first allowed kind. A stored
// none is accepted even though the allowed list doesn't contain it, because the user may want the
// slot blank; an empty allowed list accepts everything.
TEST(ComplicationConfigTest, SlotsResolveTheirKindFromTheAssignmentsAndWhatTheyAllow)
{
    struct Case
    {
        const char *name;
        QHash<QString, T> assignments;
        T defaultKind;
        QList<T> allowed;
        T expected;
    };
    const QString slot = QStringLiteral("dateLabel");
    // The order matters to the cases: dateShort comes first while most cases use dateCompact as
    // the default, so falling back to the default and falling back to the first allowed kind give
    // different answers.
    const QList<T> dates { T::dateShort, T::dateCompact };
    // Traced for the fourth case: weekday is stored but not in dates, the default batteryLevel
    // isn't in dates either, so the first entry, dateShort, is the result.
    const Case cases[] = {
        { "nothing stored: the default", {}, T::dateCompact, dates, T::dateCompact },
        { "an allowed choice", { { slot, T::dateShort } }, T::dateCompact, dates, T::dateShort },
        { "a choice no longer allowed falls back to the default", { { slot, T::weekday } }, T::dateCompact,
            dates, T::dateCompact },
        { "with the default not allowed either: the first allowed", { { slot, T::weekday } }, T::batteryLevel,
            dates, T::dateShort },
        { "a default outside the allowed list, nothing stored", {}, T::batteryLevel, dates, T::dateShort },
        { "none stored stands", { { slot, T::none } }, T::dateCompact, dates, T::none },
        { "an empty allowed list restricts nothing", { { slot, T::weekday } }, T::dateCompact, {},
            T::weekday },
        { "an empty allowed list keeps the default", {}, T::batteryLevel, {}, T::batteryLevel },
        { "another slot's choice is not ours", { { QStringLiteral("topSummary"), T::weekday } },
            T::dateCompact, dates, T::dateCompact },
        { "identifiers match exactly", { { QStringLiteral("DateLabel"), T::dateShort } }, T::dateCompact,
            dates, T::dateCompact },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The slot is looked up by its exact identifier, so a choice stored for another slot, or
        // under "DateLabel", counts as nothing stored.
        EXPECT_EQ(ComplicationConfig::resolveSlotComplication(slot, c.defaultKind, c.allowed, c.assignments),
            c.expected);
    }
}

TEST(ComplicationConfigTest, ConfigurationsDecodeFromTheirJsonForm)
{
    struct Case
    {
        const char *name;
        const char *json;
        // Nullopt means the JSON must be refused. An empty hash is something else: a valid
        // configuration in which no slot has been assigned.
        std::optional<QHash<QString, T>> expected;
    };
    // Unknown keys beside slotAssignments are tolerated, but an unknown kind inside it is not:
    // "weekdays", "Weekday", 9 and null each make the whole configuration fail instead of dropping
    // that one slot.
    const Case cases[] = {
        { "one assignment", R"({"slotAssignments": {"dateLabel": "weekday"}})",
            QHash<QString, T> { { QStringLiteral("dateLabel"), T::weekday } } },
        { "none is a kind", R"({"slotAssignments": {"topSummary": "none", "bottomDate": "dateFull"}})",
            QHash<QString, T> {
                { QStringLiteral("topSummary"), T::none }, { QStringLiteral("bottomDate"), T::dateFull } } },
        { "empty assignments", R"({"slotAssignments": {}})", QHash<QString, T> {} },
        { "unknown keys are ignored", R"({"slotAssignments": {}, "version": 3})", QHash<QString, T> {} },
        { "no slotAssignments", R"({})", std::nullopt },
        { "slotAssignments not an object", R"({"slotAssignments": ["weekday"]})", std::nullopt },
        { "a kind that does not exist", R"({"slotAssignments": {"dateLabel": "weekdays"}})", std::nullopt },
        { "a kind in another letter case", R"({"slotAssignments": {"dateLabel": "Weekday"}})", std::nullopt },
        { "a kind that is not a text", R"({"slotAssignments": {"dateLabel": 9}})", std::nullopt },
        { "a null kind", R"({"slotAssignments": {"dateLabel": null}})", std::nullopt },
        { "not an object", R"(["slotAssignments"])", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(c.json));
        // A JSON document holds either an object or an array at its top, and fromJson() takes a
        // value, so the one case with an array has to be wrapped separately to reach it.
        const QJsonValue json
            = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        const std::optional<ComplicationConfig> config = ComplicationConfig::fromJson(json);
        // Ends the test if only one side has a value; after that, checking config alone is enough
        // before both are dereferenced.
        ASSERT_EQ(config.has_value(), c.expected.has_value());
        if (config) {
            EXPECT_EQ(config->slotAssignments, *c.expected);
        }
    }
}

// The key must be written even when there are no assignments. Leaving it out would give {}, which
// decoding refuses, so an empty configuration could be saved but not read back.
TEST(ComplicationConfigTest, TheEmptyConfigurationIsWrittenWithAnEmptyObjectAndReadsBackEqual)
{
    EXPECT_TRUE(ComplicationConfig::empty().slotAssignments.isEmpty());
    const QJsonObject json = ComplicationConfig::empty().toJson();
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact), R"({"slotAssignments":{}})");
    EXPECT_EQ(ComplicationConfig::fromJson(json), ComplicationConfig::empty());
}

// The assignments form an unordered hash, so the order in which they were added must not count. A
// different kind for one slot, or a missing slot, makes two configurations unequal.
TEST(ComplicationConfigTest, EqualityComparesTheAssignments)
{
    const ComplicationConfig a { { { QStringLiteral("dateLabel"), T::weekday },
        { QStringLiteral("top"), T::sunset } } };
    const ComplicationConfig sameOtherOrder { { { QStringLiteral("top"), T::sunset },
        { QStringLiteral("dateLabel"), T::weekday } } };
    const ComplicationConfig otherKind { { { QStringLiteral("dateLabel"), T::weekday },
        { QStringLiteral("top"), T::sunrise } } };
    const ComplicationConfig fewer { { { QStringLiteral("dateLabel"), T::weekday } } };
    EXPECT_EQ(a, sameOtherOrder);
    EXPECT_NE(a, otherKind);
    EXPECT_NE(a, fewer);
    EXPECT_NE(fewer, ComplicationConfig::empty());
}

// A document maps a text key to one configuration per entry. Decoding gives all entries or none,
// so a caller never gets a partly filled map that it might save over the full one.
TEST(ComplicationConfigTest, StoredDocumentsRoundTripAndFailAsAWhole)
{
    // One key contains a bar and one configuration is empty; both must survive the round trip
    // unchanged.
    const QHash<QString, ComplicationConfig> configs {
        { QStringLiteral("flip-type"),
            ComplicationConfig { { { QStringLiteral("dateLabel"), T::weekday } } } },
        { QStringLiteral("display-a|pixel-weather"), ComplicationConfig::empty() },
    };
    EXPECT_EQ(ComplicationConfig::documentFromJson(ComplicationConfig::documentToJson(configs)), configs);

    // Read from text written by hand, because a round trip alone would also pass if writing and
    // reading shared the same mistake.
    const std::optional<QHash<QString, ComplicationConfig>> stored = ComplicationConfig::documentFromJson(
        R"({"flip-type": {"slotAssignments": {"dateLabel": "weekday"}}})");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value(QStringLiteral("flip-type")).slotAssignments.value(QStringLiteral("dateLabel")),
        T::weekday);

    struct Case
    {
        const char *name;
        const char *data;
    };
    // In the first two cases a good entry sits next to a bad one, and the good one is lost with
    // it. Empty data is refused as well, not taken for a document without entries.
    const Case unreadable[] = {
        { "one face names a kind that does not exist",
            R"({"flip-type": {"slotAssignments": {"dateLabel": "weekday"}},
                "code": {"slotAssignments": {"top": "rainfall"}}})" },
        { "one face lacks its slotAssignments", R"({"flip-type": {"slotAssignments": {}}, "code": {}})" },
        { "not JSON", "{flip-type" },
        { "not an object", R"([1, 2])" },
        { "empty data", "" },
    };
    for (const Case &c : unreadable) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ComplicationConfig::documentFromJson(QByteArray(c.data)).has_value());
    }
}

} // namespace
