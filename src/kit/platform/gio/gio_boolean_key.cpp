/*
 * Wraps one GSettings key as an object that reads it on demand and calls a handler when GLib
 * signals a change. create() checks schema and key before a GSettings object is made, and the
 * constructor then takes over that object's reference. The key must be boolean, as create() tests
 * its presence and not its type.
 */
#include "kit/platform/gio/gio_boolean_key.h"

// GLib's headers name struct members "signals", which Qt's keyword macro (from the precompiled header)
// would rewrite; this file uses no Qt signals.
#undef signals
#include <gio/gio.h>

namespace kit {

std::unique_ptr<GioBooleanKey> GioBooleanKey::create(const char *schemaId, const char *key)
{
    GSettingsSchemaSource *schemas = g_settings_schema_source_get_default();
    if (!schemas)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(schemas, schemaId, TRUE);
    if (!schema)
        return nullptr;
    const bool hasKey = g_settings_schema_has_key(schema, key);
    GSettings *settings = hasKey ? g_settings_new_full(schema, nullptr, nullptr) : nullptr;
    // Drops the reference from the lookup on both paths; the settings object holds its own.
    g_settings_schema_unref(schema);
    if (!settings)
        return nullptr;
    return std::unique_ptr<GioBooleanKey>(new GioBooleanKey(settings, key));
}

GioBooleanKey::GioBooleanKey(GSettings *settings, const char *key)
    : m_settings(settings)
    , m_key(key)
{
    // The detail after "::" limits the signal to this key, as in "changed::high-contrast".
    const QByteArray signal = "changed::" + m_key;
    m_signal = g_signal_connect(m_settings, signal.constData(), G_CALLBACK(&GioBooleanKey::changed), this);
}

GioBooleanKey::~GioBooleanKey()
{
    // The connection holds a bare pointer to this object, so it has to go before the reference
    // does, in case the settings object lives on.
    g_signal_handler_disconnect(m_settings, m_signal);
    g_object_unref(m_settings);
}

bool GioBooleanKey::value() const
{
    return g_settings_get_boolean(m_settings, m_key.constData());
}

void GioBooleanKey::changed(GSettings *, char *, void *self)
{
    const auto *key = static_cast<GioBooleanKey *>(self);
    if (key->m_handler)
        key->m_handler();
}

} // namespace kit
