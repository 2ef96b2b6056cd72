/*
 * Converts the global section to and from JSON, accepting a record only when both keys hold usable
 * values.
 */
#include "settings/global_settings.h"

#include "settings/multi_display_json_p.h"
#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

QJsonObject GlobalSettings::toJson() const
{
    return QJsonObject { { "globalFaceId"_L1, globalFaceId }, { "version"_L1, version } };
}

std::optional<GlobalSettings> GlobalSettings::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    std::optional<QString> globalFaceId;
    std::optional<qint64> version;
    // Each read call reports a value of the wrong type; the separate test of the optional rejects
    // a missing key or null.
    if (!OptionalJsonFields::read(object, "globalFaceId"_L1, globalFaceId) || !globalFaceId
        || !MultiDisplayJson::read(object, "version"_L1, version) || !version)
        return std::nullopt;
    return GlobalSettings { .globalFaceId = *globalFaceId, .version = *version };
}
