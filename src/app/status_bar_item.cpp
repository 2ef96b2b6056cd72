/*
 * Puts the application's icon in the system tray and opens either the panel or the commands' menu
 * from it. A click runs from the tray through `onClicked` to `open()`, which asks `makePanel()`
 * for the window and falls back to the menu when there is no factory. `open()` records the anchor
 * that `popupPosition()` reads, and the event filter uses the same anchor to re-place a panel that
 * changes size. `dismiss()` leaves a time mark for the next `open()`, so that one click on the
 * icon does not both close and reopen the panel.
 */
#include "app/status_bar_item.h"

#include "kit/clock.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/window_activity.h"
#include "kit/views/appearance.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "services/status_bar_icon.h"
#include "services/update_controller.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include <utility>

namespace {

class SystemTray final : public StatusBarItem::Tray
{
public:
    // The handler is read when the signal arrives, so `onClicked` may be set, replaced or cleared
    // at any time after construction. Middle clicks and context-menu requests are ignored here.
    // The connection ends with `m_icon`, a member, so the captured `this` cannot outlive the
    // object.
    SystemTray()
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if ((reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) && onClicked)
                onClicked();
        });
    }
    void setIcon(const QIcon &icon) override { m_icon.setIcon(icon); }
    void setContextMenu(QMenu *menu) override { m_icon.setContextMenu(menu); }
    void show() override
    {
        m_icon.setToolTip(QStringLiteral("Tovira"));
        m_icon.show();
    }
    QRect geometry() const override { return m_icon.geometry(); }

private:
    QSystemTrayIcon m_icon;
};

} // namespace

std::unique_ptr<StatusBarItem::Tray> StatusBarItem::Tray::makeSystemTray()
{
    return std::make_unique<SystemTray>();
}

StatusBarItem::StatusBarItem(std::unique_ptr<Tray> tray, UpdateController &updates, kit::Appearance &appearance,
    QMenu *menu, MenuBarPanelSource::Actions panelActions, kit::WindowRoles *roles, kit::WindowActivity *activity)
    : m_tray(std::move(tray))
    , m_appearance(appearance)
    , m_menu(menu)
    , m_panelActions(std::move(panelActions))
    , m_roles(roles)
    , m_activity(activity)
{
    // `m_roles` is used from here on whether it is borrowed or owned; `m_ownRoles` only keeps the
    // item's own one alive.
    if (!m_roles) {
        m_ownRoles = std::make_unique<kit::WindowRoles>(kit::PlatformBackends::windowRoles());
        m_roles = m_ownRoles.get();
    }
    // Published values arrive before they are stored: the new one is the argument.
    m_versionSubscription = updates.availableUpdateVersion().subscribe(
        [this](const std::optional<QString> &version) { refreshIcon(version.has_value()); });
    // An appearance change alters only the tint, so the last known badge state is passed back in.
    connect(&m_appearance, &kit::Appearance::changed, this, [this] { refreshIcon(m_isBadged); });
    m_tray->onClicked = [this] { open(); };
    m_tray->setContextMenu(m_menu);
    // The icon is set from the current value before `show()`, because QSystemTrayIcon needs an
    // icon to be visible.
    refreshIcon(updates.availableUpdateVersion().get().has_value());
    m_tray->show();
}

// The panel window has no parent, so it is deleted here, while the actions and roles its content
// may call still exist. The QPointer is null when no panel was made, and deleting null does
// nothing.
StatusBarItem::~StatusBarItem()
{
    m_tray->onClicked = nullptr;
    delete m_panel;
}

void StatusBarItem::refreshIcon(bool badged)
{
    m_isBadged = badged;
    m_tray->setIcon(StatusBarIcon::icon(m_appearance.isDark(), badged));
}

