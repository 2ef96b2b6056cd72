#pragma once

// A clock face for the screen-saver view's tests: a layer face (or a view face) that paints one opaque
// rectangle and records what the view asked of it, with the render context at each call.
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class UserSettings;

struct SaverFaceLog
{
    QList<QSizeF> builtSizes;
    QList<bool> builtInScreenSaverContext;
    QList<bool> activations;
    QList<QDateTime> updates;
    // At each update: the screen-saver flag, the render date on top, the preview background override and
    // its display.
    QList<bool> updateScreenSaverFlags;
    QList<std::optional<QDateTime>> updateRenderDates;
    QList<std::optional<QColor>> updateOverrides;
    QList<std::optional<QString>> updateOverrideDisplays;
};

// An entry of a test registry: `id` with `cadence`, its instances reporting to `log`; `makes` false gives
// an entry without a factory (the registry lists it but cannot make it).
FaceRegistry::Entry saverFaceEntry(const QString &id, ScreenSaverCadence cadence,
    std::shared_ptr<SaverFaceLog> log, UserSettings &settings, bool makes = true, bool drawsWithView = false);
