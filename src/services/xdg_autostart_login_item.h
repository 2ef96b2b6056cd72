#pragma once

#include "services/login_item_service.h"

#include <QString>
#include <QStringList>

// Starting at login through an XDG autostart entry "quenbar.Tovira.desktop".
//
// The user's entry lives in `userFolder` ($XDG_CONFIG_HOME/autostart); system-wide ones in the
// `systemFolders` ($XDG_CONFIG_DIRS, each with /autostart), of which the user's entry of the same name
// takes precedence. The application starts at login while the entry that counts is visible: it exists,
// is not Hidden=true and does not switch itself off (X-GNOME-Autostart-enabled=false).
//
// Registering writes the user's entry whole (QSaveFile), its Exec the quoted absolute path of
// `executable`; unregistering removes the user's entry, or, when a system-wide entry would then start
// the application, writes a user entry with Hidden=true over it.
class XdgAutostartLoginItem final : public LoginItemService
{
public:
    static constexpr const char *entryName = "quenbar.Tovira.desktop";

    // Empty arguments take the environment's folders and the running executable.
    explicit XdgAutostartLoginItem(QString userFolder = {}, QStringList systemFolders = {},
        QString executable = {});

    Status status() const override;
    QString registerItem() override;
    QString unregisterItem() override;

    QString userEntryPath() const;
    // The entry's text for `executable` (an absolute path); none when the path cannot stand in an Exec
    // line (a line break or another control character).
    static std::optional<QString> entryText(const QString &executable);
    // `argument` quoted for an Exec line and escaped for a desktop-entry string value.
    static QString quotedExecArgument(const QString &argument);

private:
    // The system-wide entry that would count without the user's; empty when none exists.
    QString systemEntryPath() const;
    QString writeUserEntry(const QByteArray &text) const;

    QString m_userFolder;
    QStringList m_systemFolders;
    QString m_executable;
};