// Needs `m_anchor` set by `open()` first. For a 300x400 popup, a 24x24 icon at (900, 0) has its
// centre at x 911, which gives (761, 24). With the icon at (900, 1056) on a screen ending at 1080,
// y would be 1080; 1080 + 400 does not fit, so y becomes 1056 - 400 = 656.
QPoint StatusBarItem::popupPosition(const QSize &size) const
{
    const QRect icon = m_anchor;
    // A 1x1 anchor is the pointer fallback from `open()`: the popup starts at the pointer itself,
    // with no centring.
    if (icon.width() <= 1 && icon.height() <= 1)
        return icon.topLeft();
    // Below the icon when the tray is at the top of its screen, else above it; kept on the screen.
    QPoint position(icon.center().x() - size.width() / 2, icon.bottom() + 1);
    const QScreen *screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        return position;
    const QRect available = screen->availableGeometry();
    if (position.y() + size.height() > available.bottom() + 1)
        position.setY(icon.top() - size.height());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a popup wider than the screen then starts at the left edge.
    position.setX(std::clamp(position.x(), available.left(), std::max(available.left(), available.right() - size.width())));
    return position;
}

// Returns whether a panel window exists. The factory is looked up at each click until a window is
// made, so one installed after this item still takes effect.
bool StatusBarItem::makePanel()
{
    if (m_panel)
        return true;
    const MenuBarPanelSource::Factory &factory = MenuBarPanelSource::shared().factory();
    if (!factory)
        return false;
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("menuBarPanelWindow"));
    window->setWindowTitle(QStringLiteral("Tovira"));
    // Clear pixels for the shadow margin where a compositor runs; the compositor's blur behind the material
    // where the window manager offers one.
    m_roles->apply(window, kit::WindowRole::Popup, kit::WindowOption::Transparent | kit::WindowOption::BlurBehind);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes its content's size, whenever that changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    MenuBarPanelSource::Host host;
    const QPointer<StatusBarItem> self(this);
    host.dismiss = [self] {
        if (self)
            self->dismiss();
    };
    kit::WindowRoles *roles = m_roles;
    // `self` is tested first because `roles` may be the item's own object, which dies with it.
    host.isCompositing = [self, roles] { return self && roles->isCompositing(); };
    if (std::unique_ptr<QWidget> content = factory(m_panelActions, host))
        layout->addWidget(content.release());
    window->installEventFilter(this);
    m_panel = window;
    return true;
}

void StatusBarItem::open()
{
    if (!makePanel()) {
        m_anchor = m_tray->geometry();
        if (m_anchor.isEmpty())
            m_anchor = QRect(QCursor::pos(), QSize(1, 1));
        m_menu->popup(popupPosition(m_menu->sizeHint()));
        return;
    }
    // Reading the mark also clears it, so it can hold back one click at most. Dismissed at uptime
    // 100.0, a click at 100.2 is dropped, while one at 101.5 opens the panel.
    const std::optional<double> dismissedOverIcon = std::exchange(m_dismissedOverIconAt, std::nullopt);
    if (m_panel->isVisible()) {
        dismiss();
        return;
    }
    // The press on the icon already closed the panel; its click is not to open it again.
    if (dismissedOverIcon && kit::Clock::current().uptime() - *dismissedOverIcon < 1.0)
        return;
    m_anchor = m_tray->geometry();
    if (m_anchor.isEmpty())
        m_anchor = QRect(QCursor::pos(), QSize(1, 1));
    // The size must be settled before the move, since the position is worked out from it.
    m_panel->adjustSize();
    m_panel->move(popupPosition(m_panel->size()));
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    // The native window handle is null until the window has been created, hence the check after
    // `show()`.
    if (m_activity && m_panel->windowHandle())
        m_activity->requestActivation(m_panel->windowHandle());
}

// A panel already hidden returns early, so a repeated dismissal cannot leave a fresh mark.
void StatusBarItem::dismiss()
{
    if (!m_panel || !m_panel->isVisible())
        return;
    const QRect icon = m_tray->geometry();
    if (!icon.isEmpty() && icon.contains(QCursor::pos()))
        m_dismissedOverIconAt = kit::Clock::current().uptime();
    m_panel->hide();
}

// The move causes no further resize, so this does not loop. The event is passed on, and the window
// still handles it.
bool StatusBarItem::eventFilter(QObject *watched, QEvent *event)
{
    // Grown or shrunk while shown: back to its place at the anchor.
    if (watched == m_panel && event->type() == QEvent::Resize && m_panel->isVisible())
        m_panel->move(popupPosition(m_panel->size()));
    return QObject::eventFilter(watched, event);
}
