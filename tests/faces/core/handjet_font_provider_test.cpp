/*
 * Checks that the bundled Handjet font is found under its PostScript name and that a requested
 * weight reaches the font unchanged as its "wght" axis value, here 300 and 700.
 */
#include "faces/core/handjet_font_provider.h"

#include <gtest/gtest.h>

namespace {

TEST(HandjetFontProviderTest, MakesTheBundledFaceAtASizeAndWeightAxisValue)
{
    const std::optional<QString> name = HandjetFontProvider::postScriptName();
    ASSERT_EQ(name, QStringLiteral("Handjet-Regular"));

    const kit::Font font = HandjetFontProvider::font(20, 300);
    EXPECT_EQ(font.familyName(), QStringLiteral("Handjet"));
    EXPECT_EQ(font.pointSize(), 20.0);
    EXPECT_DOUBLE_EQ(font.variations().value("wght"), 300.0);
    EXPECT_DOUBLE_EQ(HandjetFontProvider::font(20, 700).variations().value("wght"), 700.0);
}

} // namespace
