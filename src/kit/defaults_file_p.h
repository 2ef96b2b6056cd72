#pragma once

// Private to kit::Defaults: reading, writing and setting aside one domain file.

#include "kit/defaults_value_p.h"

#include <QString>

#include <optional>

struct stat;

namespace kit::defaults_file {

// What identifies one version of a file: a write through QSaveFile renames a new file into place, so
// the inode changes even when size and time stamp do not.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &) const = default;

    static FileStamp of(const struct stat &info);
    // The file at `path` now; a stamp that does not exist when it cannot be asked.
    static FileStamp ofPath(const QString &path);
};

enum class ReadStatus {
    Missing,
    Ok,
    // The bytes were read but are not a defaults document.
    Unparsable,
    // The file is there but could not be read (permissions, too many open files, a folder).
    Unreadable,
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    defaults_value::Document document;
    FileStamp stamp;
    QString error;
};

ReadResult read(const QString &path);

// Renames the file at `path` to "<path>.corrupt-<UTC time stamp>" (numbered when taken); the new path, or
// std::nullopt when it could not be renamed.
std::optional<QString> moveAside(const QString &path);

// Writes `document` to `path` atomically (its folder must exist); the stamp of the new file, or std::nullopt
// with `error` set.
std::optional<FileStamp> write(const QString &path, const defaults_value::Document &document, QString *error);

} // namespace kit::defaults_file
