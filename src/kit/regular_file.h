#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kit {

// Reads files whose path someone else chose (a media player's artwork, a desktop entry) without letting
// the file decide how long the read takes or how much it holds: the path is opened without waiting
// (O_NONBLOCK, so a FIFO or a device put in its place cannot block the open) and the descriptor that was
// opened is checked, so a file swapped between a look at the path and the open is caught. Any thread.
namespace RegularFile {

// The contents of the regular file at `path` when it holds at most `maxBytes`; none when the path
// cannot be opened, when what was opened is no regular file (a FIFO, a device, a folder, a socket), when
// it is larger, or when reading it fails.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes);

} // namespace RegularFile

} // namespace kit
