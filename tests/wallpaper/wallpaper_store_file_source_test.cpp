/*
 * Checks, against fixture homes and temporary folders, how a store source finds Index.plist below
 * a home folder, parses it into a document, and stamps it by modification time and size. A source
 * is built from a home path alone or with a set of callbacks; the first three tests go through the
 * file, the last through the callbacks. The temporary-folder tests keep one source while the file
 * changes under it, so they also show that its answers follow the disk.
 */
#include "wallpaper/wallpaper_store_file_source.h"

#include "wallpaper_store_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

using namespace wallpaper_store_test;

TEST(WallpaperStoreFileSourceTest, ReadsXmlAndBinaryStores)
{
    for (const char *home : { "macintosh", "spaces" }) {
        const std::optional<WallpaperStoreDocument> document = WallpaperStoreFileSource(fixtureHome(home)).storeDocument();
        ASSERT_TRUE(document.has_value()) << home;
        EXPECT_EQ(document->root.typeId(), QMetaType::QVariantMap) << home;
        // The document's folder is the com.apple.wallpaper folder, the parent of the Store folder
        // that holds the file.
        EXPECT_EQ(document->folder, fixtureWallpaperFolder(home)) << home;
    }
    const QVariantMap spaces = WallpaperStoreFileSource(fixtureHome("spaces")).storeDocument()->root.toMap();
    // QVariantMap sorts its keys, so the expected list has to be in alphabetical order whatever
    // order the file uses.
    EXPECT_EQ(spaces.keys(), QStringList({ qs("AllSpacesAndDisplays"), qs("Displays"), qs("Spaces"), qs("SystemDefault") }));
}

TEST(WallpaperStoreFileSourceTest, NoDocumentWithoutAReadablePropertyList)
{
    TemporaryFolder home;
    WallpaperStoreFileSource source(home.path());
    EXPECT_FALSE(source.storeDocument()) << "no file";
    home.touch(QDir(home.path()).relativeFilePath(WallpaperStoreFileSource::storeFilePath(home.path())), "not a plist");
    EXPECT_FALSE(source.storeDocument()) << "not a property list";
    // A property list of another shape is still a document; the reader decides what to make of it.
    home.touch(QDir(home.path()).relativeFilePath(WallpaperStoreFileSource::storeFilePath(home.path())),
        "<plist version=\"1.0\"><array/></plist>");
    ASSERT_TRUE(source.storeDocument());
    EXPECT_EQ(source.storeDocument()->root.typeId(), QMetaType::QVariantList);
}

TEST(WallpaperStoreFileSourceTest, StampOfTheStoreFile)
{
    TemporaryFolder home;
    WallpaperStoreFileSource source(home.path());
    const QString store = WallpaperStoreFileSource::storeFilePath(home.path());
    EXPECT_EQ(store, home.filePath(qs("Library/Application Support/com.apple.wallpaper/Store/Index.plist")));
    EXPECT_EQ(source.watchedFiles(), QStringList { store });
    EXPECT_EQ(source.stamp(), std::nullopt);

    home.touch(QDir(home.path()).relativeFilePath(store), "12345");
    QFile file(store);
    // The stamp ends in the size, so the file is opened for reading and writing, which keeps its
    // five bytes; opening it for writing alone would truncate it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 2001-01-01 00:00:10.5 UTC is 10.5 seconds after the reference date.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10, 500), QTimeZone::utc()),
        QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(source.stamp(), qs("10.5-5"));

    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()), QFileDevice::FileModificationTime));
    file.close();
    // 23 years with 5 leap days are 8400 days, and times 86400 that is 725760000 seconds; the
    // fraction is written even when it is zero.
    EXPECT_EQ(source.stamp(), qs("725760000.0-5"));
}

TEST(WallpaperStoreFileSourceTest, PictureSpacesAndAppearanceComeFromItsEnvironment)
{
    const kit::ScreenInfo screen = screenNumbered(3);
    WallpaperStoreFileSource bare(qs("/nowhere"));
    EXPECT_EQ(bare.desktopPictureURL(screen), std::nullopt);
    EXPECT_EQ(bare.managedDisplaySpaces(), std::nullopt);

    const QUrl picture = QUrl::fromLocalFile(qs("/pictures/3.png"));
    // The picture callback refers to the local picture, which is declared before the source and so
    // outlives it.
    WallpaperStoreFileSource given(qs("/nowhere"),
        { .desktopPictureURL = [&](const kit::ScreenInfo &s) { return s.number == 3 ? std::optional(picture) : std::nullopt; },
            .managedDisplaySpaces = [] { return spacesList(qs("3"), qs("S")); },
            .systemPrefersDarkAppearance = [] { return true; } });
    EXPECT_EQ(given.desktopPictureURL(screen), picture);
    EXPECT_EQ(given.managedDisplaySpaces(), spacesList(qs("3"), qs("S")));
    EXPECT_TRUE(given.systemPrefersDarkAppearance());
}
