#pragma once

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <memory>

namespace kit {
class WindowRoles;
class DirectWindowPaint;
}

// One borderless window of the desktop editor: the top bar, the bottom panel, the interaction overlay or
// a dimming window. It shows one root view, which fills it and is owned by it; transparent where the view
// paints nothing.
//
// Without a compositor a transparent window would show black where it paints nothing. The window then
// paints first the part of its screen's desktop window beneath it (the clock and the desktop's picture),
// and again wherever that window repaints: straight into its own picture, not through Qt's repaint
// manager, since the clock repaints several times a second while nothing else changes. Main thread only.
class DesktopEditorPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Kind {
        topBar,
        bottomPanel,
        interactionOverlay,
        dimming,
    };

    // The window's role is given here, before it is first shown: the top bar and the bottom panel are
    // desktop panels that can take the focus; the overlay starts click-through; a dimming window never
    // takes the focus. `roles` must outlive the window.
    DesktopEditorPanel(kit::WindowRoles &roles, Kind kind);
    ~DesktopEditorPanel() override;

    Kind kind() const { return m_kind; }

    QWidget *rootView() const { return m_rootView; }
    // Shows `view` (none: nothing), replacing and destroying the view shown before.
    void setRootView(std::unique_ptr<QWidget> view);
    // The size the root view asks for (points); 0 for a side it leaves open or that is not finite.
    QSizeF fittingSize() const;

    // Whether the pointer passes through the window to what lies below.
    bool ignoresMouseEvents() const { return m_ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores);

    // The desktop window this one lies over, painted beneath it while no compositor runs; none: nothing.
    void setDesktopUnderlay(QWidget *desktopWindow);
    QWidget *desktopUnderlay() const { return m_underlay; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void underlayDidPaint(const QRegion &region);
    // Paints `region` (this window's points) of the desktop window into `painter`, whose origin is this
    // window's top left.
    void paintUnderlay(QPainter &painter, const QRegion &region);
    // Repaints `region` of a shown window into its backing store and sends it to the window system; false
    // when the window cannot be painted so (not shown yet, a backing store Qt has still to resize).
    bool paintUnderlayDirectly(const QRegion &region);

    kit::WindowRoles &m_roles;
    Kind m_kind;
    QWidget *m_rootView = nullptr;
    bool m_ignoresMouseEvents = false;
    QPointer<QWidget> m_underlay;
    QMetaObject::Connection m_underlayConnection;
    std::unique_ptr<kit::DirectWindowPaint> m_directPaint;
};
