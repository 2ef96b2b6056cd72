#pragma once

// Private to kit::Defaults: the value kinds, their JSON form and the platform's typed conversions.
//
// File form (UTF-8 JSON):
//   { "format": "tovira.defaults", "version": 1, "values": { "<key>": <tagged value>, … } }
// A tagged value is an object with exactly one member whose name is the kind:
//   {"bool": true}  {"integer": 42}  {"double": 0.5}  {"string": "text"}  {"data": "<base64>"}
//   {"date": "2024-03-05T14:07:09.123Z"}  {"array": [<tagged>, …]}  {"dictionary": {"k": <tagged>, …}}
// so an integer, a double that happens to be whole and a bool stay distinct. Doubles that JSON cannot
// hold are the strings "nan", "inf" and "-inf". Integers are written as JSON integers (exact in 64 bits).

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

namespace kit::defaults_value {

inline constexpr const char *formatName = "tovira.defaults";
inline constexpr int formatVersion = 1;

// `value` in its stored kind (qint64, double, bool, QString, QByteArray, QDateTime in UTC, QVariantList,
// QVariantMap, recursively); an invalid QVariant when it or anything inside it has no kind.
QVariant normalized(const QVariant &value);

// Whether two normalized values are the same stored value: the same kind and the same value, all the way
// down lists and dictionaries (QVariant's == converts, calling "90", 90 and 90.0 equal). NaN equals NaN.
bool identical(const QVariant &a, const QVariant &b);
bool identical(const QVariantMap &a, const QVariantMap &b);

// The tagged JSON form of a normalized value.
QJsonValue encode(const QVariant &value);
// The value of a tagged JSON form; std::nullopt when it is not one.
std::optional<QVariant> decode(const QJsonValue &json);

struct Document
{
    QVariantMap values;
    // Entries whose value could not be decoded, kept as they were so a write does not drop them.
    QJsonObject undecoded;
};

// The document in `bytes`; std::nullopt with `error` set when it is not a defaults document.
std::optional<Document> parseDocument(const QByteArray &bytes, QString *error);
QByteArray serializeDocument(const Document &document);

// The platform's conversions of the typed getters (see Defaults).
bool toBool(const QVariant &value);
qint64 toInteger(const QVariant &value);
double toDouble(const QVariant &value);
std::optional<QString> toString(const QVariant &value);
// Exact conversions among numbers (bool counts as 0 or 1) for the strict reads.
std::optional<bool> exactBool(const QVariant &value);
std::optional<qint64> exactInteger(const QVariant &value);
std::optional<double> exactDouble(const QVariant &value);

} // namespace kit::defaults_value
