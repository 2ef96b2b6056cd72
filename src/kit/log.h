#pragma once

#include <QLoggingCategory>

namespace kit {

// The log of one subsystem: a Qt logging category named "tovira.<Category>" ("tovira.Background",
// "tovira.SettingsPersistence", …). Categories are created once and live for the process.
// Identifiers and counts are logged as plain values; secrets are never logged.
class Log
{
public:
    // The category "tovira.<name>"; the same object for the same name. Thread-safe.
    static const QLoggingCategory &category(const char *name);
};

} // namespace kit
