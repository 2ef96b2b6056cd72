#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>

#include <optional>

// Reading and writing the optional fields of the settings' JSON records. A field is read strictly:
// a missing key or null leaves it absent, a value of another JSON type fails the record. Absent
// fields are never written.
namespace OptionalJsonFields {

// Each returns false when the value under `key` has the wrong type (a number that is not finite
// counts as wrong: JSON text cannot hold one).
bool read(const QJsonObject &object, QLatin1StringView key, std::optional<QString> &field);
bool read(const QJsonObject &object, QLatin1StringView key, std::optional<double> &field);
bool read(const QJsonObject &object, QLatin1StringView key, std::optional<bool> &field);

// Each returns false when the field cannot be written (a number that is not finite).
bool write(QJsonObject &object, QLatin1StringView key, const std::optional<QString> &field);
bool write(QJsonObject &object, QLatin1StringView key, const std::optional<double> &field);
bool write(QJsonObject &object, QLatin1StringView key, const std::optional<bool> &field);

// Texts compare by canonical equivalence (a precomposed "é" equals "e" and a combining accent).
bool textsEqual(const std::optional<QString> &a, const std::optional<QString> &b);

} // namespace OptionalJsonFields
