#pragma once

#include "settings/raw_value_enum.h"

#include <QString>

#include <cstddef>

// Whether a display is the computer's own panel. Stored, and written in JSON, by raw value, which is
// the case name; equality and hashing go by case. Any thread.
enum class DisplayKind {
    builtIn, // "builtIn": the panel of a laptop or tablet
    external, // "external": any other display
};

QString rawValue(DisplayKind kind);

// None for any text but "builtIn" and "external": a stored document holding one is unreadable.
template <> std::optional<DisplayKind> fromRawValue<DisplayKind>(const QString &rawValue);
template <> const QList<DisplayKind> &allCases<DisplayKind>();

size_t qHash(DisplayKind kind, size_t seed = 0) noexcept;
