#pragma once

#include <QList>
#include <QString>

#include <optional>

// The settings' enumerations are stored by a raw text. Each enumeration's header declares
// `QString rawValue(E)` and specialises these two lookups for its type.

// The case whose raw value is exactly `rawValue` (case-sensitive); none for any other text.
template <typename E> std::optional<E> fromRawValue(const QString &rawValue);

// Every case, in the enumeration's declared order.
template <typename E> const QList<E> &allCases();
