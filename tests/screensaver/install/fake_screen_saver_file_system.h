#pragma once

#include "screensaver/install/screen_saver_file_system.h"

#include <QMap>
#include <QSet>
#include <QStringList>

// An in-memory file system for the installer's tests: items by absolute path (a folder holds the items
// below its path), every changing call written to `calls`, and failures or a silent move on demand.
class FakeScreenSaverFileSystem final : public ScreenSaverFileSystem
{
public:
    enum class Kind { File, Executable, Folder };

    void addFile(const QString &path, Kind kind = Kind::File);
    void addFolder(const QString &path) { addFile(path, Kind::Folder); }
    // The items at and below `path`, relative to it ("" for itself).
    QStringList tree(const QString &path) const;
    QStringList allPaths() const { return m_items.keys(); }

    // Operation names ("createDirectory", "copyItem", "moveItem", "replaceItem", "removeItem") that fail.
    QSet<QString> failing;
    // A move that reports success and does nothing.
    bool moveLosesItem = false;
    QStringList calls;
    QString home = QStringLiteral("/home/fallback");

    bool exists(const QString &path) const override;
    bool isExecutableFile(const QString &path) const override;
    Failure createDirectory(const QString &path) override;
    Failure copyItem(const QString &from, const QString &to) override;
    Failure moveItem(const QString &from, const QString &to) override;
    Failure replaceItem(const QString &destination, const QString &replacement) override;
    Failure removeItem(const QString &path) override;
    QString homeDirectory() const override { return home; }

private:
    Failure check(const QString &operation);
    void erase(const QString &path);
    void rename(const QString &from, const QString &to);

    QMap<QString, Kind> m_items;
};
