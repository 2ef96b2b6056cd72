#include "app/status_bar_item.h"

#include "app/status_bar_icon.h"
#include "app/update_controller.h"
#include "kit/views/appearance.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

class SystemTray final : public StatusBarItem::Tray
{
public:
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
    QMenu *menu, MenuBarPanelSource::Actions panelActions)
    : m_tray(std::move(tray))
    , m_appearance(appearance)
    , m_menu(menu)
    , m_panelActions(std::move(panelActions))
{
    // Published values arrive before they are stored: the new one is the argument.
    m_versionSubscription = updates.availableUpdateVersion().subscribe(
        [this](const std::optional<QString> &version) { refreshIcon(version.has_value()); });
    connect(&m_appearance, &kit::Appearance::changed, this, [this] { refreshIcon(m_isBadged); });
    m_tray->onClicked = [this] { open(); };
    m_tray->setContextMenu(m_menu);
    refreshIcon(updates.availableUpdateVersion().get().has_value());
    m_tray->show();
}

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

QPoint StatusBarItem::popupPosition(const QSize &size) const
{
    const QRect icon = m_tray->geometry();
    if (icon.isEmpty())
        return QCursor::pos();
    // Below the icon when the tray is at the top of its screen, else above it; kept on the screen.
    QPoint position(icon.center().x() - size.width() / 2, icon.bottom() + 1);
    const QScreen *screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        return position;
    const QRect available = screen->availableGeometry();
    if (position.y() + size.height() > available.bottom() + 1)
        position.setY(icon.top() - size.height());
    position.setX(std::clamp(position.x(), available.left(), std::max(available.left(), available.right() - size.width())));
    return position;
}

void StatusBarItem::open()
{
    const MenuBarPanelSource::Factory &factory = MenuBarPanelSource::shared().factory();
    if (!factory) {
        m_menu->popup(popupPosition(m_menu->sizeHint()));
        return;
    }
    if (m_panel) {
        m_panel->close();
        return;
    }
    auto *window = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> guard(window);
    std::unique_ptr<QWidget> content = factory(m_panelActions, [guard] {
        if (guard)
            guard->close();
    });
    if (content)
        layout->addWidget(content.release());
    window->adjustSize();
    window->move(popupPosition(window->size()));
    m_panel = window;
    window->show();
}
