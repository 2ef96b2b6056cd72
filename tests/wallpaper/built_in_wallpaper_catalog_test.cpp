/*
 * Checks how the catalog recognises built-in wallpapers and when it samples, stores or reuses an
 * entry for one. Recognition tries the provider token and the path prefix first, then a folder
 * scan that stays valid for 12 hours; an update then looks the key up and runs the sampler only on
 * a miss. The fixture gives each test its own picture folder, cache folder and clock. A second
 * service over the same cache file plays the next launch.
 */
#include "wallpaper/built_in_wallpaper_catalog.h"

#include "kit/test_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// Only updatedAt varies, so it serves as a mark that tells which sampler run or which stored file
// an entry came from.
BuiltInWallpaperCatalogEntry entry(double updatedAt)
{
    return { .dominantColorHex = qs("#203040"), .prefersWhiteText = true, .nature = WallpaperNature::staticImage,
        .updatedAt = updatedAt };
}

// Keys differ only in appearance, so two keys made here stand for the same picture seen in two
// appearances.
WallpaperVariantKey key(const char *appearance)
{
    return { .provider = qs("org.debian.backgrounds"), .asset = qs("/usr/share/backgrounds/a.png"),
        .style = qs("default"), .appearance = qs(appearance), .colorScheme = qs("default"),
        .nature = WallpaperNature::staticImage, .frameIdentity = std::nullopt };
}

