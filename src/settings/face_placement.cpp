/*
 * Writes and reads placement records through one shared list of keys and fields.
 */
#include "settings/face_placement.h"

#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

// A new field must be added here to be stored; equality is defaulted in the struct and picks it up
// by itself.
constexpr auto forEachField = [](auto visit, auto &...placements) {
    return visit("clockScale"_L1, placements.clockScale...)
        && visit("clockOffsetX"_L1, placements.clockOffsetX...)
        && visit("clockOffsetY"_L1, placements.clockOffsetY...);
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
