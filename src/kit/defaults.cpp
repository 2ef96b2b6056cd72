#include "kit/defaults.h"

#include "kit/defaults_file_p.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/serial_queue.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>

namespace kit {

namespace {

using defaults_file::FileStamp;
using defaults_file::ReadResult;
using defaults_file::ReadStatus;
using defaults_value::Document;

const QLoggingCategory &persistenceLog()
{
    return Log::category("SettingsPersistence");
}

// How long a write waits for more changes of the same burst before it writes them all.
constexpr auto kCoalescingDelay = std::chrono::milliseconds(10);

thread_local bool t_onWriterThread = false;

// The one background queue that writes every domain, in the order the writes were queued.
class Writer
{
public:
    // Never destroyed (domains write until the process ends); a normal exit flushes it.
    static Writer &shared()
    {
        static Writer *writer = [] {
            // The log outlives the exit-time flush only when it was made before the flush was registered.
            persistenceLog();
            auto *created = new Writer;
            std::atexit([] { Writer::shared().flush(); });
            return created;
        }();
        return *writer;
    }

    // Runs `write` on the queue once the coalescing delay has passed, or at once when a flush waits.
    void enqueue(std::function<void()> write)
    {
        const auto due = std::chrono::steady_clock::now() + kCoalescingDelay;
        {
            std::lock_guard lock(m_mutex);
            ++m_queued;
        }
        m_queue.async([this, due, write = std::move(write)] {
            t_onWriterThread = true;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait_until(lock, due, [this] { return m_flushing > 0; });
            }
            write();
            {
                std::lock_guard lock(m_mutex);
                ++m_done;
            }
            m_wake.notify_all();
        });
    }

    // Waits until every write queued before the call has run.
    void flush()
    {
        // A write never waits for itself.
        if (t_onWriterThread)
            return;
        std::unique_lock lock(m_mutex);
        if (m_done == m_queued)
            return;
        const quint64 target = m_queued;
        ++m_flushing;
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_done >= target; });
        --m_flushing;
    }

private:
    Writer() = default;

    SerialQueue m_queue { QStringLiteral("com.tovira.defaults-io") };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    quint64 m_queued = 0;
    quint64 m_done = 0;
    int m_flushing = 0;
};

bool isPlainDomainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 200 || name.startsWith(u'.'))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The platform keys current-host preferences by the machine's hardware identifier.
QString hostIdentifier()
{
    static const QString identifier = [] {
        QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
        if (id.isEmpty())
            id = QSysInfo::machineHostName();
        id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
        return id.isEmpty() ? QStringLiteral("localhost") : id;
    }();
    return identifier;
}

Defaults *sharedDomain(const QString &registryKey, const QString &fileName)
{
    static QMutex mutex;
    // Never destroyed: domains are used until the process ends, also from other statics' destructors.
    static auto *domains = new std::map<QString, Defaults *>;
    QMutexLocker lock(&mutex);
    Defaults *&domain = (*domains)[registryKey];
    if (!domain)
        domain = new Defaults(Defaults::directory() + u'/' + fileName);
    return domain;
}

} // namespace

struct Defaults::Private : std::enable_shared_from_this<Private>
{
    // Changes made here and not yet written: the new value of each key, or std::nullopt for a removal.
    using Journal = QMap<QString, std::optional<QVariant>>;

    Defaults *owner = nullptr;
    QString path;

    // The values readers see and the changes to write. Never held during file I/O.
    mutable QMutex mutex;
    Document document;
    Journal pending;
    bool writeQueued = false;

    // The file's side, used by one reader or writer at a time; taken before `mutex` when both are held.
    QMutex fileMutex;
    FileStamp stamp;
    // False while a bad file sits at `path` that could not be moved aside: writing would destroy it.
    bool writable = true;
    // Set for the rest of the run when the file could not be read: writing would lose what it holds.
    bool readOnly = false;
    bool toldUnwritten = false;

    // Delivers to addChangeObserver() callbacks.
    NotificationCenter changeCenter;

