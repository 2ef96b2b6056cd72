/*
 * Answers the questions about the wallpaper from one property-list file below a home folder and
 * from functions handed in by the owner. The document, the stamp and the watched path are all
 * derived from the same store path, so a change is noticed on the very file that is parsed.
 * Nothing is cached here: each call goes back to the file or to the function.
 */
#include "wallpaper/wallpaper_store_file_source.h"

#include "kit/media/property_list.h"
#include "kit/views/appearance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

WallpaperStoreFileSource::WallpaperStoreFileSource(QString homeFolder, Environment environment)
    : m_homeFolder(std::move(homeFolder))
    , m_environment(std::move(environment))
{
}

QString WallpaperStoreFileSource::wallpaperFolder(const QString &homeFolder)
{
    return QDir(homeFolder).filePath(QStringLiteral("Library/Application Support/com.apple.wallpaper"));
}

QString WallpaperStoreFileSource::storeFilePath(const QString &homeFolder)
{
    return QDir(wallpaperFolder(homeFolder)).filePath(QStringLiteral("Store/Index.plist"));
}

std::optional<QString> WallpaperStoreFileSource::wallpaperStoreStamp(const QString &homeFolder)
{
    return fileStamp(storeFilePath(homeFolder));
}

std::optional<QString> WallpaperStoreFileSource::fileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    // For a file of 2048 bytes changed 100.5 seconds after this date the stamp is "100.5-2048"; at
    // exactly 100 seconds it is "100.0-2048". The format 'f' keeps large numbers free of an
    // exponent.
    static const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime modified = info.lastModified();
    // A file without a valid modification time still gets a stamp, "0.0-" and its size.
    const double seconds = modified.isValid() ? double(referenceDate.msecsTo(modified)) / 1000.0 : 0.0;
    QString time = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (!time.contains(QLatin1Char('.')))
        time += QStringLiteral(".0");
    return time + QLatin1Char('-') + QString::number(info.size());
}

std::optional<WallpaperStoreDocument> WallpaperStoreFileSource::storeDocument() const
{
    QFile file(storeFilePath(m_homeFolder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A damaged file gives the same answer as a missing one. The kind of the root value is left
    // for the reader to check.
    const kit::PropertyList::Result result = kit::PropertyList::read(file.readAll());
    if (!result.isValid())
        return std::nullopt;
    return WallpaperStoreDocument { .root = result.value, .folder = wallpaperFolder(m_homeFolder) };
}

std::optional<QUrl> WallpaperStoreFileSource::desktopPictureURL(const kit::ScreenInfo &screen) const
{
    // Calling an empty std::function throws, so each function is tested before its use.
    if (!m_environment.desktopPictureURL)
        return std::nullopt;
    return m_environment.desktopPictureURL(screen);
}

std::optional<QVariant> WallpaperStoreFileSource::managedDisplaySpaces() const
{
    if (!m_environment.managedDisplaySpaces)
        return std::nullopt;
    return m_environment.managedDisplaySpaces();
}

bool WallpaperStoreFileSource::systemPrefersDarkAppearance() const
{
    if (m_environment.systemPrefersDarkAppearance)
        return m_environment.systemPrefersDarkAppearance();
    return kit::Appearance::shared().isDark();
}

QStringList WallpaperStoreFileSource::watchedFiles() const
{
    return { storeFilePath(m_homeFolder) };
}

std::optional<QString> WallpaperStoreFileSource::stamp() const
{
    return wallpaperStoreStamp(m_homeFolder);
}
