#pragma once

#include "kit/desktop_picture.h"

#include <QHash>

namespace kit {

// PCManFM's desktop (LXDE, or any window manager with `pcmanfm --desktop`): the key file
// pcmanfm/<profile>/desktop-items-<n>.conf for the screen's index n, group "[*]": "wallpaper_mode" ("color"
// shows the plain "desktop_bg" colour; "stretch", "fit", "crop", "center", "tile" and "screen" a picture on
// it), "wallpaper" (or "wallpaper<workspace>" when "wallpaper_common" is 0). Without one, the [desktop]
// group of pcmanfm/<profile>/pcmanfm.conf, whose "wallpaper_mode" may also be the mode's number (a fresh
// installation's black desktop). The profile is the first of `profiles` that has such a file, looked for in
// the user's config folder, then in the system's. A picture that cannot be read shows the colour, as PCManFM
// does. Read afresh on every call; the files are watched by whoever asks watchedFiles(). Main thread.
class PcmanfmDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    // `configFolders`: the user's first, then the system's; `homeFolder` resolves "~" and relative paths.
    PcmanfmDesktopPicture(QStringList configFolders, QStringList profiles, QString homeFolder);

    // The profiles to try for the running session: its own (LXDE's "LXDE", Lubuntu's "lubuntu") before
    // "default".
    static QStringList sessionProfiles(const QString &currentDesktop);

    // The groups of a GLib key file, each a table of keys to values with the escapes resolved.
    using Groups = QHash<QString, QHash<QString, QString>>;
    static Groups parseKeyFile(const QString &text);
    // What `group` of a settings text ("*" of a desktop-items file, "desktop" of pcmanfm.conf) shows on
    // the given workspace; unknown for a text that says nothing readable.
    static DesktopPictureAnswer answerIn(const QString &text, const QString &group, std::optional<quint32> workspace,
                                         const QString &homeFolder);

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    // The settings files in use: the profile's desktop-items files, or its pcmanfm.conf.
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    struct Source
    {
        QString file;
        QString group;
    };
    // The file and group that answer for the screen of `index`; no file when none does.
    Source source(int index) const;

    QStringList m_configFolders;
    QStringList m_profiles;
    QString m_homeFolder;
};

} // namespace kit
