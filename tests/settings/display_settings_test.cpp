/*
 * Checks how a DisplaySettings record becomes a JSON object and comes back, and when either
 * direction refuses. Both directions answer with an optional, and an empty one is the refusal that
 * the tests look for. The tests draw on a record with every field set and on a date builder fixed
 * to one UTC day. JSON literals go through a shared parse helper, so a typing mistake in a test
 * shows up as a failure of its own and not as a refused record.
 */
#include "settings/display_settings.h"

#include "settings_test_support.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <limits>

using namespace Qt::StringLiterals;

// Failures show the record as its JSON.
void PrintTo(const DisplaySettings &record, std::ostream *os)
{
    // The optional is empty for a record that JSON cannot hold, such as one with a NaN angle.
    // Dereferencing it unchecked would be undefined behaviour in the middle of reporting a
    // failure, hence the fallback text.
    const std::optional<QJsonObject> json = record.toJson();
    *os << (json ? QJsonDocument(*json).toJson(QJsonDocument::Compact).toStdString()
                 : std::string("<not encodable>"));
}

namespace {

QJsonObject parse(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    // EXPECT records the failure and lets the helper return. Malformed text yields an empty
    // object, which fromJson refuses for its missing keys, so without this check a broken literal
    // would pass as a correct refusal.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

// The milliseconds default to zero because the encoded date keeps whole seconds; a fraction would
// not come back from a round trip.
QDateTime utc(int hour, int minute, int second, int millisecond = 0)
{
    return QDateTime(QDate(2025, 1, 31), QTime(hour, minute, second, millisecond), QTimeZone::utc());
}

// The three useGlobal switches and enabled are false here, while a new record has them true, so a
// decoder that fell back to those values would be noticed. Designated initializers must follow the
// order of declaration, and a field added here also raises the key count expected in the round
// trip.
DisplaySettings everyField()
{
    return DisplaySettings {
        .displayId = u"4268-41234-0-498784119"_s,
        .displayKind = DisplayKind::builtIn,
        .useGlobalFace = false,
        .faceId = u"serif-quote"_s,
        .useGlobalBackground = false,
        .backgroundPresetRawValue = u"gradientSunset"_s,
        .customSolidColorHex = u"#237A5A"_s,
        .customGradientStartColorHex = u"#237A5A"_s,
        .customGradientEndColorHex = u"#C9553D"_s,
        .customGradientAngle = 135.5,
        .useGlobalContentColor = false,
        .contentColorModeRawValue = u"custom"_s,
        .customContentColorHex = u"#FF9500"_s,
        .clockScale = 0.75,
        .clockOffsetX = -12.25,
        .clockOffsetY = 40,
        .showsSeconds = true,
        .enabled = false,
        .lastSeenAt = utc(8, 5, 9),
    };
}

} // namespace

TEST(DisplaySettingsTest, NewRecordWritesItsSwitchesAndTheDateToTheWholeSecond)
{
    // 09:05:09.750 in Berlin is 08:05:09.750 UTC; the fraction is dropped.
    const QDateTime now(QDate(2025, 1, 31), QTime(9, 5, 9, 750), QTimeZone("Europe/Berlin"));
    // Comparing the whole object also proves what is left out: the face, colours, scale, offsets
    // and seconds of a new record get no key, not even a null.
    const std::optional<QJsonObject> json
        = DisplaySettings::newRecord(u"0-0-0-3"_s, DisplayKind::external, now).toJson();
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(*json, parse(R"({"displayId": "0-0-0-3", "displayKind": "external", "useGlobalFace": true,
        "useGlobalBackground": true, "useGlobalContentColor": true, "enabled": true,
        "lastSeenAt": "2025-01-31T08:05:09Z"})"));
}

TEST(DisplaySettingsTest, RoundTripsEveryField)
{
    const std::optional<QJsonObject> json = everyField().toJson();
    ASSERT_TRUE(json.has_value());
    // The count catches a field that is never written, even if the equality operator failed to
    // look at it.
    EXPECT_EQ(json->size(), 19);
    EXPECT_EQ(DisplaySettings::fromJson(*json), everyField());

    // With only the three required fields set, the absent ones must leave no key behind.
    // QJsonObject::keys() returns its keys sorted, so the expected list is alphabetical.
    const DisplaySettings required {
        .displayId = u"70"_s, .displayKind = DisplayKind::external, .useGlobalFace = true
    };
    EXPECT_EQ(
        required.toJson()->keys(), QStringList({ u"displayId"_s, u"displayKind"_s, u"useGlobalFace"_s }));
    EXPECT_EQ(DisplaySettings::fromJson(*required.toJson()), required);
}

TEST(DisplaySettingsTest, NullAndUnknownKeysReadAsAbsent)
{
    // Each of the 16 optional fields is null here and has to read as absent. The last key belongs
    // to no field and holds an array; it is skipped, so a record with extra keys still loads.
    const std::optional<DisplaySettings> record = DisplaySettings::fromJson(parse(R"({
        "displayId": "70", "displayKind": "builtIn", "useGlobalFace": true, "faceId": null,
        "useGlobalBackground": null, "backgroundPresetRawValue": null, "customSolidColorHex": null,
        "customGradientStartColorHex": null, "customGradientEndColorHex": null, "customGradientAngle": null,
        "useGlobalContentColor": null, "contentColorModeRawValue": null, "customContentColorHex": null,
        "clockScale": null, "clockOffsetX": null, "clockOffsetY": null, "showsSeconds": null,
        "enabled": null, "lastSeenAt": null, "addedByALaterVersion": [1, 2]})"));
    // An empty optional is unequal to any record, so a refusal fails here without a separate
    // check. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(record,
        (DisplaySettings {
            .displayId = u"70"_s, .displayKind = DisplayKind::builtIn, .useGlobalFace = true }));
}

