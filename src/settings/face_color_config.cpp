/*
 * Writes, reads and compares colour records through one list of fields. Each operation passes its
 * own visitor to that list, so keys and field order are stated once. A field missing from the list
 * would be neither stored nor compared.
 */
#include "settings/face_color_config.h"

#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

// Visits every field with its JSON key and that field of each record, in the record's order; stops at
// the first visit that fails.
constexpr auto forEachField = [](auto visit, auto &...configs) {
    // The pack expands to the same field of every record passed: one argument for reading or
    // writing, two for a comparison. The && chain makes each visit's bool result decide whether
    // the next one runs.
    return visit("backgroundPresetRawValue"_L1, configs.backgroundPresetRawValue...)
        && visit("customSolidColorHex"_L1, configs.customSolidColorHex...)
        && visit("customGradientStartColorHex"_L1, configs.customGradientStartColorHex...)
        && visit("customGradientEndColorHex"_L1, configs.customGradientEndColorHex...)
        && visit("customGradientAngle"_L1, configs.customGradientAngle...)
        && visit("contentColorModeRawValue"_L1, configs.contentColorModeRawValue...)
        && visit("customContentColorHex"_L1, configs.customContentColorHex...)
        && visit("departureFlapColorModeRawValue"_L1, configs.departureFlapColorModeRawValue...)
        && visit("departureCustomFlapColorHex"_L1, configs.departureCustomFlapColorHex...)
        && visit("departureFlapColorHex"_L1, configs.departureFlapColorHex...)
        && visit("clockScale"_L1, configs.clockScale...) && visit("clockOffsetX"_L1, configs.clockOffsetX...)
        && visit("clockOffsetY"_L1, configs.clockOffsetY...)
        && visit("showsSeconds"_L1, configs.showsSeconds...);
};

} // namespace

std::optional<QJsonObject> FaceColorConfig::toJson() const
{
    return OptionalJsonFields::writeFields(*this, forEachField);
}

std::optional<FaceColorConfig> FaceColorConfig::fromJson(const QJsonValue &json)
{
    return OptionalJsonFields::readFields<FaceColorConfig>(json, forEachField);
}

bool operator==(const FaceColorConfig &a, const FaceColorConfig &b)
{
    // Both records go in together, so the visitor receives each pair of fields and the first
    // unequal pair ends the comparison.
    return forEachField(OptionalJsonFields::FieldsEqual(), a, b);
}
