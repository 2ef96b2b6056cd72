// Reading files whose path someone else chose: only regular files within a size, never waiting on a pipe.
#include "kit/regular_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(RegularFile, ReadsOnlyRegularFilesWithinTheLimitAndNeverWaits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const char *name, qint64 size) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        // Not a fatal assertion, since those only compile in functions returning void and this
        // lambda returns the path. The file is flushed and closed when it goes out of scope at the
        // return, before anything reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return file.fileName();
    };
    const QString small = write("small", 10);
    const QString limit = write("limit", 4096);
    // One byte past the 4096 passed to read below, which makes the limit inclusive: 4096 bytes are
    // read, 4097 are refused as a whole, not cut short.
    const QString large = write("large", 4097);
    const QString empty = write("empty", 0);
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // An ordinary open for reading blocks on a pipe until a writer comes, and none does here, so a
    // reader that waited would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPipe = dir.filePath(QStringLiteral("link-to-pipe"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString linkToSmall = dir.filePath(QStringLiteral("link-to-small"));
    ASSERT_TRUE(QFile::link(small, linkToSmall));

    struct Case
    {
        const char *name;
        QString path;
        // No value means refused; an empty array means read and found empty. The "empty" row
        // relies on that difference.
        std::optional<QByteArray> bytes;
    };
    // Links are followed and what they lead to decides: the one to a file is read, the one to a
    // pipe refused. /dev/zero has no end, so reading it until the end would not return.
    const Case cases[] = {
        { "small", small, QByteArray(10, 'x') },
        { "at the limit", limit, QByteArray(4096, 'x') },
        { "a byte over", large, std::nullopt },
        { "empty", empty, QByteArray() },
        { "a link to a file", linkToSmall, QByteArray(10, 'x') },
        { "a pipe without a writer", pipe, std::nullopt },
        { "a link to a pipe", linkToPipe, std::nullopt },
        { "a device that never ends", QStringLiteral("/dev/zero"), std::nullopt },
        { "a folder", dir.path(), std::nullopt },
        { "missing", dir.filePath(QStringLiteral("missing")), std::nullopt },
        { "no path", QString(), std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(kit::RegularFile::read(c.path, 4096), c.bytes) << c.name;
}

} // namespace
