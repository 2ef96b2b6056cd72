#pragma once

#include "kit/views/appearance_source.h"
#include "kit/views/screen_provider.h"

#include <memory>
#include <vector>

class QWindow;

namespace kit {

class DesktopBackdrop;
class DesktopPicture;
class GlobalClickBackend;
class SleepEventSource;
class WindowOcclusionBackend;
class WindowRoleBackend;
class WindowUpload;
class WorkspaceSource;

// The one place that picks each facility's backend for the running platform: the X11 backends when Qt
// runs on xcb, else the null ones (offscreen tests, other platforms). Call after the QGuiApplication
// exists.
class PlatformBackends
{
public:
    // Call before the QGuiApplication exists. Qt's painting gets one helper thread. Qt's backing stores
    // keep their shared memory, where a window's whole picture flushes cheaply (a scrolling gallery); a
    // layer window's frames take windowUpload() instead, since after Qt's own flush its next paint waits
    // for a round trip with the server, which would wake the process at every animation frame.
    static void prepareApplication();
    // Uploads of `window`'s newly painted pixels on X11 (X11ShmUpload); null where there is no such road.
    static std::unique_ptr<WindowUpload> windowUpload(QWindow &window);
    // Needs QtWidgets: defined beside the window roles, in the widgets library.
    static std::unique_ptr<WindowRoleBackend> windowRoles();
    // Presses outside the process's windows through XInput 2 on X11; elsewhere a backend that cannot start.
    // Also defined in the widgets library.
    static std::unique_ptr<GlobalClickBackend> globalClicks();
    // Without a window-system backend: Qt's screens, numbered by position, without EDID.
    static std::unique_ptr<ScreenProvider> screens();
    // The desktop portal's colour scheme on the session bus when there is one, else a source that states
    // no preference.
    static std::unique_ptr<AppearanceSource> appearance();
    // The desktop's picture on X11: the setting of the desktop XDG_CURRENT_DESKTOP (else DESKTOP_SESSION)
    // names (GNOME and its relatives, Cinnamon and MATE through GSettings when the schema is installed, KDE,
    // XFCE, LXDE's PCManFM, LXQt's PCManFM-Qt), else the first that answers of feh's ~/.fehbg, the root
    // window's pixmap and the user's PCManFM and PCManFM-Qt settings; the root window's pixmap where the
    // setting names no readable picture. Elsewhere one that knows no picture.
    static std::unique_ptr<DesktopPicture> desktopPicture();
    // The system's sleep: logind's PrepareForSleep on the system bus (silent without one).
    static std::unique_ptr<SleepEventSource> systemSleep();
    // The displays' sleep: the X screen saver, and the desktop's screen saver on the session bus.
    static std::vector<std::unique_ptr<SleepEventSource>> displaySleep();
    // Occlusion of the process's windows on X11; elsewhere every window stays visible.
    static std::unique_ptr<WindowOcclusionBackend> windowOcclusion();
    // The current workspace from the window manager on X11; elsewhere none.
    static std::unique_ptr<WorkspaceSource> workspaces();
    // What transparent windows paint under their content where no compositing manager runs on X11: the
    // root pixmap, else what the desktop's setting (as desktopPicture() chooses it) names; elsewhere one
    // that never needs painting.
    static std::unique_ptr<DesktopBackdrop> desktopBackdrop();
    // Whether Qt runs on the X11 (xcb) platform.
    static bool isX11();
};

} // namespace kit
