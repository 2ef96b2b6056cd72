/*
 * Keeps a bounded event list in memory and rewrites it whole to the defaults after an addition.
 * The typed calls log a line, turn their arguments into texts and hand them to record(), which
 * appends, trims and calls persist(). The constructor fills the same list through loadEvents(), so
 * new events continue the stored history. Encoding and decoding of a single event are left to
 * MultiDisplayDiagnosticEvent.
 */
#include "settings/multi_display_diagnostics.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/log.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// The qCInfo and qCCritical macros call their argument as a function, which is why the name is
// passed to them without parentheses.
const QLoggingCategory &log()
{
    return kit::Log::category("multidisplay");
}

QString boolText(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

} // namespace

MultiDisplayDiagnostics &MultiDisplayDiagnostics::shared()
{
    static MultiDisplayDiagnostics recorder(kit::Defaults::standard());
    return recorder;
}

MultiDisplayDiagnostics::MultiDisplayDiagnostics(kit::Defaults &defaults)
    : m_defaults(defaults)
    , m_events(loadEvents(defaults, eventsKey))
{
}

MultiDisplayDiagnostics::~MultiDisplayDiagnostics()
{
    // The shared recorder is a function-local static, destroyed at process exit when the
    // application object may already be gone; without one there is no main thread to compare with.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        qCCritical(log) << "MultiDisplayDiagnostics released off the main thread";
}

void MultiDisplayDiagnostics::recordSync(
    qint64 displayCount, qint64 builtInCount, qint64 externalCount, qint64 schemaVersion)
{
    qCInfo(log).noquote() << u"sync displays=%1 builtIn=%2 external=%3 schema=%4"_s.arg(displayCount)
                                 .arg(builtInCount)
                                 .arg(externalCount)
                                 .arg(schemaVersion);
    record(u"sync"_s,
        {
            { u"display_count"_s, QString::number(displayCount) },
            { u"built_in_count"_s, QString::number(builtInCount) },
            { u"external_count"_s, QString::number(externalCount) },
            { u"schema_version"_s, QString::number(schemaVersion) },
        });
}

void MultiDisplayDiagnostics::recordOverride(DisplayKind displayKind, bool usesGlobalFace)
{
    // The two-text form of arg() fills both places in one pass, so a "%2" inside the first text
    // would not be replaced.
    qCInfo(log).noquote() << u"override kind=%1 useGlobal=%2"_s.arg(
        rawValue(displayKind), boolText(usesGlobalFace));
    record(u"override"_s,
        {
            { u"display_kind"_s, rawValue(displayKind) },
            { u"use_global_face"_s, boolText(usesGlobalFace) },
        });
}

void MultiDisplayDiagnostics::recordMigration(qint64 migratedDisplays, qint64 schemaVersion)
{
    qCInfo(log).noquote() << u"migration displays=%1 schema=%2"_s.arg(migratedDisplays).arg(schemaVersion);
    record(u"migration"_s,
        {
            { u"migrated_displays"_s, QString::number(migratedDisplays) },
            { u"schema_version"_s, QString::number(schemaVersion) },
        });
}

void MultiDisplayDiagnostics::recordError(const QString &code)
{
    qCCritical(log).noquote() << u"error code=%1"_s.arg(code);
    record(u"error"_s, { { u"code"_s, code } });
}

void MultiDisplayDiagnostics::record(const QString &event, const QMap<QString, QString> &fields)
{
    m_events.append(MultiDisplayDiagnosticEvent {
        .id = QUuid::createUuid(),
        .timestamp = kit::Clock::current().now(),
        .event = event,
        .fields = fields,
    });
    // Usually drops one event. A longer loaded list is cut in one go: 205 loaded events become 206
    // with the new one, and the first 6 are removed.
    if (m_events.size() > maxEventCount)
        m_events.remove(0, m_events.size() - maxEventCount);
    persist();
}

void MultiDisplayDiagnostics::persist()
{
    // The array is completed before the defaults are touched, so an event that cannot be encoded
    // leaves the previously stored array as it was.
    QJsonArray array;
    for (const MultiDisplayDiagnosticEvent &event : std::as_const(m_events)) {
        const std::optional<QJsonObject> json = event.toJson();
        if (!json)
            return;
        array.append(*json);
    }
    m_defaults.set(eventsKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<MultiDisplayDiagnosticEvent> MultiDisplayDiagnostics::loadEvents(
    const kit::Defaults &defaults, const QString &key)
{
    const std::optional<QByteArray> data = defaults.data(key);
    if (!data)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QList<MultiDisplayDiagnosticEvent> events;
    for (const QJsonValue &json : document.array()) {
        std::optional<MultiDisplayDiagnosticEvent> event = MultiDisplayDiagnosticEvent::fromJson(json);
        // One unreadable event discards the whole list, including the events already decoded
        // before it.
        if (!event)
            return {};
        events.append(std::move(*event));
    }
    return events;
}
