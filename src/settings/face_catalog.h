#pragma once

#include "settings/raw_value_enum.h"

#include <QHash>
#include <QList>
#include <QString>

// How often the screen saver redraws a face: every second, or every minute when its conditions for a
// slow redraw hold. Raw value = case name.
enum class ScreenSaverCadence {
    seconds,
    minutes,
};

QString rawValue(ScreenSaverCadence cadence);
template <> std::optional<ScreenSaverCadence> fromRawValue<ScreenSaverCadence>(const QString &rawValue);
template <> const QList<ScreenSaverCadence> &allCases<ScreenSaverCadence>();

// The identifiers of the clock faces in gallery order with their screen-saver cadences, the retired
// identifiers and the default face: what the settings store checks a face identifier against. It knows
// no face type; the faces register their factories with FaceRegistry (faces/core), which walks this
// order. Identifiers are compared exactly (case matters). Any thread; the tables never change.
class FaceCatalog
{
public:
    struct Entry
    {
        QString id;
        ScreenSaverCadence cadence = ScreenSaverCadence::seconds;
    };

    // The 22 faces in gallery order with their cadences.
    static const QList<Entry> &entries();
    // The default face, which callers fall back to: "flip-type".
    static QString defaultFaceId();
    // Retired identifiers and their current ones: "barcode" -> "pixel-weather".
    static const QHash<QString, QString> &legacyFaceIdAliases();
    // The current identifier of a retired one; any other identifier unchanged.
    static QString resolveLegacyFaceId(const QString &id);
    // Whether `id`, after alias resolution, names a face of the order.
    static bool isKnownFaceId(const QString &id);
};
