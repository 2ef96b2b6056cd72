// The file watch reports writes, attribute changes, renames and removals of the file it opened.
#include "kit/file_event_watch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class FileEventWatchTest : public ::testing::Test
{
protected:
    FileEventWatchTest()
    {
        writeFile(path(), "one");
        m_watch = kit::FileEventWatch::open(path(), [this](kit::FileEventWatch::Events events) {
            m_events.append(events);
        });
    }

    QString path() const { return m_dir.filePath(QStringLiteral("watched")); }
    // inotify queues events as the change happens: the next turn of the event loop reads them.
    void deliver() { QCoreApplication::processEvents(); }

    QTemporaryDir m_dir;
    std::unique_ptr<kit::FileEventWatch> m_watch;
    QList<kit::FileEventWatch::Events> m_events;
};

} // namespace

TEST_F(FileEventWatchTest, ReportsEachKindOfChange)
{
    ASSERT_TRUE(m_watch);
    EXPECT_EQ(m_watch->path(), path());
    deliver();
    EXPECT_TRUE(m_events.isEmpty());

    writeFile(path(), "two");
    deliver();
    ASSERT_EQ(m_events.size(), 1);
    EXPECT_TRUE(m_events.last() & kit::FileEventWatch::write);

    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));
    deliver();
    EXPECT_EQ(m_events.last(), kit::FileEventWatch::attributes);

    ASSERT_TRUE(QFile::rename(path(), m_dir.filePath(QStringLiteral("moved"))));
    deliver();
    EXPECT_TRUE(m_events.last() & kit::FileEventWatch::rename);
    // The watch followed the file away: a new file at the path is not reported.
    const qsizetype count = m_events.size();
    writeFile(path(), "three");
    deliver();
    EXPECT_EQ(m_events.size(), count);
}

TEST_F(FileEventWatchTest, ReportsRemovalAndMayEndInsideItsHandler)
{
    m_watch = kit::FileEventWatch::open(path(), [this](kit::FileEventWatch::Events events) {
        m_events.append(events);
        m_watch.reset();
    });
    ASSERT_TRUE(QFile::remove(path()));
    deliver();
    ASSERT_EQ(m_events.size(), 1);
    EXPECT_TRUE(m_events.last() & kit::FileEventWatch::remove);
    EXPECT_FALSE(m_watch);
    deliver();
}

TEST(FileEventWatchOpenTest, AnAbsentFileCannotBeWatched)
{
    QTemporaryDir dir;
    EXPECT_FALSE(kit::FileEventWatch::open(dir.filePath(QStringLiteral("absent")), [](auto) { }));
}
