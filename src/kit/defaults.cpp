#include "kit/defaults.h"

#include "kit/defaults_value_p.h"
#include "kit/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <map>

#include <sys/stat.h>

namespace kit {

namespace {

const QLoggingCategory &persistenceLog()
{
    return Log::category("SettingsPersistence");
}

// What identifies one version of a file: a write through QSaveFile renames a new file into place, so
// the inode changes even when size and time stamp do not.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &) const = default;

    static FileStamp of(const struct stat &info)
    {
        return { true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
    }

    static FileStamp ofPath(const QString &path)
    {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return of(info);
    }
};

enum class ReadStatus { Missing, Ok, Bad };

struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    defaults_value::Document document;
    FileStamp stamp;
    QString error;
};

ReadResult readFile(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.stamp = FileStamp::ofPath(path);
        if (result.stamp.exists) {
            result.status = ReadStatus::Bad;
            result.error = file.errorString();
        }
        return result;
    }
    // The stamp of the file actually opened, so that a concurrent replacement is noticed next time.
    struct stat info;
    if (::fstat(file.handle(), &info) == 0)
        result.stamp = FileStamp::of(info);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Bad;
        result.error = file.errorString();
        return result;
    }
    auto document = defaults_value::parseDocument(bytes, &result.error);
    if (!document) {
        result.status = ReadStatus::Bad;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.document = std::move(*document);
    return result;
}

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

struct Defaults::Private
{
    QString path;
    mutable QMutex mutex;
    defaults_value::Document document;
    FileStamp stamp;
    // False while a bad file sits at `path` that could not be moved aside: writing would destroy it.
    bool writable = true;
    // Delivers to addChangeObserver() callbacks.
    NotificationCenter changeCenter;

    void loadInitial()
    {
        ReadResult result = readFile(path);
        switch (result.status) {
        case ReadStatus::Ok:
            adopt(std::move(result));
            break;
        case ReadStatus::Missing:
            stamp = result.stamp;
            break;
        case ReadStatus::Bad:
            keepAside(result);
            break;
        }
    }

    // Re-reads the file when another writer changed it. Returns whether the values changed; `ok` is set
    // false when the file was bad (it is kept aside, and the values in memory stay).
    bool reloadIfChanged(bool *ok = nullptr)
    {
        if (ok)
            *ok = true;
        if (FileStamp::ofPath(path) == stamp)
            return false;
        ReadResult result = readFile(path);
        switch (result.status) {
        case ReadStatus::Ok: {
            const bool changed = result.document.values != document.values;
            adopt(std::move(result));
            return changed;
        }
        case ReadStatus::Missing: {
            const bool changed = !document.values.isEmpty();
            document = {};
            stamp = result.stamp;
            writable = true;
            return changed;
        }
        case ReadStatus::Bad:
            keepAside(result);
            if (ok)
                *ok = false;
            return false;
        }
        return false;
    }

    void adopt(ReadResult &&result)
    {
        document = std::move(result.document);
        stamp = result.stamp;
        writable = true;
        if (!document.undecoded.isEmpty()) {
            qCWarning(persistenceLog()).noquote()
                << "Defaults" << path << "holds values of unknown form, kept unchanged and read as absent:"
                << document.undecoded.keys().join(QLatin1String(", "));
        }
    }

    void keepAside(const ReadResult &result)
    {
        const QString base = path + QLatin1String(".corrupt-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        QString aside = base;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = base + u'-' + QString::number(n);
        if (QFile::rename(path, aside)) {
            qCWarning(persistenceLog()).noquote()
                << "Defaults" << path << "could not be read (" + result.error + "); kept aside as" << aside;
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

    bool write()
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(defaults_value::serializeDocument(document)) < 0
            || !file.commit()) {
            qCCritical(persistenceLog()).noquote()
                << "Defaults" << path << "could not be written:" << file.errorString();
            return false;
        }
        stamp = FileStamp::ofPath(path);
        return true;
    }

    // Applies `change` to the values as they are on disk and writes them, holding a lock file so that
    // another process does not write between the read and the write. `change` returns whether it changed
    // anything. Returns whether the values changed (here or, as found on disk, elsewhere).
    template <typename Change> bool mutate(Change change)
    {
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath()))
            qCCritical(persistenceLog()).noquote() << "Defaults: cannot create" << info.absolutePath();
        QLockFile lock(path + QLatin1String(".lock"));
        lock.setStaleLockTime(10000);
        if (!lock.tryLock(2000))
            qCWarning(persistenceLog()).noquote()
                << "Defaults" << path << "is locked by another writer; writing anyway";
        const bool changedOnDisk = reloadIfChanged();
        const bool changedHere = change();
        if (changedHere) {
            if (writable)
                write();
            else
                qCCritical(persistenceLog()).noquote()
                    << "Defaults" << path << "holds a bad file; change kept in memory only";
        }
        return changedOnDisk || changedHere;
    }
};

Defaults &Defaults::standard()
{
    const QString name(standardDomainName);
    return *sharedDomain(QLatin1String("domain:") + name, name + QLatin1String(".json"));
}

Defaults *Defaults::suite(const QString &name)
{
    if (name == standardDomainName)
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
    : d(std::make_unique<Private>())
{
    d->path = QFileInfo(filePath).absoluteFilePath();
    QMutexLocker lock(&d->mutex);
    d->loadInitial();
}

Defaults::~Defaults() = default;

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
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
        changed = d->mutate([&] {
            const bool wasUndecoded = d->document.undecoded.contains(key);
            d->document.undecoded.remove(key);
            auto it = d->document.values.find(key);
            if (it != d->document.values.end() && it.value() == stored && !wasUndecoded)
                return false;
            d->document.values.insert(key, stored);
            return true;
        });
    }
    if (changed)
        notifyChanged();
}

void Defaults::remove(const QString &key)
{
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
        changed = d->mutate([&] {
            const bool hadUndecoded = d->document.undecoded.contains(key);
            d->document.undecoded.remove(key);
            return d->document.values.remove(key) > 0 || hadUndecoded;
        });
    }
    if (changed)
        notifyChanged();
}

QVariantMap Defaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&d->mutex);
    return d->document.values;
}

bool Defaults::synchronize()
{
    bool ok = true;
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
        changed = d->reloadIfChanged(&ok);
    }
    if (changed)
        notifyChanged();
    return ok;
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
