#pragma once

#include "settings/user_settings.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The render context the desktop windows push around a call into a face: true on the complication
// suppression stack (unless `suppressComplications` is false), the display, the date; popped in reverse
// order when the scope ends.
class DesktopRenderContext
{
public:
    DesktopRenderContext(UserSettings &settings, const std::optional<QString> &displayId,
        const QDateTime &date, bool suppressComplications = true)
        : m_state(settings.renderContextState())
        , m_suppresses(suppressComplications)
    {
        if (m_suppresses)
            m_state.complicationSuppressionRenderingContextStack().push(true);
        m_state.renderingDisplayContextStack().push(displayId);
        m_state.renderingDateContextStack().push(date);
    }
    ~DesktopRenderContext()
    {
        m_state.renderingDateContextStack().pop();
        m_state.renderingDisplayContextStack().pop();
        if (m_suppresses)
            m_state.complicationSuppressionRenderingContextStack().pop();
    }
    DesktopRenderContext(const DesktopRenderContext &) = delete;
    DesktopRenderContext &operator=(const DesktopRenderContext &) = delete;

private:
    UserSettingsRenderContextState &m_state;
    bool m_suppresses;
};
