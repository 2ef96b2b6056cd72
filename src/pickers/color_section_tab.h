#pragma once

#include "settings/raw_value_enum.h"

#include <QList>
#include <QString>

#include <optional>

// The colour sections a colour editor switches between: the background, the clock (content) colour and
// the split-flap face's flap colour. The main window stores the chosen one by its raw value under
// "tovira_app_color_tab"; reading it back, a text that is not exactly a raw value gives no section and
// the caller picks the fallback.
enum class ColorSectionTab {
    background, // "background"
    contentColor, // "contentColor"
    flapColor, // "flapColor"
};

QString rawValue(ColorSectionTab tab);
template <> std::optional<ColorSectionTab> fromRawValue<ColorSectionTab>(const QString &rawValue);
template <> const QList<ColorSectionTab> &allCases<ColorSectionTab>();

// The section's title in the system language: "Background", "Clock Color", "Flap Color".
QString title(ColorSectionTab tab);
