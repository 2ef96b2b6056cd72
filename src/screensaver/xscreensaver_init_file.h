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
// other screen savers stay listed. The module's program is single-quoted for the shell that XScreenSaver
// runs it with, so no character of its path can change the command.
//
// The file's syntax is XScreenSaver's: "key: value" lines, "#" and "!" comments, a backslash at the end of
// a line continuing it, backslash escapes (\n separates entries of `programs:`), an entry being
// [-] [visual:] ["name"] command. Plain file I/O; callable from any thread.
class XScreenSaverInitFile
{
public:
    // One entry of `programs:`.
    struct Program
    {
        bool enabled = true;
        QString visual;
        QString name;
        QString command;

        bool operator==(const Program &) const = default;
    };

    // `appDefaultsFolder` holds the installed "XScreenSaver*" app-defaults files.
    explicit XScreenSaverInitFile(
        QString path, QString appDefaultsFolder = QStringLiteral("/etc/X11/app-defaults"));

    QString path() const { return m_path; }

    // Writes the choice of a moduleDict ("moduleName", "path": the module's folder). False (logged) when the
    // file cannot be read or parsed (it is then left as it is), the path cannot be written safely, or the
    // file cannot be saved.
    bool writeModuleDict(const QVariantMap &moduleDict) const;
    // The current choice: the selected entry's name, the folder of its program as "path", and "type" 0 in
    // mode "one" only. None when the file is missing or unreadable, or names no existing entry.
    std::optional<QVariantMap> readModuleDict() const;

    // The file's text (none: no file) with `program` as the selected screen saver; none when `contents`
    // cannot be parsed. `defaults` is the program list used when the file lists none.
    static std::optional<QByteArray> withSelection(
        const std::optional<QByteArray> &contents, const QList<Program> &defaults, const Program &program);
    static std::optional<QVariantMap> moduleDictOf(const QByteArray &contents);
    // The command that runs the module in `moduleFolder` as a hack on XScreenSaver's window; none when the
    // path holds a control character, which the file cannot carry.
    static std::optional<QString> moduleCommand(const QString &moduleFolder);
    // The programs list of app-defaults text; empty when it has none.
    static QList<Program> programsOfAppDefaults(const QByteArray &contents);
    // The first word of a shell command, unquoted; none when its quotes do not close.
    static std::optional<QString> commandProgram(const QString &command);

private:
    QList<Program> appDefaultsPrograms() const;

    QString m_path;
    QString m_appDefaultsFolder;
};
