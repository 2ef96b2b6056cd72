#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The menu-bar panel (UserMenuPanel) that the tray item's click opens, made by the factory its subsystem
// installs. Until one is installed the tray's menu opens instead. Main thread only.
class MenuBarPanelSource
{
public:
    // The panel's actions, each given the panel's target display (none: every display).
    struct Actions
    {
        std::function<void(const std::optional<QString> &displayId)> onOpenAppWindow;
        std::function<void(const std::optional<QString> &displayId)> onEditOnDesktop;
        std::function<void(const std::optional<QString> &displayId)> onPreviousFace;
        std::function<void(const std::optional<QString> &displayId)> onNextFace;
        std::function<void(const std::optional<QString> &displayId)> onFindFace;
    };
    // What the window that shows the panel offers its content.
    struct Host
    {
        // Closes (hides) the panel window.
        std::function<void()> dismiss;
        // Whether a compositor draws the screen now (the panel may then cast a shadow in clear margins).
        std::function<bool()> isCompositing;
    };
    // Makes the panel's content, once; the tray item keeps it in its window across openings.
    using Factory = std::function<std::unique_ptr<QWidget>(const Actions &actions, const Host &host)>;

    static MenuBarPanelSource &shared()
    {
        static MenuBarPanelSource source;
        return source;
    }

    void setFactory(Factory factory) { m_factory = std::move(factory); }
    const Factory &factory() const { return m_factory; }

private:
    Factory m_factory;
};
