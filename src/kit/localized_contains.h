#pragma once

#include <QString>

namespace kit {

// Whether `text` contains `search` as a user means it in a search field: letters compare at primary
// collation strength in the user-interface locale, so case and diacritics do not matter ("cafe" finds
// "Café", "ö" finds "O"), while letters, digits, spaces and punctuation otherwise count as typed (the
// search is not trimmed). An empty `search` is found nowhere. Any thread (each thread keeps its own
// collator).
bool localizedContains(const QString &text, const QString &search);

// The same in an explicit locale (a BCP 47 tag such as "de-DE" or "tr"); an unknown tag uses the root
// collation.
bool localizedContains(const QString &text, const QString &search, const QString &localeTag);

} // namespace kit
