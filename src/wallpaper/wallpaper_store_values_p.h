#pragma once

// Typed reads of the wallpaper store's property-list values, and the path helpers of the context resolver.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace wallpaper_store {

// Each gives the value only when it is of that kind (no conversion): a dictionary with string keys, a
// string, an array, data, a date; number() takes integers and reals but not Booleans.
std::optional<QVariantMap> dictionary(const QVariant &value);
std::optional<QString> string(const QVariant &value);
std::optional<QVariantList> array(const QVariant &value);
std::optional<QByteArray> data(const QVariant &value);
std::optional<QDateTime> date(const QVariant &value);
std::optional<double> number(const QVariant &value);
// A Boolean true, or a number other than 0.
bool isTrueFlag(const QVariant &value);

// Trimmed of white space and newlines, lower-cased; empty for none.
QString normalized(const std::optional<QString> &text);

// The URL's path: the local path of a file URL, the path component of any other URL.
QString urlPath(const QUrl &url);
// Only file URLs name files that can exist.
bool fileExists(const QUrl &url);
bool isExistingDirectory(const QUrl &url);
// The lower-cased extension of the last path component ("" without one).
QString pathExtension(const QUrl &url);
// A file URL with "." and ".." components and doubled slashes removed; other URLs unchanged.
QUrl standardizedFileURL(const QUrl &url);
// The standardised path with symbolic links resolved where the file exists.
QString resolvedPath(const QUrl &url);
// `relative` below `folder`, as a file URL.
QUrl fileURLInFolder(const QString &folder, const QString &relative);

} // namespace wallpaper_store
