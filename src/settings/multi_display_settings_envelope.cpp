/*
 * Builds the settings document and converts it between the struct, a JSON object and compact
 * bytes. Bytes are parsed in fromJsonData() and decoded by fromJson(); toJsonData() takes the
 * opposite path through toJson(). Both directions are all or nothing: the first display record
 * that fails ends the conversion with no result.
 */
#include "settings/multi_display_settings_envelope.h"

#include "settings/multi_display_json_p.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

MultiDisplaySettingsEnvelope MultiDisplaySettingsEnvelope::make(
    const QString &globalFaceId, QList<DisplaySettings> records)
{
    // `records` is a by-value copy, so the caller's list keeps its order. Sorting makes the same
    // set of records give the same document whatever order they arrive in.
    std::sort(records.begin(), records.end(),
        [](const DisplaySettings &a, const DisplaySettings &b) { return a.displayId < b.displayId; });
    return MultiDisplaySettingsEnvelope {
        .version = currentVersion,
        .global = GlobalSettings { .globalFaceId = globalFaceId, .version = currentVersion },
        .displays = std::move(records),
    };
}

std::optional<QJsonObject> MultiDisplaySettingsEnvelope::toJson() const
{
    QJsonArray records;
    for (const DisplaySettings &record : displays) {
        const std::optional<QJsonObject> json = record.toJson();
        if (!json)
            return std::nullopt;
        records.append(*json);
    }
    return QJsonObject { { "version"_L1, version }, { "global"_L1, global.toJson() },
        { "displays"_L1, records } };
}

std::optional<MultiDisplaySettingsEnvelope> MultiDisplaySettingsEnvelope::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    std::optional<qint64> version;
    // The reader reports success for a missing or null key, so the second test is what makes the
    // version required.
    if (!MultiDisplayJson::read(object, "version"_L1, version) || !version)
        return std::nullopt;
    const std::optional<GlobalSettings> global = GlobalSettings::fromJson(object.value("global"_L1));
    if (!global)
        return std::nullopt;
    const QJsonValue records = object.value("displays"_L1);
    // A missing key yields an undefined value, which is not an array either and fails here; an
    // empty array is accepted and gives no displays.
    if (!records.isArray())
        return std::nullopt;
    // The version is kept as read and not compared with currentVersion, so a document saying 3
    // decodes with version 3.
    MultiDisplaySettingsEnvelope envelope { .version = *version, .global = *global, .displays = {} };
    for (const QJsonValue &json : records.toArray()) {
        std::optional<DisplaySettings> record = DisplaySettings::fromJson(json);
        if (!record)
            return std::nullopt;
        envelope.displays.append(std::move(*record));
    }
    return envelope;
}

std::optional<QByteArray> MultiDisplaySettingsEnvelope::toJsonData() const
{
    const std::optional<QJsonObject> json = toJson();
    if (!json)
        return std::nullopt;
    return QJsonDocument(*json).toJson(QJsonDocument::Compact);
}

std::optional<MultiDisplaySettingsEnvelope> MultiDisplaySettingsEnvelope::fromJsonData(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}
