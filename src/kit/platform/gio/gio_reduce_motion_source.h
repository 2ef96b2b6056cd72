#pragma once

#include "kit/accessibility_settings.h"
#include "kit/platform/gio/gio_boolean_key.h"

#include <memory>

namespace kit {

// Reduce Motion from GSettings: the boolean `key` of the schema `schemaId` ("enable-animations" of
// "org.gnome.desktop.interface" by default), false meaning reduce. Changes are reported on the main thread.
class GioReduceMotionSource final : public ReduceMotionSource
{
public:
    static constexpr const char *interfaceSchemaId = "org.gnome.desktop.interface";
    static constexpr const char *enableAnimationsKey = "enable-animations";

    // A source over the installed schema, or none when the schema or its key is not installed.
    static std::unique_ptr<GioReduceMotionSource> create(
        const char *schemaId = interfaceSchemaId, const char *key = enableAnimationsKey);

    bool reduceMotion() const override { return !m_key->value(); }
    void setChangeHandler(std::function<void()> handler) override
    {
        m_key->setChangeHandler(std::move(handler));
    }

private:
    explicit GioReduceMotionSource(std::unique_ptr<GioBooleanKey> key);

    std::unique_ptr<GioBooleanKey> m_key;
};

} // namespace kit
