/*
 * Converts one display's settings record to and from a JSON object and compares two records. The
 * identifier, the kind, the face switch and the date are handled by hand, while the remaining
 * fields go through a single field list shared by writing, reading and comparing. In both
 * directions the fields handled by hand come first, and a failure among them gives no result
 * instead of a partial one.
 */
#include "settings/display_settings.h"

#include "settings/multi_display_json_p.h"
#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

// Visits every optional field but the date with its JSON key and that field of each record, in the
// record's order; stops at the first visit that fails.
constexpr auto forEachOptionalField = [](auto visit, auto &...records) {
    // A new optional field has to be added here: a field left out would be neither stored, read
    // back nor compared, with no error to show it. `records` is a pack, so a visitor gets the key
    // and one field for a single record, or the key and both fields when two records are compared.
    return visit("faceId"_L1, records.faceId...)
        && visit("useGlobalBackground"_L1, records.useGlobalBackground...)
        && visit("backgroundPresetRawValue"_L1, records.backgroundPresetRawValue...)
        && visit("customSolidColorHex"_L1, records.customSolidColorHex...)
        && visit("customGradientStartColorHex"_L1, records.customGradientStartColorHex...)
        && visit("customGradientEndColorHex"_L1, records.customGradientEndColorHex...)
        && visit("customGradientAngle"_L1, records.customGradientAngle...)
        && visit("useGlobalContentColor"_L1, records.useGlobalContentColor...)
        && visit("contentColorModeRawValue"_L1, records.contentColorModeRawValue...)
        && visit("customContentColorHex"_L1, records.customContentColorHex...)
        && visit("clockScale"_L1, records.clockScale...) && visit("clockOffsetX"_L1, records.clockOffsetX...)
        && visit("clockOffsetY"_L1, records.clockOffsetY...)
        && visit("showsSeconds"_L1, records.showsSeconds...) && visit("enabled"_L1, records.enabled...);
};

} // namespace

// A new record follows the global face, background and content colour. Members not named here keep
// their default values, and the named ones must stay in the struct's declaration order, as C++
// requires of designated initialisers.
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
    // If the date cannot be written, the whole record is given up and the object filled so far is
    // discarded.
    if (!MultiDisplayJson::write(object, "lastSeenAt"_L1, lastSeenAt))
        return std::nullopt;
    return OptionalJsonFields::writeFields(*this, forEachOptionalField, object);
}

std::optional<DisplaySettings> DisplaySettings::fromJson(const QJsonValue &json)
{
    // Needed because toObject() returns an empty object for any other kind of value instead of
    // reporting an error.
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    std::optional<QString> displayId;
    std::optional<QString> kindText;
    std::optional<bool> useGlobalFace;
    // Each field has two tests: read() may fail, or it may succeed and leave the optional empty.
    // Either one refuses the record, so the dereferences below always find a value.
    if (!OptionalJsonFields::read(object, "displayId"_L1, displayId) || !displayId
        || !OptionalJsonFields::read(object, "displayKind"_L1, kindText) || !kindText
        || !OptionalJsonFields::read(object, "useGlobalFace"_L1, useGlobalFace) || !useGlobalFace)
        return std::nullopt;
    // A text that names no known kind refuses the whole record; no default kind is put in its
    // place.
    const std::optional<DisplayKind> kind = fromRawValue<DisplayKind>(*kindText);
    if (!kind)
        return std::nullopt;
    // Starts from the required values; the date is read into this record next, and readFields()
    // then takes it over to add the optional fields.
    DisplaySettings record { .displayId = *displayId, .displayKind = *kind, .useGlobalFace = *useGlobalFace };
    if (!MultiDisplayJson::read(object, "lastSeenAt"_L1, record.lastSeenAt))
        return std::nullopt;
    return OptionalJsonFields::readFields(json, forEachOptionalField, std::move(record));
}

bool operator==(const DisplaySettings &a, const DisplaySettings &b)
{
    // The fields handled by hand are compared first. The field list then passes each pair of
    // optional fields to FieldsEqual and stops at the first pair that differs.
    return OptionalJsonFields::textsEqual(a.displayId, b.displayId) && a.displayKind == b.displayKind
        && a.useGlobalFace == b.useGlobalFace && a.lastSeenAt == b.lastSeenAt
        && forEachOptionalField(OptionalJsonFields::FieldsEqual(), a, b);
}
