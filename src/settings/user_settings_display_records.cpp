// The edits of the per-display records: one display's background, clock colour and seconds, and the
// bulk edits that make every display follow a global value again.
#include "settings/user_settings.h"

#include "settings/color_functions.h"
#include "settings/user_settings_p.h"

namespace {

// No colour stays no text, so passing none to a setter erases the text the record held.
std::optional<QString> hexOf(const std::optional<QColor> &color)
{
    if (!color)
        return std::nullopt;
    return hexString(*color);
}

// Runs `edit` on every record; the records when at least one changed, else none.
std::optional<UserSettings::DisplaySettingsById> editEveryRecord(
    const UserSettings::DisplaySettingsById &records, const std::function<bool(DisplaySettings &)> &edit)
{
    // The edits go to a copy, so the caller's records stay as they were, and the loop never stops
    // at the first change because each record has to be visited.
    UserSettings::DisplaySettingsById result = records;
    bool changed = false;
    for (auto it = result.begin(); it != result.end(); ++it) {
        if (edit(it.value()))
            changed = true;
    }
    // None tells the caller that the result would equal the input.
    if (!changed)
        return std::nullopt;
    return result;
}

} // namespace

// Shared path of the single-display setters: take the display's record or make a new one, edit it,
// stamp it and return a changed copy of the table. Nothing is stored here, so an edit is lost
// unless the caller keeps the returned table.
UserSettings::DisplaySettingsById UserSettings::editDisplay(const DisplaySettingsById &records,
    const QString &displayId, const QDateTime &date, const std::function<void(DisplaySettings &)> &edit) const
{
    DisplaySettingsById result = records;
    const auto it = result.constFind(displayId);
    DisplaySettings record = it != result.constEnd()
        ? *it
        : DisplaySettings::newRecord(displayId, connectedKind(displayId), date);
    edit(record);
    // Stamped after the edit, so the given date wins, and it moves even when the edit changed
    // nothing else.
    record.lastSeenAt = date;
    result.insert(displayId, record);
    return result;
}

// Copies the global background into a record that is about to get its own, so that changing one
// value leaves the others looking the same. If the global background is a gradient and only the
// angle is set to 90, the display keeps the global preset and both colours and differs in the
// angle alone.
void UserSettings::seedDisplayBackgroundFromGlobal(DisplaySettings &record) const
{
    // A record with its own background is left alone; otherwise a second edit would overwrite the
    // first with global values.
    if (record.useGlobalBackground == false)
        return;
    record.backgroundPresetRawValue = rawValue(backgroundPreset());
    // A global colour that is not set clears the record's text, which drops leftovers from an
    // earlier own background.
    record.customSolidColorHex = hexOf(customSolidColor());
    record.customGradientStartColorHex = hexOf(customGradientStartColor());
    record.customGradientEndColorHex = hexOf(customGradientEndColor());
    // Limited as the display's own angle is: the global one is stored as given, NaN included, and the
    // document cannot hold a number that is not finite.
    record.customGradientAngle = UserSettingsDetail::clampedAngle(customGradientAngle());
}

UserSettings::DisplaySettingsById UserSettings::setBackgroundPresetForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date,
    BackgroundPreset preset) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        // The order matters here and in the four setters below. The seed does nothing once the
        // flag is false, so it runs before the flag is written, and the new value comes last
        // because the seed would replace it.
        seedDisplayBackgroundFromGlobal(record);
        record.useGlobalBackground = false;
        record.backgroundPresetRawValue = rawValue(preset);
    });
}

UserSettings::DisplaySettingsById UserSettings::setCustomSolidColorForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date,
    const std::optional<QColor> &color) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        seedDisplayBackgroundFromGlobal(record);
        record.useGlobalBackground = false;
        // None leaves the display with its own background but without a solid colour, not back on
        // the global one.
        record.customSolidColorHex = hexOf(color);
    });
}

UserSettings::DisplaySettingsById UserSettings::setGradientStartColorForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date,
    const std::optional<QColor> &color) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        seedDisplayBackgroundFromGlobal(record);
        record.useGlobalBackground = false;
        // The end colour keeps its seeded or earlier value, so a gradient can be changed one
        // colour at a time.
        record.customGradientStartColorHex = hexOf(color);
    });
}

UserSettings::DisplaySettingsById UserSettings::setGradientEndColorForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date,
    const std::optional<QColor> &color) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        seedDisplayBackgroundFromGlobal(record);
        record.useGlobalBackground = false;
        // Mirrors the start colour: that one is left as seeded or as set before.
        record.customGradientEndColorHex = hexOf(color);
    });
}

UserSettings::DisplaySettingsById UserSettings::setGradientAngleForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date, double angle) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        seedDisplayBackgroundFromGlobal(record);
        record.useGlobalBackground = false;
        // Same limit as in the seed, so both ways of filling the field obey one range.
        record.customGradientAngle = UserSettingsDetail::clampedAngle(angle);
    });
}

