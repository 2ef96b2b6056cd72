#pragma once

#include <QLocale>
#include <QString>
#include <QUrl>

// The pages of the product web site in the user's language: the home page, the support page and its
// "bug-report" section. The site has pages in "en", "es", "fr", "de", "ja" and "ko"; any other language
// gets the English ones.
enum class SupportPage {
    home, // <root>/<code>
    support, // <root>/<code>/support
    bugReport, // <root>/<code>/support#bug-report
};

// The site root: a secure address without a path.
QUrl supportBaseURL();
// The site's code for the language of `locale`: "en" for a language the site lacks or a locale without
// a language.
QString supportLanguageCode(const QLocale &locale);
// The address of `page` in the language of `locale`. Does not fail.
QUrl supportPageURL(SupportPage page, const QLocale &locale);
