/*
 * Checks the lookup of translated texts against a small folder of test tables, first through
 * kit::tr with a table of cases, then through the parts beneath it: the table reader, the fallback
 * chain and the bare lookup. The fixture redirects the translations folder before each of its
 * tests and resets it afterwards. Tests declared with plain TEST run without that redirection. The
 * system language is a second shared setting, and the test that changes it puts it back itself.
 */
#include "kit/localization.h"

#include "kit/localization_p.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Reads the test-only translations beside this file for the life of the fixture.
class LocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TOVIRA_TEST_DIR has to be a string literal: it is joined to the suffix at compile time,
        // so the path is fixed by the build and does not depend on the working directory.
        kit::localization_detail::setTranslationsFolder(
            QStringLiteral(TOVIRA_TEST_DIR "/translations"));
    }
    // An empty folder ends the redirection. LocalizationShippedTest relies on this, as it expects
    // French to give the source text even after these tests have run in the same process.
    void TearDown() override { kit::localization_detail::setTranslationsFolder({}); }
};

struct TrCase
{
    const char *name;
    const char *source;
    const char *language;
    QString expected;
};

// A miss ends in the source text, which is why many rows expect their own source back. The
// fallback works text by text: for pt_BR, "Test: Screen" has its own "Tela", while "Test: Hello"
// comes from pt as "Olá".
TEST_F(LocalizationTest, AnExplicitLanguageTranslatesWithFallbacks)
{
    const std::vector<TrCase> cases = {
        { "translated", "Test: Hello", "fr", QStringLiteral("Bonjour") },
        { "territory falls back to the language", "Test: Hello", "fr_CA", QStringLiteral("Bonjour") },
        { "dash form of a region", "Test: Screen", "pt-BR", QStringLiteral("Tela") },
        { "region's own text", "Test: Screen", "pt_BR", QStringLiteral("Tela") },
        { "region falls back to its language", "Test: Hello", "pt_BR", QStringLiteral("Ol\u00e1") },
        { "language alone", "Test: Screen", "pt", QStringLiteral("Ecr\u00e3") },
        { "escaped characters", "Test: Salt & pepper <3", "fr", QStringLiteral("Sel & poivre <3") },
        { "plural keeps its first form", "Test: %n faces", "fr", QStringLiteral("%n cadran") },
        { "untranslated text", "Test: Nothing", "fr", QStringLiteral("Test: Nothing") },
        { "unfinished counts as untranslated", "Test: Unfinished", "fr", QStringLiteral("Test: Unfinished") },
        { "vanished counts as untranslated", "Test: Vanished", "fr", QStringLiteral("Test: Vanished") },
        { "empty translation", "Test: Empty", "fr", QStringLiteral("Test: Empty") },
        { "other context is not ours", "Test: Other context", "fr", QStringLiteral("Test: Other context") },
        { "language without a file", "Test: Hello", "ko", QStringLiteral("Test: Hello") },
        { "broken file", "Test: Hello", "de", QStringLiteral("Test: Hello") },
        { "empty language", "Test: Hello", "", QStringLiteral("Test: Hello") },
        { "English is the source", "Test: Hello", "en", QStringLiteral("Test: Hello") },
        { "non-ASCII source", "Test: \u00e9t\u00e9", "fr", QStringLiteral("Test: \u00e9t\u00e9") },
    };
    for (const auto &c : cases) {
        // Adds the row's name to a failure in this pass, which would otherwise show just the two
        // strings.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::tr(c.source, QString::fromUtf8(c.language)), c.expected);
    }
}

TEST_F(LocalizationTest, TheSystemLanguageIsUsedWithoutOne)
{
    // The test main runs in en_US: no translation, the source text.
    EXPECT_EQ(kit::tr("Test: Hello"), kit::tr("Test: Hello", QLocale::system().name()));
    // The comparison above would also hold if both calls gave the same wrong text, so the text
    // itself is checked too.
    EXPECT_EQ(kit::tr("Test: Hello"), QStringLiteral("Test: Hello"));

    // A test may stand in for another system language, and give the system's back.
    kit::localization_detail::setSystemLanguage(QStringLiteral("pt_BR"));
    EXPECT_EQ(kit::tr("Test: Screen"), QStringLiteral("Tela"));
    EXPECT_EQ(kit::tr("Test: Hello"), QStringLiteral("Ol\u00e1"));
    // The setting outlives the test and TearDown resets just the folder, so without this call
    // later tests would get Portuguese texts.
    kit::localization_detail::setSystemLanguage({});
    EXPECT_EQ(kit::tr("Test: Hello"), QStringLiteral("Test: Hello"));
}

