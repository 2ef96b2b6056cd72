#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class ClockFace;

// What the application shell asks of the on-desktop editor: start or restart editing, end it, follow a
// new face. The editor installs its handlers when it exists; until then none is available and each
// request does nothing. Main thread only.
class DesktopEditorControllerSource
{
public:
    struct Handlers
    {
        // A face (none: the current one) and a preferred display (none: the editor's choice).
        std::function<void(const ClockFace *face, const std::optional<QString> &preferredDisplayId)> beginEditing;
        // Whether the main window is to be asked for again afterwards.
        std::function<void(bool reopenMainWindow)> endEditing;
        std::function<void(const ClockFace &face)> refreshEditingFace;
    };

    static DesktopEditorControllerSource &shared()
    {
        static DesktopEditorControllerSource source;
        return source;
    }

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    bool isAvailable() const { return bool(m_handlers.beginEditing); }

    void beginEditing(const ClockFace *face, const std::optional<QString> &preferredDisplayId) const
    {
        if (m_handlers.beginEditing)
            m_handlers.beginEditing(face, preferredDisplayId);
    }
    void endEditing(bool reopenMainWindow) const
    {
        if (m_handlers.endEditing)
            m_handlers.endEditing(reopenMainWindow);
    }
    void refreshEditingFace(const ClockFace &face) const
    {
        if (m_handlers.refreshEditingFace)
            m_handlers.refreshEditingFace(face);
    }

private:
    Handlers m_handlers;
};
