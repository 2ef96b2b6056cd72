/*
 * Maps each gallery category to its raw value and to its display texts. One table of rows feeds
 * the conversions in both directions and the list of cases, so these cannot drift apart, while
 * titles and subtitles come from separate switches that need a new case of their own.
 */
#include "faces/core/face_category.h"

#include "kit/localization.h"
#include "settings/raw_value_table_p.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using RawValueTable::Row;

// A new category needs a row here, since the raw value, its parsing and allCases() read nothing
// else; the strings double as ids, so changing one changes the category's identity.
constexpr std::array<Row<FaceCategory>, 6> categoryRows { {
    { FaceCategory::numeric, "numeric"_L1 },
    { FaceCategory::analog, "analog"_L1 },
    { FaceCategory::data, "data"_L1 },
    { FaceCategory::abstract, "abstract"_L1 },
    { FaceCategory::matrix, "matrix"_L1 },
    { FaceCategory::spectrum, "spectrum"_L1 },
} };

std::span<const Row<FaceCategory>> rows()
{
    return std::span<const Row<FaceCategory>>(categoryRows);
}

} // namespace

QString rawValue(FaceCategory category)
{
    return RawValueTable::rawValue(rows(), category);
}

QString id(FaceCategory category)
{
    return rawValue(category);
}

template <> std::optional<FaceCategory> fromRawValue<FaceCategory>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(), rawValue);
}

template <> const QList<FaceCategory> &allCases<FaceCategory>()
{
    // Built once on the first call; the returned reference stays valid for later callers.
    static const QList<FaceCategory> cases = RawValueTable::allCases(rows());
    return cases;
}

QString displayName(FaceCategory category)
{
    switch (category) {
    case FaceCategory::numeric:
        return kit::tr("Numeric");
    case FaceCategory::analog:
        return kit::tr("Analog");
    case FaceCategory::data:
        return kit::tr("Data");
    case FaceCategory::abstract:
        return kit::tr("Abstract");
    case FaceCategory::matrix:
        return kit::tr("Matrix");
    case FaceCategory::spectrum:
        return kit::tr("Spectrum");
    }
    // Reached only by a value outside the six cases.
    return QString();
}

QString detailText(FaceCategory category)
{
    switch (category) {
    case FaceCategory::numeric:
        return kit::tr("Digit-driven layouts");
    case FaceCategory::analog:
        return kit::tr("Classic hands");
    case FaceCategory::data:
        return kit::tr("Information-rich faces");
    case FaceCategory::abstract:
        return kit::tr("Shapes & motion");
    case FaceCategory::matrix:
        return kit::tr("Grid & pixel displays");
    case FaceCategory::spectrum:
        return kit::tr("Time-mapped color");
    }
    return QString();
}
