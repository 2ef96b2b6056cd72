#pragma once

#include "kit/accessibility_settings.h"
#include "kit/platform/gio/gio_boolean_key.h"

#include <memory>

namespace kit {

// Increase Contrast from GSettings: the boolean `key` of the schema `schemaId` ("high-contrast" of
// "org.gnome.desktop.a11y.interface" by default), true meaning increase. Changes are reported on the main
// thread.
class GioIncreaseContrastSource final : public IncreaseContrastSource
{
public:
    static constexpr const char *a11yInterfaceSchemaId = "org.gnome.desktop.a11y.interface";
    static constexpr const char *highContrastKey = "high-contrast";

    // A source over the installed schema, or none when the schema or its key is not installed.
    static std::unique_ptr<GioIncreaseContrastSource> create(
        const char *schemaId = a11yInterfaceSchemaId, const char *key = highContrastKey);

    bool increaseContrast() const override { return m_key->value(); }
    void setChangeHandler(std::function<void()> handler) override
    {
        m_key->setChangeHandler(std::move(handler));
    }

private:
    explicit GioIncreaseContrastSource(std::unique_ptr<GioBooleanKey> key);

    std::unique_ptr<GioBooleanKey> m_key;
};

} // namespace kit
