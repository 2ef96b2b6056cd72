#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>

namespace kit {

// The programs that have top-level windows on the desktop, as the window manager lists them, and
// asking the window manager to hide (minimise) or show their windows again. Main thread only.
class RunningApplications
{
public:
    // One program, by process id, with its managed windows (native ids, lowest first in the stacking
    // order).
    struct Application
    {
        qint64 processId = 0;
        QList<quint64> windows;
        // It has an ordinary window that taskbars list.
        bool isRegular = false;
        // Every one of its windows is minimised.
        bool isHidden = false;

        bool operator==(const Application &) const = default;
    };

    // The X11 (EWMH/ICCCM) one when Qt runs on xcb, else one that lists nothing. Call after the
    // QGuiApplication exists.
    static std::unique_ptr<RunningApplications> create();

    virtual ~RunningApplications();

    // The programs with managed windows, in the window manager's order; windows that name no process are
    // left out (logged).
    virtual QList<Application> applications() const = 0;
    // Asks for each of `windows` that is shown to be minimised.
    virtual void hide(const QList<quint64> &windows) = 0;
    // Asks for each of `windows` that is still minimised to be shown again, lowest in the stacking order
    // first; windows that are gone are skipped.
    virtual void unhide(const QList<quint64> &windows) = 0;
};

} // namespace kit
