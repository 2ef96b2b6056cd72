#pragma once

#include "providers/desktop_entry_lookup.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QProcess;

namespace kit {
class SerialQueue;
class Timer;
} // namespace kit

// What the bridge runs besides its own fields. Empty members take the system's; tests pass their own.
struct NowPlayingMediaRemoteBridgeEnvironment
{
    // The adapter: a program run with "stream --no-diff" (JSON records, one a line, until it ends) or
    // "get --now" (one record, then exit). Empty: "tovira-media-adapter" beside the running executable.
    QString adapterPath;
    // The player script: one read of the chosen player as five lines (application name, bundle
    // identifier, title, artist, 1 playing or 2 paused) or the empty text. Runs on the bridge's serial
    // queue, never on the main thread. Empty: one read of the MPRIS players on the session bus.
    std::function<QString()> playerScript;
};

// What is known of the media that is playing, kept as plain fields that the now-playing provider reads,
// fed by the media adapter's stream of JSON records, or by a poll of the player script every 3 s when the
// adapter cannot run. Every change of the fields posts didChangeNotification on the default notification
// centre with the bridge as object, after the fields are updated.
//
// Child processes are run by their path with arguments, never through a shell. Main thread only: process
// output, exits and poll results are handled there; the script runs on a serial queue of its own. An
// identity with one owner; destruction stops observing. Fields keep their last values after stopping.
class NowPlayingMediaRemoteBridge
{
public:
    using Environment = NowPlayingMediaRemoteBridgeEnvironment;

    // "NowPlayingMediaRemoteBridgeDidChangeNotification".
    static const QString didChangeNotification;

    explicit NowPlayingMediaRemoteBridge(Environment environment = {});
    ~NowPlayingMediaRemoteBridge();
    NowPlayingMediaRemoteBridge(const NowPlayingMediaRemoteBridge &) = delete;
    NowPlayingMediaRemoteBridge &operator=(const NowPlayingMediaRemoteBridge &) = delete;

    // Starts the adapter stream (or the poll when the adapter is missing) and one update. Does nothing when
    // already observing.
    void startObserving();
    // Ends the stream, a pending restart and the poll. Does nothing when not observing.
    void stopObserving();
    bool isObserving() const { return m_isObserving; }
    // One refresh: the adapter's one-shot query, or one poll when the adapter is missing or the query
    // fails. The result arrives later on the main thread.
    void requestUpdate();

    // The fields, read on the main thread.
    qint64 playbackState() const { return m_playbackState; } // -1 unknown, 0 stopped, 1 playing, 2 paused
    bool hasCurrentItem() const { return m_hasCurrentItem; }
    std::optional<QString> appDisplayName() const { return m_appDisplayName; }
    std::optional<QString> bundleIdentifier() const { return m_bundleIdentifier; }
    std::optional<QString> title() const { return m_title; }
    std::optional<QString> artist() const { return m_artist; }
    std::optional<QString> itemIdentifier() const { return m_itemIdentifier; }
    std::optional<QByteArray> artworkData() const { return m_artworkData; } // an encoded image
    double elapsedTime() const { return m_elapsedTime; } // seconds into the item at timestamp; < 0 unknown
    double duration() const { return m_duration; } // seconds; < 0 unknown
    std::optional<QDateTime> timestamp() const { return m_timestamp; } // when elapsedTime was measured

    // Whether an adapter stream process is stored (running, or starting).
    bool isStreaming() const { return m_adapterTask != nullptr; }
    // Whether the adapter's one-shot query is running.
    bool isAdapterSnapshotInProgress() const { return m_adapterSnapshotInProgress; }

    // Trimmed of white space and line breaks; absent gives "".
    static QString sanitizedString(const std::optional<QString> &string);
    // The identity of an item: the sanitized bundle identifier, "unique:<id>", "content:<id>" and
    // "chapter:<n>" (each when present) joined by "|" when two or more are present, the chapter part alone
    // when it is the only one, else the non-empty bundle identifier, title and artist joined by "|".
    static QString resolvedItemIdentifier(const QString &bundleIdentifier, const QString &title,
        const QString &artist, const QString &uniqueIdentifier, const QString &contentItemIdentifier,
        std::optional<double> chapterNumber);
    // Applications whose media carries no position, duration or time stamp.
    static bool isBrowserBundleIdentifier(const QString &bundleIdentifier);
    // A record field as text: a string trimmed, a number as its shortest decimal text, else "".
    static QString adapterString(const QJsonValue &value);

    // The adapter program when it exists and is executable.
    std::optional<QString> adapterResourcePaths() const;
    // The application name for a bundle identifier (a desktop id); none when no application has it.
    std::optional<QString> adapterAppDisplayName(const QString &bundleIdentifier);

    // The inputs of the adapter and script paths; the bridge feeds them itself, tests feed them directly.
    // Stream output: complete lines are parsed as JSON, objects applied; a partial line waits for more.
    void processAdapterData(const QByteArray &data);
    // One adapter record (the object itself, or its "payload" object when "type" is "data").
    void applyAdapterJSON(const QJsonObject &record);
    // One result of the player script.
    void parseAppleScriptOutput(const QString &output);

private:
    void startAdapterStream();
    void stopAdapterStream();
    void handleAdapterStreamEnd(QProcess *process);
    void requestAdapterSnapshot(const QString &adapterPath);
    void finishAdapterSnapshot(QProcess *process, bool succeeded);
    void startAppleScriptPolling();
    void stopAppleScriptPolling();
    void pollAppleScript();
    QProcess *makeAdapterProcess(const QString &adapterPath, const QStringList &arguments);
    void postDidChange();
    void logOnce(const QString &reason);

    Environment m_environment;

    // The fields the provider reads.
    qint64 m_playbackState = -1;
    bool m_hasCurrentItem = false;
    std::optional<QString> m_appDisplayName;
    std::optional<QString> m_bundleIdentifier;
    std::optional<QString> m_title;
    std::optional<QString> m_artist;
    std::optional<QString> m_itemIdentifier;
    std::optional<QByteArray> m_artworkData;
    double m_elapsedTime = -1.0;
    double m_duration = -1.0;
    std::optional<QDateTime> m_timestamp;

    bool m_isObserving = false;
    std::unique_ptr<kit::Timer> m_appleScriptPollTimer;
    bool m_adapterSnapshotInProgress = false;
    QProcess *m_adapterSnapshotTask = nullptr; // owned; the one-shot query
    QProcess *m_adapterTask = nullptr; // owned; its output is the stream
    QByteArray m_adapterBuffer;
    std::optional<double> m_lastQueueIndex;

    DesktopEntryLookup m_desktopEntries;
    std::unique_ptr<kit::SerialQueue> m_scriptQueue; // made on the first poll
    // Receiver of the process connections, so that dropping one process's handlers leaves no other.
    std::unique_ptr<QObject> m_processContext;
    QSet<QString> m_loggedReasons;
    // Expires with the bridge: delayed work and poll results check it before touching the bridge.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
