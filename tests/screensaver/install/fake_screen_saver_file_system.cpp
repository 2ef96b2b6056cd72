/*
 * Keeps a folder tree as a flat sorted map from path to kind and answers the installer's file
 * calls from it. The operations that change the tree follow one order: they append their text to
 * `calls`, ask `check()` whether a failure is wanted, and only then touch the map, so a refused
 * call is recorded but leaves the items as they were. Moving, replacing and removing are built
 * from `erase()` and `rename()`, which treat a path and what lies below it as one unit.
 */
#include "fake_screen_saver_file_system.h"

namespace {

// The added slash keeps siblings apart: "/a/bc" starts with "/a/b" but is not below it.
bool isAtOrBelow(const QString &item, const QString &path)
{
    return item == path || item.startsWith(path + QLatin1Char('/'));
}

// Paths must be absolute: "/a/b" gives "/a", then the empty string, which ends the walk up in
// `addFile()`.
QString parentOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

} // namespace

void FakeScreenSaverFileSystem::addFile(const QString &path, Kind kind)
{
    m_items.insert(path, kind);
    for (QString folder = parentOf(path); !folder.isEmpty(); folder = parentOf(folder))
        m_items.insert(folder, Kind::Folder);
}

QStringList FakeScreenSaverFileSystem::tree(const QString &path) const
{
    QStringList found;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // For `path` itself the start lies one past the end, and `mid()` then gives an empty
        // string.
        if (isAtOrBelow(it.key(), path))
            found << it.key().mid(path.size() + 1);
    }
    return found;
}

bool FakeScreenSaverFileSystem::exists(const QString &path) const
{
    return m_items.contains(path);
}

bool FakeScreenSaverFileSystem::isExecutableFile(const QString &path) const
{
    // An unknown path reads as a folder, so a missing item is not executable.
    return m_items.value(path, Kind::Folder) == Kind::Executable;
}

ScreenSaverFileSystem::Failure FakeScreenSaverFileSystem::check(const QString &operation)
{
    if (failing.contains(operation))
        return operation + QStringLiteral(" refused");
    return std::nullopt;
}

void FakeScreenSaverFileSystem::erase(const QString &path)
{
    // `keys()` returns a list of its own, so removing from the map does not disturb the loop.
    for (const QString &item : m_items.keys()) {
        if (isAtOrBelow(item, path))
            m_items.remove(item);
    }
}

void FakeScreenSaverFileSystem::rename(const QString &from, const QString &to)
{
    // The moved items are gathered apart first, because the map must not change while it is
    // iterated and `erase(from)` would drop them.
    QMap<QString, Kind> moved;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (isAtOrBelow(it.key(), from))
            moved.insert(to + it.key().mid(from.size()), it.value());
    }
    erase(from);
    m_items.insert(moved);
}

ScreenSaverFileSystem::Failure FakeScreenSaverFileSystem::createDirectory(const QString &path)
{
    calls << QStringLiteral("createDirectory %1").arg(path);
    if (auto failure = check(QStringLiteral("createDirectory")))
        return failure;
    addFolder(path);
    return std::nullopt;
}

ScreenSaverFileSystem::Failure FakeScreenSaverFileSystem::copyItem(const QString &from, const QString &to)
{
    calls << QStringLiteral("copyItem %1 %2").arg(from, to);
    if (auto failure = check(QStringLiteral("copyItem")))
        return failure;
    // `tree()` lists the source before the first insert, so copied items are not visited in turn.
    // The empty entry stands for `from` itself and becomes `to` without a trailing slash.
    for (const QString &item : tree(from))
        m_items.insert(item.isEmpty() ? to : to + QLatin1Char('/') + item,
            m_items.value(item.isEmpty() ? from : from + QLatin1Char('/') + item));
    return std::nullopt;
}

ScreenSaverFileSystem::Failure FakeScreenSaverFileSystem::moveItem(const QString &from, const QString &to)
{
    calls << QStringLiteral("moveItem %1 %2").arg(from, to);
    if (auto failure = check(QStringLiteral("moveItem")))
        return failure;
    if (moveLosesItem)
        erase(from);
    else
        rename(from, to);
    return std::nullopt;
}

ScreenSaverFileSystem::Failure FakeScreenSaverFileSystem::replaceItem(
    const QString &destination, const QString &replacement)
{
    calls << QStringLiteral("replaceItem %1 %2").arg(destination, replacement);
    if (auto failure = check(QStringLiteral("replaceItem")))
        return failure;
    erase(destination);
    rename(replacement, destination);
    return std::nullopt;
}

ScreenSaverFileSystem::Failure FakeScreenSaverFileSystem::removeItem(const QString &path)
{
    calls << QStringLiteral("removeItem %1").arg(path);
    if (auto failure = check(QStringLiteral("removeItem")))
        return failure;
    erase(path);
    return std::nullopt;
}
