#pragma once

#include <QHash>
#include <QString>

#include <deque>

// Finds an application's XDG desktop entry by its desktop id ("org.gnome.Rhythmbox3", "vlc"): the file
// "<id>.desktop" in the "applications" folder of $XDG_DATA_HOME, then of each folder of $XDG_DATA_DIRS, the
// first found winning. The variables are read when an id is first asked for; answers are cached per id
// (a few small file reads per application, once), the latest maxCachedEntries ids at most. Entries are read
// as regular files of at most 1 MiB (kit::RegularFile): a pipe in an entry's place is no entry.
//
// Main thread only (not thread-safe); an identity with one owner.
class DesktopEntryLookup
{
public:
    // How many ids' answers are kept; the one asked for first goes first.
    static constexpr qsizetype maxCachedEntries = 64;

    DesktopEntryLookup() = default;
    DesktopEntryLookup(const DesktopEntryLookup &) = delete;
    DesktopEntryLookup &operator=(const DesktopEntryLookup &) = delete;

    // The entry's file for `desktopId`; empty when there is none or the id is no plain file name.
    QString entryPath(const QString &desktopId);

    // The application's name: the entry's "Name" in the current locale (QLocale().name(): "Name[de_DE]",
    // then "Name[de]", then "Name"), else the entry's file name without ".desktop"; empty when there is no
    // entry.
    QString displayName(const QString &desktopId);

    // The entry's "Icon": a theme icon name or an absolute file path; empty when there is no entry or the
    // entry names none.
    QString iconName(const QString &desktopId);

    // The localized "Name" of the entry at `path` for `localeName` ("de_DE"); empty when it has none.
    static QString localizedName(const QString &path, const QString &localeName);

    // The number of ids whose answers are kept now.
    qsizetype cachedCount() const { return m_cache.size(); }

private:
    struct Entry
    {
        QString path;
        QString name;
        QString icon;
    };

    const Entry &entry(const QString &desktopId);

    QHash<QString, Entry> m_cache;
    std::deque<QString> m_cacheOrder; // the cached ids, oldest first
};
