#include "kit/text/font_registry.h"

#include "kit/resources.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_engine_p.h"
#include "kit/text/text_line.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kit {
namespace {

// Gives the path of a bundled font from its name without the extension. Callers check for an empty
// path where a missing resource would otherwise look like a failure of the registry.
QString fontFile(const QString &name)
{
    return Resources::path(name, QStringLiteral("ttf"), QStringLiteral("Fonts"));
}

TEST(FontRegistryTest, ReadsThePostScriptNameFromTheFile)
{
    struct Case
    {
        const char *file;
        const char *postScriptName;
    };
    // The file name is no guide to the PostScript name: the variable files answer with the name of
    // their regular face.
    const QList<Case> cases {
        { "DSEG14ClassicMini-Italic", "DSEG14ClassicMini-Italic" },
        { "Handjet-Variable", "Handjet-Regular" },
        { "RobotoFlex-Variable", "RobotoFlex-Regular" },
    };
    for (const Case &c : cases) {
        const QString path = fontFile(QString::fromLatin1(c.file));
        ASSERT_FALSE(path.isEmpty()) << c.file;
        EXPECT_EQ(FontRegistry::postScriptName(path), QString::fromLatin1(c.postScriptName)) << c.file;
    }
}

TEST(FontRegistryTest, AFileThatIsNoFontGivesNoName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notAFont = dir.filePath(QStringLiteral("broken.ttf"));
    QFile file(notAFont);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be read, so this covers the parser's refusal, which is a different
    // path from the missing file below.
    file.write("not a font");
    file.close();

    EXPECT_EQ(FontRegistry::postScriptName(dir.filePath(QStringLiteral("missing.ttf"))), std::nullopt);
    EXPECT_EQ(FontRegistry::postScriptName(notAFont), std::nullopt);
    EXPECT_EQ(FontRegistry::postScriptName(QString()), std::nullopt);
    EXPECT_FALSE(FontRegistry::registerFile(dir.filePath(QStringLiteral("missing.ttf"))));
    EXPECT_FALSE(FontRegistry::registerFile(notAFont));
}

TEST(FontRegistryTest, ARegisteredFileIsFoundByItsPostScriptName)
{
    const QString path = fontFile(QStringLiteral("DSEG14ClassicMini-Italic"));
    const std::optional<QString> name = FontRegistry::postScriptName(path);
    ASSERT_TRUE(name.has_value());

    ASSERT_TRUE(FontRegistry::registerFile(path));
    EXPECT_TRUE(FontRegistry::registerFile(path)) << "registering again is harmless";

    const std::optional<Font> font = Font::fromPostScriptName(*name, 20);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->postScriptName(), *name);
    // The same name given to the constructor must reach the registered face. A fallback would show
    // another family here.
    EXPECT_EQ(Font(*name, 20).familyName(), QStringLiteral("DSEG14 Classic Mini"));
}

TEST(FontRegistryTest, AVariableFaceByPostScriptNameTakesAxisValues)
{
    const QString path = fontFile(QStringLiteral("Handjet-Variable"));
    ASSERT_TRUE(FontRegistry::registerFile(path));
    // The name comes from the file, and the weight is then set on the variable face. 300 lies
    // inside its axis, so it must come back unclamped.
    const Font handjet
        = Font(FontRegistry::postScriptName(path).value_or(QString()), 20).withVariation("wght", 300);
    EXPECT_EQ(handjet.familyName(), QStringLiteral("Handjet"));
    EXPECT_DOUBLE_EQ(handjet.variations().value("wght"), 300.0);
    EXPECT_EQ(handjet.pointSize(), 20.0);
}

// The bundled fonts cost nothing until text asks for them, and then what it gets is what it would get with
// every one of them registered.
TEST(FontRegistryTest, ABundledFontIsRegisteredWhenTextFirstAsksForIt)
{
    const auto registered = [](const char *file) {
        // The engine's list is compared by canonical path, so the path from the resources has to
        // be brought to the same form or a registered file would seem absent.
        return TextEngine::instance().registeredFiles().contains(
            QFileInfo(fontFile(QString::fromLatin1(file))).canonicalFilePath());
    };
    // Nothing here takes a registration back, so the test can only observe the first request in a
    // process where none of these three files has been loaded yet.
    if (registered("RobotoFlex-Variable") || registered("FiraCode-Variable") || registered("Jost-Medium"))
        GTEST_SKIP()
            << "another test of this process asked first (ctest runs each test in a process of its own)";

    // Laying out the line is what triggers the registration, and plain digits need no other face,
    // so the other two files must stay out.
    const TextLine digits(AttributedString(QStringLiteral("12:34"), Font::monospacedSystemFont(20)));
    EXPECT_EQ(digits.string().runs().size(), 1);
    EXPECT_TRUE(registered("FiraCode-Variable")) << "its family was asked for";
    EXPECT_FALSE(registered("RobotoFlex-Variable"));
    EXPECT_FALSE(registered("Jost-Medium"));

    const std::optional<Font> futura = Font::fromPostScriptName(QStringLiteral("Futura-Medium"), 20);
    ASSERT_TRUE(futura.has_value()) << "the stand-in answers for the name it stands in for";
    // The font reports the family really used, not the name that was asked for.
    EXPECT_EQ(futura->familyName(), QStringLiteral("Jost"));
    EXPECT_TRUE(registered("Jost-Medium"));
    EXPECT_FALSE(registered("RobotoFlex-Variable"));

    // A character the monospaced font lacks falls back among all faces, the system's included: all are
    // there first.
    const TextLine kanji(AttributedString(QStringLiteral("時"), Font::monospacedSystemFont(20)));
    EXPECT_FALSE(kanji.outline().isEmpty()) << "drawn in a fallback face";
    // The earlier checks found this file absent, so the search for a fallback face is what brought
    // it in.
    EXPECT_TRUE(registered("RobotoFlex-Variable"));
}

} // namespace
} // namespace kit
