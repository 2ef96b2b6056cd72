#include "kit/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kit {

namespace {

bool isDirectory(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// A relative path that stays inside the folder it is resolved against: no absolute paths and no ".."
// component. Empty parts ("a//b") are harmless and allowed.
bool staysInside(const QString &relative)
{
    if (QDir::isAbsolutePath(relative) || relative.startsWith(u'/') || relative.startsWith(u'\\'))
        return false;
    const QStringList parts = relative.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QLatin1String(".."));
}

} // namespace

QString Resources::root()
{
    const QString fromEnvironment = qEnvironmentVariable("TOVIRA_RESOURCES_DIR");
    if (isDirectory(fromEnvironment))
        return QDir(fromEnvironment).absolutePath();
    // A program shipped in a folder with its own copy (the screen-saver module) reads that copy.
    if (QCoreApplication::instance()) {
        const QString besideExecutable = QCoreApplication::applicationDirPath() + QLatin1String("/resources");
        if (isDirectory(besideExecutable))
            return QDir(besideExecutable).absolutePath();
    }
#ifdef TOVIRA_RESOURCES_DIR
    const QString fromBuild = QStringLiteral(TOVIRA_RESOURCES_DIR);
    if (isDirectory(fromBuild))
        return QDir(fromBuild).absolutePath();
#endif
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QLatin1String("/../share/tovira");
        if (isDirectory(installed))
            return QDir(installed).absolutePath();
    }
    return {};
}

QString Resources::path(const QString &name, const QString &ext, const QString &subfolder)
{
    if (name.isEmpty() || !staysInside(name) || !staysInside(subfolder))
        return {};
    const QString base = root();
    if (base.isEmpty())
        return {};
    QString fileName = name;
    // "json" and ".json" both name the extension, as the platform accepts.
    const QString extension = ext.startsWith(u'.') ? ext.mid(1) : ext;
    if (!extension.isEmpty())
        fileName += u'.' + extension;
    if (!staysInside(fileName))
        return {};
    const QString candidate
        = subfolder.isEmpty() ? base + u'/' + fileName : base + u'/' + subfolder + u'/' + fileName;
    // A folder counts too, as the platform finds bundles and .lproj folders by name.
    const QFileInfo info(candidate);
    if (!info.exists())
        return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace kit
