/*
 * Holds the fixed tables of faces, retired identifiers and cadence texts, and answers lookups on
 * them. A face check first maps the identifier through the alias table, then searches the ordered
 * entries for an exact match. The cadence functions all hand the same rows to the shared raw-value
 * helpers, so both directions of the conversion and the list of cases agree.
 */
#include "settings/face_catalog.h"

#include "settings/raw_value_table_p.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

using RawValueTable::Row;

// Each row ties a case to its stored text; a new cadence needs a row here to take part in the
// conversions.
constexpr std::array<Row<ScreenSaverCadence>, 2> cadenceRows { {
    { ScreenSaverCadence::seconds, "seconds"_L1 },
    { ScreenSaverCadence::minutes, "minutes"_L1 },
} };

std::span<const Row<ScreenSaverCadence>> rows()
{
    return std::span<const Row<ScreenSaverCadence>>(cadenceRows);
}

constexpr auto seconds = ScreenSaverCadence::seconds;
constexpr auto minutes = ScreenSaverCadence::minutes;

// The faces in gallery order. A face type registers its factory under its identifier
// (registerBuiltInFaces() in the faces library); until then the identifier resolves to no face.
QList<FaceCatalog::Entry> makeEntries()
{
    // The position in this list is the gallery order, so moving a line reorders the gallery. The
    // texts are what identifiers are compared with.
    return {
        { u"flip-type"_s, seconds },
        { u"xlarge-right"_s, seconds },
        { u"type-blocks"_s, seconds },
        { u"stencil"_s, seconds },
        { u"classic-lcd"_s, seconds },
        { u"metro-timetable"_s, minutes },
        { u"serif-quote"_s, seconds },
        { u"minimal-analog"_s, seconds },
        { u"bauhaus"_s, seconds },
        { u"pixel-weather"_s, minutes },
        { u"code"_s, seconds },
        { u"lunar-phase"_s, seconds },
        { u"kilo-time"_s, minutes },
        { u"hourglass"_s, seconds },
        { u"circle-progress"_s, seconds },
        { u"linear-sweep"_s, seconds },
        { u"grid-dots"_s, minutes },
        { u"monochrome-matrix-calendar"_s, minutes },
        { u"pixel-matrix"_s, seconds },
        { u"word-clock"_s, minutes },
        { u"binary-clock"_s, seconds },
        { u"hex-matrix"_s, seconds },
    };
}

} // namespace

QString rawValue(ScreenSaverCadence cadence)
{
    return RawValueTable::rawValue(rows(), cadence);
}

template <> std::optional<ScreenSaverCadence> fromRawValue<ScreenSaverCadence>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(), rawValue);
}

template <> const QList<ScreenSaverCadence> &allCases<ScreenSaverCadence>()
{
    static const QList<ScreenSaverCadence> cases = RawValueTable::allCases(rows());
    return cases;
}

const QList<FaceCatalog::Entry> &FaceCatalog::entries()
{
    // Built on first use and kept until the program ends, so callers may hold on to the returned
    // reference.
    static const QList<Entry> entries = makeEntries();
    return entries;
}

QString FaceCatalog::defaultFaceId()
{
    // This has to stay one of the identifiers in the entries, or the fallback would itself be
    // unknown.
    return u"flip-type"_s;
}

const QHash<QString, QString> &FaceCatalog::legacyFaceIdAliases()
{
    static const QHash<QString, QString> aliases { { u"barcode"_s, u"pixel-weather"_s } };
    return aliases;
}

QString FaceCatalog::resolveLegacyFaceId(const QString &id)
{
    // The second argument is the result for an identifier without an alias. Only one step is
    // taken, so an alias must point straight at a current identifier, not at another alias.
    return legacyFaceIdAliases().value(id, id);
}

bool FaceCatalog::isKnownFaceId(const QString &id)
{
    // A retired identifier counts as known through its replacement: "barcode" becomes
    // "pixel-weather", which is in the list. An empty text matches no entry.
    const QString resolved = resolveLegacyFaceId(id);
    return std::any_of(entries().cbegin(), entries().cend(),
        [&resolved](const Entry &entry) { return entry.id == resolved; });
}
