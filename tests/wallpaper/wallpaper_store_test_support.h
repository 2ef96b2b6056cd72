#pragma once

// Builders for wallpaper store trees and the fixture home folders, shared by the context resolver's tests.

#include "kit/views/screen_info.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

namespace wallpaper_store_test {

QString qs(const char *text);

// A home folder of tests/wallpaper/fixtures/wallpaper_store/homes, and the wallpaper folder in it.
QString fixtureHome(const char *name);
QString fixtureWallpaperFolder(const char *name);
// A file URL below the fixture's wallpaper folder.
QUrl fixtureFile(const char *home, const char *relative);
// tests/wallpaper/fixtures/wallpaper_store/pictures/<name>.
QString fixturePicture(const char *name);

// "EncodedOptionValues" data: an XML property list of {"values": values}.
QByteArray encodedOptions(const QVariantMap &values);
// A store entry with one choice, its content's options and its "LastUse".
QVariantMap storeEntry(const QVariantMap &choice, const std::optional<QDateTime> &lastUse = std::nullopt,
    const std::optional<QByteArray> &options = std::nullopt);
// A choice naming `files` (texts) for `provider` (none: no "Provider").
QVariantMap choice(const QStringList &files, const std::optional<QString> &provider = std::nullopt);

// A screen with a display number and no name or EDID: its descriptor identifier is the number.
kit::ScreenInfo screenNumbered(quint32 number);
// The Spaces list with one display showing `uuid`.
QVariant spacesList(const QString &displayIdentifier, const QString &uuid);

// Colours within 1/512 on each component.
void expectColorNear(const std::optional<QColor> &actual, double red, double green, double blue, double alpha = 1.0);

// A folder of files made on the fly; paths are relative to it.
class TemporaryFolder
{
public:
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    QUrl url(const QString &relative) const { return QUrl::fromLocalFile(filePath(relative)); }
    // Writes `bytes` (making the folders); returns the path.
    QString touch(const QString &relative, const QByteArray &bytes = QByteArray("x"));
    QString makeFolder(const QString &relative);

private:
    QTemporaryDir m_dir;
};

} // namespace wallpaper_store_test
