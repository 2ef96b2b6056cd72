#pragma once

#include <QString>

namespace kit {

// Localized user-visible texts. English source texts are the keys; a text without a translation is
// returned as it stands.

// `sourceText` in the system language.
QString tr(const char *sourceText);

// `sourceText` in an explicit language ("fr", "de", "es", "pt", "pt_BR", "ja", "ko", …), independent of
// the system language: clock texts follow the clock-language setting. An empty or unknown language gives
// the source text.
QString tr(const char *sourceText, const QString &language);

// The translation of `key` in the system language; `defaultText` when no translation holds the key. For
// texts whose key differs from the English shown (English has no table of its own).
QString tr(const char *key, const char *defaultText);

} // namespace kit
