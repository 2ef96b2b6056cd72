/*
 * Checks how a set of display records is written to JSON bytes and read back. The first test
 * builds an envelope with make, writes it, inspects the bytes with Qt's own JSON classes and then
 * reads them again with fromJsonData. The others feed hand-written JSON to the reader, or a record
 * that JSON cannot hold to the writer. Reading and writing are all or nothing: one bad part gives
 * std::nullopt for the whole document, not a shorter envelope.
 */
#include "settings/multi_display_settings_envelope.h"

#include "settings_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// A moment in whole seconds and in UTC. A fractional second would not do here, because the table
// of bad documents expects a stored date such as 08:05:09.123Z to be refused.
const QDateTime seen(QDate(2025, 1, 31), QTime(8, 5, 9), QTimeZone::utc());

DisplaySettings record(const QString &displayId)
{
    return DisplaySettings::newRecord(displayId, DisplayKind::external, seen);
}

// Reads the identifiers with Qt's parser instead of fromJsonData, so a fault in the reader cannot
// hide a wrong order in the bytes. Text that is not such a document gives an empty list.
QStringList storedOrder(const QByteArray &data)
{
    QStringList ids;
    for (const QJsonValue &display : QJsonDocument::fromJson(data).object().value("displays"_L1).toArray())
        ids.append(display.toObject().value("displayId"_L1).toString());
    return ids;
}

} // namespace

TEST(MultiDisplaySettingsEnvelopeTest, WritesVersionTwoAndDisplaysSortedByIdentifier)
{
    // The records go in unsorted. Compared as text, the identifiers order by their first
    // characters, 0 before 1 before 3, so the last one given must be stored first.
    const MultiDisplaySettingsEnvelope envelope = MultiDisplaySettingsEnvelope::make(u"flip-type"_s,
        { record(u"1552-0-0-2"_s), record(u"37d8832a-0000-0000-0000-000000000000"_s), record(u"0-0-0-3"_s) });
    const std::optional<QByteArray> data = envelope.toJsonData();
    ASSERT_TRUE(data.has_value());

    const QJsonObject json = QJsonDocument::fromJson(*data).object();
    EXPECT_EQ(json.value("version"_L1), QJsonValue(2));
    // Object equality covers all members, so an additional key inside "global" would fail here
    // too.
    EXPECT_EQ(json.value("global"_L1),
        QJsonValue(QJsonObject { { "globalFaceId"_L1, "flip-type"_L1 }, { "version"_L1, 2 } }));
    EXPECT_EQ(storedOrder(*data),
        QStringList({ u"0-0-0-3"_s, u"1552-0-0-2"_s, u"37d8832a-0000-0000-0000-000000000000"_s }));
    EXPECT_FALSE(data->contains('\n')) << "compact JSON";

    // If reading failed, the empty optional would compare unequal to the envelope, so this also
    // proves that the bytes can be read.
    EXPECT_EQ(MultiDisplaySettingsEnvelope::fromJsonData(*data), envelope);
}

TEST(MultiDisplaySettingsEnvelopeTest, ReadsAnyVersionNumberAndKeepsStoredOrder)
{
    // "b" stands before "a" on purpose: a reader that sorted the displays as the writer does would
    // swap them and fail the comparison.
    const std::optional<MultiDisplaySettingsEnvelope> envelope
        = MultiDisplaySettingsEnvelope::fromJsonData(R"({
        "version": 3, "global": {"globalFaceId": "serif-quote", "version": 3}, "displays": [
            {"displayId": "b", "displayKind": "external", "useGlobalFace": true},
            {"displayId": "a", "displayKind": "builtIn", "useGlobalFace": true}]})");
    // The fields not named here keep their defaults, so the comparison also expects that keys
    // absent from the stored records leave those defaults in place.
    const MultiDisplaySettingsEnvelope expected {
        .version = 3,
        .global = { .globalFaceId = u"serif-quote"_s, .version = 3 },
        .displays = { { .displayId = u"b"_s, .displayKind = DisplayKind::external, .useGlobalFace = true },
            { .displayId = u"a"_s, .displayKind = DisplayKind::builtIn, .useGlobalFace = true } },
    };
    EXPECT_EQ(envelope, expected);
}

TEST(MultiDisplaySettingsEnvelopeTest, OneBadPartFailsTheWholeDocument)
{
    // Each document differs from a readable one in the part its name tells. A null list is refused
    // just as a missing one is, and a bad second record is not skipped in favour of the good first
    // one.
    struct Case
    {
        const char *name;
        const char *json;
    } cases[] = {
        { "no global", R"({"version": 2, "displays": []})" },
        { "no version", R"({"global": {"globalFaceId": "flip-type", "version": 2}, "displays": []})" },
        { "no displays", R"({"version": 2, "global": {"globalFaceId": "flip-type", "version": 2}})" },
        { "null displays",
            R"({"version": 2, "global": {"globalFaceId": "flip-type", "version": 2}, "displays": null})" },
        { "global without face", R"({"version": 2, "global": {"version": 2}, "displays": []})" },
        { "global without version",
            R"({"version": 2, "global": {"globalFaceId": "flip-type"}, "displays": []})" },
        { "fractional version",
            R"({"version": 2.5, "global": {"globalFaceId": "flip-type", "version": 2}, "displays": []})" },
        { "version as text",
            R"({"version": "2", "global": {"globalFaceId": "flip-type", "version": 2}, "displays": []})" },
        { "one record of two without useGlobalFace",
            R"({"version": 2, "global": {"globalFaceId": "flip-type", "version": 2},
            "displays": [{"displayId": "a", "displayKind": "external", "useGlobalFace": true},
                         {"displayId": "b", "displayKind": "external"}]})" },
        { "one record with a fractional date",
            R"({"version": 2, "global": {"globalFaceId": "flip-type", "version": 2},
            "displays": [{"displayId": "a", "displayKind": "external", "useGlobalFace": true,
                          "lastSeenAt": "2025-01-31T08:05:09.123Z"}]})" },
        { "a record that is no object",
            R"({"version": 2, "global": {"globalFaceId": "flip-type", "version": 2},
            "displays": ["a"]})" },
        { "an array", R"([])" },
        { "no JSON", "tovira" },
        { "empty", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(MultiDisplaySettingsEnvelope::fromJsonData(QByteArray(c.json)), std::nullopt) << c.name;
}

TEST(MultiDisplaySettingsEnvelopeTest, WritesNothingForARecordJsonCannotHold)
{
    DisplaySettings broken = record(u"a"_s);
    // JSON has no number for infinity. The record "b" beside it is writable, yet the result is no
    // data at all, so a caller never gets a document that lacks one display.
    broken.clockScale = std::numeric_limits<double>::infinity();
    EXPECT_EQ(MultiDisplaySettingsEnvelope::make(u"flip-type"_s, { record(u"b"_s), broken }).toJsonData(),
        std::nullopt);
}
