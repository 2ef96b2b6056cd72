#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <optional>

// A stored JSON dictionary of records (ComplicationConfig, FaceColorConfig, FacePlacement) keyed by face
// identifier or display-and-face key, read entry by entry: an entry that does not decode (a kind or a
// field type of a newer version, a damaged value) is kept as it was stored and written back untouched,
// so one bad entry costs no other. `T` has `static std::optional<T> fromJson(const QJsonValue &)` and a
// `toJson()` that gives a QJsonObject, or none when the record cannot be written. A value type; pure; any
// thread.
template <typename T> struct StoredDictionary
{
    // The entries that decode.
    QHash<QString, T> entries;
    // The entries that do not, as stored.
    QJsonObject undecodableEntries;

    // The dictionary of stored JSON text; none when the text is not one JSON object.
    static std::optional<StoredDictionary> fromJson(const QByteArray &data)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        StoredDictionary dictionary;
        const QJsonObject object = document.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (std::optional<T> value = T::fromJson(it.value()))
                dictionary.entries.insert(it.key(), std::move(*value));
            else
                dictionary.undecodableEntries.insert(it.key(), it.value());
        }
        return dictionary;
    }

    // Compact JSON text of `entries` and of the undecodable entries under keys `entries` does not hold
    // (an entry written since replaces the stored one); none when an entry cannot be written.
    std::optional<QByteArray> toJson() const
    {
        QJsonObject object = undecodableEntries;
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            const std::optional<QJsonObject> json = it.value().toJson();
            if (!json)
                return std::nullopt;
            object.insert(it.key(), *json);
        }
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
};
