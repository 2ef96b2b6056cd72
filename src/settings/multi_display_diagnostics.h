#pragma once

#include "settings/display_kind.h"
#include "settings/multi_display_diagnostic_event.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>

namespace kit {
class Defaults;
}

// A short persisted history of the decisions of the multi-display model (displays reconciled, a
// display given its own face, per-screen settings migrated, a bad face identifier offered): the newest
// `maxEventCount` events, oldest first, stored as one JSON array (a data value) under `eventsKey` and
// mirrored to the log category "multidisplay". Only the recorder reads the history back, when it
// starts.
//
// An unreadable stored array reads as empty and stays untouched until the next record replaces it;
// the rest of the defaults is never touched. Nothing fails towards the caller.
//
// Main thread only. An identity: not copyable.
class MultiDisplayDiagnostics
{
public:
    static constexpr QLatin1StringView eventsKey { "tovira_multidisplay_diagnostic_events" };
    static constexpr qsizetype maxEventCount = 200;

    // The recorder over the standard user defaults, created on first use; lives for the process.
    static MultiDisplayDiagnostics &shared();

    // A recorder over `defaults` (not owned; must outlive it), with the stored events loaded.
    explicit MultiDisplayDiagnostics(kit::Defaults &defaults);
    ~MultiDisplayDiagnostics();
    MultiDisplayDiagnostics(const MultiDisplayDiagnostics &) = delete;
    MultiDisplayDiagnostics &operator=(const MultiDisplayDiagnostics &) = delete;

    // Oldest first. After a record never more than maxEventCount; what was loaded may hold more until
    // the next record trims it.
    const QList<MultiDisplayDiagnosticEvent> &events() const { return m_events; }

    // Each logs its line ("sync displays=2 builtIn=1 external=1 schema=2") and records its event.
    void recordSync(qint64 displayCount, qint64 builtInCount, qint64 externalCount, qint64 schemaVersion);
    void recordOverride(DisplayKind displayKind, bool usesGlobalFace);
    void recordMigration(qint64 migratedDisplays, qint64 schemaVersion);
    // Logged at critical level; the one code recorded is "invalid_face_id".
    void recordError(const QString &code);

    // Appends an event with a fresh UUID and the current time (kit::Clock), drops the oldest beyond
    // maxEventCount, and persists.
    void record(const QString &event, const QMap<QString, QString> &fields);

    // Writes every event under eventsKey; writes nothing when they cannot be encoded.
    void persist();
    // The events stored under `key`; empty when there is no data value or it is not a JSON array of
    // events.
    static QList<MultiDisplayDiagnosticEvent> loadEvents(const kit::Defaults &defaults, const QString &key);

private:
    kit::Defaults &m_defaults;
    QList<MultiDisplayDiagnosticEvent> m_events;
};
