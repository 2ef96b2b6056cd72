#include "settings/display_settings.h"

#include "settings/multi_display_json_p.h"
#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

// Visits every optional field but the date with its JSON key, in the record's order; stops at the first
// visit that fails.
constexpr auto forEachOptionalField = [](auto &record, auto visit) {
    return visit("faceId"_L1, record.faceId) && visit("useGlobalBackground"_L1, record.useGlobalBackground)
        && visit("backgroundPresetRawValue"_L1, record.backgroundPresetRawValue)
        && visit("customSolidColorHex"_L1, record.customSolidColorHex)
        && visit("customGradientStartColorHex"_L1, record.customGradientStartColorHex)
        && visit("customGradientEndColorHex"_L1, record.customGradientEndColorHex)
        && visit("customGradientAngle"_L1, record.customGradientAngle)
        && visit("useGlobalContentColor"_L1, record.useGlobalContentColor)
        && visit("contentColorModeRawValue"_L1, record.contentColorModeRawValue)
        && visit("customContentColorHex"_L1, record.customContentColorHex)
        && visit("clockScale"_L1, record.clockScale) && visit("clockOffsetX"_L1, record.clockOffsetX)
        && visit("clockOffsetY"_L1, record.clockOffsetY) && visit("showsSeconds"_L1, record.showsSeconds)
        && visit("enabled"_L1, record.enabled);
};

} // namespace

DisplaySettings DisplaySettings::newRecord(
    const QString &displayId, DisplayKind kind, const QDateTime &lastSeenAt)
{
    return DisplaySettings {
        .displayId = displayId,
        .displayKind = kind,
        .useGlobalFace = true,
        .useGlobalBackground = true,
        .useGlobalContentColor = true,
        .enabled = true,
        .lastSeenAt = lastSeenAt,
    };
}

std::optional<QJsonObject> DisplaySettings::toJson() const
{
    QJsonObject object;
    object.insert("displayId"_L1, displayId);
    object.insert("displayKind"_L1, rawValue(displayKind));
    object.insert("useGlobalFace"_L1, useGlobalFace);
    if (!MultiDisplayJson::write(object, "lastSeenAt"_L1, lastSeenAt))
        return std::nullopt;
    return OptionalJsonFields::writeFields(*this, forEachOptionalField, object);
}

std::optional<DisplaySettings> DisplaySettings::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    std::optional<QString> displayId;
    std::optional<QString> kindText;
    std::optional<bool> useGlobalFace;
    if (!OptionalJsonFields::read(object, "displayId"_L1, displayId) || !displayId
        || !OptionalJsonFields::read(object, "displayKind"_L1, kindText) || !kindText
        || !OptionalJsonFields::read(object, "useGlobalFace"_L1, useGlobalFace) || !useGlobalFace)
        return std::nullopt;
    const std::optional<DisplayKind> kind = fromRawValue<DisplayKind>(*kindText);
    if (!kind)
        return std::nullopt;
    DisplaySettings record { .displayId = *displayId, .displayKind = *kind, .useGlobalFace = *useGlobalFace };
    if (!MultiDisplayJson::read(object, "lastSeenAt"_L1, record.lastSeenAt))
        return std::nullopt;
    return OptionalJsonFields::readFields(json, forEachOptionalField, std::move(record));
}

bool operator==(const DisplaySettings &a, const DisplaySettings &b)
{
    using OptionalJsonFields::textsEqual;
    return textsEqual(a.displayId, b.displayId) && a.displayKind == b.displayKind
        && a.useGlobalFace == b.useGlobalFace && textsEqual(a.faceId, b.faceId)
        && a.useGlobalBackground == b.useGlobalBackground
        && textsEqual(a.backgroundPresetRawValue, b.backgroundPresetRawValue)
        && textsEqual(a.customSolidColorHex, b.customSolidColorHex)
        && textsEqual(a.customGradientStartColorHex, b.customGradientStartColorHex)
        && textsEqual(a.customGradientEndColorHex, b.customGradientEndColorHex)
        && a.customGradientAngle == b.customGradientAngle
        && a.useGlobalContentColor == b.useGlobalContentColor
        && textsEqual(a.contentColorModeRawValue, b.contentColorModeRawValue)
        && textsEqual(a.customContentColorHex, b.customContentColorHex) && a.clockScale == b.clockScale
        && a.clockOffsetX == b.clockOffsetX && a.clockOffsetY == b.clockOffsetY
        && a.showsSeconds == b.showsSeconds && a.enabled == b.enabled && a.lastSeenAt == b.lastSeenAt;
}