    static void apply(Document &target, const Journal &changes)
    {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            target.undecoded.remove(it.key());
            if (it.value())
                target.values.insert(it.key(), *it.value());
            else
                target.values.remove(it.key());
        }
    }

    // Records a change already applied to `document`. Holds `mutex`. True when no write is queued: the
    // caller then calls queueWrite() once it released `mutex`.
    [[nodiscard]] bool record(const QString &key, std::optional<QVariant> value)
    {
        pending.insert(key, std::move(value));
        return !std::exchange(writeQueued, true);
    }

    void queueWrite()
    {
        Writer::shared().enqueue([weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->writePending();
        });
    }

    // Reads the file into `fresh` when it changed since it was last read or written (a file that could not
    // be read is tried again). Holds `fileMutex`. False when it exists but could not be read or parsed;
    // `fresh` stays empty then and when the file is unchanged.
    bool readIfChanged(std::optional<Document> &fresh)
    {
        if (!readOnly && FileStamp::ofPath(path) == stamp)
            return true;
        ReadResult result = defaults_file::read(path);
        switch (result.status) {
        case ReadStatus::Ok:
            stamp = result.stamp;
            writable = true;
            if (!result.document.undecoded.isEmpty()) {
                qCWarning(persistenceLog()).noquote()
                    << "Defaults" << path << "holds values of unknown form, kept unchanged and read as absent:"
                    << result.document.undecoded.keys().join(QLatin1String(", "));
            }
            fresh = std::move(result.document);
            return true;
        case ReadStatus::Missing:
            stamp = result.stamp;
            writable = true;
            fresh = Document {};
            return true;
        case ReadStatus::Unparsable:
            keepAside(result);
            return false;
        case ReadStatus::Unreadable:
            // Not moved: the file is likely fine and only out of reach now, and nothing may overwrite it.
            if (!readOnly) {
                qCWarning(persistenceLog()).noquote()
                    << "Defaults" << path << "could not be read (" + result.error
                        + "); it is left in place and not written during this run";
            }
            readOnly = true;
            stamp = result.stamp;
            return false;
        }
        return false;
    }

    // Sets aside a file that is not a defaults document. Holds `fileMutex`.
    void keepAside(const ReadResult &result)
    {
        if (const auto aside = defaults_file::moveAside(path)) {
            qCWarning(persistenceLog()).noquote()
                << "Defaults" << path << "could not be read (" + result.error + "); kept aside as" << *aside;
            writable = true;
            stamp = FileStamp::ofPath(path);
        } else {
            qCCritical(persistenceLog()).noquote() << "Defaults" << path
                                                   << "could not be read (" + result.error
                    + ") nor moved aside; it is left in place and changes are not written";
            writable = false;
            stamp = result.stamp;
        }
    }

    // Replaces the values in memory by `fresh` (as read from the file) with the changes not yet written
    // on top. Returns whether the values readers see changed.
    bool adopt(Document fresh)
    {
        QMutexLocker lock(&mutex);
        apply(fresh, pending);
        const bool changed = !defaults_value::identical(fresh.values, document.values);
        document = std::move(fresh);
        return changed;
    }

    // On the writer queue: writes the pending changes, merged into the file as another process left it.
    void writePending()
    {
        QMutexLocker fileLock(&fileMutex);
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath()))
            qCCritical(persistenceLog()).noquote() << "Defaults: cannot create" << info.absolutePath();
        QLockFile lock(path + QLatin1String(".lock"));
        lock.setStaleLockTime(10000);
        if (!lock.tryLock(2000))
            qCWarning(persistenceLog()).noquote()
                << "Defaults" << path << "is locked by another writer; writing anyway";

        // Taken once the lock is held, so that changes made while waiting for it go into this write.
        Journal changes;
        Document snapshot;
        {
            QMutexLocker memoryLock(&mutex);
            writeQueued = false;
            changes = std::exchange(pending, {});
            snapshot = document;
        }
        if (changes.isEmpty())
            return;

        // Another process may have written since: its values stand, except for the keys changed here.
        std::optional<Document> fresh;
        readIfChanged(fresh);
        if (fresh)
            apply(*fresh, changes);
        if (readOnly || !writable) {
            if (!std::exchange(toldUnwritten, true)) {
                qCCritical(persistenceLog()).noquote() << "Defaults" << path
                                                       << "holds a file that cannot be replaced; changes are kept in memory only";
            }
        } else {
            QString error;
            if (const auto written = defaults_file::write(path, fresh ? *fresh : snapshot, &error))
                stamp = *written;
            else
                qCCritical(persistenceLog()).noquote() << "Defaults" << path << "could not be written:" << error;
        }
        if (fresh && adopt(std::move(*fresh))) {
            MainQueue::async([weak = weak_from_this()] {
                if (const auto self = weak.lock())
                    self->owner->notifyChanged();
            });
        }
    }
};

namespace {

struct StandardDomainName
{
    QMutex mutex;
    QString name { Defaults::standardDomainName };
    bool used = false;
};

StandardDomainName &standardDomainNameState()
{
    static StandardDomainName state;
    return state;
}

} // namespace

bool Defaults::setStandardDomainName(const QString &name)
{
    StandardDomainName &state = standardDomainNameState();
    QMutexLocker lock(&state.mutex);
    if (state.used || !isPlainDomainName(name) || name == globalDomainName) {
        qCWarning(persistenceLog()) << "standard domain name refused:" << name
                                 << (state.used ? "(the standard domain is in use)" : "");
        return false;
    }
    state.name = name;
    return true;
}

QString Defaults::standardDomain()
{
    StandardDomainName &state = standardDomainNameState();
    QMutexLocker lock(&state.mutex);
    return state.name;
}

Defaults &Defaults::standard()
{
    QString name;
    {
        StandardDomainName &state = standardDomainNameState();
        QMutexLocker lock(&state.mutex);
        state.used = true;
        name = state.name;
    }
    return *sharedDomain(QLatin1String("domain:") + name, name + QLatin1String(".json"));
}

