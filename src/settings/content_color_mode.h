#pragma once

#include "settings/raw_value_enum.h"

#include <QColor>
#include <QString>

// The colour of the clock's text and hands: automatic (decided from the background), one of 17 fixed
// colours, or the user's custom colour. Stored, and written in JSON, by raw value, which is the case
// name; equality and identity go by raw value. Any thread.
enum class ContentColorMode {
    automatic, // raw value "auto" (`auto` is reserved in C++)
    black,
    charcoal,
    slate,
    paper,
    mist,
    appleBlue,
    appleIndigo,
    applePurple,
    applePink,
    appleRed,
    appleOrange,
    appleYellow,
    appleGreen,
    appleMint,
    appleCyan,
    appleBrown,
    appleTeal,
    custom,
};

QString rawValue(ContentColorMode mode);
// The mode's identity: its raw value.
QString id(ContentColorMode mode);

template <> std::optional<ContentColorMode> fromRawValue<ContentColorMode>(const QString &rawValue);
template <> const QList<ContentColorMode> &allCases<ContentColorMode>();

// Localized in the system language.
QString displayName(ContentColorMode mode);

// The mode's fixed colour, the same as the background preset of the same name. `automatic` and `custom`
// give plain white: the colour drawn for them is resolved by the settings store.
QColor color(ContentColorMode mode);
