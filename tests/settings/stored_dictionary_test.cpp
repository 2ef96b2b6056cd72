/*
 * Tests a dictionary that is decoded entry by entry from a stored JSON object. Entries that decode
 * go to entries, the others are kept in undecodableEntries, and toJson writes both groups back
 * together. Settings that cannot be understood thus survive a read and a write. Only data that is
 * no JSON object at all, or a number that JSON cannot express, makes the whole operation fail.
 */
#include "settings/stored_dictionary.h"

#include "settings/complication_config.h"
#include "settings/face_color_config.h"
#include "settings/face_placement.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Compact JSON text of a stored object, its members in a fixed order.
std::string text(const QByteArray &json)
{
    // Parsing and writing again removes spacing, and QJsonObject keeps its keys sorted, so two
    // texts compare equal when they hold the same members. Input that is no object comes out as
    // "{}".
    return QJsonDocument(QJsonDocument::fromJson(json).object()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST(StoredDictionaryTest, ReadsEntryByEntryAndWritesTheUndecodableOnesBack)
{
    struct Case
    {
        const char *name;
        const char *undecodable; // the value of "bauhaus", beside a readable "code"
    };
    const Case cases[] = {
        { "a kind of a newer version", R"({"slotAssignments": {"top": "hologram"}})" },
        { "no assignments", R"({"kinds": {}})" },
        { "not an object", R"([1, 2])" },
        { "a number", "3" },
        { "null", "null" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The JSON is put together around the bad value, so in each case the readable "code" entry
        // stands beside it and must not be lost with it.
        const QByteArray data = R"({"code": {"slotAssignments": {"dateLabel": "weekday"}}, "bauhaus": )"
            + QByteArray(c.undecodable) + "}";
        const std::optional<StoredDictionary<ComplicationConfig>> dictionary
            = StoredDictionary<ComplicationConfig>::fromJson(data);
        ASSERT_TRUE(dictionary.has_value());
        EXPECT_EQ(dictionary->entries.keys(), QStringList { u"code"_s });
        EXPECT_EQ(dictionary->entries.value(u"code"_s).slotAssignments.value(u"dateLabel"_s),
            ComplicationType::weekday);
        // The entry is set aside under its own key, which is what lets toJson put it back in its
        // place.
        EXPECT_EQ(dictionary->undecodableEntries.keys(), QStringList { u"bauhaus"_s });

        const std::optional<QByteArray> written = dictionary->toJson();
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(text(*written), text(data)) << "what it read, written back as it was";
    }
}

TEST(StoredDictionaryTest, AnEntryWrittenSinceReplacesTheStoredOne)
{
    // clockScale is a text where a number is needed, so both entries fail to decode and entries
    // starts out empty.
    std::optional<StoredDictionary<FacePlacement>> dictionary = StoredDictionary<FacePlacement>::fromJson(
        R"({"A|code": {"clockScale": "big"}, "A|stencil": {"clockScale": "small"}})");
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_TRUE(dictionary->entries.isEmpty());
    // Only entries is changed; the old "A|code" is not removed from the undecodable ones. Where a
    // key is in both groups, toJson must prefer the decoded entry, or the new 0.5 would be lost to
    // "big".
    dictionary->entries.insert(u"A|code"_s, FacePlacement { .clockScale = 0.5 });
    // If writing failed, the empty bytes would turn into "{}" and the comparison would fail.
    EXPECT_EQ(text(dictionary->toJson().value_or(QByteArray())),
        text(QByteArray(R"({"A|code": {"clockScale": 0.5}, "A|stencil": {"clockScale": "small"}})")));
}

TEST(StoredDictionaryTest, OnlyAJsonObjectIsADictionaryAndOnlyFiniteNumbersAreWritten)
{
    for (const char *data : { "", "{code", "[1, 2]", "\"text\"", "3" })
        EXPECT_FALSE(StoredDictionary<FaceColorConfig>::fromJson(data).has_value()) << data;
    // An empty object is a valid dictionary without entries, unlike the empty text above.
    EXPECT_EQ(StoredDictionary<FaceColorConfig>::fromJson("{}")->entries.size(), 0);

    StoredDictionary<FaceColorConfig> dictionary;
    // NaN has no JSON form. One such number leaves toJson without a result instead of writing the
    // entry in a changed form.
    dictionary.entries.insert(
        u"code"_s, FaceColorConfig { .customGradientAngle = std::numeric_limits<double>::quiet_NaN() });
    EXPECT_FALSE(dictionary.toJson().has_value());
}
