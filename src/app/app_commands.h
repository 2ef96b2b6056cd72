#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AppDelegate;
class QAction;
class QMenu;

// The application's commands, as the tray item's menu shows them and as keys (Ctrl for the platform's
// Command key) that work in every window of the application:
//   "Open Tovira" (Ctrl+O, only while the main window is closed), "Close Window" (Ctrl+W),
//   "Settings…" (Ctrl+,), the "Gallery" menu with "Edit on Desktop" (Ctrl+E, only while the desktop
//   editor is closed), "Next Face" (Ctrl+Right), "Previous Face" (Ctrl+Left) and "Find…" (Ctrl+F),
//   "Tovira Support" and "Visit Website" (the site's pages in the user's language), and "Quit Tovira"
//   (Ctrl+Q).
// A command left out of the menu does not answer its key either. Main thread only.
class AppCommands : public QObject
{
    Q_OBJECT

public:
    // `openUrl` empty: QDesktopServices::openUrl.
    explicit AppCommands(AppDelegate &delegate, std::function<void(const QUrl &)> openUrl = {});
    ~AppCommands() override;

    // "Open Tovira": ends a running edit mode, which then asks for the main window itself, or opens the
    // main window for `displayId`.
    static void openMainWindow(AppDelegate &delegate, const std::optional<QString> &displayId);

    QMenu *menu() const { return m_menu.get(); }
    // Every command that has a key, for the windows that carry them.
    QList<QAction *> keyedActions() const;

    QAction *openTovira() const { return m_openTovira; }
    QAction *closeWindow() const { return m_closeWindow; }
    QAction *settings() const { return m_settings; }
    QAction *editOnDesktop() const { return m_editOnDesktop; }
    QAction *nextFace() const { return m_nextFace; }
    QAction *previousFace() const { return m_previousFace; }
    QAction *find() const { return m_find; }
    QAction *support() const { return m_support; }
    QAction *website() const { return m_website; }
    QAction *quit() const { return m_quit; }

    // Shows and hides the commands whose conditions changed (done by itself when they change).
    void refreshVisibility();

private:
    void trackVisibility();

    AppDelegate &m_delegate;
    std::function<void(const QUrl &)> m_openUrl;
    std::unique_ptr<QMenu> m_menu;
    QAction *m_openTovira = nullptr;
    QAction *m_closeWindow = nullptr;
    QAction *m_settings = nullptr;
    QAction *m_editOnDesktop = nullptr;
    QAction *m_nextFace = nullptr;
    QAction *m_previousFace = nullptr;
    QAction *m_find = nullptr;
    QAction *m_support = nullptr;
    QAction *m_website = nullptr;
    QAction *m_quit = nullptr;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
