/*
 * Checks, where assertions are compiled in, that the holder is destroyed on the application
 * object's thread; without an application object, any thread passes.
 */
#include "settings/user_settings_preview_override_state.h"

#include <QCoreApplication>
#include <QThread>

UserSettingsPreviewOverrideState::UserSettingsPreviewOverrideState() = default;

UserSettingsPreviewOverrideState::~UserSettingsPreviewOverrideState()
{
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        __FILE__, "released off the main thread");
}
