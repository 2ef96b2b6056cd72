#pragma once

#include "wallpaper/wallpaper_system_source.h"

#include <functional>

// The wallpaper store read from its property-list file, "Library/Application Support/com.apple.wallpaper/
// Store/Index.plist" under a home folder, in the XML or binary format. The store names no desktop
// picture, Space or appearance of its own: those come from the environment the backend is given, and
// without one there is no picture and no Space, and the appearance is kit::Appearance's. Main thread.
class WallpaperStoreFileSource final : public WallpaperSystemSource
{
public:
    struct Environment
    {
        std::function<std::optional<QUrl>(const kit::ScreenInfo &)> desktopPictureURL;
        std::function<std::optional<QVariant>()> managedDisplaySpaces;
        std::function<bool()> systemPrefersDarkAppearance;
    };

    explicit WallpaperStoreFileSource(QString homeFolder, Environment environment = {});

    // The wallpaper folder under `homeFolder`, and the store file in it.
    static QString wallpaperFolder(const QString &homeFolder);
    static QString storeFilePath(const QString &homeFolder);

    // The store file's modification time in seconds since 2001-01-01 00:00 UTC (the shortest decimal text
    // that reads back the same, ".0" after a whole number), "-", and its size in bytes; none when the file
    // cannot be found.
    static std::optional<QString> wallpaperStoreStamp(const QString &homeFolder);
    // The same stamp of any file.
    static std::optional<QString> fileStamp(const QString &path);

    std::optional<WallpaperStoreDocument> storeDocument() const override;
    std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &screen) const override;
    std::optional<QVariant> managedDisplaySpaces() const override;
    bool systemPrefersDarkAppearance() const override;
    QStringList watchedFiles() const override; // the store file
    std::optional<QString> stamp() const override; // wallpaperStoreStamp()

private:
    QString m_homeFolder;
    Environment m_environment;
};
