/*
 * Maps the colour sections to their raw values and titles through one table, which every function
 * here reads. A new section needs a row in it, or it would be taken for the first one.
 */
#include "pickers/color_section_tab.h"

#include "kit/localization.h"

#include <QLatin1StringView>

#include <array>

namespace {

struct Row
{
    ColorSectionTab tab;
    QLatin1StringView raw;
    const char *title;
};

// Row order is the order of allCases(), and the first row is rowOf()'s fallback. Changing a raw
// string makes choices already stored under it unreadable.
constexpr std::array<Row, 3> rows { {
    { ColorSectionTab::background, QLatin1StringView("background"), "Background" },
    { ColorSectionTab::contentColor, QLatin1StringView("contentColor"), "Clock Color" },
    { ColorSectionTab::flapColor, QLatin1StringView("flapColor"), "Flap Color" },
} };

const Row &rowOf(ColorSectionTab tab)
{
    for (const Row &row : rows) {
        if (row.tab == tab)
            return row;
    }
    return rows.front();
}

} // namespace

QString rawValue(ColorSectionTab tab)
{
    return QString(rowOf(tab).raw);
}

template <> std::optional<ColorSectionTab> fromRawValue<ColorSectionTab>(const QString &rawValue)
{
    for (const Row &row : rows) {
        // The match is exact, case included: "flapColor" is found, "FlapColor" is not.
        if (rawValue == row.raw)
            return row.tab;
    }
    return std::nullopt;
}

template <> const QList<ColorSectionTab> &allCases<ColorSectionTab>()
{
    static const QList<ColorSectionTab> cases = [] {
        QList<ColorSectionTab> result;
        for (const Row &row : rows)
            result.append(row.tab);
        return result;
    }();
    return cases;
}

QString title(ColorSectionTab tab)
{
    return kit::tr(rowOf(tab).title);
}
