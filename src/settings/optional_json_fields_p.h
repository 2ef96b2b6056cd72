#pragma once

#include <QJsonObject>
#include <QJsonValue>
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

// A record type names its fields through a visitor: `forEachField(visit, records...)` calls
// visit(key, that field of each record...) for each field, in the record's order, and stops at the first
// call that gives false.

// The visit that compares two records field by field: texts by canonical equivalence, the rest by ==.
struct FieldsEqual
{
    bool operator()(QLatin1StringView, const std::optional<QString> &a, const std::optional<QString> &b) const
    {
        return textsEqual(a, b);
    }
    template <typename T> bool operator()(QLatin1StringView, const T &a, const T &b) const { return a == b; }
};

// `object` with the present fields the visitor names added; none when one cannot be written.
template <typename Record, typename ForEachField>
std::optional<QJsonObject> writeFields(
    const Record &record, ForEachField forEachField, QJsonObject object = {})
{
    const bool written
        = forEachField([&object](QLatin1StringView key,
                           const auto &field) { return OptionalJsonFields::write(object, key, field); },
            record);
    if (!written)
        return std::nullopt;
    return object;
}

// `record` with the fields the visitor names read from `json`; none when `json` is not an object or a
// field has the wrong type.
template <typename Record, typename ForEachField>
std::optional<Record> readFields(const QJsonValue &json, ForEachField forEachField, Record record = {})
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const bool read = forEachField([&object](QLatin1StringView key,
                                       auto &field) { return OptionalJsonFields::read(object, key, field); },
        record);
    if (!read)
        return std::nullopt;
    return record;
}

} // namespace OptionalJsonFields
