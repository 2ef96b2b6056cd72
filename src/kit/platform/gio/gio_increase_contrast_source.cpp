/*
 * Builds the contrast source on top of a GioBooleanKey, which does the reading and watching.
 */
#include "kit/platform/gio/gio_increase_contrast_source.h"

namespace kit {

std::unique_ptr<GioIncreaseContrastSource> GioIncreaseContrastSource::create(
    const char *schemaId, const char *key)
{
    std::unique_ptr<GioBooleanKey> reader = GioBooleanKey::create(schemaId, key);
    if (!reader)
        return nullptr;
    // Plain new, because std::make_unique cannot reach the private constructor. m_key is therefore
    // never null.
    return std::unique_ptr<GioIncreaseContrastSource>(new GioIncreaseContrastSource(std::move(reader)));
}

GioIncreaseContrastSource::GioIncreaseContrastSource(std::unique_ptr<GioBooleanKey> key)
    : m_key(std::move(key))
{
}

} // namespace kit
