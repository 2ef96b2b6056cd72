#pragma once

// Private to kit::tr: the translation files and their reader.
//
// Translations are Qt Linguist .ts files read at run time: resources/translations/tovira_<language>.ts
// ("fr", "de", "pt_BR", …), English source texts as keys, context "Tovira". Reading the XML directly
// keeps them plain resources next to the fonts: no build step, no binary .qm products to keep in step,
// and the same files serve the source tree and the installed share folder. Messages marked unfinished,
// vanished or obsolete count as untranslated.

#include <QHash>
#include <QString>
#include <QTranslator>

namespace kit::localization_detail {

inline constexpr const char *context = "Tovira";

// A QTranslator over the messages of one .ts file.
class TsTranslator : public QTranslator
{
public:
    // Reads `path`; false (and nothing loaded) when it cannot be read or is not a .ts file.
    bool loadTs(const QString &path);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
        int n = -1) const override;
    bool isEmpty() const override;
    // The language the file declares (its <TS language=…>).
    QString fileLanguage() const { return m_language; }

private:
    static QString key(const QString &context, const QString &source, const QString &disambiguation);

    QHash<QString, QString> m_messages;
    QString m_language;
};

// The folder of the translation files: <resources>/translations unless a test chose another.
QString translationsFolder();
// Reads translations from `folder` from now on (empty: back to the resources' folder) and forgets the
// translations loaded so far. For tests.
void setTranslationsFolder(const QString &folder);

// The languages tried for `language`, most specific first: "pt_BR" -> "pt_BR", "pt"; "pt-BR" is read as
// "pt_BR". Empty for an empty language.
QStringList fallbackChain(const QString &language);

// The translation of `key` in `language` (with its fallbacks); a null string when no table holds it.
QString lookup(const char *key, const QString &language);

// The system language, as kit::tr uses it.
QString systemLanguage();
// kit::tr uses `language` from now on in place of the system's (empty: the system's again). For tests that
// look at the texts in another language; texts made and kept before the call stay as they were.
void setSystemLanguage(const QString &language);

} // namespace kit::localization_detail
