#pragma once

#include "app/menu_bar_panel_source.h"
#include "kit/subscription.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QMenu;
class UpdateController;

namespace kit {
class Appearance;
}

// The application's item in the desktop's tray (the platform's menu-bar item): the "StatusBarIcon" tinted
// for the appearance, with the update badge while an update version is known. A click opens the menu-bar
// panel in a frameless popup at the icon (at the pointer when the tray tells no place); while no panel
// exists it opens the commands' menu, which is also the item's context menu. Main thread only.
class StatusBarItem : public QObject
{
    Q_OBJECT

public:
    // The tray icon itself: QSystemTrayIcon, which speaks StatusNotifierItem or the XEmbed tray as the
    // desktop offers.
    class Tray
    {
    public:
        static std::unique_ptr<Tray> makeSystemTray();

        virtual ~Tray() = default;
        virtual void setIcon(const QIcon &icon) = 0;
        virtual void setContextMenu(QMenu *menu) = 0;
        virtual void show() = 0;
        // The icon's place on the desktop (y-down); empty when the tray does not tell.
        virtual QRect geometry() const = 0;
        // Called on a click of the icon (not the context-menu click).
        std::function<void()> onClicked;
    };

    StatusBarItem(std::unique_ptr<Tray> tray, UpdateController &updates, kit::Appearance &appearance,
        QMenu *menu, MenuBarPanelSource::Actions panelActions);
    ~StatusBarItem() override;

    Tray &tray() { return *m_tray; }
    bool isBadged() const { return m_isBadged; }
    // The open panel window; null when none is open.
    QWidget *panel() const { return m_panel; }

    // What a click does.
    void open();

private:
    void refreshIcon(bool badged);
    QPoint popupPosition(const QSize &size) const;

    std::unique_ptr<Tray> m_tray;
    kit::Appearance &m_appearance;
    QMenu *m_menu;
    MenuBarPanelSource::Actions m_panelActions;
    QPointer<QWidget> m_panel;
    bool m_isBadged = false;
    kit::Subscription m_versionSubscription;
};
