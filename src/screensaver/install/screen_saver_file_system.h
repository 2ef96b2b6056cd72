#pragma once

#include <QString>

#include <optional>

// The file operations of the screen-saver installer, behind one seam so that a test can run the installer
// against a fake file system. An operation answers none on success, else a readable description of why
// it failed. Paths are absolute. Thread-safe: the installer runs on background threads.
class ScreenSaverFileSystem
{
public:
    using Failure = std::optional<QString>;

    virtual ~ScreenSaverFileSystem() = default;

    // Whether an item (file, folder or link, even a dangling one) is at `path`.
    virtual bool exists(const QString &path) const = 0;
    // Whether `path` is a regular file this process may execute.
    virtual bool isExecutableFile(const QString &path) const = 0;
    // Creates the folder with every missing folder above it; an existing folder is fine.
    virtual Failure createDirectory(const QString &path) = 0;
    // Copies the item, a folder with all it holds, to `to`, where nothing is.
    virtual Failure copyItem(const QString &from, const QString &to) = 0;
    // Moves the item to `to`, where nothing is.
    virtual Failure moveItem(const QString &from, const QString &to) = 0;
    // Puts `replacement` at `destination` in one step, then removes the item that was there.
    virtual Failure replaceItem(const QString &destination, const QString &replacement) = 0;
    // Removes the item, a folder with all it holds.
    virtual Failure removeItem(const QString &path) = 0;
    // The current user's home folder as the process environment gives it.
    virtual QString homeDirectory() const = 0;
    // Whether the item at `copy` holds what the one at `original` does: the same folders, links and
    // files, each file of the same size, permissions and modification time (a copy keeps the time). False
    // when either cannot be read, and by default.
    virtual bool holdsSameItems(const QString &original, const QString &copy) const
    {
        (void)original;
        (void)copy;
        return false;
    }
};

// The local file system. The replace exchanges the two items atomically where the file system can
// (renameat2 with RENAME_EXCHANGE) and fails where it cannot, leaving both items as they were.
class LocalScreenSaverFileSystem final : public ScreenSaverFileSystem
{
public:
    bool exists(const QString &path) const override;
    bool isExecutableFile(const QString &path) const override;
    Failure createDirectory(const QString &path) override;
    Failure copyItem(const QString &from, const QString &to) override;
    Failure moveItem(const QString &from, const QString &to) override;
    Failure replaceItem(const QString &destination, const QString &replacement) override;
    Failure removeItem(const QString &path) override;
    QString homeDirectory() const override;
    bool holdsSameItems(const QString &original, const QString &copy) const override;
};