class BuiltInWallpaperCatalogTest : public ::testing::Test
{
protected:
    // Makes an empty file along with its parent folders. The scan tests need no image content,
    // only names and places.
    void touch(const QString &relative)
    {
        const QString path = m_root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QUrl fileUrl(const char *relative) const { return QUrl::fromLocalFile(m_root.filePath(qs(relative))); }
    // Lies in a folder of its own, outside the scanned root. Its parent folder does not exist at
    // first, so a test that writes the file itself has to create it.
    QString cacheFile() const { return m_cache.filePath(qs("com.tovira.wallpaper-contrast/built-in-catalog-v1.json")); }

    // Each call builds a new service over the same file, root and clock, so whatever a later one
    // knows beforehand comes from the cache file.
    BuiltInWallpaperCatalogService catalog() { return { cacheFile(), { m_root.path() }, &m_clock }; }

    QTemporaryDir m_root;
    QTemporaryDir m_cache;
    kit::TestClock m_clock;
};

TEST_F(BuiltInWallpaperCatalogTest, TokenAndPathPrefixDecideWithoutAScan)
{
    BuiltInWallpaperCatalogService service(cacheFile(), { m_root.path() }, &m_clock);
    struct Case
    {
        const char *name;
        QUrl url;
        std::optional<QString> token;
    };
    // The first row's path lies outside the system folders, so only its token can decide; the
    // other rows have no token and rest on the path. The upper-case rows require comparisons that
    // ignore case.
    const Case cases[] {
        { "provider token in upper case", QUrl::fromLocalFile(qs("/home/u/x.png")),
            qs("algorithm:x#PROVIDER:COM.APPLE.Desktop#asset:y") },
        { "desktop pictures prefix", QUrl::fromLocalFile(qs("/System/Library/Desktop Pictures/Sonoma.heic")),
            std::nullopt },
        { "prefix in upper case", QUrl::fromLocalFile(qs("/SYSTEM/LIBRARY/DESKTOP PICTURES/X.HEIC")), std::nullopt },
        { "extension kit prefix", QUrl::fromLocalFile(qs("/System/Library/ExtensionKit/Extensions/W.appex/a.mov")),
            std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(service.isBuiltInAsset(c.url, c.token)) << c.name;
    }
    EXPECT_FALSE(service.scannedAt()) << "the cheap tests decided; nothing was scanned";
}

TEST_F(BuiltInWallpaperCatalogTest, ScanFindsKnownFilesInNestedFoldersButNotHiddenOnes)
{
    // "top.JPG" needs an extension test that ignores case, and ".dots/in.png" has a visible name
    // but sits in a hidden folder, so the folder alone must rule it out.
    for (const char *file : { "top.JPG", "nested/deeper/clip.mp4", ".hidden.png", "notes.txt", ".dots/in.png" }) {
        touch(qs(file));
    }
    BuiltInWallpaperCatalogService service = catalog();
    struct Case
    {
        const char *file;
        bool builtIn;
    };
    for (const Case &c : { Case { "top.JPG", true }, Case { "nested/deeper/clip.mp4", true },
             Case { ".hidden.png", false }, Case { "notes.txt", false }, Case { ".dots/in.png", false } }) {
        EXPECT_EQ(service.isBuiltInAsset(fileUrl(c.file), std::nullopt), c.builtIn) << c.file;
    }
    // The test clock has not been moved, so the scan carries exactly its current time.
    EXPECT_EQ(service.scannedAt(), m_clock.now());
    EXPECT_FALSE(BuiltInWallpaperCatalogService(cacheFile(), { qs("/nonexistent-folder") }, &m_clock)
                     .isBuiltInAsset(fileUrl("top.JPG"), std::nullopt))
        << "a folder that cannot be walked gives no paths";
}

TEST_F(BuiltInWallpaperCatalogTest, AScanStaysValidForTwelveHours)
{
    BuiltInWallpaperCatalogService service = catalog();
    service.scanBuiltInAssets();
    const QDateTime first = *service.scannedAt();
    // Created after the scan, so only a new scan can find it.
    touch(qs("late.png"));
    // 12 * 3600 = 43200 seconds. The limit itself still counts as valid, and one second more makes
    // the next look-up scan again.
    m_clock.setNow(first.addSecs(43200));
    EXPECT_FALSE(service.isBuiltInAsset(fileUrl("late.png"), std::nullopt)) << "12 hours exactly: still valid";
    m_clock.setNow(first.addSecs(43201));
    EXPECT_TRUE(service.isBuiltInAsset(fileUrl("late.png"), std::nullopt));

    // The next launch within 12 hours knows the scan time but not the paths, and does not scan.
    BuiltInWallpaperCatalogService next = catalog();
    // The rescan just above moved the stored time on from first, and this service reads that newer
    // time from the file.
    EXPECT_EQ(next.scannedAt(), first.addSecs(43201));
    EXPECT_FALSE(next.isBuiltInAsset(fileUrl("late.png"), std::nullopt));
}

TEST_F(BuiltInWallpaperCatalogTest, ALoadWithScannedAtZeroKeepsEntriesAndScansAtOnce)
{
    QDir().mkpath(QFileInfo(cacheFile()).absolutePath());
    QFile file(cacheFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A cache file as the service would load it, with the entry filed under the key's token. A
    // scannedAt of 0 must load as no scan at all, not as a scan in 1970.
    file.write(QJsonDocument(QJsonObject { { qs("version"), 1 }, { qs("scannedAt"), 0 },
                                 { qs("entries"), QJsonObject { { key("dark").token(), entry(3).toJson() } } } })
                   .toJson());
    // Closing flushes the contents, which the service below has to read in full.
    file.close();
    touch(qs("a.png"));
    BuiltInWallpaperCatalogService service = catalog();
    EXPECT_FALSE(service.scannedAt());
    int runs = 0;
    // The sampler would answer entry(9), so a result of entry(3) can only come from the file.
    const auto result = service.update(fileUrl("a.png"), std::nullopt, key("dark"), [&] {
        ++runs;
        return std::optional(entry(9));
    });
    EXPECT_EQ(result, entry(3)) << "the loaded entry answers";
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(service.scannedAt()) << "the undecided look-up scanned at once";
}

TEST_F(BuiltInWallpaperCatalogTest, UpdateSamplesOnceAndAHitNeitherSamplesNorWrites)
{
    touch(qs("a.png"));
    BuiltInWallpaperCatalogService service = catalog();
    int runs = 0;
    const auto sampler = [&] {
        // The first run yields entry(101) and the second entry(102), so each result shows which
        // run made it.
        ++runs;
        return std::optional(entry(100 + runs));
    };
    EXPECT_FALSE(service.update(QUrl::fromLocalFile(qs("/elsewhere/b.png")), std::nullopt, key("dark"), sampler))
        << "not a system wallpaper";
    EXPECT_EQ(runs, 0);

    EXPECT_EQ(service.update(fileUrl("a.png"), std::nullopt, key("dark"), sampler), entry(101));
    // With the file gone, the next call has to answer from memory, and any write on a hit would
    // bring the file back.
    QFile::remove(cacheFile());
    EXPECT_EQ(service.update(fileUrl("a.png"), std::nullopt, key("dark"), sampler), entry(101));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(QFile::exists(cacheFile())) << "a hit never writes";

    // This miss stores again and so recreates the file removed above, which the next launch
    // depends on.
    EXPECT_EQ(service.update(fileUrl("a.png"), std::nullopt, key("light"), sampler), entry(102))
        << "another appearance is another entry";
    // An empty sample is passed on as an empty result. This lambda leaves runs alone, so the count
    // stays at 2.
    EXPECT_FALSE(service.update(fileUrl("a.png"), std::nullopt, key("tinted"), [] {
        return std::optional<BuiltInWallpaperCatalogEntry>();
    })) << "a sampler that finds nothing";

    // Within 12 hours the next launch does not rescan, so the platform's provider token marks it here.
    BuiltInWallpaperCatalogService next = catalog();
    EXPECT_EQ(next.update(fileUrl("a.png"), qs("provider:com.apple.x"), key("light"), sampler), entry(102));
    EXPECT_EQ(runs, 2) << "the next launch reads the entries back";
}

} // namespace
