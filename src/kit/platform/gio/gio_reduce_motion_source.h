#pragma once

#include "kit/accessibility_settings.h"

#include <QString>

#include <memory>

typedef struct _GSettings GSettings;

namespace kit {

// Reduce Motion from GSettings: the boolean `key` of the schema `schemaId` ("enable-animations" of
// "org.gnome.desktop.interface" by default), false meaning reduce. Changes arrive through GLib's main
// context, which Qt's event loop runs on Linux, so the handler is called on the main thread.
class GioReduceMotionSource final : public ReduceMotionSource
{
public:
    static constexpr const char *interfaceSchemaId = "org.gnome.desktop.interface";
    static constexpr const char *enableAnimationsKey = "enable-animations";

    // A source over the installed schema, or none when the schema or its key is not installed (GIO
    // aborts on an unknown schema, so it is looked up first).
    static std::unique_ptr<GioReduceMotionSource> create(
        const char *schemaId = interfaceSchemaId, const char *key = enableAnimationsKey);
    ~GioReduceMotionSource() override;

    bool reduceMotion() const override;
    void setChangeHandler(std::function<void()> handler) override;

private:
    GioReduceMotionSource(GSettings *settings, const char *key);
    static void changed(GSettings *settings, char *key, void *self);

    GSettings *m_settings;
    QByteArray m_key;
    unsigned long m_signal = 0;
    std::function<void()> m_handler;
};

} // namespace kit
