#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// XScreenSaver's settings file (~/.xscreensaver) as the installer's record of the current screen saver.
// Writing makes the module the only screen saver shown: our entry in `programs:` (replacing any earlier one
// of ours, wherever the module was installed then), `selected:` its index and `mode: one`; every other
// line is kept. A missing file starts from the program list of the installed app-defaults, so the user's
// other screen savers stay listed.
//
// Only a settings file is rewritten: a regular file of at most maxFileSize bytes, valid UTF-8, every line
// a comment or "key: value", with a `programs:` list and another key XScreenSaver writes. A link is
// followed to a regular file the user owns (dotfile managers keep the file elsewhere); anything else is
// left as it is and the write answers why.
//
// The module's program is written as XScreenSaver writes its own entries, a bare path, when the path holds
// no character a shell or the file's syntax reads; otherwise /bin/sh runs it from a quoted argument, so
// that XScreenSaver's settings still find the entry's program and no character of the path can change
// the command.
//
// The file's syntax is XScreenSaver's: "key: value" lines, "#" and "!" comments, a backslash at the end of
// a line continuing it, backslash escapes (\n separates entries of `programs:`), an entry being
// [-] [visual:] ["name"] command. Plain file I/O; callable from any thread.
class XScreenSaverInitFile
{
public:
    // XScreenSaver's own file is about 10 KB.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    // One entry of `programs:`.
    struct Program
    {
        bool enabled = true;
        QString visual;
        QString name;
        QString command;

        bool operator==(const Program &) const = default;
    };

    // Why a write left the file as it was.
    enum class WriteFailure {
        // The module's path holds a control character, which the file cannot carry.
        UnlistablePath,
        // No regular file the user owns of at most maxFileSize, or reading it failed.
        Unreadable,
        // Readable, but no settings file XScreenSaver wrote.
        NotASettingsFile,
        // The file (or the one a link leads to) has no write permission for its owner.
        ReadOnly,
        // Saving the new contents failed.
        Unwritable,
    };

    // `appDefaultsFolder` holds the installed "XScreenSaver*" app-defaults files.
    explicit XScreenSaverInitFile(
        QString path, QString appDefaultsFolder = QStringLiteral("/etc/X11/app-defaults"));

    QString path() const { return m_path; }

    // Writes the choice of a moduleDict ("moduleName", "path": the module's folder); none on success. On
    // failure the file is left as it is and the reason is logged.
    std::optional<WriteFailure> writeModuleDict(const QVariantMap &moduleDict) const;
    // The current choice: the selected entry's name, the folder of its program as "path", and "type" 0 in
    // mode "one" only. None when the file is missing or unreadable, or names no existing entry.
    std::optional<QVariantMap> readModuleDict() const;

    // The file's text (none: no file) with `program` as the selected screen saver; none when `contents`
    // is no settings file. `defaults` is the program list used when there is no file.
    static std::optional<QByteArray> withSelection(
        const std::optional<QByteArray> &contents, const QList<Program> &defaults, const Program &program);
    static std::optional<QVariantMap> moduleDictOf(const QByteArray &contents);
    // The command that runs the module in `moduleFolder` as a hack on XScreenSaver's window; none when the
    // path holds a control character, which the file cannot carry.
    static std::optional<QString> moduleCommand(const QString &moduleFolder);
    // The program a command runs: its first word unquoted, or the program moduleCommand() hands to
    // /bin/sh; none when its quotes do not close.
    static std::optional<QString> commandProgram(const QString &command);
    // The programs list of app-defaults text; empty when it has none.
    static QList<Program> programsOfAppDefaults(const QByteArray &contents);

private:
    QList<Program> appDefaultsPrograms() const;

    QString m_path;
    QString m_appDefaultsFolder;
};
