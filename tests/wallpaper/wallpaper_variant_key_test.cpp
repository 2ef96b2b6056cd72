/*
 * Pins down the text and JSON forms of a wallpaper variant key, along with its equality and
 * hashing. Each test starts from one fully populated sample key and changes only the fields it is
 * probing. The token checks compare literal strings, so a change to labels, order or the algorithm
 * tag shows up here. The JSON checks go both ways: keys must survive a round trip, and
 * hand-written objects must be accepted or refused as a whole.
 */
#include "wallpaper/wallpaper_variant_key.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// Returned by value, so a test can alter its copy freely. The frame is left unset, which is the
// case that yields "#frame:nil" in the token.
WallpaperVariantKey example()
{
    return WallpaperVariantKey {
        .provider = qs("com.apple.example"),
        .asset = qs("/Library/Desktop Pictures/Example.heic"),
        .style = qs("default"),
        .appearance = qs("dark"),
        .colorScheme = qs("default"),
        .nature = WallpaperNature::dynamicAppearance,
        .frameIdentity = std::nullopt,
    };
}

// Malformed text gives an empty object instead of an error, so a typo in a literal looks like an
// object with no keys.
QJsonObject parsed(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(WallpaperVariantKeyTest, TokenJoinsTheEightPartsInOrder)
{
    WallpaperVariantKey key = example();
    // The token label is "colorscheme", all lower case, unlike the JSON key "colorScheme".
    EXPECT_EQ(key.token(),
        qs("algorithm:representative-local-v3#provider:com.apple.example#asset:/Library/Desktop "
           "Pictures/Example.heic#style:default#appearance:dark#colorscheme:default#nature:dynamicAppearance"
           "#frame:nil"));
    // The value already carries its "frame:" prefix, and the token must not double it: the ending
    // is "#frame:3/16", not "#frame:frame:3/16".
    key.frameIdentity = qs("frame:3/16");
    key.nature = WallpaperNature::staticImage;
    EXPECT_TRUE(key.token().endsWith(qs("#nature:static#frame:3/16")));
    key.asset = qs("/a#b.png");
    EXPECT_TRUE(key.token().contains(qs("#asset:/a#b.png#"))) << "values go in unescaped";
}

TEST(WallpaperVariantKeyTest, NatureRawValues)
{
    const QStringList raw { qs("static"), qs("dynamicAppearance"), qs("dynamicTemporal"), qs("video") };
    // Must be an ASSERT: the loop indexes both lists by the same i, so unequal sizes have to stop
    // the test first.
    ASSERT_EQ(allCases<WallpaperNature>().size(), raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(rawValue(allCases<WallpaperNature>()[i]), raw[i]);
        EXPECT_EQ(fromRawValue<WallpaperNature>(raw[i]), allCases<WallpaperNature>()[i]);
    }
    EXPECT_EQ(fromRawValue<WallpaperNature>(qs("Static")), std::nullopt);
}

TEST(WallpaperVariantKeyTest, JsonCoding)
{
    WallpaperVariantKey framed = example();
    framed.frameIdentity = qs("frame:0/2");
    for (const WallpaperVariantKey &key : { example(), framed })
        EXPECT_EQ(WallpaperVariantKey::fromJson(key.toJson()), key);
    // An unset frame is left out on encoding, not written as null, while decoding accepts both
    // forms.
    EXPECT_FALSE(example().toJson().contains(qs("frameIdentity")));
    EXPECT_EQ(example().toJson().value(qs("nature")).toString(), qs("dynamicAppearance"));

    struct Case
    {
        const char *name;
        const char *json;
        bool decodes;
    };
    // Leaving out frameIdentity is legal, so each rejected row has a single cause. A wrongly typed
    // optional frame fails the whole decode instead of counting as unset.
    const Case cases[] = {
        { "all keys",
            R"({"provider":"p","asset":"a","style":"s","appearance":"dark","colorScheme":"c","nature":"video","frameIdentity":"frame:1/2"})",
            true },
        { "null frame",
            R"({"provider":"p","asset":"a","style":"s","appearance":"dark","colorScheme":"c","nature":"video","frameIdentity":null})",
            true },
        { "missing provider",
            R"({"asset":"a","style":"s","appearance":"dark","colorScheme":"c","nature":"video"})", false },
        { "unknown nature",
            R"({"provider":"p","asset":"a","style":"s","appearance":"dark","colorScheme":"c","nature":"still"})",
            false },
        { "numeric style",
            R"({"provider":"p","asset":"a","style":1,"appearance":"dark","colorScheme":"c","nature":"video"})",
            false },
        { "numeric frame",
            R"({"provider":"p","asset":"a","style":"s","appearance":"dark","colorScheme":"c","nature":"video","frameIdentity":3})",
            false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(WallpaperVariantKey::fromJson(parsed(c.json)).has_value(), c.decodes) << c.name;
    EXPECT_FALSE(WallpaperVariantKey::fromJson(QJsonValue(qs("not an object"))));
}

TEST(WallpaperVariantKeyTest, KeysHashByEveryField)
{
    WallpaperVariantKey other = example();
    other.colorScheme = qs("blue");
    // Three keys go in and two remain: the equal samples collapse, while a different colorScheme
    // alone keeps the third apart.
    const QSet<WallpaperVariantKey> keys { example(), example(), other };
    EXPECT_EQ(keys.size(), 2);
}
