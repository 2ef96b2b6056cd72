#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The global section of the multi-display document, written for readers of the stored data: loading
// requires its keys but takes the global face and the schema from their own keys. Both JSON keys
// (the field names) are required. A value type; any thread.
struct GlobalSettings
{
    QString globalFaceId; // the global face identifier when written
    qint64 version = 2; // the schema version written

    QJsonObject toJson() const;
    // None when `json` is not an object, a key is missing or null, `globalFaceId` is not a text or
    // `version` is not a whole number.
    static std::optional<GlobalSettings> fromJson(const QJsonValue &json);

    friend bool operator==(const GlobalSettings &, const GlobalSettings &) = default;
};
