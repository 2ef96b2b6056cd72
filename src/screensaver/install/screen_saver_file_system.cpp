/*
 * Copies, compares, moves, swaps and removes files and whole folder trees through POSIX calls. The
 * public methods encode their paths to the file system's bytes; copying, comparing and removing
 * then go to recursive helpers, which use lstat so that a link is handled as a link. An empty
 * Failure means success. copyTree and sameTree depend on each other: the copy carries over
 * permissions and file times, and the comparison relies on those instead of reading contents.
 */
#include "screensaver/install/screen_saver_file_system.h"

#include "kit/log.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using Failure = ScreenSaverFileSystem::Failure;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// One arg() call with all the values fills the markers in a single pass, so a path that itself
// contains "%3" stays as it is.
Failure failure(const char *what, const QString &path, int error)
{
    return QStringLiteral("%1 \"%2\": %3").arg(QString::fromLatin1(what), path, errnoText(error));
}

Failure failure(const char *what, const QString &from, const QString &to, int error)
{
    return QStringLiteral("%1 \"%2\" to \"%3\": %4")
        .arg(QString::fromLatin1(what), from, to, errnoText(error));
}

// Closes a descriptor on every way out.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a failing close (a full disk noticed late) is seen.
    int close()
    {
        const int result = ::close(m_fd);
        // Marked as gone even when the close fails: Linux has released the number by then, and a
        // second close in the destructor could hit a descriptor that another thread has just
        // opened.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Copies the bytes, then the times, then the permissions. A failure leaves what was written so far
// at `to`. An item already there is an error, because of O_EXCL, and is not written over.
Failure copyFile(const QByteArray &from, const QByteArray &to, mode_t mode)
{
    FileDescriptor in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return failure("Could not open", QFile::decodeName(from), errno);
    FileDescriptor out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777));
    if (out.get() < 0)
        return failure("Could not create", QFile::decodeName(to), errno);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure("Could not read", QFile::decodeName(from), errno);
        }
        // write may take fewer bytes than offered, so the rest is offered again: if 40000 of 65536
        // are taken, the next call gets the 25536 from offset 40000. An interrupted call is
        // repeated.
        for (ssize_t done = 0; done < got;) {
            const ssize_t wrote = ::write(out.get(), buffer + done, size_t(got - done));
            if (wrote < 0) {
                if (errno == EINTR)
                    continue;
                return failure("Could not write", QFile::decodeName(to), errno);
            }
            done += wrote;
        }
    }
    // The copy keeps the file's times, so that a later install can tell it is current.
    struct stat times
    {
    };
    // This has to follow the last write, which would move the modification time forward again. A
    // failure is not reported; the copy then has a newer time and sameTree calls it different.
    if (::fstat(in.get(), &times) == 0) {
        const struct timespec kept[2] = { times.st_atim, times.st_mtim };
        ::futimens(out.get(), kept);
    }
    if (out.close() != 0)
        return failure("Could not write", QFile::decodeName(to), errno);
    // The creation mode went through the umask; the module's programs must stay executable.
    if (::chmod(to.constData(), mode & 07777) != 0)
        return failure("Could not set the permissions of", QFile::decodeName(to), errno);
    return std::nullopt;
}

// Handles one item by its type and calls itself for each entry of a folder, stopping at the first
// failure; what was copied by then stays. Folders and links get new times, only regular files keep
// theirs.
Failure copyTree(const QByteArray &from, const QByteArray &to)
{
    struct stat info
    {
    };
    if (::lstat(from.constData(), &info) != 0)
        return failure("Could not read", QFile::decodeName(from), errno);
    if (S_ISLNK(info.st_mode)) {
        // A reported size of 0, which some virtual file systems give for a link, falls back to
        // 4096 bytes. readlink adds no terminator, so the buffer is cut to the returned length
        // before symlink reads it.
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(from.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return failure("Could not read the link", QFile::decodeName(from), errno);
        target.truncate(length);
        if (::symlink(target.constData(), to.constData()) != 0)
            return failure("Could not create the link", QFile::decodeName(to), errno);
        return std::nullopt;
    }
    if (S_ISREG(info.st_mode))
        return copyFile(from, to, info.st_mode);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("\"%1\" is neither a file, a folder nor a link").arg(QFile::decodeName(from));

    // Writable for the owner while it is being filled. The real permissions come last, since a
    // source folder of mode 0555 would make the copy refuse its own entries.
    if (::mkdir(to.constData(), 0700) != 0)
        return failure("Could not create the folder", QFile::decodeName(to), errno);
    DIR *dir = ::opendir(from.constData());
    if (!dir)
        return failure("Could not open the folder", QFile::decodeName(from), errno);
    Failure result;
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared again after each copied entry, as the copying may leave a value behind.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        result = copyTree(from + '/' + name, to + '/' + name);
        if (result)
            break;
        errno = 0;
    }
    if (!result && errno != 0)
        result = failure("Could not list the folder", QFile::decodeName(from), errno);
    ::closedir(dir);
    if (!result && ::chmod(to.constData(), info.st_mode & 07777) != 0)
        result = failure("Could not set the permissions of", QFile::decodeName(to), errno);
    return result;
}

