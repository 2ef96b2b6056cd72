/*
 * Holds a settable dark preference for tests.
 */
#include "kit/platform/fake_appearance_source.h"

namespace kit {

FakeAppearanceSource::FakeAppearanceSource(std::optional<bool> prefersDark)
    : m_prefersDark(prefersDark)
{
}

void FakeAppearanceSource::setPrefersDark(std::optional<bool> prefersDark)
{
    m_prefersDark = prefersDark;
    // Sent after the store, so listeners read the new value; equal values signal too.
    emit changed();
}

} // namespace kit
