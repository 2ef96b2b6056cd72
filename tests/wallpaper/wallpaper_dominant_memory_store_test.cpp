/*
 * Checks a keyed table of wallpaper colour entries that lives in memory and is written to a
 * versioned JSON file whenever an entry is stored. Most tests store through one object and then
 * read the file directly, or open a second object on the same path to act as the next launch. They
 * also cover files that can't be used, the size cap, two threads storing at once, and a path that
 * can't be written.
 */
#include "wallpaper/wallpaper_dominant_memory_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The fields other than time and frame are fixed, so entries from this helper compare equal when
// those two match. The time is a plain number, which lets a test set the age of an entry directly.
BuiltInWallpaperCatalogEntry entry(double updatedAt, std::optional<QString> frame = std::nullopt)
{
    return { .dominantColorHex = qs("#1E2A3B"),
        .prefersWhiteText = true,
        .nature = WallpaperNature::dynamicTemporal,
        .frameIdentity = std::move(frame),
        .updatedAt = updatedAt };
}

class WallpaperDominantMemoryStoreTest : public ::testing::Test
{
protected:
    // The folders in this path don't exist at first, so a store has to create them, unless a test
    // calls writeFile() before.
    QString path() const { return m_dir.filePath(qs("caches/com.tovira.wallpaper-contrast/dominant-memory-v1.json")); }

