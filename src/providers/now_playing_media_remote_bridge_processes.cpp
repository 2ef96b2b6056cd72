// The bridge's sources: the adapter stream and its one-shot query, run as child processes, and the poll
// of the player script when the adapter cannot run.
#include "providers/now_playing_media_remote_bridge.h"

#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/serial_queue.h"
#include "kit/timer.h"
#include "providers/mpris_player_choice.h"
#include "providers/mpris_player_reader.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include <atomic>

namespace {

// Without a pause, an adapter that exits at once would be started again in a tight loop.
constexpr double kStreamRestartDelay = 2.0;
constexpr double kPollInterval = 3.0;
constexpr double kPollTolerance = 1.0;

const QLoggingCategory &logCategory()
{
    return kit::Log::category("NowPlaying");
}

// The session bus's players as the script's five lines; the player chosen keeps its history across
// polls.
std::function<QString()> mprisPlayerScript()
{
    // Held by shared pointer because each poll copies the function; the copies must all work on
    // one history.
    auto choice = std::make_shared<MprisPlayerChoice>();
    auto loggedNoBus = std::make_shared<std::atomic<bool>>(false);
    return [choice, loggedNoBus] {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            // exchange() returns the earlier value, so only the first failure is logged, while the
            // bus is asked for again on each poll.
            if (!loggedNoBus->exchange(true))
                qCInfo(logCategory()) << "now playing: no session bus; no player can be read";
            return QString();
        }
        return MprisPlayerReader::playerScriptText(bus, *choice);
    };
}

// A process whose handlers were dropped: ended without waiting, deleted once it has exited.
void discardProcess(QProcess *process)
{
    // An exited process emits finished() no more, so waiting for it would leak the object.
    // Deletion is deferred because callers may be inside one of the process's own signals.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // The process is its own context here, so this connection is not among those tied to the
    // bridge's context and outlives the bridge. Deleting a running QProcess directly would kill it
    // and block until it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // Owned by the application until then, so one still exiting when the application ends is reaped and freed.
    if (QCoreApplication *application = QCoreApplication::instance())
        process->setParent(application);
    process->terminate();
}

} // namespace

NowPlayingMediaRemoteBridge::NowPlayingMediaRemoteBridge(Environment environment)
    : m_environment(std::move(environment))
    , m_processContext(std::make_unique<QObject>())
{
    if (m_environment.adapterPath.isEmpty()) {
        m_environment.adapterPath
            = QCoreApplication::applicationDirPath() + QStringLiteral("/tovira-media-adapter");
    }
    // From here on the script is set, and pollAppleScript() relies on that.
    if (!m_environment.playerScript)
        m_environment.playerScript = mprisPlayerScript();
}

NowPlayingMediaRemoteBridge::~NowPlayingMediaRemoteBridge()
{
    stopObserving();
    // A one-shot query still running ends on its own; its result has nowhere to go.
    m_processContext.reset();
    // stopObserving() leaves the one-shot query alone, so it is dealt with here. The handlers
    // capturing the bridge went with the context, so ending the process cannot call back into it.
    if (QProcess *process = std::exchange(m_adapterSnapshotTask, nullptr))
        discardProcess(process);
}

void NowPlayingMediaRemoteBridge::startObserving()
{
    if (m_isObserving)
        return;
    // Set before the stream starts, since the handling of its end restarts it only while this is
    // true.
    m_isObserving = true;
    startAdapterStream();
    requestUpdate();
}

void NowPlayingMediaRemoteBridge::stopObserving()
{
    if (!m_isObserving)
        return;
    // Cleared first, so a restart already scheduled finds it false and does nothing. A one-shot
    // query or poll under way is not cancelled, and its result is still applied.
    m_isObserving = false;
    stopAdapterStream();
    stopAppleScriptPolling();
}

void NowPlayingMediaRemoteBridge::requestUpdate()
{
    // The file is checked on every request, so an adapter that appears or disappears later is
    // noticed by the next one.
    if (const std::optional<QString> adapter = adapterResourcePaths())
        requestAdapterSnapshot(*adapter);
    else
        pollAppleScript();
}

std::optional<QString> NowPlayingMediaRemoteBridge::adapterResourcePaths() const
{
    const QFileInfo info(m_environment.adapterPath);
    if (!info.isFile() || !info.isExecutable())
        return std::nullopt;
    return info.absoluteFilePath();
}

QProcess *NowPlayingMediaRemoteBridge::makeAdapterProcess(
    const QString &adapterPath, const QStringList &arguments)
{
    auto *process = new QProcess;
    process->setProgram(adapterPath);
    process->setArguments(arguments);
    // Nobody reads the error output; left as a pipe, it would pile up in the process object for as
    // long as the stream runs.
    process->setStandardErrorFile(QProcess::nullDevice());
    return process;
}

void NowPlayingMediaRemoteBridge::startAdapterStream()
{
    const std::optional<QString> adapter = adapterResourcePaths();
    if (!adapter) {
        logOnce(QStringLiteral("no media adapter at %1; polling the players").arg(m_environment.adapterPath));
        startAppleScriptPolling();
        return;
    }
    QProcess *process
        = makeAdapterProcess(*adapter, { QStringLiteral("stream"), QStringLiteral("--no-diff") });
    // Stored before start(), because the error handler acts only for the process stored here.
    m_adapterTask = process;
    QObject *context = m_processContext.get();
    QObject::connect(process, &QProcess::readyReadStandardOutput, context,
        [this, process] { processAdapterData(process->readAllStandardOutput()); });
    QObject::connect(
        process, &QProcess::finished, context, [this, process] { handleAdapterStreamEnd(process); });
    QObject::connect(
        process, &QProcess::errorOccurred, context, [this, process](QProcess::ProcessError error) {
            // Only a failed start is handled here, as finished() does not follow it. A crash emits
            // both signals and is left to handleAdapterStreamEnd().
            if (error != QProcess::FailedToStart || m_adapterTask != process)
                return;
            logOnce(QStringLiteral("the media adapter could not be started: %1; polling the players")
                        .arg(process->errorString()));
            QObject::disconnect(process, nullptr, m_processContext.get(), nullptr);
            discardProcess(process);
            m_adapterTask = nullptr;
            // No restart is scheduled on this path: polling takes over until observing is stopped
            // and started again.
            startAppleScriptPolling();
        });
    process->start();
}

