#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kit {

// The fonts shipped in resources/Fonts that stand in for the platform's system fonts, registered when
// text first asks for them (TextEngine).
struct BundledFont
{
    const char *fileName; // without the ".ttf"
    const char *family;
};

inline constexpr BundledFont systemFontFile { "RobotoFlex-Variable", "Roboto Flex" };
inline constexpr BundledFont monospacedSystemFontFile { "FiraCode-Variable", "Fira Code" };
// The variable build names its family after its default instance (wght 200).
inline constexpr BundledFont roundedSystemFontFile { "Nunito-Variable", "Nunito ExtraLight" };

inline constexpr std::array<BundledFont, 3> bundledFonts()
{
    return { systemFontFile, monospacedSystemFontFile, roundedSystemFontFile };
}

// Platform fonts asked for by PostScript name that Linux lacks, answered by an open look-alike shipped in
// resources/Fonts: asking for `platformName` gives the face `postScriptName` of the file. Without the
// file the name resolves to nothing, as a missing platform font would.
struct StandInFont
{
    const char *platformName;
    const char *fileName; // without the ".ttf"
    const char *postScriptName;
};

inline constexpr std::array<StandInFont, 1> standInFonts()
{
    return { StandInFont { "Futura-Medium", "Jost-Medium", "Jost-Medium" } };
}

// System families that show the characters the bundled fonts lack: Latin beyond the clock languages,
// Greek and Cyrillic (DejaVu, in every Debian), Japanese and Korean (Noto CJK, installed by setup). Few
// on purpose: every new font size sorts all faces by coverage.
inline QStringList fallbackFamilies()
{
    return { QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("Noto Sans CJK KR") };
}

// The fallback family that text in `language` (a BCP 47 tag) tries first, ahead of the order above: Han
// characters shared by Japanese and Korean take the forms of the text's language. Empty for the other
// languages.
inline QString preferredFallbackFamily(QStringView language)
{
    const QStringView primary = language.left(language.indexOf(u'-') < 0 ? language.size() : language.indexOf(u'-'));
    if (primary.compare(u"ja", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Noto Sans CJK JP");
    if (primary.compare(u"ko", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Noto Sans CJK KR");
    return {};
}

} // namespace kit
