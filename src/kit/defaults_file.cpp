/*
 * Loads, replaces and renames aside the file behind a defaults domain. A stamp links the calls:
 * read() and write() hand one back, and the caller skips a re-read while ofPath() still gives an
 * equal one. Nothing here locks; Defaults::Private calls in with its fileMutex held.
 */
#include "kit/defaults_file_p.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace kit::defaults_file {

FileStamp FileStamp::of(const struct stat &info)
{
    // Time is in nanoseconds: 5 s and 20 ns give 5000000020. Device and inode reveal a file
    // renamed into place even when size and time match.
    return { true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
        qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
}

FileStamp FileStamp::ofPath(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return of(info);
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.stamp = FileStamp::ofPath(path);
        if (result.stamp.exists) {
            result.status = ReadStatus::Unreadable;
            result.error = file.errorString();
        }
        return result;
    }
    // The stamp of the file actually opened, so that a concurrent replacement is noticed next time.
    struct stat info;
    if (::fstat(file.handle(), &info) == 0)
        result.stamp = FileStamp::of(info);
    const QByteArray bytes = file.readAll();
    // Checked before parsing: readAll() returns the bytes it got before an error, and a truncated
    // document would count as unparsable and be moved aside.
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Unreadable;
        result.error = file.errorString();
        return result;
    }
    auto document = defaults_value::parseDocument(bytes, &result.error);
    if (!document) {
        result.status = ReadStatus::Unparsable;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.document = std::move(*document);
    return result;
}

std::optional<QString> moveAside(const QString &path)
{
    const QString base = path + QLatin1String(".corrupt-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = base;
    // The time has one-second resolution, so a second file in the same second gets "-2", the next
    // "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    if (!QFile::rename(path, aside))
        return std::nullopt;
    return aside;
}

std::optional<FileStamp> write(const QString &path, const defaults_value::Document &document, QString *error)
{
    QSaveFile file(path);
    // QSaveFile writes a temporary file that commit() renames over `path`, so a failure leaves the
    // old content. `error` must not be null.
    if (!file.open(QIODevice::WriteOnly) || file.write(defaults_value::serializeDocument(document)) < 0
        || !file.commit()) {
        *error = file.errorString();
        return std::nullopt;
    }
    return FileStamp::ofPath(path);
}

} // namespace kit::defaults_file
