#pragma once

#include "wallpaper/wallpaper_system_source.h"

#include <QObject>

#include <functional>
#include <memory>

namespace kit {
class DesktopPicture;
struct DesktopPictureAnswer;
class Workspaces;
} // namespace kit

// The wallpaper system source of a Linux desktop: no store document; each screen's picture from the
// desktop's setting or the root pixmap (kit::DesktopPicture), or the plain colour the setting names; one
// Space for every display, the window
// manager's current desktop "x11-desktop:<n>" (EWMH has one for all monitors); the system appearance;
// the setting's files to watch, and didChangeNotification for a change they do not show (a bus signal,
// the root pixmap, a slideshow's next picture, another desktop, the appearance). The stamp is each active
// source's: a file's modification time and size ("T-N"), or the root pixmap's id. Main thread.
class LinuxDesktopWallpaperSource final : public WallpaperSystemSource
{
public:
    using ScreenList = std::function<QList<kit::ScreenInfo>()>;

    // `screens`: the connected screens, primary first (DisplayDescriptor's by default). `dark`: the
    // appearance (kit::Appearance's by default, whose changes are then announced).
    LinuxDesktopWallpaperSource(std::unique_ptr<kit::DesktopPicture> picture, std::unique_ptr<kit::Workspaces> workspaces,
                                ScreenList screens = {}, std::function<bool()> dark = {});
    ~LinuxDesktopWallpaperSource() override;

    // The source for the running platform: the desktop's backends on X11, elsewhere (offscreen) one that
    // knows no picture, Space or file.
    static std::unique_ptr<WallpaperSystemSource> makeForPlatform();

    std::optional<WallpaperStoreDocument> storeDocument() const override;
    std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &screen) const override;
    std::optional<QColor> desktopColor(const kit::ScreenInfo &screen) const override;
    std::optional<QVariant> managedDisplaySpaces() const override;
    bool systemPrefersDarkAppearance() const override;
    QStringList watchedFiles() const override;
    std::optional<QString> stamp() const override;

private:
    QList<kit::ScreenInfo> screens() const;
    kit::DesktopPictureAnswer shown(const kit::ScreenInfo &screen) const;

    std::unique_ptr<kit::DesktopPicture> m_picture;
    std::unique_ptr<kit::Workspaces> m_workspaces;
    ScreenList m_screens;
    std::function<bool()> m_dark;
    QObject m_connections; // the context of the change connections
};
