#include "faces/core/face_registry.h"

#include "faces/adage_face.h"
#include "faces/arcade_face.h"
#include "faces/carbon_face.h"
#include "faces/cipher_face.h"
#include "faces/clima_face.h"
#include "faces/departure_face.h"
#include "faces/dessau_face.h"
#include "faces/foundry_face.h"
#include "faces/halftone_face.h"
#include "faces/horizon_face.h"
#include "faces/metric_face.h"
#include "faces/orbit_face.h"
#include "faces/phase_face.h"
#include "faces/prose_face.h"
#include "faces/pura_face.h"
#include "faces/quartz_face.h"
#include "faces/sablier_face.h"
#include "faces/hex_matrix_face.h"
#include "faces/platform_face.h"
#include "faces/stencil_face.h"
#include "faces/syntax_face.h"
#include "faces/titan_face.h"
#include "kit/log.h"
#include "settings/raw_value_table_p.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using RawValueTable::Row;

constexpr std::array<Row<ScreenSaverCadence>, 2> cadenceRows { {
    { ScreenSaverCadence::seconds, "seconds"_L1 },
    { ScreenSaverCadence::minutes, "minutes"_L1 },
} };

std::span<const Row<ScreenSaverCadence>> rows()
{
    return std::span<const Row<ScreenSaverCadence>>(cadenceRows);
}

const QLoggingCategory &registryLog()
{
    return kit::Log::category("FaceRegistry");
}

constexpr auto seconds = ScreenSaverCadence::seconds;
constexpr auto minutes = ScreenSaverCadence::minutes;

// The faces in gallery order. This table is where a face type registers: a face's entry names its
// factory (`[] { return std::make_unique<DepartureFace>(); }`) once the type exists; until then the
// entry has none and the identifier resolves to no face.
QList<FaceRegistry::Entry> makeBuiltInEntries()
{
    return {
        { u"flip-type"_s, seconds, [] { return std::make_unique<DepartureFace>(); } },
        { u"xlarge-right"_s, seconds, [] { return std::make_unique<TitanFace>(); } },
        { u"type-blocks"_s, seconds, [] { return std::make_unique<FoundryFace>(); } },
        { u"stencil"_s, seconds, [] { return std::make_unique<StencilFace>(); } },
        { u"classic-lcd"_s, seconds, [] { return std::make_unique<QuartzFace>(); } },
        { u"metro-timetable"_s, minutes, [] { return std::make_unique<PlatformFace>(); } },
        { u"serif-quote"_s, seconds, [] { return std::make_unique<AdageFace>(); } },
        { u"minimal-analog"_s, seconds, [] { return std::make_unique<PuraFace>(); } },
        { u"bauhaus"_s, seconds, [] { return std::make_unique<DessauFace>(); } },
        { u"pixel-weather"_s, minutes, [] { return std::make_unique<ClimaFace>(); } },
        { u"code"_s, seconds, [] { return std::make_unique<SyntaxFace>(); } },
        { u"lunar-phase"_s, seconds, [] { return std::make_unique<PhaseFace>(); } },
        { u"kilo-time"_s, minutes, [] { return std::make_unique<MetricFace>(); } },
        { u"hourglass"_s, seconds, [] { return std::make_unique<SablierFace>(); } },
        { u"circle-progress"_s, seconds, [] { return std::make_unique<OrbitFace>(); } },
        { u"linear-sweep"_s, seconds, [] { return std::make_unique<HorizonFace>(); } },
        { u"grid-dots"_s, minutes, [] { return std::make_unique<HalftoneFace>(); } },
        { u"monochrome-matrix-calendar"_s, minutes, [] { return std::make_unique<CarbonFace>(); } },
        { u"pixel-matrix"_s, seconds, [] { return std::make_unique<ArcadeFace>(); } },
        { u"word-clock"_s, minutes, [] { return std::make_unique<ProseFace>(); } },
        { u"binary-clock"_s, seconds, [] { return std::make_unique<CipherFace>(); } },
        { u"hex-matrix"_s, seconds, [] { return std::make_unique<SpectrumFace>(); } },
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

FaceRegistry &FaceRegistry::shared()
{
    static auto *registry = new FaceRegistry; // never released
    return *registry;
}

const QList<FaceRegistry::Entry> &FaceRegistry::builtInEntries()
{
    static const QList<Entry> entries = makeBuiltInEntries();
    return entries;
}

QString FaceRegistry::defaultFaceId()
{
    return u"flip-type"_s;
}

const QHash<QString, QString> &FaceRegistry::legacyFaceIdAliases()
{
    static const QHash<QString, QString> aliases { { u"barcode"_s, u"pixel-weather"_s } };
    return aliases;
}

FaceRegistry::FaceRegistry(const QList<Entry> &entries)
    : m_entries(entries)
{
    m_faces.reserve(size_t(m_entries.size()));
    for (const Entry &entry : std::as_const(m_entries)) {
        if (m_screenSaverCadenceByFaceId.contains(entry.id))
            qCWarning(registryLog()) << "face identifier listed twice:" << entry.id;
        m_screenSaverCadenceByFaceId.insert(entry.id, entry.cadence);
        std::unique_ptr<ClockFace> face = entry.make ? entry.make() : nullptr;
        if (face && face->id() != entry.id) {
            qCWarning(registryLog()) << "the face made for" << entry.id << "calls itself" << face->id();
            face.reset();
        }
        m_faces.push_back(std::move(face));
    }
}

FaceRegistry::~FaceRegistry() = default;

QStringList FaceRegistry::faceIds() const
{
    QStringList ids;
    ids.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        ids.append(entry.id);
    return ids;
}

QList<const ClockFace *> FaceRegistry::allFaces() const
{
    QList<const ClockFace *> faces;
    for (const std::unique_ptr<ClockFace> &face : m_faces) {
        if (face)
            faces.append(face.get());
    }
    return faces;
}

QString FaceRegistry::resolveLegacyFaceId(const QString &id)
{
    return legacyFaceIdAliases().value(id, id);
}

qsizetype FaceRegistry::indexOf(const QString &resolvedId) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == resolvedId)
            return i;
    }
    return -1;
}

std::unique_ptr<ClockFace> FaceRegistry::makeFace(const QString &id) const
{
    const qsizetype index = indexOf(resolveLegacyFaceId(id));
    if (index < 0 || !m_faces[size_t(index)])
        return nullptr;
    return m_entries[index].make();
}

const ClockFace *FaceRegistry::face(const QString &id) const
{
    const qsizetype index = indexOf(resolveLegacyFaceId(id));
    return index < 0 ? nullptr : m_faces[size_t(index)].get();
}

QString FaceRegistry::nextFaceId(const QString &id) const
{
    if (m_entries.isEmpty())
        return id;
    const qsizetype index = indexOf(resolveLegacyFaceId(id));
    if (index < 0)
        return m_entries.first().id;
    return m_entries[(index + 1) % m_entries.size()].id;
}

QString FaceRegistry::previousFaceId(const QString &id) const
{
    if (m_entries.isEmpty())
        return id;
    const qsizetype index = indexOf(resolveLegacyFaceId(id));
    if (index < 0)
        return m_entries.last().id;
    return m_entries[(index + m_entries.size() - 1) % m_entries.size()].id;
}

ScreenSaverCadence FaceRegistry::screenSaverCadence(const QString &id) const
{
    return m_screenSaverCadenceByFaceId.value(resolveLegacyFaceId(id), ScreenSaverCadence::seconds);
}