// Unlike the background there is no seed: the record's custom colour is not touched, and while it
// has none customContentColorOfDisplayRecord answers with the global colour.
UserSettings::DisplaySettingsById UserSettings::setContentColorModeForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date,
    ContentColorMode mode) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        record.useGlobalContentColor = false;
        record.contentColorModeRawValue = rawValue(mode);
    });
}

UserSettings::DisplaySettingsById UserSettings::setCustomContentColorForDisplay(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date,
    const std::optional<QColor> &color) const
{
    return editDisplay(records, displayId, date, [&](DisplaySettings &record) {
        // The mode is not set along with the colour; a record without one then reads as automatic,
        // not as the global mode.
        record.useGlobalContentColor = false;
        record.customContentColorHex = hexOf(color);
    });
}

UserSettings::DisplaySettingsById UserSettings::setShowsSecondsForDisplay(const DisplaySettingsById &records,
    const QString &displayId, const QDateTime &date, std::optional<bool> showsSeconds) const
{
    // There is no flag for the seconds: a present value is the override, and none removes it.
    return editDisplay(
        records, displayId, date, [&](DisplaySettings &record) { record.showsSeconds = showsSeconds; });
}

// Goes through editDisplay, so it also stamps the date and adds a record for a display that had
// none, which the bulk clearDisplayClockOffsets does not do.
UserSettings::DisplaySettingsById UserSettings::clearClockOffsetsInDisplayRecord(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date) const
{
    return editDisplay(records, displayId, date, [](DisplaySettings &record) {
        record.clockOffsetX.reset();
        record.clockOffsetY.reset();
    });
}

UserSettings::DisplaySettingsById UserSettings::clearClockScaleInDisplayRecord(
    const DisplaySettingsById &records, const QString &displayId, const QDateTime &date) const
{
    // The absent scale is the cleared state that clearDisplayClockScales tests for.
    return editDisplay(records, displayId, date, [](DisplaySettings &record) { record.clockScale.reset(); });
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::clearDisplayFaceOverrides(
    const DisplaySettingsById &records)
{
    return editEveryRecord(records, [](DisplaySettings &record) {
        // A face identifier left under a true flag still counts as something to clear.
        if (record.useGlobalFace && !record.faceId)
            return false;
        record.useGlobalFace = true;
        record.faceId.reset();
        return true;
    });
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::clearDisplayBackgroundOverrides(
    const DisplaySettingsById &records)
{
    // The record's own background values stay stored; the seed replaces them when it is given its own
    // background again.
    return editEveryRecord(records, [](DisplaySettings &record) {
        // Records that already follow the global background are not counted, so a second run
        // returns none.
        if (record.useGlobalBackground != false)
            return false;
        record.useGlobalBackground = true;
        return true;
    });
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::clearDisplayContentColorOverrides(
    const DisplaySettingsById &records)
{
    // The mode stays: it applies again when the display is later given a custom clock colour alone.
    return editEveryRecord(records, [](DisplaySettings &record) {
        if (record.useGlobalContentColor != false)
            return false;
        record.useGlobalContentColor = true;
        // Dropped so that a later edit of the mode alone shows the global colour and not the old
        // custom one.
        record.customContentColorHex.reset();
        return true;
    });
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::clearDisplayClockScales(
    const DisplaySettingsById &records)
{
    return editEveryRecord(records, [](DisplaySettings &record) {
        // Presence alone marks an override, whatever the scale's value.
        if (!record.clockScale)
            return false;
        record.clockScale.reset();
        return true;
    });
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::clearDisplayClockOffsets(
    const DisplaySettingsById &records)
{
    return editEveryRecord(records, [](DisplaySettings &record) {
        // One offset is enough to count; both are then removed, so no record keeps half a
        // position.
        if (!record.clockOffsetX && !record.clockOffsetY)
            return false;
        record.clockOffsetX.reset();
        record.clockOffsetY.reset();
        return true;
    });
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::clearDisplayShowsSecondsOverrides(
    const DisplaySettingsById &records)
{
    return editEveryRecord(records, [](DisplaySettings &record) {
        // Tests presence, not the value: a stored false is an override too and is cleared.
        if (!record.showsSeconds)
            return false;
        record.showsSeconds.reset();
        return true;
    });
}

// The global mode applies only while the record follows it. Once the display has its own clock
// colour, a missing or unknown raw value gives automatic instead.
ContentColorMode UserSettings::contentColorModeOfDisplayRecord(
    const std::optional<DisplaySettings> &record, ContentColorMode globalMode)
{
    if (!record || record->useGlobalContentColor != false)
        return globalMode;
    if (!record->contentColorModeRawValue)
        return ContentColorMode::automatic;
    return fromRawValue<ContentColorMode>(*record->contentColorModeRawValue)
        .value_or(ContentColorMode::automatic);
}

std::optional<QColor> UserSettings::customContentColorOfDisplayRecord(
    const std::optional<DisplaySettings> &record, const std::optional<QColor> &globalColor)
{
    // The record's colour needs both the flag at false and a stored text; with either missing the
    // global colour is returned, which may itself be none.
    if (record && record->useGlobalContentColor == false && record->customContentColorHex)
        return colorFromHex(*record->customContentColorHex);
    return globalColor;
}
