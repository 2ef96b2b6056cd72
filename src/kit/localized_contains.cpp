/*
 * Searches text with ICU's collation-based string search, using a collator cached per thread and
 * locale tag. The two-argument form supplies the system locale and hands over to the
 * three-argument one. Where ICU cannot provide a suitable collator or searcher, the answer comes
 * from Qt's case-insensitive contains, which still tells accented letters apart.
 */
#include "kit/localized_contains.h"

#include "kit/log.h"

#include <QLocale>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>

#include <map>
#include <memory>

namespace kit {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

// The primary-strength collator of a locale tag, made once per thread (ICU collators are not
// thread-safe to share); null when ICU cannot make one.
icu::Collator *primaryCollator(const QString &localeTag)
{
    thread_local std::map<QString, std::unique_ptr<icu::Collator>> collators;
    auto found = collators.find(localeTag);
    if (found != collators.end())
        return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(localeTag.toStdString(), status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a failed status, so it must be cleared before
        // createInstance.
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) {
        qCWarning(Log::category("Localization")).noquote()
            << "no collator for" << localeTag << u_errorName(status);
        collator.reset();
    } else {
        collator->setStrength(icu::Collator::PRIMARY);
    }
    // A null result is stored as well, so the warning appears once per thread and tag.
    return collators.emplace(localeTag, std::move(collator)).first->second.get();
}

} // namespace

bool localizedContains(const QString &text, const QString &search)
{
    // The user-interface locale is read once: it does not change while the process runs.
    static const QString uiLocale = QLocale::system().bcp47Name();
    return localizedContains(text, search, uiLocale);
}

bool localizedContains(const QString &text, const QString &search, const QString &localeTag)
{
    // Also keeps an empty search away from the Qt fallbacks below, where contains would report it
    // as found.
    if (search.isEmpty() || text.isEmpty())
        return false;
    icu::Collator *collator = primaryCollator(localeTag);
    if (!collator)
        return text.contains(search, Qt::CaseInsensitive);
    // StringSearch accepts only a RuleBasedCollator, while createInstance returns the base type.
    auto *ruleBased = dynamic_cast<icu::RuleBasedCollator *>(collator);
    if (!ruleBased)
        return text.contains(search, Qt::CaseInsensitive);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = toIcu(search);
    const icu::UnicodeString target = toIcu(text);
    icu::StringSearch searcher(pattern, target, ruleBased, nullptr, status);
    if (U_FAILURE(status))
        return text.contains(search, Qt::CaseInsensitive);
    const int32_t at = searcher.first(status);
    // A match at the very start gives position 0, so the test is against USEARCH_DONE and not
    // zero.
    return U_SUCCESS(status) && at != USEARCH_DONE;
}

} // namespace kit
