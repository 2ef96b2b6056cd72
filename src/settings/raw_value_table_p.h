/*
 * Converts between enumeration cases and their stored texts by scanning a caller's table from the
 * first row. Row order thus decides the order of allCases() and which row wins if two match.
 */
#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <span>

// Shared lookups over a table of (case, raw value) rows, in the enumeration's declared order.
namespace RawValueTable {

template <typename E> struct Row
{
    E value;
    QLatin1StringView raw;
};

template <typename E> QString rawValue(std::span<const Row<E>> rows, E value)
{
    for (const Row<E> &row : rows) {
        if (row.value == value)
            return QString(row.raw);
    }
    // A case without a row gives a null string, not an error.
    return QString();
}

template <typename E> std::optional<E> fromRawValue(std::span<const Row<E>> rows, const QString &raw)
{
    for (const Row<E> &row : rows) {
        if (raw == row.raw)
            return row.value;
    }
    return std::nullopt;
}

template <typename E> QList<E> allCases(std::span<const Row<E>> rows)
{
    QList<E> cases;
    cases.reserve(qsizetype(rows.size()));
    for (const Row<E> &row : rows)
        cases.append(row.value);
    return cases;
}

} // namespace RawValueTable
