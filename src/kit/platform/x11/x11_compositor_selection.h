#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

namespace kit {

// The _NET_WM_CM_S<n> selection of Qt's default screen, which a compositing manager owns while it runs.
// hasOwner() asks the server (a round trip); an instance also watches the selection through XFixes and
// emits ownerChanged() as soon as a compositor takes it or leaves (its window destroyed, its client gone),
// with nothing polled. Without XFixes the instance never emits, and says so once in the log. Without X
// there is no owner. Main thread only.
class X11CompositorSelection : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit X11CompositorSelection(QObject *parent = nullptr);
    ~X11CompositorSelection() override;

    // The selection's atom for the default screen; XCB_ATOM_NONE without X.
    static xcb_atom_t atom();
    static bool hasOwner();

    // Whether ownerChanged() can be emitted (X with XFixes).
    bool isWatching() const { return m_selectionNotifyEvent != 0; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void ownerChanged();

private:
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    quint8 m_selectionNotifyEvent = 0;
};

} // namespace kit
