#include "kit/media/media_module.h"

#include "kit/log.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace kit {

namespace {

const QLoggingCategory &mediaLog()
{
    return Log::category("Media");
}

constexpr const char *entryPointName = "tovira_media_module";

} // namespace

QString MediaModule::directory()
{
    // The kernel's link to the running program: neither the environment nor the working folder picks it.
    static const QString folder
        = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return folder;
}

const MediaModuleInterface *MediaModule::load(const QString &absolutePath, QString *error)
{
    const auto fail = [error](const QString &reason) -> const MediaModuleInterface * {
        if (error)
            *error = reason;
        return nullptr;
    };
    const QFileInfo file(absolutePath);
    if (!QDir::isAbsolutePath(absolutePath))
        return fail(QStringLiteral("not an absolute path: %1").arg(absolutePath));
    // Checked first: QLibrary would otherwise go on to try other names in the folder.
    if (!file.isFile())
        return fail(QStringLiteral("no module at %1").arg(absolutePath));

    // Never unloaded: the backends it makes run its code for as long as they live.
    QLibrary library(absolutePath);
    // A symbol the module lacks fails the load here, not a call later.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        return fail(QStringLiteral("cannot load %1: %2").arg(absolutePath, library.errorString()));
    const auto entry = reinterpret_cast<MediaModuleEntry>(library.resolve(entryPointName));
    if (!entry)
        return fail(
            QStringLiteral("%1 has no entry point %2").arg(absolutePath, QLatin1String(entryPointName)));
    const MediaModuleInterface *interface = entry(mediaModuleInterfaceVersion);
    if (!interface || interface->version != mediaModuleInterfaceVersion
        || interface->size != int(sizeof(MediaModuleInterface)))
        return fail(QStringLiteral("%1 was built for another interface version (this program has %2)")
                        .arg(absolutePath)
                        .arg(mediaModuleInterfaceVersion));
    return interface;
}

const MediaModuleInterface *MediaModule::shared(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, const MediaModuleInterface *> loaded;
    const QMutexLocker lock(&mutex);
    const auto known = loaded.constFind(name);
    if (known != loaded.cend())
        return *known;
    QString error;
    const MediaModuleInterface *interface = nullptr;
    if (name.isEmpty() || name.contains(u'/'))
        error = QStringLiteral("refused the module name \"%1\"").arg(name);
    else
        interface = load(directory() + u'/' + name + QLatin1String(".so"), &error);
    if (!interface)
        qCWarning(mediaLog).noquote() << error << "- files that need it open nothing";
    loaded.insert(name, interface);
    return interface;
}

} // namespace kit
