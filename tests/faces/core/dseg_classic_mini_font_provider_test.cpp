/*
 * Checks that the provider gives the same PostScript name on a repeated call and that a font made
 * from that name resolves to the expected family.
 */
#include "faces/core/dseg_classic_mini_font_provider.h"

#include "kit/text/font.h"

#include <gtest/gtest.h>

namespace {

TEST(DSEGClassicMiniFontProviderTest, NamesTheBundledFaceAndMakesItAvailable)
{
    const std::optional<QString> name = DSEGClassicMiniFontProvider::postScriptName();
    ASSERT_EQ(name, QStringLiteral("DSEG14ClassicMini-Italic"));
    EXPECT_EQ(DSEGClassicMiniFontProvider::postScriptName(), name);
    EXPECT_EQ(kit::Font(*name, 20).familyName(), QStringLiteral("DSEG14 Classic Mini"));
}

} // namespace
