/*
 * Finds user-visible texts in Qt Linguist .ts files and gives the source or default text when no
 * table holds one. A tr call takes its language from the caller or from systemLanguage; lookup
 * then walks the fallbackChain and asks translatorLocked for each language's table, which loadTs
 * parses on first use. One process-wide Cache keeps the tables and both overrides behind a single
 * mutex. That mutex is not recursive, so a function that locks it must not be called while it is
 * held.
 */
#include "kit/localization.h"

#include "kit/localization_p.h"
#include "kit/log.h"
#include "kit/resources.h"

#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QXmlStreamReader>

#include <map>
#include <memory>

namespace kit {

namespace localization_detail {

namespace {

const QLoggingCategory &localizationLog()
{
    return Log::category("Localization");
}

// Pointers taken from translators stay good only while mutex is held, because
// setTranslationsFolder destroys the tables.
struct Cache
{
    QMutex mutex;
    QString folderOverride;
    QString languageOverride;
    // Language -> its translator; nullptr remembers a language without a file.
    std::map<QString, std::unique_ptr<TsTranslator>> translators;
};

Cache &cache()
{
    static auto *instance = new Cache; // never destroyed: tr() may run during exit
    return *instance;
}

// The translator of `language`, read on first use; nullptr when there is none. Caller holds the mutex.
const TsTranslator *translatorLocked(Cache &state, const QString &language)
{
    auto it = state.translators.find(language);
    // A hit may be a stored nullptr, so a file that failed to load is tried and logged once, not
    // at each lookup. A file added later goes unseen until setTranslationsFolder clears the map.
    if (it != state.translators.end())
        return it->second.get();
    // The same choice as in translationsFolder, which cannot be called here: it locks the mutex
    // the caller already holds.
    const QString folder = state.folderOverride.isEmpty()
        ? Resources::path(QStringLiteral("translations"), {})
        : state.folderOverride;
    std::unique_ptr<TsTranslator> translator;
    const QString path = folder + QLatin1String("/tovira_") + language + QLatin1String(".ts");
    // With an empty folder the path would point into the root directory, as in "/tovira_fr.ts".
    if (!folder.isEmpty() && QFile::exists(path)) {
        translator = std::make_unique<TsTranslator>();
        if (!translator->loadTs(path))
            translator.reset();
    }
    return state.translators.emplace(language, std::move(translator)).first->second.get();
}

// The text of the <translation> element at hand; of a plural message, its first form.
QString readTranslation(QXmlStreamReader &xml)
{
    QString text;
    QString firstForm;
    bool plural = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            const bool isForm = xml.name() == QLatin1String("numerusform");
            // This also consumes the child's end tag, so the EndElement that stops the loop is the
            // one of the translation itself.
            const QString form = xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (isForm && !plural) {
                plural = true;
                firstForm = form;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    // The whitespace between numerusform elements gathers in text too, so a plural message must
    // not return it.
    return plural ? firstForm : text;
}

} // namespace

bool TsTranslator::loadTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(localizationLog()).noquote() << "cannot read translations" << path << file.errorString();
        return false;
    }
    // Filled locally and moved into the members only on success, so a failed load leaves the
    // translator as it was.
    QHash<QString, QString> messages;
    QString language;
    QXmlStreamReader xml(&file);
    QString contextName;
    bool sawRoot = false;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            language = xml.attributes().value(QLatin1String("language")).toString();
            sawRoot = true;
            // Without a skip here, the next readNextStartElement enters the children of TS. A
            // different root element is skipped whole and leaves sawRoot false.
            continue; // descend
        }
        if (name == QLatin1String("context")) {
            contextName.clear();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("name")) {
                    contextName = xml.readElementText();
                } else if (xml.name() == QLatin1String("message")) {
                    QString source, comment, translation;
                    bool usable = true;
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("source")) {
                            source = xml.readElementText();
                        } else if (xml.name() == QLatin1String("comment")) {
                            comment = xml.readElementText();
                        } else if (xml.name() == QLatin1String("translation")) {
                            const auto type = xml.attributes().value(QLatin1String("type"));
                            // Any non-empty type rules the message out, whatever its value.
                            usable = type.isEmpty();
                            translation = readTranslation(xml);
                        } else {
                            xml.skipCurrentElement();
                        }
                    }
                    // The key uses the context name read so far, so the name element has to
                    // precede its messages. Of two messages with the same key, the later one wins.
                    if (usable && !source.isEmpty() && !translation.isEmpty())
                        messages.insert(key(contextName, source, comment), translation);
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError() || !sawRoot) {
        qCWarning(localizationLog()).noquote()
            << "not a translation file:" << path
            << (xml.hasError() ? xml.errorString() : QStringLiteral("no <TS>"));
        return false;
    }
    m_messages = std::move(messages);
    m_language = language;
    return true;
}

