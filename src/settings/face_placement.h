#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// Optional placement of a face's clock on one display (kept per display-and-face key), also the
// editor's preview placement. An absent field sets nothing at this level. The JSON keys are the field
// names. A value type; any thread.
struct FacePlacement
{
    std::optional<double> clockScale {}; // scale factor
    std::optional<double> clockOffsetX {};
    std::optional<double> clockOffsetY {};

    // One object with a key per present field (all absent gives {}). None when a number is not finite.
    std::optional<QJsonObject> toJson() const;

    // The record of a JSON object; missing keys and nulls give absent fields, unknown keys are ignored.
    // None when `json` is not an object or a known key is not a number.
    static std::optional<FacePlacement> fromJson(const QJsonValue &json);

    // Field by field, numerically (0 equals −0, a NaN equals nothing); absent equals only absent.
    friend bool operator==(const FacePlacement &, const FacePlacement &) = default;
};
