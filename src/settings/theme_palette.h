#pragma once

#include <QColor>

// The colours a face draws with over its background, as the settings store builds them per face and
// display (UserSettings::themePalette). A value type; any thread.

// How safely the text colour reads over the background.
enum class TextReadabilityConfidence {
    high,
    medium,
    low,
};

// The text shadow faces draw: one layer pair, or a stronger double shadow.
enum class TextShadowStrategy {
    single,
    doubleShadow, // raw value "double" (`double` is reserved in C++)
};

// The text colour chosen for a background, with how safely it reads.
struct TextReadability
{
    QColor textColor;
    TextReadabilityConfidence confidence = TextReadabilityConfidence::high;
    TextShadowStrategy shadowStrategy = TextShadowStrategy::single;

    friend bool operator==(const TextReadability &, const TextReadability &) = default;
};

struct ThemePalette
{
    QColor background; // the face's background colour on its display
    QColor textBase; // the opaque base colour of the text
    QColor textPrimary; // textBase at 0.95 alpha over a transparent background, 0.80 otherwise
    QColor textSecondary; // 0.88 / 0.80
    QColor stroke; // 0.22 / 0.18
    QColor surface; // 0.10 / 0.08
    bool isTransparent = false; // the desktop shows behind the face
    TextReadabilityConfidence readabilityConfidence = TextReadabilityConfidence::high;
    TextShadowStrategy shadowStrategy = TextShadowStrategy::single;

    friend bool operator==(const ThemePalette &, const ThemePalette &) = default;
};
