/*
 * Checks the JSON form and the equality of a record whose fields are all optional. An absent field
 * is left out on writing and a null reads as absent, while a wrong type in a known field refuses
 * the entire record. Most decoding cases start from JSON text through a shared helper; values that
 * text cannot express, such as infinity, are handed to fromJson directly.
 */
#include "settings/face_color_config.h"

#include "settings/content_color_mode.h"
#include "settings_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

// Failures show the record as its JSON.
void PrintTo(const FaceColorConfig &record, std::ostream *os)
{
    // GoogleTest finds this function through argument-dependent lookup, so it has to stay outside
    // the unnamed namespace below. The fallback text serves records with a NaN or an infinity, for
    // which toJson returns nothing.
    const std::optional<QJsonObject> json = record.toJson();
    *os << (json ? QJsonDocument(*json).toJson(QJsonDocument::Compact).toStdString()
                 : std::string("<not encodable>"));
}

namespace {

std::optional<FaceColorConfig> decode(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    // A top-level array is passed on as an array. Calling object() on such a document would give
    // an empty object, which decodes as an empty record, and the "not an object" case would
    // wrongly succeed.
    return FaceColorConfig::fromJson(
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
}

// The fractions 135.5, 0.75 and -12.25 have exact binary forms, so comparing them after a trip
// through text does not hinge on rounding. The offset 40 is written without a fraction and must
// still read back as a number.
FaceColorConfig everyField()
{
    return FaceColorConfig {
        .backgroundPresetRawValue = QStringLiteral("gradientSunset"),
        .customSolidColorHex = QStringLiteral("#237A5A"),
        .customGradientStartColorHex = QStringLiteral("#237A5A"),
        .customGradientEndColorHex = QStringLiteral("#C9553D"),
        .customGradientAngle = 135.5,
        .contentColorModeRawValue = QStringLiteral("custom"),
        .customContentColorHex = QStringLiteral("#FF9500"),
        .departureFlapColorModeRawValue = QStringLiteral("appleTeal"),
        .departureCustomFlapColorHex = QStringLiteral("#0F9D8A"),
        .departureFlapColorHex = QStringLiteral("#111111"),
        .clockScale = 0.75,
        .clockOffsetX = -12.25,
        .clockOffsetY = 40,
        .showsSeconds = true,
    };
}

} // namespace

TEST(FaceColorConfigTest, EncodesOnlyPresentFields)
{
    // A present false has to be written. An encoder that tested the value and not the presence of
    // the optional would drop it.
    const std::optional<QJsonObject> seconds = FaceColorConfig { .showsSeconds = false }.toJson();
    ASSERT_TRUE(seconds.has_value());
    EXPECT_EQ(*seconds, QJsonObject({ { QStringLiteral("showsSeconds"), false } }));
    EXPECT_EQ(FaceColorConfig::fromJson(*seconds), FaceColorConfig { .showsSeconds = false });

    // An empty record encodes to an empty object. An empty optional would mean something else,
    // namely that the encoding failed.
    EXPECT_EQ(FaceColorConfig().toJson(), QJsonObject());
    EXPECT_EQ(FaceColorConfig::fromJson(QJsonObject()), FaceColorConfig());
}

TEST(FaceColorConfigTest, EveryFieldRoundTripsThroughJsonText)
{
    const std::optional<QJsonObject> object = everyField().toJson();
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->size(), 14);
    // Going through text covers what an in-memory object hides, such as how numbers are printed
    // and parsed again.
    const QByteArray text = QJsonDocument(*object).toJson(QJsonDocument::Compact);
    const std::optional<FaceColorConfig> decoded = decode(text.constData());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, everyField());
}

