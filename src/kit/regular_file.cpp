/*
 * Reads a whole regular file into memory under a size limit. The checks are made on the open
 * descriptor rather than the path, and the limit is tested again while reading, since the size
 * from fstat is only a first guess.
 */
#include "kit/regular_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::RegularFile {

namespace {

// Closes the descriptor when the read ends, however it ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty() || maxBytes < 0)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    // A signal can interrupt the open before it completes; that is a reason to retry, not a
    // failure.
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    const Descriptor file(fd);
    if (file.get() < 0)
        return std::nullopt;
    struct stat info;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
        return std::nullopt;

    // One byte past the limit: a file that grew since fstat is still refused.
    QByteArray bytes(qsizetype(std::min<qint64>(info.st_size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > maxBytes)
                return std::nullopt;
            // Reached when the file holds more than fstat reported. With a reported size of 100
            // and a limit of 1000, the buffer grows from 101 to 203 bytes, and never beyond 1001,
            // which is enough to prove the file too large.
            bytes.resize(std::min<qsizetype>(qsizetype(maxBytes) + 1, length * 2 + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + length, size_t(bytes.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        length += got;
    }
    if (length > maxBytes)
        return std::nullopt;
    // Cuts off the unused tail, which was never initialized.
    bytes.truncate(length);
    return bytes;
}

} // namespace kit::RegularFile
