/*
 * Reads and writes single optional fields for three JSON types. The readers share one pattern:
 * clear the field, return true if the key is absent, return false on a wrong type, otherwise store
 * the value. A caller therefore has to look at both the result and the field to tell absent from
 * wrong.
 */
#include "settings/optional_json_fields_p.h"

#include <QJsonValue>

#include <cmath>

namespace OptionalJsonFields {

namespace {

// The value under `key`, or none when it is missing or null.
std::optional<QJsonValue> presentValue(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

} // namespace

bool read(const QJsonObject &object, QLatin1StringView key, std::optional<QString> &field)
{
    // Cleared first, so a record reused for reading does not keep an old value when the key is
    // absent or wrong.
    field.reset();
    const std::optional<QJsonValue> value = presentValue(object, key);
    if (!value)
        return true;
    if (!value->isString())
        return false;
    field = value->toString();
    return true;
}

bool read(const QJsonObject &object, QLatin1StringView key, std::optional<double> &field)
{
    field.reset();
    const std::optional<QJsonValue> value = presentValue(object, key);
    if (!value)
        return true;
    if (!value->isDouble() || !std::isfinite(value->toDouble()))
        return false;
    field = value->toDouble();
    return true;
}

bool read(const QJsonObject &object, QLatin1StringView key, std::optional<bool> &field)
{
    field.reset();
    const std::optional<QJsonValue> value = presentValue(object, key);
    if (!value)
        return true;
    if (!value->isBool())
        return false;
    field = value->toBool();
    return true;
}

// Cannot fail, but returns bool like the other overloads so that writeFields() can treat the field
// types alike.
bool write(QJsonObject &object, QLatin1StringView key, const std::optional<QString> &field)
{
    if (field)
        object.insert(key, *field);
    return true;
}

bool write(QJsonObject &object, QLatin1StringView key, const std::optional<double> &field)
{
    if (!field)
        return true;
    // Qt writes a non-finite number as null in JSON text, which would read back as an absent
    // field.
    if (!std::isfinite(*field))
        return false;
    object.insert(key, *field);
    return true;
}

bool write(QJsonObject &object, QLatin1StringView key, const std::optional<bool> &field)
{
    if (field)
        object.insert(key, *field);
    return true;
}

bool textsEqual(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // Two absent texts are equal; an absent text and an empty one are not.
    if (!a || !b)
        return a.has_value() == b.has_value();
    // The plain comparison comes first, so the texts are normalised only when they differ by code
    // unit.
    return *a == *b
        || a->normalized(QString::NormalizationForm_D) == b->normalized(QString::NormalizationForm_D);
}

} // namespace OptionalJsonFields
