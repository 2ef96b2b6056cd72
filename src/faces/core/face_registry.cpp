/*
 * Holds an ordered list of faces and answers lookups, steps and cadence queries over it. At start
 * registerBuiltInFactories() fills a process-wide table; builtInEntries() joins it with the
 * catalogue's order, and the constructor calls each factory once to fill m_faces beside m_entries.
 * Face lookups and steps resolve a retired identifier first and then use indexOf(), whose position
 * is valid in both lists.
 */
#include "faces/core/face_registry.h"

#include "kit/log.h"

#include <algorithm>

namespace {

const QLoggingCategory &registryLog()
{
    return kit::Log::category("FaceRegistry");
}

// The factories registerBuiltInFactories() installed, by identifier.
QHash<QString, FaceRegistry::Factory> &builtInFactories()
{
    static QHash<QString, FaceRegistry::Factory> factories;
    return factories;
}

// Set by shared() just before it builds the registry; read only to warn about a late registration.
bool sharedRegistryExists = false;

} // namespace

FaceRegistry &FaceRegistry::shared()
{
    static auto *registry = [] {
        sharedRegistryExists = true;
        return new FaceRegistry; // never released
    }();
    return *registry;
}

QList<FaceRegistry::Entry> FaceRegistry::builtInEntries()
{
    QList<Entry> entries;
    entries.reserve(FaceCatalog::entries().size());
    // value() gives an empty factory for a face without a registered one, which the constructor
    // turns into a null instance.
    for (const FaceCatalog::Entry &entry : FaceCatalog::entries())
        entries.append({ entry.id, entry.cadence, builtInFactories().value(entry.id) });
    return entries;
}

void FaceRegistry::registerBuiltInFactories(const QHash<QString, Factory> &factories)
{
    // This only warns. The table below is still replaced, but the shared registry works from the
    // entries it copied when it was made.
    if (sharedRegistryExists)
        qCWarning(registryLog()) << "face factories registered after the shared registry was made;"
                                 << "it keeps none";
    QHash<QString, Factory> known;
    for (auto it = factories.cbegin(); it != factories.cend(); ++it) {
        if (std::none_of(FaceCatalog::entries().cbegin(), FaceCatalog::entries().cend(),
                [&it](const FaceCatalog::Entry &entry) { return entry.id == it.key(); })) {
            qCWarning(registryLog()) << "no face of the order is called" << it.key()
                                     << "; its factory is refused";
            continue;
        }
        known.insert(it.key(), it.value());
    }
    // The whole table is replaced, so a second call has to pass every factory again, not just the
    // added ones.
    builtInFactories() = known;
}

QString FaceRegistry::defaultFaceId()
{
    return FaceCatalog::defaultFaceId();
}

const QHash<QString, QString> &FaceRegistry::legacyFaceIdAliases()
{
    return FaceCatalog::legacyFaceIdAliases();
}

FaceRegistry::FaceRegistry(const QList<Entry> &entries)
    : m_entries(entries)
{
    m_faces.reserve(size_t(m_entries.size()));
    for (const Entry &entry : std::as_const(m_entries)) {
        if (m_screenSaverCadenceByFaceId.contains(entry.id))
            qCWarning(registryLog()) << "face identifier listed twice:" << entry.id;
        // With a repeated identifier the later cadence wins here, while indexOf() finds the first
        // entry; hence the rule that identifiers are unique.
        m_screenSaverCadenceByFaceId.insert(entry.id, entry.cadence);
        std::unique_ptr<ClockFace> face = entry.make ? entry.make() : nullptr;
        // A face that reports another identifier is dropped, so the entry then behaves as if it
        // had no factory.
        if (face && face->id() != entry.id) {
            qCWarning(registryLog()) << "the face made for" << entry.id << "calls itself" << face->id();
            face.reset();
        }
        // Null is stored as well; skipping it would shift the later faces away from the index of
        // their entries.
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
    return FaceCatalog::resolveLegacyFaceId(id);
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
    // A kept instance shows that the factory is set and made a matching face, so make() below is
    // not called on an empty function.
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
    // In a list of three, index 2 gives (2 + 1) % 3 = 0, the first face.
    return m_entries[(index + 1) % m_entries.size()].id;
}

QString FaceRegistry::previousFaceId(const QString &id) const
{
    if (m_entries.isEmpty())
        return id;
    const qsizetype index = indexOf(resolveLegacyFaceId(id));
    if (index < 0)
        return m_entries.last().id;
    // The size is added before the remainder is taken because -1 % 3 is -1 in C++; index 0 of
    // three gives (0 + 3 - 1) % 3 = 2.
    return m_entries[(index + m_entries.size() - 1) % m_entries.size()].id;
}

ScreenSaverCadence FaceRegistry::screenSaverCadence(const QString &id) const
{
    return m_screenSaverCadenceByFaceId.value(resolveLegacyFaceId(id), ScreenSaverCadence::seconds);
}