// The count is ignored, so a plural message gives its first form for every number. A null
// disambiguation becomes an empty string and matches messages without a comment. An unknown key
// gives a null string, which lookup takes as "try the next language".
QString TsTranslator::translate(
    const char *contextName, const char *sourceText, const char *disambiguation, int) const
{
    return m_messages.value(key(
        QString::fromUtf8(contextName), QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation)));
}

bool TsTranslator::isEmpty() const
{
    return m_messages.isEmpty();
}

QString TsTranslator::key(const QString &contextName, const QString &source, const QString &disambiguation)
{
    // The separator keeps the parts apart: "ab" + "c" and "a" + "bc" would otherwise share a key.
    // XML 1.0 does not allow U+001F, so text read from a file cannot contain it.
    return contextName + QChar(0x1f) + source + QChar(0x1f) + disambiguation;
}

QString translationsFolder()
{
    Cache &state = cache();
    QMutexLocker lock(&state.mutex);
    return state.folderOverride.isEmpty() ? Resources::path(QStringLiteral("translations"), {})
                                          : state.folderOverride;
}

void setTranslationsFolder(const QString &folder)
{
    Cache &state = cache();
    QMutexLocker lock(&state.mutex);
    state.folderOverride = folder;
    state.translators.clear();
}

QStringList fallbackChain(const QString &language)
{
    QString code = language.trimmed();
    code.replace(u'-', u'_');
    if (code.isEmpty())
        return {};
    QStringList chain { code };
    // Cuts at the first separator only: "zh_Hant_TW" gives "zh_Hant_TW" and "zh", without
    // "zh_Hant" between them. A code that starts with the separator gets no fallback.
    const qsizetype separator = code.indexOf(u'_');
    if (separator > 0)
        chain.append(code.left(separator));
    return chain;
}

QString lookup(const char *key, const QString &language)
{
    const QStringList chain = fallbackChain(language);
    if (chain.isEmpty())
        return {};
    Cache &state = cache();
    // Held through the whole walk, since the translator pointers are used and files may be read
    // inside it.
    QMutexLocker lock(&state.mutex);
    for (const QString &code : chain) {
        if (const TsTranslator *translator = translatorLocked(state, code)) {
            const QString text = translator->translate(context, key);
            // loadTs stores no empty translation, so a null text means the key is missing here; a
            // key absent from "pt_BR" is then sought in "pt".
            if (!text.isNull())
                return text;
        }
    }
    return {};
}

QString systemLanguage()
{
    // Read once: the system language does not change while the process runs.
    static const QString language = QLocale::system().name();
    Cache &state = cache();
    QMutexLocker lock(&state.mutex);
    return state.languageOverride.isEmpty() ? language : state.languageOverride;
}

void setSystemLanguage(const QString &language)
{
    Cache &state = cache();
    QMutexLocker lock(&state.mutex);
    state.languageOverride = language;
}

} // namespace localization_detail

QString tr(const char *sourceText, const QString &language)
{
    const QString text = localization_detail::lookup(sourceText, language);
    return text.isNull() ? QString::fromUtf8(sourceText) : text;
}

QString tr(const char *sourceText)
{
    return tr(sourceText, localization_detail::systemLanguage());
}

// A string literal as second argument selects this overload, not the one that takes a language; a
// language has to be passed as a QString.
QString tr(const char *key, const char *defaultText)
{
    const QString text = localization_detail::lookup(key, localization_detail::systemLanguage());
    return text.isNull() ? QString::fromUtf8(defaultText) : text;
}

} // namespace kit
