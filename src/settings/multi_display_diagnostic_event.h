#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

// One entry of the multi-display diagnostics log. JSON: "id" (the UUID in upper case, without
// braces), "timestamp" (ISO-8601 in UTC to the whole second, "2025-01-31T08:05:09Z"), "event" and
// "fields" (an object of texts); all four keys are required. A value type; any thread.
struct MultiDisplayDiagnosticEvent
{
    QUuid id;
    QDateTime timestamp;
    QString event; // "sync", "override", "migration", "error"
    QMap<QString, QString> fields; // numbers in plain decimal, Booleans "true"/"false"

    // None when the timestamp is an invalid date.
    std::optional<QJsonObject> toJson() const;
    // None when `json` is not an object, a key is missing or has another type, the id is not a UUID
    // text, the timestamp is not ISO-8601 as above, or a field value is not a text.
    static std::optional<MultiDisplayDiagnosticEvent> fromJson(const QJsonValue &json);

    // All four fields; timestamps by instant.
    friend bool operator==(const MultiDisplayDiagnosticEvent &, const MultiDisplayDiagnosticEvent &)
        = default;
};
