/*
 * Checks which source is current by default, how another one replaces it, and that a change notice
 * carries its sender. The current source is shared by the whole process, so the first test has to
 * put the default back.
 */
#include "wallpaper/wallpaper_system_source.h"

#include "kit/notification_center.h"
#include "wallpaper/wallpaper_store_file_source.h"

#include "fake_wallpaper_system_source.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(WallpaperSystemSourceTest, TheStoreFileUnderTheHomeFolderUntilABackendIsInstalled)
{
    const WallpaperSystemSource &fallback = WallpaperSystemSource::current();
    EXPECT_EQ(fallback.watchedFiles(), QStringList { WallpaperStoreFileSource::storeFilePath(QDir::homePath()) });

    FakeWallpaperSystemSource installed;
    WallpaperSystemSource::setCurrent(&installed);
    EXPECT_EQ(&WallpaperSystemSource::current(), &installed);
    // Null brings back the same default object; without this the current pointer would outlive the
    // fake on the stack.
    WallpaperSystemSource::setCurrent(nullptr);
    EXPECT_EQ(&WallpaperSystemSource::current(), &fallback);
}

TEST(WallpaperSystemSourceTest, AChangeIsPostedWithTheSourceAsObject)
{
    FakeWallpaperSystemSource source;
    FakeWallpaperSystemSource other;
    int changes = 0;
    // The observer is tied to one sender, so the other fake's change must not be counted.
    const kit::NotificationCenter::Token token = kit::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(WallpaperSystemSource::didChangeNotification), &source,
        [&](const kit::Notification &) { ++changes; });
    source.change();
    other.change();
    EXPECT_EQ(changes, 1);
}
