#pragma once

#include "settings/display_kind.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The settings of one display, kept per display identifier (DisplayDescriptor::id) in the
// multi-display document. The display either follows the global value of a setting or carries its own;
// an absent optional field means "not set here" (Boolean switches read as true when absent: follow the
// global value, enabled). Raw values and colour texts are carried unchecked, both ways.
//
// JSON: the keys are the field names; the first three are required, absent optional fields are
// omitted, and a missing key or null reads as absent. `lastSeenAt` is an ISO-8601 text in UTC to the
// whole second ("2025-01-31T08:05:09Z"); fractions of a second are dropped on writing and refused on
// reading. A value type; any thread.
struct DisplaySettings
{
    QString displayId; // never changed once the record exists
    DisplayKind displayKind = DisplayKind::external; // the kind when last seen
    bool useGlobalFace = true;
    std::optional<QString> faceId {}; // applies when useGlobalFace is false
    std::optional<bool> useGlobalBackground {}; // false: the background fields below apply
    std::optional<QString> backgroundPresetRawValue {}; // a BackgroundPreset raw value
    std::optional<QString> customSolidColorHex {}; // "#RRGGBB"
    std::optional<QString> customGradientStartColorHex {};
    std::optional<QString> customGradientEndColorHex {};
    std::optional<double> customGradientAngle {}; // degrees, 0…360
    std::optional<bool> useGlobalContentColor {}; // false: the clock colour below applies
    std::optional<QString> contentColorModeRawValue {}; // a ContentColorMode raw value
    std::optional<QString> customContentColorHex {};
    std::optional<double> clockScale {}; // only ever read from a stored document
    std::optional<double> clockOffsetX {};
    std::optional<double> clockOffsetY {};
    std::optional<bool> showsSeconds {};
    std::optional<bool> enabled {}; // false: no clock on this display
    std::optional<QDateTime> lastSeenAt {}; // when a record of a connected display was last written

    // The record of a display that has none yet: follows the global face, background and clock colour,
    // enabled, last seen at `lastSeenAt`; every other field absent.
    static DisplaySettings newRecord(const QString &displayId, DisplayKind kind, const QDateTime &lastSeenAt);

    // The record as a JSON object, present fields in declared order. None when a number is not finite
    // or `lastSeenAt` is an invalid date: the caller then writes nothing.
    std::optional<QJsonObject> toJson() const;

    // The record of a JSON object; unknown keys are ignored. None when `json` is not an object, a
    // required key is missing or null, a value has another JSON type, `displayKind` is not "builtIn"
    // or "external", or `lastSeenAt` is not an ISO-8601 date as above.
    static std::optional<DisplaySettings> fromJson(const QJsonValue &json);

    // All nineteen fields: texts by canonical Unicode equivalence, numbers numerically, dates by
    // instant; absent equals only absent.
    friend bool operator==(const DisplaySettings &a, const DisplaySettings &b);
};