Defaults *Defaults::suite(const QString &name)
{
    if (name == standardDomain())
        return &standard();
    if (!isPlainDomainName(name) || name == globalDomainName)
        return nullptr;
    return sharedDomain(QLatin1String("domain:") + name, name + QLatin1String(".json"));
}

Defaults *Defaults::currentHost(const QString &domain)
{
    if (!isPlainDomainName(domain) || domain == globalDomainName)
        return nullptr;
    return sharedDomain(QLatin1String("host:") + domain,
        QLatin1String("ByHost/") + domain + u'.' + hostIdentifier() + QLatin1String(".json"));
}

QString Defaults::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/tovira");
}

Defaults::Defaults(const QString &filePath)
    : d(std::make_shared<Private>())
{
    d->owner = this;
    d->path = QFileInfo(filePath).absoluteFilePath();
    Writer::shared().flush();
    QMutexLocker fileLock(&d->fileMutex);
    std::optional<Document> fresh;
    d->readIfChanged(fresh);
    if (fresh)
        d->document = std::move(*fresh);
}

Defaults::~Defaults()
{
    Writer::shared().flush();
}

QString Defaults::filePath() const
{
    return d->path;
}

QVariant Defaults::object(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    return d->document.values.value(key);
}

bool Defaults::hasObject(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    return d->document.values.contains(key);
}

bool Defaults::boolValue(const QString &key) const
{
    return defaults_value::toBool(object(key));
}

qint64 Defaults::integer(const QString &key) const
{
    return defaults_value::toInteger(object(key));
}

double Defaults::doubleValue(const QString &key) const
{
    return defaults_value::toDouble(object(key));
}

std::optional<QString> Defaults::string(const QString &key) const
{
    return defaults_value::toString(object(key));
}

std::optional<QByteArray> Defaults::data(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QDateTime> Defaults::date(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return value.toDateTime();
}

std::optional<QVariantList> Defaults::array(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

std::optional<QStringList> Defaults::stringArray(const QString &key) const
{
    const auto list = array(key);
    if (!list)
        return std::nullopt;
    QStringList strings;
    strings.reserve(list->size());
    for (const QVariant &item : *list) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        strings.append(item.toString());
    }
    return strings;
}

std::optional<QVariantMap> Defaults::dictionary(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

std::optional<bool> Defaults::optionalBool(const QString &key) const
{
    return defaults_value::exactBool(object(key));
}

std::optional<qint64> Defaults::optionalInteger(const QString &key) const
{
    return defaults_value::exactInteger(object(key));
}

std::optional<double> Defaults::optionalDouble(const QString &key) const
{
    return defaults_value::exactDouble(object(key));
}

void Defaults::set(const QString &key, const QVariant &value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) {
        remove(key);
        return;
    }
    const QVariant stored = defaults_value::normalized(value);
    if (!stored.isValid()) {
        qCWarning(persistenceLog()).noquote()
            << "Defaults: refused a value of type" << value.typeName() << "for key" << key;
        return;
    }
    bool queueWrite = false;
    {
        QMutexLocker lock(&d->mutex);
        const bool wasUndecoded = d->document.undecoded.contains(key);
        d->document.undecoded.remove(key);
        const auto it = d->document.values.constFind(key);
        if (!wasUndecoded && it != d->document.values.cend() && defaults_value::identical(it.value(), stored))
            return;
        d->document.values.insert(key, stored);
        queueWrite = d->record(key, stored);
    }
    if (queueWrite)
        d->queueWrite();
    notifyChanged();
}

void Defaults::remove(const QString &key)
{
    bool queueWrite = false;
    {
        QMutexLocker lock(&d->mutex);
        const bool hadUndecoded = d->document.undecoded.contains(key);
        d->document.undecoded.remove(key);
        if (d->document.values.remove(key) == 0 && !hadUndecoded)
            return;
        queueWrite = d->record(key, std::nullopt);
    }
    if (queueWrite)
        d->queueWrite();
    notifyChanged();
}

QVariantMap Defaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&d->mutex);
    return d->document.values;
}

bool Defaults::synchronize()
{
    Writer::shared().flush();
    bool changed = false;
    bool ok = true;
    {
        QMutexLocker fileLock(&d->fileMutex);
        std::optional<Document> fresh;
        ok = d->readIfChanged(fresh);
        if (fresh)
            changed = d->adopt(std::move(*fresh));
    }
    if (changed)
        notifyChanged();
    return ok;
}

void Defaults::flush()
{
    Writer::shared().flush();
}

Subscription Defaults::addChangeObserver(std::function<void()> callback)
{
    if (!callback)
        return {};
    return d->changeCenter.addObserver(
        {}, nullptr, [callback = std::move(callback)](const Notification &) { callback(); });
}

void Defaults::notifyChanged()
{
    d->changeCenter.post(QStringLiteral("change"), this);
    NotificationCenter::defaultCenter().post(didChangeNotification, this);
}

} // namespace kit
