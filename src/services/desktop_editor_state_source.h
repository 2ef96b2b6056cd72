#pragma once

#include "kit/observable.h"

#include <QString>

// What the desktop windows read of the on-desktop editor: whether it is open and on which display. Both
// reads register with observation tracking. Until the editor sets them, it reads closed, on "main".
// Main thread only.
class DesktopEditorStateSource
{
public:
    static DesktopEditorStateSource &shared()
    {
        static DesktopEditorStateSource source;
        return source;
    }

    bool isActive() const { return m_isActive.get(); }
    QString activeDisplayId() const { return m_activeDisplayId.get(); }

    void setActive(bool active) { m_isActive.set(active); }
    void setActiveDisplayId(const QString &displayId) { m_activeDisplayId.set(displayId); }

private:
    kit::Observable<bool> m_isActive { false };
    kit::Observable<QString> m_activeDisplayId { QStringLiteral("main") };
};
