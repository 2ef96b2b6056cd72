#pragma once

#include "kit/subscription.h"
#include "services/menu_bar_panel_source.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class UpdateController;

namespace kit {
class Appearance;
class WindowActivity;
class WindowRoles;
}

// The application's item in the desktop's tray (the platform's menu-bar item): the "StatusBarIcon" tinted
// for the appearance, with the update badge while an update version is known. While no panel factory is
// installed a click opens the commands' menu, which is also the item's context menu.
//
// With a factory, the first click makes the menu-bar panel once, in one window of the Popup role kept for the
// item's life; each click shows it at the icon (at the pointer when the tray tells no place) and activates it
// so its keys reach it, and a click while it shows hides it. The window follows its content's size and stays
// at its anchor as it grows or shrinks. The panel's dismiss hides the window; a dismissal by a press on the
// icon itself leaves the icon's own click to the icon, so that click does not open the panel again.
// Main thread only.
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

    // `roles` null: the item makes its own over the platform's backend; `activity` null: the panel window is
    // only activated through Qt.
    StatusBarItem(std::unique_ptr<Tray> tray, UpdateController &updates, kit::Appearance &appearance,
        QMenu *menu, MenuBarPanelSource::Actions panelActions, kit::WindowRoles *roles = nullptr,
        kit::WindowActivity *activity = nullptr);
    ~StatusBarItem() override;

    Tray &tray() { return *m_tray; }
    bool isBadged() const { return m_isBadged; }
    // The panel window, made at the first click with a factory; null before. Hidden while closed.
    QWidget *panel() const { return m_panel; }
    bool isPanelShown() const { return m_panel && m_panel->isVisible(); }

    // What a click does.
    void open();
    // Hides the panel window (the panel's dismiss).
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshIcon(bool badged);
    bool makePanel();
    QPoint popupPosition(const QSize &size) const;

    std::unique_ptr<Tray> m_tray;
    kit::Appearance &m_appearance;
    QMenu *m_menu;
    MenuBarPanelSource::Actions m_panelActions;
    std::unique_ptr<kit::WindowRoles> m_ownRoles;
    kit::WindowRoles *m_roles;
    kit::WindowActivity *m_activity;
    QPointer<QWidget> m_panel;
    // Where the panel opened: the icon, or the pointer when the tray tells no place (y-down).
    QRect m_anchor;
    // When a dismissal happened while the pointer was over the icon (uptime seconds; none: not so).
    std::optional<double> m_dismissedOverIconAt;
    bool m_isBadged = false;
    kit::Subscription m_versionSubscription;
};
