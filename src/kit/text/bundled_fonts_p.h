#pragma once

#include <QString>

#include <array>

namespace kit {

// The fonts shipped in resources/Fonts that stand in for the platform's system fonts, registered when
// the text engine starts.
struct BundledFont
{
    const char *fileName; // without the ".ttf"
    const char *family;
};

inline constexpr BundledFont systemFontFile { "RobotoFlex-Variable", "Roboto Flex" };
inline constexpr BundledFont monospacedSystemFontFile { "FiraCode-Variable", "Fira Code" };

inline constexpr std::array<BundledFont, 2> bundledFonts()
{
    return { systemFontFile, monospacedSystemFontFile };
}

} // namespace kit
