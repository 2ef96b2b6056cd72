/*
 * Keeps the start-at-login choice as a desktop entry file in the user's autostart folder, which
 * takes precedence over entries of the same name in the system folders. Status is worked out from
 * the files on every call, with no cached state. Registering writes a visible user entry;
 * unregistering removes it and, if a system entry would then take effect, writes a hidden one in
 * its place. Both writes share the same entry text and file-saving step.
 */
#include "services/xdg_autostart_login_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The keys of the [Desktop Entry] group of an entry file; empty when it cannot be read.
QHash<QString, QString> desktopEntryKeys(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches reading off, so keys of later groups, such as
            // desktop actions, are not mixed in.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips comments, lines without an equals sign and lines with an empty key.
        if (!inGroup || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        // Only the first equals sign splits the line, so a value may contain more of them. A
        // repeated key keeps its last value.
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

bool isVisibleEntry(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    // An absent key reads as an empty string, so an entry with neither key is visible. The
    // comparisons are exact and case-sensitive.
    const QHash<QString, QString> keys = desktopEntryKeys(path);
    return keys.value(QStringLiteral("Hidden")) != QLatin1String("true")
        && keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false");
}

QString defaultUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QStringList defaultSystemFolders()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    QStringList folders;
    // The order is kept because earlier folders take precedence. "/a::/b" gives "/a/autostart" and
    // "/b/autostart", with the empty part dropped.
    for (const QString &dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(dir + QStringLiteral("/autostart"));
    return folders;
}

} // namespace

std::unique_ptr<LoginItemService> LoginItemService::makeXdgAutostart()
{
    return std::make_unique<XdgAutostartLoginItem>();
}

// An empty argument selects the default for that part. The default executable comes from
// QCoreApplication, so the application object should exist by then.
XdgAutostartLoginItem::XdgAutostartLoginItem(QString userFolder, QStringList systemFolders, QString executable)
    : m_userFolder(userFolder.isEmpty() ? defaultUserFolder() : std::move(userFolder))
    , m_systemFolders(systemFolders.isEmpty() ? defaultSystemFolders() : std::move(systemFolders))
    , m_executable(executable.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(executable))
{
}

QString XdgAutostartLoginItem::userEntryPath() const
{
    return m_userFolder + QLatin1Char('/') + QLatin1String(entryName);
}

QString XdgAutostartLoginItem::systemEntryPath() const
{
    // The first folder that holds the entry is the one that counts.
    for (const QString &folder : m_systemFolders) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(entryName);
        // A hidden entry ends the search with an empty path, even if a later folder holds a
        // visible one.
        if (QFileInfo::exists(path))
            return isVisibleEntry(path) ? path : QString();
    }
    return {};
}

LoginItemService::Status XdgAutostartLoginItem::status() const
{
    // The user's file decides alone when it exists: a hidden one means not registered, even with a
    // visible system entry.
    if (QFileInfo::exists(userEntryPath()))
        return isVisibleEntry(userEntryPath()) ? Status::enabled : Status::notRegistered;
    return systemEntryPath().isEmpty() ? Status::notRegistered : Status::enabled;
}

QString XdgAutostartLoginItem::quotedExecArgument(const QString &argument)
{
    // Inside double quotes an Exec line escapes ", `, $ and \ with a backslash, and a literal % is %%;
    // the value as a whole then doubles every backslash as any desktop-entry string does.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // Doubling must follow the escaping, so that the added backslashes are doubled too. For
    // example, a$b becomes a\$b and then a\\$b, and a single backslash ends up as four.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::optional<QString> XdgAutostartLoginItem::entryText(const QString &executable)
{
    for (const QChar c : executable) {
        // A line break in the path would end the Exec line and let the rest be read as further
        // keys, so any control character is refused.
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tovira\n"
                          "Comment=A clock on the desktop of every display\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quotedExecArgument(executable));
}

QString XdgAutostartLoginItem::writeUserEntry(const QByteArray &text) const
{
    if (!QDir().mkpath(m_userFolder))
        return QStringLiteral("cannot create the folder %1").arg(m_userFolder);
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves the previous entry as it was.
    QSaveFile file(userEntryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(userEntryPath(), file.errorString());
    return {};
}

QString XdgAutostartLoginItem::registerItem()
{
    // The path is made absolute because the login session does not start programs from this
    // process's working directory.
    const QString executable = QFileInfo(m_executable).absoluteFilePath();
    const std::optional<QString> text = entryText(executable);
    if (!text)
        return QStringLiteral("the program's path cannot stand in an autostart entry");
    // Overwrites whatever user entry exists, including a hidden one left by unregisterItem.
    return writeUserEntry(text->toUtf8());
}

QString XdgAutostartLoginItem::unregisterItem()
{
    const QString path = userEntryPath();
    // A missing user entry is not an error, so unregistering twice succeeds.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return QStringLiteral("cannot remove %1").arg(path);
    // Checked after the removal: without a visible system entry, having no user file is enough.
    if (systemEntryPath().isEmpty())
        return {};
    // A system-wide entry would still start the application: the user's hidden entry overrides it.
    const QString executable = QFileInfo(m_executable).absoluteFilePath();
    // The fallback text serves a path that entryText refuses, so hiding still works. Hidden=true
    // lands in the [Desktop Entry] group because the text ends with a line break and has no other
    // group; it outweighs the enabled key above it in isVisibleEntry.
    const QString text = entryText(executable).value_or(
                             QStringLiteral("[Desktop Entry]\nType=Application\nName=Tovira\nExec=tovira\n"))
        + QStringLiteral("Hidden=true\n");
    return writeUserEntry(text.toUtf8());
}
