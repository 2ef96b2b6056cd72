#include "settings/face_color_config.h"

#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

// Visits every field with its JSON key, in the record's order; stops at the first visit that fails.
constexpr auto forEachField = [](auto &config, auto visit) {
    return visit("backgroundPresetRawValue"_L1, config.backgroundPresetRawValue)
        && visit("customSolidColorHex"_L1, config.customSolidColorHex)
        && visit("customGradientStartColorHex"_L1, config.customGradientStartColorHex)
        && visit("customGradientEndColorHex"_L1, config.customGradientEndColorHex)
        && visit("customGradientAngle"_L1, config.customGradientAngle)
        && visit("contentColorModeRawValue"_L1, config.contentColorModeRawValue)
        && visit("customContentColorHex"_L1, config.customContentColorHex)
        && visit("departureFlapColorModeRawValue"_L1, config.departureFlapColorModeRawValue)
        && visit("departureCustomFlapColorHex"_L1, config.departureCustomFlapColorHex)
        && visit("departureFlapColorHex"_L1, config.departureFlapColorHex)
        && visit("clockScale"_L1, config.clockScale) && visit("clockOffsetX"_L1, config.clockOffsetX)
        && visit("clockOffsetY"_L1, config.clockOffsetY) && visit("showsSeconds"_L1, config.showsSeconds);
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
    return OptionalJsonFields::textsEqual(a.backgroundPresetRawValue, b.backgroundPresetRawValue)
        && OptionalJsonFields::textsEqual(a.customSolidColorHex, b.customSolidColorHex)
        && OptionalJsonFields::textsEqual(a.customGradientStartColorHex, b.customGradientStartColorHex)
        && OptionalJsonFields::textsEqual(a.customGradientEndColorHex, b.customGradientEndColorHex)
        && a.customGradientAngle == b.customGradientAngle
        && OptionalJsonFields::textsEqual(a.contentColorModeRawValue, b.contentColorModeRawValue)
        && OptionalJsonFields::textsEqual(a.customContentColorHex, b.customContentColorHex)
        && OptionalJsonFields::textsEqual(a.departureFlapColorModeRawValue, b.departureFlapColorModeRawValue)
        && OptionalJsonFields::textsEqual(a.departureCustomFlapColorHex, b.departureCustomFlapColorHex)
        && OptionalJsonFields::textsEqual(a.departureFlapColorHex, b.departureFlapColorHex)
        && a.clockScale == b.clockScale && a.clockOffsetX == b.clockOffsetX
        && a.clockOffsetY == b.clockOffsetY && a.showsSeconds == b.showsSeconds;
}