void NowPlayingMediaRemoteBridge::handleAdapterStreamEnd(QProcess *process)
{
    // What the stream wrote before it ended still counts.
    processAdapterData(process->readAllStandardOutput());
    QObject::disconnect(process, nullptr, m_processContext.get(), nullptr);
    // This runs inside the process's own finished() signal, so it must not be deleted on the spot.
    process->deleteLater();
    if (m_adapterTask == process)
        m_adapterTask = nullptr;
    if (!m_isObserving)
        return;
    // A last line without its line feed is dropped; kept, it would be glued to the first record of
    // the next stream and spoil both.
    m_adapterBuffer.clear();
    // Every end while observing, whatever its status, restarts the stream a little later.
    kit::MainQueue::asyncAfter(kStreamRestartDelay, [this, alive = std::weak_ptr<int>(m_lifetime)] {
        // The lifetime is tested first, as the members may be read only while the bridge exists.
        // The last test covers a stop and new start within the delay: the stream begun then is not
        // doubled.
        if (!alive.expired() && m_isObserving && !m_adapterTask)
            startAdapterStream();
    });
}

void NowPlayingMediaRemoteBridge::stopAdapterStream()
{
    if (QProcess *process = std::exchange(m_adapterTask, nullptr)) {
        QObject::disconnect(process, nullptr, m_processContext.get(), nullptr);
        discardProcess(process);
    }
    m_adapterBuffer.clear();
}

void NowPlayingMediaRemoteBridge::requestAdapterSnapshot(const QString &adapterPath)
{
    // Requests made during a query are dropped, not queued; the result under way serves them too.
    if (m_adapterSnapshotInProgress)
        return;
    m_adapterSnapshotInProgress = true;
    QProcess *process = makeAdapterProcess(adapterPath, { QStringLiteral("get"), QStringLiteral("--now") });
    m_adapterSnapshotTask = process;
    QObject *context = m_processContext.get();
    QObject::connect(
        process, &QProcess::finished, context, [this, process](int exitCode, QProcess::ExitStatus status) {
            finishAdapterSnapshot(process, status == QProcess::NormalExit && exitCode == 0);
        });
    QObject::connect(
        process, &QProcess::errorOccurred, context, [this, process](QProcess::ProcessError error) {
            // Other errors are left to finished(); handling a crash here as well would finish the
            // same query twice.
            if (error == QProcess::FailedToStart)
                finishAdapterSnapshot(process, false);
        });
    process->start();
}

void NowPlayingMediaRemoteBridge::finishAdapterSnapshot(QProcess *process, bool succeeded)
{
    const QByteArray output = process->readAllStandardOutput();
    QObject::disconnect(process, nullptr, m_processContext.get(), nullptr);
    m_adapterSnapshotTask = nullptr;
    discardProcess(process);
    // Reset before the result is used, so a new request made in response to it is not turned away.
    m_adapterSnapshotInProgress = false;
    if (!succeeded) {
        // One poll stands in for this query; the repeating poll is not started.
        pollAppleScript();
        return;
    }
    // A successful query that prints nothing leaves the fields as they are, unlike empty script
    // text, which clears them.
    if (output.trimmed().isEmpty())
        return;
    // The whole output is one document, so a record spread over several lines works here, though
    // not in the stream. The stream's buffer is not involved, so the two cannot mix.
    const QJsonDocument document = QJsonDocument::fromJson(output);
    if (document.isObject())
        applyAdapterJSON(document.object());
}

void NowPlayingMediaRemoteBridge::startAppleScriptPolling()
{
    // Stops an earlier timer first, so a second call does not leave two running.
    stopAppleScriptPolling();
    pollAppleScript();
    // The timer first fires after a full interval, hence the poll just above. Its callback has no
    // lifetime check; stopping the poll, which the destructor does through stopObserving(), must
    // therefore invalidate it.
    m_appleScriptPollTimer = kit::Timer::scheduledTimer(
        kPollInterval, kPollInterval, true, kPollTolerance, [this] { pollAppleScript(); });
}

void NowPlayingMediaRemoteBridge::stopAppleScriptPolling()
{
    if (m_appleScriptPollTimer) {
        m_appleScriptPollTimer->invalidate();
        m_appleScriptPollTimer.reset();
    }
}

void NowPlayingMediaRemoteBridge::pollAppleScript()
{
    if (!m_scriptQueue)
        m_scriptQueue = std::make_unique<kit::SerialQueue>(QStringLiteral("com.tovira.now-playing"));
    // The script is copied into the job, so the worker thread reads no member of the bridge; the
    // pointer is only passed along. Polls share one serial queue, so a slow script delays the next
    // one instead of overlapping it.
    m_scriptQueue->async([this, script = m_environment.playerScript, alive = std::weak_ptr<int>(m_lifetime)] {
        QString output = script();
        // The lifetime is checked on the main thread, where the bridge is also destroyed, so it
        // cannot go away between the check and the call.
        kit::MainQueue::async([this, alive, output = std::move(output)] {
            if (!alive.expired())
                parseAppleScriptOutput(output);
        });
    });
}
