#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

typedef struct _GSettings GSettings;

namespace kit {

// One boolean GSettings key, read at once and watched. Changes arrive through GLib's main context, which
// Qt's event loop runs on Linux, so the handler is called on the main thread.
class GioBooleanKey
{
public:
    // A reader of `key` in the installed schema `schemaId`, or none when the schema or its key is not
    // installed (GIO aborts on an unknown schema, so it is looked up first).
    static std::unique_ptr<GioBooleanKey> create(const char *schemaId, const char *key);
    ~GioBooleanKey();
    GioBooleanKey(const GioBooleanKey &) = delete;
    GioBooleanKey &operator=(const GioBooleanKey &) = delete;

    bool value() const;
    // Replaces the handler; an empty one removes it.
    void setChangeHandler(std::function<void()> handler) { m_handler = std::move(handler); }

private:
    GioBooleanKey(GSettings *settings, const char *key);
    static void changed(GSettings *settings, char *key, void *self);

    GSettings *m_settings;
    QByteArray m_key;
    unsigned long m_signal = 0;
    std::function<void()> m_handler;
};

} // namespace kit
