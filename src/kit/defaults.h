#pragma once

#include "kit/notification_center.h"

#include <QByteArray>
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace kit {

// The user-defaults store standing in for the platform's UserDefaults: one domain of typed values.
//
// Storage: one JSON file per domain under $XDG_CONFIG_HOME/tovira/ (directory()): "<name>.json" for the
// standard domain and named suites, "ByHost/<domain>.<host id>.json" for a current-host domain.
//
// Writing: set() and remove() change the values in memory at once (readers and change observers see them
// before the call returns) and leave the file to one background queue shared by every domain. A burst of
// changes to a domain is written once, shortly after (a few milliseconds), atomically (QSaveFile), under a
// lock file shared with other processes; writes keep the order of the changes. Before each write the file
// is re-read when another process changed it, so two processes writing different keys of one domain do not
// undo each other: the other process's values stand except for the keys changed here. flush() waits for
// every pending write of the process: call it before exit (pending writes are also flushed by a normal
// exit) and before another process must read what this one set. synchronize() re-reads the file so
// another process (the screen-saver program) sees what this one wrote.
//
// Value kinds and their QVariant types (what object() answers; set() converts to these):
//   bool -> bool, integer -> qint64 (from any integral type), double -> double (also float), string ->
//   QString, data -> QByteArray, date -> QDateTime (kept to the millisecond, read back in UTC), array ->
//   QVariantList (also QStringList), dictionary -> QVariantMap (also QVariantHash). Arrays and
//   dictionaries nest and hold only these kinds. Other types are refused and logged.
//
// Bad files, logged in "tovira.SettingsPersistence": a file that is not a defaults document is kept
// aside (renamed "<file>.corrupt-<UTC time stamp>") and the domain starts empty. A file that cannot be
// read (permissions, too many open files) is left in place and the domain is read-only for the rest of
// the run: its values change in memory only. A value this version cannot decode is kept in the file
// unchanged and reads as absent.
//
// Thread-safe: any thread may read and write. Change observers and the did-change notification run on the
// thread that made the change; changes another process made, found by a background write, are told on
// the main thread through MainQueue. Identity: not copyable; the shared domains live for the process.
class Defaults
{
public:
    // Posted on NotificationCenter::defaultCenter() after every change, with the domain as object.
    static constexpr QLatin1String didChangeNotification { "NSUserDefaultsDidChangeNotification" };
    // The name of the standard domain (the application's bundle identifier on the platform).
    static constexpr QLatin1String standardDomainName { "quenbar.Tovira" };
    // The platform's global domain: not a suite (suite() refuses it, as the platform does).
    static constexpr QLatin1String globalDomainName { "NSGlobalDomain" };

    // The standard domain.
    static Defaults &standard();
    // Names the process's standard domain (its file "<name>.json"), for a program that keeps its own
    // ("tovira-saver"); the default is standardDomainName. Takes effect only before the first use of
    // standard() and only for a plain file name; false (and logged) otherwise. Main thread, at start-up.
    static bool setStandardDomainName(const QString &name);
    // The name the standard domain's file has.
    static QString standardDomain();
    // The named suite ("group.quenbar.Tovira.ScreenSaver"), shared per name within the process; the
    // standard domain for its own name. nullptr where the platform's init(suiteName:) fails: an empty
    // name, the global domain, or a name that is not a plain file name (contains '/', starts with '.').
    static Defaults *suite(const QString &name);
    // The current-host scope of `domain` (the platform's kCFPreferencesCurrentHost); nullptr for a name
    // suite() refuses.
    static Defaults *currentHost(const QString &domain);
    // The folder of the domain files: QStandardPaths::GenericConfigLocation + "/tovira".
    static QString directory();

    // A domain over the file `filePath`, read now (after this process's pending writes, so it never reads
    // an older file than another instance here has set). Every instance is separate: tests construct a
    // second instance on the same file to stand for a second process.
    explicit Defaults(const QString &filePath);
    // Waits for the pending writes.
    ~Defaults();
    Defaults(const Defaults &) = delete;
    Defaults &operator=(const Defaults &) = delete;

    QString filePath() const;

    // The stored value, or an invalid QVariant when the key is absent.
    QVariant object(const QString &key) const;
    bool hasObject(const QString &key) const;

    // The platform's typed getters. Absent keys and values that do not convert read false / 0 / 0.0.
    // Numbers convert (non-zero is true; doubles truncate toward zero for integer()). Strings convert as
    // the platform does: boolValue() is true for "YES" and "true" (any case), false for "NO" and
    // "false", else whether the leading integer is non-zero; integer() and doubleValue() read the
    // leading number ("12abc" -> 12, "abc" -> 0). Other kinds read false / 0 / 0.0.
    bool boolValue(const QString &key) const;
    qint64 integer(const QString &key) const;
    double doubleValue(const QString &key) const;

    // Typed getters that tell absence: std::nullopt when the key is absent or holds another kind.
    // string() also answers for numbers (their decimal text; a bool gives "1" or "0"), as the
    // platform's string(forKey:) does. stringArray() needs an array of strings only.
    std::optional<QString> string(const QString &key) const;
    std::optional<QByteArray> data(const QString &key) const;
    std::optional<QDateTime> date(const QString &key) const;
    std::optional<QVariantList> array(const QString &key) const;
    std::optional<QStringList> stringArray(const QString &key) const;
    std::optional<QVariantMap> dictionary(const QString &key) const;

    // Strict reads for "a value of the wrong type counts as absent" (the platform's `object(forKey:) as?
    // T`): the value when it is a number that T represents exactly (a bool counts as the number 0 or 1,
    // and 0 or 1 as a bool), else std::nullopt. Strings never convert.
    std::optional<bool> optionalBool(const QString &key) const;
    std::optional<qint64> optionalInteger(const QString &key) const;
    std::optional<double> optionalDouble(const QString &key) const;

    // Stores `value` under `key` and queues the write of the domain. A value of another kind or another
    // value than the stored one replaces it (90.0 replaces "90"); an identical one changes nothing. An
    // invalid (or null-typed) QVariant removes the key, like the platform's set(nil). A value of an
    // unsupported type is refused and logged.
    void set(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Every key and value of the domain.
    QVariantMap dictionaryRepresentation() const;

    // Waits for this process's pending writes, then re-reads the file when it changed since it was last
    // read or written; observers are told when a value changed. False when the file exists but could not
    // be read or parsed (the values in memory stay).
    bool synchronize();

    // Writes every pending change of every domain of this process and waits until they are on disk.
    // Blocks the calling thread (at most a couple of seconds while another process holds a domain's lock).
    static void flush();

    // Calls `callback` after each change of this domain (set, remove, or a synchronize that found
    // changes) until the token ends.
    [[nodiscard]] Subscription addChangeObserver(std::function<void()> callback);

private:
    struct Private;
    // Shared with the queued writes, which hold it weakly.
    std::shared_ptr<Private> d;

    void notifyChanged();
};

} // namespace kit
