/*
 * Converts a display kind to and from its stored text, lists the kinds and hashes them. Text
 * conversion and listing share one table, so they cannot disagree.
 */
#include "settings/display_kind.h"

#include "settings/raw_value_table_p.h"

#include <QHashFunctions>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<RawValueTable::Row<DisplayKind>, 2> rows { {
    { DisplayKind::builtIn, "builtIn"_L1 },
    { DisplayKind::external, "external"_L1 },
} };

} // namespace

QString rawValue(DisplayKind kind)
{
    return RawValueTable::rawValue<DisplayKind>(rows, kind);
}

template <> std::optional<DisplayKind> fromRawValue<DisplayKind>(const QString &rawValue)
{
    return RawValueTable::fromRawValue<DisplayKind>(rows, rawValue);
}

template <> const QList<DisplayKind> &allCases<DisplayKind>()
{
    static const QList<DisplayKind> cases = RawValueTable::allCases<DisplayKind>(rows);
    return cases;
}

size_t qHash(DisplayKind kind, size_t seed) noexcept
{
    // The conversion to int selects Qt's integer overload; passing `kind` itself would call this
    // function again without end.
    return ::qHash(int(kind), seed);
}
