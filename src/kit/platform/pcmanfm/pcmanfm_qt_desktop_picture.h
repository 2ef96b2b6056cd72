#pragma once

#include "kit/desktop_picture.h"

namespace kit {

// PCManFM-Qt's desktop (LXQt): the [Desktop] group of pcmanfm-qt/<profile>/settings.conf, "WallpaperMode"
// ("none" shows the plain "BgColor"; "stretch", "fit", "center", "tile" and "zoom" the "Wallpaper" on it),
// the same picture on every screen. The profile is the first of `profiles` that has a settings file, looked
// for in the user's config folder, then in the system's. A picture that cannot be read shows the colour.
// Read afresh on every call; the file is watched by whoever asks watchedFiles(). Main thread.
class PcmanfmQtDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    // `configFolders`: the user's first, then the system's; `homeFolder` resolves "~" and relative paths.
    PcmanfmQtDesktopPicture(QStringList configFolders, QStringList profiles, QString homeFolder);

    // The profiles to try for the running session: LXQt's "lxqt" before "default".
    static QStringList sessionProfiles(const QString &currentDesktop);

    // What a settings file shows; unknown for a file that says nothing readable.
    static DesktopPictureAnswer answerIn(const QString &settingsFile, const QString &homeFolder);

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    // The settings file of the first profile that has one; empty when none.
    QString settingsFile() const;

    QStringList m_configFolders;
    QStringList m_profiles;
    QString m_homeFolder;
};

} // namespace kit