TEST(FaceColorConfigTest, UnknownRawValuesAreCarriedUnchanged)
{
    const std::optional<FaceColorConfig> config
        = decode(R"({"contentColorModeRawValue": "midnight", "backgroundPresetRawValue": "plaid"})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->contentColorModeRawValue, QStringLiteral("midnight"));
    EXPECT_EQ(config->backgroundPresetRawValue, QStringLiteral("plaid"));
    // The text is looked up as a mode only when someone asks, and here the lookup fails. The
    // record keeps the string itself, so saving it again does not lose a value that this lookup
    // does not know.
    EXPECT_FALSE(fromRawValue<ContentColorMode>(*config->contentColorModeRawValue).has_value());
}

TEST(FaceColorConfigTest, DecodingIsStrictAboutTypes)
{
    struct Case
    {
        const char *json;
        bool decodes;
    };
    const Case cases[] = {
        { R"({"showsSeconds": null, "clockScale": null})", true },
        { R"({"unknownKey": 12, "clockScale": 2})", true }, // an integer is a number
        { R"({"customGradientAngle": -0.0})", true }, { R"({"customSolidColorHex": 12})", false },
        { R"({"backgroundPresetRawValue": true})", false }, { R"({"clockScale": "1.0"})", false },
        { R"({"clockOffsetX": true})", false }, { R"({"showsSeconds": 1})", false },
        { R"({"showsSeconds": "true"})", false }, { R"({"customContentColorHex": ["#FFFFFF"]})", false },
        { R"({"clockOffsetY": {}})", false }, { R"(["showsSeconds"])", false }, // not an object
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.json).has_value(), c.decodes) << c.json;
    // A default QJsonValue is null. Null stands for absent inside a field, but in place of the
    // whole record it is refused.
    EXPECT_FALSE(FaceColorConfig::fromJson(QJsonValue()).has_value());
    EXPECT_FALSE(FaceColorConfig::fromJson(QJsonValue(QStringLiteral("{}"))).has_value());
    // A QJsonValue holds infinity as an ordinary double, so checking the type alone would let it
    // through; the decoder must also test that the number is finite.
    EXPECT_FALSE(FaceColorConfig::fromJson(
        QJsonObject({ { QStringLiteral("clockScale"), std::numeric_limits<double>::infinity() } }))
                     .has_value());
}

TEST(FaceColorConfigTest, NullsDecodeAsAbsentFields)
{
    const std::optional<FaceColorConfig> config = decode(R"({"showsSeconds": null, "clockScale": 1.5})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(*config, FaceColorConfig { .clockScale = 1.5 });
}

TEST(FaceColorConfigTest, ANumberJsonCannotHoldFailsTheEncoding)
{
    // One number that is not finite fails the whole encoding; the field is not silently dropped.
    EXPECT_FALSE(FaceColorConfig { .customGradientAngle = std::nan("") }.toJson().has_value());
    EXPECT_FALSE(
        FaceColorConfig { .clockOffsetX = -std::numeric_limits<double>::infinity() }.toJson().has_value());
}

TEST(FaceColorConfigTest, EqualityComparesFieldByField)
{
    // Canonically equivalent texts are equal, but case still counts: #ff9500 and #FF9500 are
    // different values although they name the same colour.
    EXPECT_EQ(FaceColorConfig { .customSolidColorHex = QStringLiteral("caf\u00E9") },
        FaceColorConfig { .customSolidColorHex = QStringLiteral("cafe\u0301") });
    EXPECT_NE(FaceColorConfig { .customSolidColorHex = QStringLiteral("#ff9500") },
        FaceColorConfig { .customSolidColorHex = QStringLiteral("#FF9500") });
    // Numbers compare by value, so 0.0 equals -0.0; comparing their bytes would tell them apart.
    EXPECT_EQ(FaceColorConfig { .clockOffsetX = 0.0 }, FaceColorConfig { .clockOffsetX = -0.0 });
    EXPECT_NE(FaceColorConfig { .clockOffsetX = 0.0 }, FaceColorConfig());
    EXPECT_NE(FaceColorConfig { .showsSeconds = false }, FaceColorConfig());
    EXPECT_NE(FaceColorConfig { .showsSeconds = false }, FaceColorConfig { .showsSeconds = true });
    // NaN is unequal to itself, and so is a record that holds one. Code that looks for changes by
    // comparing records would see a change every time.
    const FaceColorConfig notANumber { .clockScale = std::nan("") };
    EXPECT_NE(notANumber, notANumber);
    // A comparison that left out the last member would call these two records equal.
    FaceColorConfig lastFieldDiffers = everyField();
    lastFieldDiffers.showsSeconds = false;
    EXPECT_NE(lastFieldDiffers, everyField());
}
