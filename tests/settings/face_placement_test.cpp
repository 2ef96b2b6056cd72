/*
 * Checks a record of three optional numbers, a scale and two offsets, for its equality and its
 * JSON form. The rule running through the tests is that absent, zero and unreadable are three
 * different things: absent leaves no key, zero is a value, and unreadable gives no record at all.
 */
#include "settings/face_placement.h"

#include "settings_test_support.h"

#include <QJsonDocument>

// Failures show the record as its JSON.
void PrintTo(const FacePlacement &record, std::ostream *os)
{
    const std::optional<QJsonObject> json = record.toJson();
    *os << (json ? QJsonDocument(*json).toJson(QJsonDocument::Compact).toStdString()
                 : std::string("<not encodable>"));
}

TEST(FacePlacementTest, AbsentDiffersFromPresentAndZeroFromAbsent)
{
    const FacePlacement none;
    const FacePlacement scaled { .clockScale = 1.0 };
    // Offsets of zero are a stated position, so this record must differ from the one that leaves
    // them unset.
    const FacePlacement zeroOffsets { .clockScale = 1.0, .clockOffsetX = 0.0, .clockOffsetY = 0.0 };
    EXPECT_NE(scaled, none);
    EXPECT_NE(scaled, zeroOffsets);
    EXPECT_EQ(zeroOffsets, (FacePlacement { .clockScale = 1.0, .clockOffsetX = -0.0, .clockOffsetY = 0.0 }));
}

TEST(FacePlacementTest, JsonRoundTripOmitsAbsentFields)
{
    const FacePlacement placement { .clockScale = 0.8, .clockOffsetY = -24.5 };
    const std::optional<QJsonObject> object = placement.toJson();
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(*object,
        QJsonObject({ { QStringLiteral("clockScale"), 0.8 }, { QStringLiteral("clockOffsetY"), -24.5 } }));
    // 0.8 has no exact binary form. The comparison holds because the JSON text carries enough
    // digits to restore the same double.
    const QJsonDocument reread = QJsonDocument::fromJson(QJsonDocument(*object).toJson());
    EXPECT_EQ(FacePlacement::fromJson(reread.object()), placement);
    EXPECT_EQ(FacePlacement().toJson(), QJsonObject());
}

TEST(FacePlacementTest, DecodingIsStrictAboutTypes)
{
    struct Case
    {
        const char *json;
        // An empty optional means that decoding is refused, while FacePlacement() means it
        // succeeds with nothing set.
        std::optional<FacePlacement> expected;
    };
    const Case cases[] = {
        { R"({})", FacePlacement() },
        { R"({"clockScale": null, "clockOffsetX": 3})", FacePlacement { .clockOffsetX = 3.0 } },
        { R"({"clockScale": 1.25, "other": "x"})", FacePlacement { .clockScale = 1.25 } },
        { R"({"clockScale": "1.25"})", std::nullopt },
        { R"({"clockOffsetX": false})", std::nullopt },
        { R"({"clockOffsetY": [0]})", std::nullopt },
    };
    for (const Case &c : cases) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(c.json));
        // A literal that fails to parse gives a null document and stops the test here, before its
        // empty object could pass for a valid record.
        ASSERT_TRUE(document.isObject()) << c.json;
        EXPECT_EQ(FacePlacement::fromJson(document.object()), c.expected) << c.json;
    }
    EXPECT_FALSE(FacePlacement::fromJson(QJsonValue(1.0)).has_value());
    EXPECT_FALSE(FacePlacement { .clockScale = std::nan("") }.toJson().has_value());
}
