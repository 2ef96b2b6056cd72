/*
 * Reads loosely typed property-list values strictly and turns URLs into comparable paths. The
 * typed reads look at the stored type before converting, because QVariant would otherwise turn a
 * number into a string or a string into a number. The path helpers clean a path as text first and
 * consult the disk just where existence or symbolic links matter.
 */
#include "wallpaper/wallpaper_store_values_p.h"

#include <QDir>
#include <QFileInfo>

namespace wallpaper_store {

std::optional<QVariantMap> dictionary(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

std::optional<QString> string(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QVariantList> array(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

std::optional<QByteArray> data(const QVariant &value)
{
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QDateTime> date(const QVariant &value)
{
    // A variant can hold a QDateTime that is itself invalid; that counts as no date.
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return std::nullopt;
    return value.toDateTime();
}

std::optional<double> number(const QVariant &value)
{
    // Bool is left out on purpose of the list, so true does not read as 1; isTrueFlag tests for it
    // separately.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

bool isTrueFlag(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text is no number here, so the string "1" is not a true flag.
    const std::optional<double> n = number(value);
    return n && *n != 0.0;
}

QString normalized(const std::optional<QString> &text)
{
    return text ? text->trimmed().toLower() : QString();
}

QString urlPath(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.path();
}

bool fileExists(const QUrl &url)
{
    return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}

bool isExistingDirectory(const QUrl &url)
{
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
}

QString pathExtension(const QUrl &url)
{
    // Cleaning drops a trailing slash, so a folder URL ending in "/Sky.HEIC/" still gives "heic".
    const QString path = QDir::cleanPath(urlPath(url));
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden name, not an extension.
    if (dot <= 0)
        return {};
    return name.mid(dot + 1).toLower();
}

QUrl standardizedFileURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return url;
    return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
}

QString resolvedPath(const QUrl &url)
{
    const QString path = QDir::cleanPath(urlPath(url));
    if (!url.isLocalFile())
        return path;
    // canonicalFilePath is empty for a file that does not exist; the cleaned path then stands in,
    // so a caller still has something to compare.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QUrl fileURLInFolder(const QString &folder, const QString &relative)
{
    // A leading slash in the relative part does not make it absolute: "/w" and "/a.png" give
    // "/w/a.png".
    return QUrl::fromLocalFile(QDir::cleanPath(folder + QLatin1Char('/') + relative));
}

} // namespace wallpaper_store
