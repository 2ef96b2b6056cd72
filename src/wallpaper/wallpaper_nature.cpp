/*
 * Keeps the stored text of each wallpaper nature in one table, which the conversion to text, the
 * conversion back and the list of cases share, so the three cannot disagree.
 */
#include "wallpaper/wallpaper_nature.h"

#include "settings/raw_value_table_p.h"

#include <array>

namespace {

using Row = RawValueTable::Row<WallpaperNature>;

// These texts are what gets stored: rewording one leaves earlier saved values without a match.
constexpr std::array<Row, 4> rows { {
    { WallpaperNature::staticImage, QLatin1StringView("static") },
    { WallpaperNature::dynamicAppearance, QLatin1StringView("dynamicAppearance") },
    { WallpaperNature::dynamicTemporal, QLatin1StringView("dynamicTemporal") },
    { WallpaperNature::video, QLatin1StringView("video") },
} };

} // namespace

QString rawValue(WallpaperNature nature)
{
    return RawValueTable::rawValue<WallpaperNature>(rows, nature);
}

template <> std::optional<WallpaperNature> fromRawValue<WallpaperNature>(const QString &rawValue)
{
    return RawValueTable::fromRawValue<WallpaperNature>(rows, rawValue);
}

template <> const QList<WallpaperNature> &allCases<WallpaperNature>()
{
    // Built on the first call and kept, because callers receive a reference.
    static const QList<WallpaperNature> cases = RawValueTable::allCases<WallpaperNature>(rows);
    return cases;
}
