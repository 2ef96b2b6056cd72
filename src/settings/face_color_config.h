#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Optional per-face overrides of background and colours, kept per face identifier and per
// display-and-face key. An absent field sets nothing at this level: resolution falls through to the
// next one. Raw values and colour texts are carried unchecked; they are resolved where they are used.
// The JSON keys are the field names. A value type; any thread.
struct FaceColorConfig
{
    std::optional<QString> backgroundPresetRawValue {}; // a BackgroundPreset raw value
    std::optional<QString> customSolidColorHex {}; // "#RRGGBB"
    std::optional<QString> customGradientStartColorHex {};
    std::optional<QString> customGradientEndColorHex {};
    std::optional<double> customGradientAngle {}; // degrees
    std::optional<QString> contentColorModeRawValue {}; // a ContentColorMode raw value
    std::optional<QString> customContentColorHex {};
    std::optional<QString> departureFlapColorModeRawValue {}; // the split-flap face's flap ContentColorMode
    std::optional<QString> departureCustomFlapColorHex {};
    std::optional<QString> departureFlapColorHex {};
    std::optional<double> clockScale {}; // scale factor
    std::optional<double> clockOffsetX {};
    std::optional<double> clockOffsetY {};
    std::optional<bool> showsSeconds {};

    // One object with a key per present field (absent fields are omitted; all absent gives {}). None
    // when a number is not finite: JSON cannot hold it, and the caller then writes nothing.
    std::optional<QJsonObject> toJson() const;

    // The record of a JSON object. Missing keys and nulls give absent fields; unknown keys are ignored.
    // None when `json` is not an object or a known key holds another JSON type (a number where a text is
    // expected): the whole document that holds it is then unreadable.
    static std::optional<FaceColorConfig> fromJson(const QJsonValue &json);

    // Field by field: texts by canonical Unicode equivalence, numbers numerically (0 equals −0, a NaN
    // equals nothing), absent equals only absent.
    friend bool operator==(const FaceColorConfig &a, const FaceColorConfig &b);
};