// Removes what it can and answers the first failure.
Failure removeTree(const QByteArray &name)
{
    struct stat info
    {
    };
    // With lstat a link to a folder is unlinked itself, and the folder it points to keeps its
    // contents.
    if (::lstat(name.constData(), &info) != 0)
        return failure("Could not remove", QFile::decodeName(name), errno);
    if (!S_ISDIR(info.st_mode)) {
        if (::unlink(name.constData()) != 0)
            return failure("Could not remove", QFile::decodeName(name), errno);
        return std::nullopt;
    }
    DIR *dir = ::opendir(name.constData());
    if (!dir)
        return failure("Could not open the folder", QFile::decodeName(name), errno);
    Failure result;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray child(entry->d_name);
        if (child == "." || child == "..")
            continue;
        if (const Failure removal = removeTree(name + '/' + child); removal && !result)
            result = removal;
    }
    ::closedir(dir);
    // With an entry left over rmdir could only fail as well, so the entry's own failure is the one
    // returned.
    if (result)
        return result;
    if (::rmdir(name.constData()) != 0)
        return failure("Could not remove", QFile::decodeName(name), errno);
    return std::nullopt;
}

// The names in a folder, sorted; none when it cannot be listed.
std::optional<std::vector<QByteArray>> folderNames(const QByteArray &path)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return std::nullopt;
    std::vector<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order, so without the sort two equal folders could seem to differ.
    std::sort(names.begin(), names.end());
    return names;
}

// File contents are not read: a file of 100 bytes and mode 0755 matches a copy of the same size
// and mode whose modification time is equal to the nanosecond. Folder times are left out, since
// copyTree does not carry them over.
bool sameTree(const QByteArray &original, const QByteArray &copy)
{
    struct stat a
    {
    };
    struct stat b
    {
    };
    if (::lstat(original.constData(), &a) != 0 || ::lstat(copy.constData(), &b) != 0)
        return false;
    if ((a.st_mode & S_IFMT) != (b.st_mode & S_IFMT) || (a.st_mode & 07777) != (b.st_mode & 07777))
        return false;
    if (S_ISREG(a.st_mode)) {
        return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
            && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
    }
    if (S_ISLNK(a.st_mode)) {
        char first[4096];
        char second[4096];
        const ssize_t lengthA = ::readlink(original.constData(), first, sizeof first);
        const ssize_t lengthB = ::readlink(copy.constData(), second, sizeof second);
        // Links are compared by their stored target text, not by what they point to. Testing the
        // lengths first keeps std::equal within what was read into both buffers.
        return lengthA >= 0 && lengthA == lengthB && std::equal(first, first + lengthA, second);
    }
    if (!S_ISDIR(a.st_mode))
        return false;
    const std::optional<std::vector<QByteArray>> names = folderNames(original);
    if (!names || folderNames(copy) != names)
        return false;
    return std::all_of(names->cbegin(), names->cend(),
        [&](const QByteArray &name) { return sameTree(original + '/' + name, copy + '/' + name); });
}

} // namespace

bool LocalScreenSaverFileSystem::holdsSameItems(const QString &original, const QString &copy) const
{
    return sameTree(QFile::encodeName(original), QFile::encodeName(copy));
}

bool LocalScreenSaverFileSystem::exists(const QString &path) const
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool LocalScreenSaverFileSystem::isExecutableFile(const QString &path) const
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    // stat follows links, so a link to a program counts. The type is tested too because X_OK on a
    // folder means permission to enter it.
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(name.constData(), X_OK) == 0;
}

Failure LocalScreenSaverFileSystem::createDirectory(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // The search starts at 1 to step over the leading slash: "/a/b" gives the prefixes "/a" and
    // then "/a/b".
    for (qsizetype from = 1;;) {
        const qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
        const QString prefix = slash < 0 ? clean : clean.left(slash);
        const QByteArray name = QFile::encodeName(prefix);
        if (::mkdir(name.constData(), 0755) != 0 && errno != EEXIST)
            return failure("Could not create the folder", prefix, errno);
        struct stat info
        {
        };
        // mkdir reports EEXIST for a plain file of that name too, so each level is checked. stat
        // lets a link to a folder pass.
        if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return failure("Could not create the folder", prefix, ENOTDIR);
        if (slash < 0)
            return std::nullopt;
        from = slash + 1;
    }
}

Failure LocalScreenSaverFileSystem::copyItem(const QString &from, const QString &to)
{
    return copyTree(QFile::encodeName(from), QFile::encodeName(to));
}

// rename works only within one file system; across two it fails, and no copy is tried instead.
Failure LocalScreenSaverFileSystem::moveItem(const QString &from, const QString &to)
{
    // renameat2 with RENAME_NOREPLACE would refuse an item that appeared meanwhile; a plain rename over an
    // empty folder is what the callers expect, and they check for nothing there first.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return failure("Could not move", from, to, errno);
    return std::nullopt;
}

// The exchange needs both items to exist on one file system, and `destination` is at no moment
// without an item. Once it has succeeded the method reports success, even if the removal
// afterwards fails.
Failure LocalScreenSaverFileSystem::replaceItem(const QString &destination, const QString &replacement)
{
    const QByteArray destinationName = QFile::encodeName(destination);
    const QByteArray replacementName = QFile::encodeName(replacement);
    if (::renameat2(
            AT_FDCWD, replacementName.constData(), AT_FDCWD, destinationName.constData(), RENAME_EXCHANGE)
        != 0)
        return failure("Could not exchange", replacement, destination, errno);
    // The earlier item now has the replacement's name; what cannot be removed of it is only left behind.
    if (const Failure removal = removeItem(replacement))
        qCWarning(kit::Log::category("ScreenSaverInstall"))
            << "Could not remove the replaced item:" << *removal;
    return std::nullopt;
}

Failure LocalScreenSaverFileSystem::removeItem(const QString &path)
{
    return removeTree(QFile::encodeName(path));
}

QString LocalScreenSaverFileSystem::homeDirectory() const
{
    return QDir::homePath();
}