TEST_F(LocalizationTest, TheReaderIsAQtTranslator)
{
    kit::localization_detail::TsTranslator translator;
    ASSERT_TRUE(
        translator.loadTs(kit::localization_detail::translationsFolder() + QLatin1String("/tovira_fr.ts")));
    EXPECT_FALSE(translator.isEmpty());
    // The language is fr_FR although the file name says fr, so the two need not be spelled alike.
    EXPECT_EQ(translator.fileLanguage(), QLatin1String("fr_FR"));
    EXPECT_EQ(translator.translate("Tovira", "Test: Hello"), QStringLiteral("Bonjour"));
    // The row "other context is not ours" gets its source text back for this entry; the table does
    // hold it, under another context.
    EXPECT_EQ(translator.translate("Elsewhere", "Test: Other context"), QStringLiteral("Autre contexte"));
    // The reader marks a miss with a null string, and putting the source text in its place is left
    // to the layers above.
    EXPECT_TRUE(translator.translate("Tovira", "Test: Nothing").isNull());
    EXPECT_FALSE(
        translator.loadTs(kit::localization_detail::translationsFolder() + QLatin1String("/tovira_de.ts")));
}

TEST(LocalizationFallbackTest, ChainsGoFromTheRegionToTheLanguage)
{
    using kit::localization_detail::fallbackChain;
    EXPECT_EQ(fallbackChain(QStringLiteral("pt_BR")),
        QStringList({ QStringLiteral("pt_BR"), QStringLiteral("pt") }));
    // The chain goes from the full name straight to the language: zh-Hant-TW gives zh_Hant_TW and
    // zh, with no zh_Hant between them.
    EXPECT_EQ(fallbackChain(QStringLiteral("zh-Hant-TW")),
        QStringList({ QStringLiteral("zh_Hant_TW"), QStringLiteral("zh") }));
    EXPECT_EQ(fallbackChain(QStringLiteral("ja")), QStringList({ QStringLiteral("ja") }));
    EXPECT_TRUE(fallbackChain(QString()).isEmpty());
}

// Uses no fixture on purpose: with the test tables in place the same call gives "Bonjour".
TEST(LocalizationShippedTest, WithoutShippedTranslationsTextsStayEnglish)
{
    EXPECT_EQ(kit::tr("Test: Hello", QStringLiteral("fr")), QStringLiteral("Test: Hello"));
}

} // namespace

namespace {

TEST_F(LocalizationTest, AKeyWithADefaultTextShowsTheDefaultOnlyWithoutATranslation)
{
    // The test main runs in en_US; the test tables give English one key of its own.
    struct Case
    {
        const char *name;
        const char *key;
        const char *defaultText;
        // QString's == takes null and empty as equal, so the row with the empty default shows that
        // the result is empty, not which of the two it is.
        QString expected;
    };
    const std::vector<Case> cases = {
        { "no table holds the key", "Test: Nothing", "Shown instead", QStringLiteral("Shown instead") },
        { "the system language's table holds it", "Test: Key with an English text", "Shown instead",
            QStringLiteral("The English text of the key") },
        { "an empty default", "Test: Nothing", "", QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A const char * as second argument is the default text; a QString in that place, as in
        // the tests above, is a language.
        EXPECT_EQ(kit::tr(c.key, c.defaultText), c.expected);
    }
    // The same key in another language is looked up in that language's table.
    EXPECT_EQ(kit::localization_detail::lookup("Test: Hello", QStringLiteral("fr")), QStringLiteral("Bonjour"));
    EXPECT_TRUE(kit::localization_detail::lookup("Test: Nothing", QStringLiteral("fr")).isNull());
}

} // namespace
