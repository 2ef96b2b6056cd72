#pragma once

#include "kit/desktop_picture.h"

#include <QHash>

namespace kit {

// KDE Plasma 5's desktop pictures, from plasma-org.kde.plasma.desktop-appletsrc in the config folder: the
// desktop containment of the current activity whose "lastScreen" is the screen's index (Plasma counts
// the primary screen first), its Wallpaper/org.kde.image/General "Image". A wallpaper package folder
// resolves to the picture in contents/images (contents/images_dark in the dark appearance, when it has
// one) named for the size nearest the screen. The current activity comes from the activity manager on
// the session bus, asked without waiting and followed by its change signal, else from
// kactivitymanagerdrc. Main thread.
class KdeDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    // `useSessionBus`: ask the activity manager (tests read the files alone).
    KdeDesktopPicture(QString configFolder, bool useSessionBus);

    // The groups of a KDE config text by their path of names ("Containments", "1", …), each a table of
    // keys to values with KDE's escapes resolved.
    using Groups = QHash<QStringList, QHash<QString, QString>>;
    static Groups parseConfig(const QString &text);
    // The picture a package folder offers for a screen of `screenSize`; empty when it has none.
    static QString packagePicture(const QString &folder, QSize screenSize, bool dark);

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

private slots:
    void currentActivityChanged(const QString &activity);

private:
    QString appletsFile() const;
    QString currentActivity() const;

    QString m_configFolder;
    QString m_busActivity;
};

} // namespace kit
