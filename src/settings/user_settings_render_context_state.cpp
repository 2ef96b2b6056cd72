/*
 * Tells a face its rendering context by reading the top of each stack; nothing here pushes or
 * pops. An empty stack gives the caller's fallback date, no display, false or no gallery override,
 * so a call made outside a host's push and pop still gets an answer. The class template reports a
 * refused pop through the logging function here.
 */
#include "settings/user_settings_render_context_state.h"

#include "kit/log.h"

#include <QCoreApplication>
#include <QThread>

void RenderContextStackDetail::logPopOfEmptyStack(const char *name)
{
    qCWarning(kit::Log::category("RenderContext")) << "refused a pop of the empty" << name;
}

UserSettingsRenderContextState::UserSettingsRenderContextState() = default;

UserSettingsRenderContextState::~UserSettingsRenderContextState()
{
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        __FILE__, "released off the main thread");
}

QDateTime UserSettingsRenderContextState::currentRenderingDate(const QDateTime &fallback) const
{
    return m_date.top().value_or(fallback);
}

std::optional<QString> UserSettingsRenderContextState::currentRenderingDisplayId() const
{
    // The outer optional says whether there is a top, the inner one whether it names a display;
    // value_or removes only the outer.
    return m_display.top().value_or(std::nullopt);
}

bool UserSettingsRenderContextState::isScreenSaverRendering() const
{
    return m_screenSaver.top().value_or(false);
}

bool UserSettingsRenderContextState::isComplicationSlotHighlightRendering() const
{
    return m_slotHighlight.top().value_or(false);
}

bool UserSettingsRenderContextState::isComplicationSuppressed() const
{
    return m_suppression.top().value_or(false);
}

std::optional<GalleryBackgroundOverride>
UserSettingsRenderContextState::currentGalleryBackgroundOverride() const
{
    return m_galleryBackground.top();
}

std::optional<GalleryContentColorOverride>
UserSettingsRenderContextState::currentGalleryContentColorOverride() const
{
    return m_galleryContentColor.top();
}
