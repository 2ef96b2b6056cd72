/*
 * Builds the site's addresses by appending path parts to a fixed root: first the language code,
 * then the support page, and last the section as a fragment. The language code is always one from
 * the supported set.
 */
#include "services/support_links.h"

#include <QSet>

namespace {

// The one place that names the site's host.
constexpr QLatin1StringView siteRoot { "https://tovira.app" };

const QSet<QString> &supportedSiteLanguages()
{
    static const QSet<QString> languages { QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr"),
        QStringLiteral("de"), QStringLiteral("ja"), QStringLiteral("ko") };
    return languages;
}

// `url` with `component` appended to its path, as a file and not a folder (no trailing slash).
QUrl appendingPathComponent(const QUrl &url, const QString &component)
{
    QUrl result = url;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The bare root has an empty path, so it gains a slash first: "" becomes "/de", and "/de"
    // becomes "/de/support".
    result.setPath(path + component);
    return result;
}

} // namespace

QUrl supportBaseURL()
{
    static const QUrl root { QString(siteRoot) };
    return root;
}

QString supportLanguageCode(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QStringLiteral("en");
    // Only the language counts, not the territory: an Austrian German locale gives "de", while
    // Italian gives "it", which is not in the set and becomes "en".
    const QString code = QLocale::languageToCode(language);
    return supportedSiteLanguages().contains(code) ? code : QStringLiteral("en");
}

QUrl supportPageURL(SupportPage page, const QLocale &locale)
{
    const QUrl home = appendingPathComponent(supportBaseURL(), supportLanguageCode(locale));
    if (page == SupportPage::home)
        return home;
    QUrl support = appendingPathComponent(home, QStringLiteral("support"));
    if (page == SupportPage::bugReport)
        support.setFragment(QStringLiteral("bug-report"));
    return support;
}