    // Opening with WriteOnly empties an existing file, so no text from an earlier case is left
    // behind. The ASSERT needs a void function and, on failure, leaves just this helper, not the
    // calling test.
    void writeFile(const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(WallpaperDominantMemoryStoreTest, CacheFolderFollowsXdgCacheHome)
{
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", m_dir.path().toUtf8());
    EXPECT_EQ(wallpaperContrastCacheFolder(), m_dir.filePath(qs("com.tovira.wallpaper-contrast")));
    qputenv("XDG_CACHE_HOME", saved);
}

TEST_F(WallpaperDominantMemoryStoreTest, FirstStoreCreatesFolderAndCompactFileReadByTheNextLaunch)
{
    WallpaperDominantMemoryStore store(path());
    EXPECT_FALSE(store.entryForKey(qs("k")));
    EXPECT_FALSE(QFile::exists(path())) << "nothing is created before a store";

    store.store(entry(100, qs("frame-3")), qs("k"));
    store.store(entry(200), qs("plain"));
    const QByteArray data = readFile();
    EXPECT_FALSE(data.contains('\n')) << "compact JSON";
    const QJsonObject document = QJsonDocument::fromJson(data).object();
    EXPECT_EQ(document.value(qs("version")).toInt(), 1);
    const QJsonObject plain = document.value(qs("entries")).toObject().value(qs("plain")).toObject();
    EXPECT_FALSE(plain.contains(qs("frameIdentity"))) << "an entry without a frame has no frame key";
    EXPECT_EQ(plain.value(qs("nature")).toString(), qs("dynamicTemporal"));

    WallpaperDominantMemoryStore next(path());
    EXPECT_EQ(next.entryForKey(qs("k")), entry(100, qs("frame-3")));
    EXPECT_EQ(next.entryForKey(qs("plain")), entry(200));
}

TEST_F(WallpaperDominantMemoryStoreTest, AnUnusableFileLoadsNothingAndIsReplacedByTheNextStore)
{
    // This entry is valid by itself, so each case fails for its own reason. Where a broken "b"
    // stands next to it, "a" must be refused as well: one bad entry discards the whole file.
    const char *good = R"({"dominantColorHex":"#000000","prefersWhiteText":true,"nature":"static","updatedAt":5})";
    struct Case
    {
        const char *name;
        QByteArray file;
    };
    const Case cases[] {
        { "other version", QByteArray(R"({"version":2,"entries":{"a":)") + good + "}}" },
        { "unknown nature",
            QByteArray(R"({"version":1,"entries":{"a":)") + good
                + R"(,"b":{"dominantColorHex":"#000000","prefersWhiteText":true,"nature":"slideshow","updatedAt":5}}})" },
        { "missing field",
            QByteArray(R"({"version":1,"entries":{"a":)") + good
                + R"(,"b":{"dominantColorHex":"#000000","nature":"static","updatedAt":5}}})" },
        { "not JSON", QByteArray("{\"version\":1,") },
    };
    for (const Case &c : cases) {
        writeFile(c.file);
        WallpaperDominantMemoryStore store(path());
        EXPECT_FALSE(store.entryForKey(qs("a"))) << c.name;
        store.store(entry(9), qs("new"));
        const QJsonObject document = QJsonDocument::fromJson(readFile()).object();
        EXPECT_EQ(document.value(qs("version")).toInt(), 1) << c.name;
        // The list holds "new" alone, which shows that the store started from an empty table and
        // did not merge with the old file.
        EXPECT_EQ(document.value(qs("entries")).toObject().keys(), QStringList { qs("new") }) << c.name;
    }
}

TEST_F(WallpaperDominantMemoryStoreTest, StoringAtTheCapEvictsExactlyTheOldest)
{
    QJsonObject table;
    for (int i = 0; i < WallpaperDominantMemoryStore::maxEntries; ++i) {
        // The oldest entry sits in the middle, so no order of the table hides it.
        table.insert(QString::number(i), entry(i == 2000 ? 1 : 10 + i).toJson());
    }
    writeFile(QJsonDocument(QJsonObject { { qs("version"), 1 }, { qs("entries"), table } }).toJson());
    WallpaperDominantMemoryStore store(path());
    // Confirms that the full table was loaded; otherwise the later check that "2000" is gone would
    // prove nothing.
    ASSERT_TRUE(store.entryForKey(qs("2000")));

    // The table is full, so a new key pushes out the entry with the lowest time, 1. The newcomer's
    // own time of 5 is lower than all the remaining ones, so evicting one entry too many after the
    // insert would remove it.
    store.store(entry(5), qs("2000-replaced"));
    store.store(entry(99999), qs("0")); // an existing key: replaced, nothing evicted
    EXPECT_FALSE(store.entryForKey(qs("2000")));
    EXPECT_TRUE(store.entryForKey(qs("2000-replaced")));
    EXPECT_EQ(store.entryForKey(qs("0"))->updatedAt, 99999);
    const QJsonObject written = QJsonDocument::fromJson(readFile()).object().value(qs("entries")).toObject();
    EXPECT_EQ(written.size(), WallpaperDominantMemoryStore::maxEntries);
    EXPECT_FALSE(written.contains(qs("2000")));
}

TEST_F(WallpaperDominantMemoryStoreTest, TwoThreadsStoringAtOnceLeaveAValidFile)
{
    WallpaperDominantMemoryStore store(path());
    // The lambda holds the store by reference, so both threads must be joined before the store
    // goes out of scope. Together they add 80 different keys, too few to reach the cap and cause
    // an eviction.
    const auto storeMany = [&store](const char *prefix) {
        for (int i = 0; i < 40; ++i) {
            store.store(entry(i), qs(prefix) + QString::number(i));
        }
    };
    std::thread first(storeMany, "a");
    std::thread second(storeMany, "b");
    first.join();
    second.join();
    WallpaperDominantMemoryStore next(path());
    EXPECT_TRUE(next.entryForKey(qs("a0")) || next.entryForKey(qs("b0")));
    EXPECT_TRUE(next.entryForKey(qs("a39")) || next.entryForKey(qs("b39")))
        << "the file holds the whole table as one of the last stores saw it";
    // Memory has to hold both threads' entries, whichever thread wrote the file last.
    EXPECT_EQ(store.entryForKey(qs("a39")), entry(39));
}

TEST_F(WallpaperDominantMemoryStoreTest, AnUnwritableFolderKeepsTheEntryInMemory)
{
    // Puts a regular file where the next path expects a folder. Creating a folder below a file
    // fails for any user, while removed write permission would not stop root.
    writeFile("x");
    const QString blocked = m_dir.filePath(qs("caches/com.tovira.wallpaper-contrast/dominant-memory-v1.json/sub/f.json"));
    WallpaperDominantMemoryStore store(blocked);
    store.store(entry(1), qs("k"));
    EXPECT_EQ(store.entryForKey(qs("k")), entry(1));
}

} // namespace
