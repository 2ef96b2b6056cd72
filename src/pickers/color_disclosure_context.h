#pragma once

#include <QString>

// The situations in which a colour choice needs a word of explanation: the desktop wallpaper as the
// background, the automatic clock colour, and the two global colours that replace every face's own.
enum class ColorDisclosureContext {
    transparent,
    automatic,
    backgroundOverride,
    clockColorOverride,
};

// The explanation of a context (the platform's `text` of it) in the system language. The two wallpaper texts are two sentences joined
// by one space; the two override texts are one sentence each, without a final full stop. Each sentence
// is translated on first use and kept for the life of the process. Main thread.
QString disclosureText(ColorDisclosureContext context);
