#pragma once

#include "providers/complication_inline_segment.h"
#include "settings/complication_type.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What a face draws for a complication kind: its value lines, a card text, the symbol that follows the
// live data, and the inline row of icons and texts. Live data comes from ComplicationLiveData::current()
// at the moment of each call; dates, moon names and battery and weather words follow the clock language,
// days, weeks and months the current calendar and locale. Nothing is kept between calls. Main thread.

// A value as two lines; most kinds fill only the main line.
struct ComplicationValueText
{
    QString leading;
    QString main;

    friend bool operator==(const ComplicationValueText &, const ComplicationValueText &) = default;
};

// The kind's value at `date` (the face's render date; weather, battery, media and sun times ignore it).
ComplicationValueText valueText(ComplicationType type, const QDateTime &date);
// `text` upper-cased with the current locale; unchanged when empty or for `playingNow` (titles keep their
// case).
QString displayCased(ComplicationType type, const QString &text);
// One text for a picker card, lines separated by "\n"; "—" for `none`.
QString previewValueText(ComplicationType type, const QDateTime &date);

// The symbol to draw beside the value now (the moon at the current time, not a render date).
QString liveSymbolName(ComplicationType type);
// The symbol of the current weather condition and day flag.
QString weatherConditionSymbolName();
// The symbol of a WMO condition code by day or night: "cloud" without a code, "cloud.fill" for a code in
// no row, negative codes included.
QString weatherConditionSymbolName(std::optional<int> conditionCode, bool isDaylight);
// The symbol of the current battery level.
QString batteryLevelSymbolName();
// The symbol of a battery level in five bins (below 13, to 37, to 62, to 87, from 88); the percentage is
// compared as an unsigned number, so a negative one shows as full.
QString batteryLevelSymbolName(int percentage);

// The kind's icon: a symbol for weather, battery and astronomy kinds; the artwork (or else the playback
// symbol) for `playingNow`; none for the date kinds and `none`.
std::optional<ComplicationInlineVisualAsset> inlineVisualAsset(ComplicationType type);
// The row to draw. Only the date kinds and `none` use the caller's `leadingText` and `mainText` (the
// non-empty ones joined by a blank, no segment when both are empty); the other kinds build their texts
// from live data, placeholders included, so a weather row is complete before any data.
QList<ComplicationInlineSegment> inlineSegments(
    ComplicationType type, const QDateTime &date, const QString &leadingText, const QString &mainText);

// The weekday upper-cased with the current locale, a blank and the day of month ("FRI 26").
QString weekdayDayText(const QDateTime &date);
// Month and day as "%02d-%02d" (with "-%04d" and the year when `full`), day first when the clock locale's
// pattern for "yMd" (or "Md") puts the day before the month; the separator is always "-".
QString numericDateText(const QDateTime &date, bool full);
