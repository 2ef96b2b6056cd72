#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <functional>

namespace kit {

// Tells whether the process's top-level windows, by native window id, are hidden behind other windows.
// A window counts as visible until the backend knows better. Main thread only.
class WindowOcclusionBackend
{
public:
    virtual ~WindowOcclusionBackend();

    // Starts and ends watching a shown window; watching a watched window again changes nothing.
    virtual void watch(quintptr windowId) = 0;
    virtual void unwatch(quintptr windowId) = 0;

    // Called when a watched window became occluded (true) or visible again (false).
    std::function<void(quintptr windowId, bool occluded)> onOcclusionChanged;
};

// A backend that reports what a test tells it.
class FakeWindowOcclusionBackend : public WindowOcclusionBackend
{
public:
    void watch(quintptr windowId) override { watched.insert(windowId); }
    void unwatch(quintptr windowId) override { watched.remove(windowId); }
    // Reports a change of a watched window; nothing for another.
    void setOccluded(quintptr windowId, bool occluded)
    {
        if (watched.contains(windowId) && onOcclusionChanged)
            onOcclusionChanged(windowId, occluded);
    }

    QSet<quintptr> watched;
};

} // namespace kit
