/*
 * Ties the timer's lifetime to the callback table: removing the last entry, or clearing the table,
 * also destroys the timer object.
 */
#include "facehost/shared_preview_timer.h"

#include "kit/timer.h"

SharedPreviewTimer &SharedPreviewTimer::shared()
{
    static SharedPreviewTimer timer;
    return timer;
}

SharedPreviewTimer::SharedPreviewTimer() = default;
SharedPreviewTimer::~SharedPreviewTimer() = default;

void SharedPreviewTimer::unregister(OwnerId owner)
{
    m_callbacks.remove(owner);
    if (m_callbacks.isEmpty())
        m_timer.reset();
}

void SharedPreviewTimer::removeAll()
{
    m_callbacks.clear();
    m_timer.reset();
}
