#pragma once

#include "faces/core/clock_face.h"
#include "settings/face_catalog.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The clock faces, in gallery order (FaceCatalog's): it makes a fresh face per identifier for every host,
// keeps one instance of each face for lookups of descriptive attributes, maps retired identifiers to
// current ones, walks the order with wrap-around and gives each face's screen-saver cadence. The face
// types are not known here: the faces library registers their factories at start
// (registerBuiltInFaces(), before the first shared()).
//
// Identifiers are compared exactly (case matters). The order lists every face identifier; a face without
// a registered factory has none: the registry lists it, but makeFace() and face() answer none and
// callers fall back to "flip-type", as for any unknown identifier.
//
// Main thread only; an identity (not copyable).
class FaceRegistry
{
public:
    using Factory = std::function<std::unique_ptr<ClockFace>()>;

    // One face of the order: its identifier, its screen-saver cadence and how to make it (none while the
    // face type does not exist).
    struct Entry
    {
        QString id;
        ScreenSaverCadence cadence = ScreenSaverCadence::seconds;
        Factory make;
    };

    // The process-wide registry over the built-in order, created on first use and never released.
    static FaceRegistry &shared();
    // The built-in order: the 22 faces in gallery order with their cadences and registered factories.
    static QList<Entry> builtInEntries();
    // Installs the factories of the built-in faces by identifier, replacing any installed before; an
    // identifier the order does not list is refused with a warning. Registered once at start, before
    // shared() is first used: the shared registry makes its faces when it is created.
    static void registerBuiltInFactories(const QHash<QString, Factory> &factories);
    // The default face, which callers fall back to: "flip-type".
    static QString defaultFaceId();
    // Retired identifiers and their current ones: "barcode" -> "pixel-weather".
    static const QHash<QString, QString> &legacyFaceIdAliases();

    // A registry over `entries` (identifiers unique); it makes one instance of each face that has a
    // factory. Tests pass their own entries.
    explicit FaceRegistry(const QList<Entry> &entries = builtInEntries());
    ~FaceRegistry();
    FaceRegistry(const FaceRegistry &) = delete;
    FaceRegistry &operator=(const FaceRegistry &) = delete;

    // Every face identifier, in gallery order.
    QStringList faceIds() const;
    // The registry's own instance of each face that exists, in gallery order. No host draws them.
    QList<const ClockFace *> allFaces() const;
    // Face identifier -> screen-saver cadence, one entry per face.
    const QHash<QString, ScreenSaverCadence> &screenSaverCadenceByFaceId() const
    {
        return m_screenSaverCadenceByFaceId;
    }

    // The current identifier of a retired one; any other identifier unchanged.
    static QString resolveLegacyFaceId(const QString &id);
    // A new instance of the face of `id` (after alias resolution), owned by the caller; none when the
    // identifier names no face (or its type does not exist yet).
    std::unique_ptr<ClockFace> makeFace(const QString &id) const;
    // The registry's own instance of the face of `id` (after alias resolution), for its descriptive
    // attributes and to validate identifiers; none when it names no face. Owned by the registry.
    const ClockFace *face(const QString &id) const;
    // The identifier after `id` in gallery order, wrapping from the last to the first; the first for an
    // identifier that names no face.
    QString nextFaceId(const QString &id) const;
    // The identifier before `id`, wrapping from the first to the last; the last for an unknown one.
    QString previousFaceId(const QString &id) const;
    // The cadence of `id` after alias resolution; seconds for an identifier without one.
    ScreenSaverCadence screenSaverCadence(const QString &id) const;

private:
    qsizetype indexOf(const QString &resolvedId) const;

    QList<Entry> m_entries;
    // Parallel to m_entries; null where the face has no factory.
    std::vector<std::unique_ptr<ClockFace>> m_faces;
    QHash<QString, ScreenSaverCadence> m_screenSaverCadenceByFaceId;
};
