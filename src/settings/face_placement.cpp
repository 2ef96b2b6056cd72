#include "settings/face_placement.h"

#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto forEachField = [](auto &placement, auto visit) {
    return visit("clockScale"_L1, placement.clockScale) && visit("clockOffsetX"_L1, placement.clockOffsetX)
        && visit("clockOffsetY"_L1, placement.clockOffsetY);
};

} // namespace

std::optional<QJsonObject> FacePlacement::toJson() const
{
    return OptionalJsonFields::writeFields(*this, forEachField);
}

std::optional<FacePlacement> FacePlacement::fromJson(const QJsonValue &json)
{
    return OptionalJsonFields::readFields<FacePlacement>(json, forEachField);
}
