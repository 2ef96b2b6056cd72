/*
 * Builds the motion source over a GioBooleanKey; reduceMotion() inverts the key's value.
 */
#include "kit/platform/gio/gio_reduce_motion_source.h"

namespace kit {

std::unique_ptr<GioReduceMotionSource> GioReduceMotionSource::create(const char *schemaId, const char *key)
{
    std::unique_ptr<GioBooleanKey> reader = GioBooleanKey::create(schemaId, key);
    // Passing the null on lets m_key be used without a check.
    if (!reader)
        return nullptr;
    return std::unique_ptr<GioReduceMotionSource>(new GioReduceMotionSource(std::move(reader)));
}

GioReduceMotionSource::GioReduceMotionSource(std::unique_ptr<GioBooleanKey> key)
    : m_key(std::move(key))
{
}

} // namespace kit