// A zone offset is applied on reading: 09:05:09+01:00 becomes 08:05:09 UTC. Texts are not compared
// with known faces, presets or colour notation, so "plaid" and "green" arrive unchanged and
// whoever uses them must cope with a text that names nothing.
TEST(DisplaySettingsTest, DecodesDatesAndUncheckedTexts)
{
    struct Case
    {
        const char *name;
        const char *json;
        // The expected records below do not name displayKind, so they match only while its default
        // is external, the kind given in the JSON.
        DisplaySettings expected;
    } cases[] = {
        { "a date with a zone offset",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "lastSeenAt": "2025-01-31T09:05:09+01:00"})",
            { .displayId = u"70"_s, .useGlobalFace = true, .lastSeenAt = utc(8, 5, 9) } },
        { "raw values and colours that name nothing",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": false, "faceId": "no-such-face",
                "backgroundPresetRawValue": "plaid", "customSolidColorHex": "green"})",
            { .displayId = u"70"_s,
                .useGlobalFace = false,
                .faceId = u"no-such-face"_s,
                .backgroundPresetRawValue = u"plaid"_s,
                .customSolidColorHex = u"green"_s } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplaySettings::fromJson(parse(c.json)), c.expected) << c.name;
}

// Every case departs from a valid record in one point, so a failure names the rule that was lost.
// A wrong type in an optional field refuses the whole record, whereas a null there would be
// accepted. Kinds match by exact spelling, and a date must be text with whole seconds and a zone.
TEST(DisplaySettingsTest, RefusesMissingRequiredKeysWrongTypesAndBadDates)
{
    struct Case
    {
        const char *name;
        const char *json;
    } cases[] = {
        { "no useGlobalFace", R"({"displayId": "70", "displayKind": "external"})" },
        { "no displayId", R"({"displayKind": "external", "useGlobalFace": true})" },
        { "no displayKind", R"({"displayId": "70", "useGlobalFace": true})" },
        { "null required key", R"({"displayId": "70", "displayKind": "external", "useGlobalFace": null})" },
        { "unknown kind", R"({"displayId": "70", "displayKind": "internal", "useGlobalFace": true})" },
        { "kind in another case", R"({"displayId": "70", "displayKind": "BuiltIn", "useGlobalFace": true})" },
        { "number as identifier", R"({"displayId": 70, "displayKind": "external", "useGlobalFace": true})" },
        { "text as Boolean", R"({"displayId": "70", "displayKind": "external", "useGlobalFace": "true"})" },
        { "text as number",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "clockScale": "1.5"})" },
        { "number as text",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "faceId": 5})" },
        { "fractional seconds",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "lastSeenAt": "2025-01-31T08:05:09.500Z"})" },
        { "no zone",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "lastSeenAt": "2025-01-31T08:05:09"})" },
        { "date alone",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "lastSeenAt": "2025-01-31"})" },
        { "no such day",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "lastSeenAt": "2025-02-30T08:05:09Z"})" },
        { "date as number",
            R"({"displayId": "70", "displayKind": "external", "useGlobalFace": true, "lastSeenAt": 759917109})" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplaySettings::fromJson(parse(c.json)), std::nullopt) << c.name;
    // A bare JSON string is refused as well, although the same text would do as an identifier
    // inside an object.
    EXPECT_EQ(DisplaySettings::fromJson(QJsonValue(u"70"_s)), std::nullopt);
}

TEST(DisplaySettingsTest, RefusesToEncodeWhatJsonCannotHold)
{
    DisplaySettings angle = everyField();
    // QJsonDocument writes a NaN as null, which would read back as an absent angle. Refusing the
    // encoding keeps that loss from going unnoticed.
    angle.customGradientAngle = std::numeric_limits<double>::quiet_NaN();
    DisplaySettings date = everyField();
    // A default-constructed QDateTime is invalid. The field is still present, so this is not the
    // absent date that is simply left out of the JSON.
    date.lastSeenAt = QDateTime();
    EXPECT_EQ(angle.toJson(), std::nullopt);
    EXPECT_EQ(date.toJson(), std::nullopt);
}

TEST(DisplaySettingsTest, EqualityCoversEveryFieldIncludingTheDate)
{
    DisplaySettings later = everyField();
    later.lastSeenAt = utc(8, 5, 10);
    DisplaySettings composed = everyField();
    // The two spellings of é differ in code units: U+00E9 is one, e followed by U+0301 is two.
    // QString's own == would call them unequal, so the record's equality has to compare texts by
    // canonical equivalence.
    composed.faceId = u"caf\u00e9"_s;
    DisplaySettings decomposed = everyField();
    decomposed.faceId = u"cafe\u0301"_s;
    DisplaySettings disabled = everyField();
    // Absent is not the same as false: everyField() has enabled set to false, and clearing it must
    // make the records differ.
    disabled.enabled = std::nullopt;

    EXPECT_NE(everyField(), later);
    EXPECT_NE(everyField(), disabled);
    EXPECT_EQ(composed, decomposed);
}
