// The product site's pages in the user's language.
#include "services/support_links.h"

#include <gtest/gtest.h>

namespace {

TEST(SupportLinks, PagesPerLocale)
{
    struct Case
    {
        const char *locale;
        SupportPage page;
        const char *url;
    };
    // Only the language part of the locale picks the folder, so de_AT gives /de and es_MX gives
    // /es. A language without pages of its own, here Portuguese and the "C" locale, falls back to
    // /en. A bug report is the support page with a fragment, not a page of its own.
    const Case cases[] = {
        { "fr_FR", SupportPage::support, "https://tovira.app/fr/support" },
        { "ja_JP", SupportPage::bugReport, "https://tovira.app/ja/support#bug-report" },
        { "pt_BR", SupportPage::home, "https://tovira.app/en" },
        { "en_GB", SupportPage::home, "https://tovira.app/en" },
        { "de_AT", SupportPage::support, "https://tovira.app/de/support" },
        { "ko_KR", SupportPage::home, "https://tovira.app/ko" },
        { "es_MX", SupportPage::bugReport, "https://tovira.app/es/support#bug-report" },
        { "C", SupportPage::home, "https://tovira.app/en" },
    };
    for (const Case &test : cases) {
        EXPECT_EQ(supportPageURL(test.page, QLocale(QString::fromLatin1(test.locale))).toString(),
            QString::fromLatin1(test.url))
            << test.locale;
    }
    // The base carries no path, since the language folder is added for each page.
    EXPECT_EQ(supportBaseURL().path(), QString());
    EXPECT_EQ(supportBaseURL().scheme(), QStringLiteral("https"));
}

} // namespace
