#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>

#include <optional>

// The JSON forms shared by the multi-display document and the diagnostics log, read as strictly as
// OptionalJsonFields reads the rest: a missing key or null is absent, another JSON type fails.
namespace MultiDisplayJson {

// "2025-01-31T08:05:09Z": the instant in UTC, fractions of a second dropped (rounded down). None for an
// invalid date or a year outside 0…9999, which the form cannot hold.
std::optional<QString> isoDateString(const QDateTime &date);
// The instant of an ISO-8601 text with date, time to the whole second and a zone ("Z" or "+01:00"), in
// UTC; none for any other text (fractions of a second included).
std::optional<QDateTime> dateFromIsoString(const QString &text);

// Each returns false when the value under `key` has the wrong type or form.
bool read(const QJsonObject &object, QLatin1StringView key, std::optional<QDateTime> &field);
// A whole number that a JSON number holds exactly (up to 2^53 in magnitude).
bool read(const QJsonObject &object, QLatin1StringView key, std::optional<qint64> &field);

// Returns false when the field cannot be written (an invalid date or one out of range).
bool write(QJsonObject &object, QLatin1StringView key, const std::optional<QDateTime> &field);

} // namespace MultiDisplayJson
