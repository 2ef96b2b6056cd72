#pragma once

#include "settings/display_settings.h"
#include "settings/global_settings.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>

// The stored multi-display document: compact JSON text, a data value in the standard user defaults
// under `storageKey`, with the integer `currentVersion` under `schemaVersionKey` beside it. All three
// JSON keys ("version", "global", "displays") are required; one unreadable display record makes the
// whole document unreadable. A value type; any thread.
struct MultiDisplaySettingsEnvelope
{
    static constexpr QLatin1StringView storageKey { "tovira_multidisplay_settings_v2" };
    static constexpr QLatin1StringView schemaVersionKey { "tovira_multidisplay_schema_version" };
    static constexpr qint64 currentVersion = 2;

    qint64 version = currentVersion;
    GlobalSettings global;
    QList<DisplaySettings> displays; // in stored order; written sorted by displayId

    // The document to write: version 2, the global face with version 2, and `records` sorted by
    // `displayId` ascending (by character code; the identifiers are unique, coming from a dictionary).
    static MultiDisplaySettingsEnvelope make(const QString &globalFaceId, QList<DisplaySettings> records);

    // None when a record cannot be encoded (see DisplaySettings::toJson).
    std::optional<QJsonObject> toJson() const;
    static std::optional<MultiDisplaySettingsEnvelope> fromJson(const QJsonValue &json);

    // The compact JSON text of toJson(); none when it cannot be encoded.
    std::optional<QByteArray> toJsonData() const;
    // None when `data` is not a JSON object or the document does not decode.
    static std::optional<MultiDisplaySettingsEnvelope> fromJsonData(const QByteArray &data);

    // All three fields; `displays` element by element, in order.
    friend bool operator==(const MultiDisplaySettingsEnvelope &, const MultiDisplaySettingsEnvelope &)
        = default;
};
