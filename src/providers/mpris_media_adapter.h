#pragma once

#include "providers/mpris_player_choice.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

class MprisPlayerWatcher;

// The media adapter: describes the chosen MPRIS player of a bus (see MprisPlayerChoice) as adapter
// records (see MprisAdapterRecord), for the now-playing bridge that runs it as a helper program.
//
// Without a connected bus it reports one record without an item that says why, and nothing more.
class MprisMediaAdapter : public QObject
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QByteArray &line)>;

    MprisMediaAdapter(const QDBusConnection &bus, Writer writer, QObject *parent = nullptr);
    ~MprisMediaAdapter() override;

    // Follows the players: one record once those already there are read, then one whenever the record
    // would read differently. Runs on the event loop; returns at once.
    void stream();

    // One record of the players as they are now (a blocking read).
    static QJsonObject snapshot(const QDBusConnection &bus);

private:
    void publish();

    QDBusConnection m_bus;
    Writer m_writer;
    MprisPlayerWatcher *m_watcher = nullptr; // a child
    MprisPlayerChoice m_choice;
    QByteArray m_lastLine;
    QString m_artUrl;
    std::optional<QByteArray> m_artwork;
};
