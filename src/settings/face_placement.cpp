#include "settings/face_placement.h"

#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

std::optional<QJsonObject> FacePlacement::toJson() const
{
    QJsonObject object;
    if (!OptionalJsonFields::write(object, "clockScale"_L1, clockScale)
        || !OptionalJsonFields::write(object, "clockOffsetX"_L1, clockOffsetX)
        || !OptionalJsonFields::write(object, "clockOffsetY"_L1, clockOffsetY))
        return std::nullopt;
    return object;
}

std::optional<FacePlacement> FacePlacement::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    FacePlacement placement;
    if (!OptionalJsonFields::read(object, "clockScale"_L1, placement.clockScale)
        || !OptionalJsonFields::read(object, "clockOffsetX"_L1, placement.clockOffsetX)
        || !OptionalJsonFields::read(object, "clockOffsetY"_L1, placement.clockOffsetY))
        return std::nullopt;
    return placement;
}
