/*
 * Keeps one text decision and one wallpaper colour per display, and turns them into records in the
 * user defaults and back. Recording a sample goes through entry(), which keeps the hash of states
 * and the list of identifiers in step, and writes to the defaults only when the decision, the
 * colour or its source differs. load() replaces the entries it finds in the store, so it belongs
 * before the first recording. The two free readers at the end start from a given display and fall
 * back to the main screen or to a sole sample, each by its own rules.
 */
#include "wallpaper/wallpaper_contrast_state.h"

#include "kit/defaults.h"
#include "kit/views/appearance.h"
#include "settings/color_functions.h"
#include "settings/display_descriptor.h"

#include <QVariantMap>

#include <array>
#include <utility>

namespace {

// Keys inside each display's stored record. Renaming one hides the values stored under the old
// name, so such a change goes with a higher cacheVersion, which makes load() drop the old records.
const QString kPrefersWhiteText = QStringLiteral("prefersWhiteText");
const QString kContrastSource = QStringLiteral("contrastSource");
const QString kColorHex = QStringLiteral("colorHex");
const QString kColorSource = QStringLiteral("colorSource");

using ContrastSource = WallpaperContrastState::ContrastSource;
using ColorSource = WallpaperContrastState::ColorSource;
using SamplingMethod = ContrastDiagnostic::SamplingMethod;

// This table and the two below serve both directions, enum to text and text to enum. An enum case
// without a row is written as an empty text, which reads back as no case. The source texts end up
// in the defaults, so changing one makes stored records lose their source.
constexpr std::array<std::pair<ContrastSource, const char *>, 3> kContrastSources { {
    { ContrastSource::effectiveAppearance, "effectiveAppearance" },
    { ContrastSource::persistedCache, "persistedCache" },
    { ContrastSource::fallback, "fallback" },
} };

constexpr std::array<std::pair<ColorSource, const char *>, 6> kColorSources { {
    { ColorSource::wallpaperFile, "wallpaperFile" },
    { ColorSource::wallpaperProvider, "wallpaperProvider" },
    { ColorSource::builtInCatalog, "builtInCatalog" },
    { ColorSource::memoryCache, "memoryCache" },
    { ColorSource::neutralFallback, "neutralFallback" },
    { ColorSource::persistedCache, "persistedCache" },
} };

constexpr std::array<std::pair<SamplingMethod, const char *>, 2> kSamplingMethods { {
    { SamplingMethod::appearanceDerived, "appearanceDerived" },
    { SamplingMethod::wallpaperFile, "wallpaperFile" },
} };

template<typename Enum, std::size_t N>
QString rawOf(const std::array<std::pair<Enum, const char *>, N> &table, Enum value)
{
    for (const auto &[item, raw] : table) {
        if (item == value) {
            return QString::fromLatin1(raw);
        }
    }
    return {};
}

// The match is exact and case-sensitive: "Fallback" finds nothing although "fallback" does. An
// empty text, as from a record without the key, finds nothing either.
template<typename Enum, std::size_t N>
std::optional<Enum> caseOf(const std::array<std::pair<Enum, const char *>, N> &table, const QString &raw)
{
    for (const auto &[item, text] : table) {
        if (raw == QLatin1String(text)) {
            return item;
        }
    }
    return std::nullopt;
}

// Compares the stored type itself and converts nothing: the text "true" is refused where a Bool is
// wanted, though QVariant could convert it. load() treats a field of the wrong type as absent.
bool holds(const QVariant &value, QMetaType::Type type)
{
    return value.isValid() && value.typeId() == type;
}

} // namespace

QString ContrastDiagnostic::rawValue(SamplingMethod method)
{
    return rawOf(kSamplingMethods, method);
}

std::optional<ContrastDiagnostic::SamplingMethod> ContrastDiagnostic::samplingMethodFromRaw(const QString &raw)
{
    return caseOf(kSamplingMethods, raw);
}

QString WallpaperContrastState::rawValue(ContrastSource source)
{
    return rawOf(kContrastSources, source);
}

QString WallpaperContrastState::rawValue(ColorSource source)
{
    return rawOf(kColorSources, source);
}

std::optional<WallpaperContrastState::ContrastSource> WallpaperContrastState::contrastSourceFromRaw(
    const QString &raw)
{
    return caseOf(kContrastSources, raw);
}

std::optional<WallpaperContrastState::ColorSource> WallpaperContrastState::colorSourceFromRaw(const QString &raw)
{
    return caseOf(kColorSources, raw);
}

QDateTime WallpaperContrastState::distantPast()
{
    // The platform's distant past: 1 January of year 1, UTC.
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

WallpaperContrastState::WallpaperContrastState(kit::Defaults &defaults, kit::Appearance *appearance)
    : m_defaults(defaults)
    , m_appearance(appearance)
{
}

void WallpaperContrastState::load()
{
    const QString versionKey = QString::fromLatin1(cacheVersionKey);
    const QString samplesKey = QString::fromLatin1(persistedSamplesKey);
    // Only a lower number leads here: with cacheVersion at 4, a stored 3 loses its samples, while
    // a stored 4 or 5 is read.
    if (m_defaults.integer(versionKey) < cacheVersion) {
        // Samples of an older format were taken by other rules: drop them rather than trust them.
        m_defaults.remove(samplesKey);
        // Raising the stored number together with the removal makes this a single step: the next
        // load finds 4 and goes on to read whatever was saved since.
        m_defaults.set(versionKey, cacheVersion);
        return;
    }
    const std::optional<QVariantMap> stored = m_defaults.dictionary(samplesKey);
    if (!stored) {
        return;
    }
    // All records are checked in a pass of their own because the loop below fills the displays as
    // it goes. One bad record found there would leave the table half loaded.
    for (const QVariant &record : *stored) {
        if (!holds(record, QMetaType::QVariantMap)) {
            return; // unreadable: load nothing, and leave it for the next save to replace
        }
    }
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        const QVariantMap record = it.value().toMap();
        DisplayState state;
        if (const QVariant white = record.value(kPrefersWhiteText); holds(white, QMetaType::Bool)) {
            // An unknown or missing source does not cost the sample: the decision is kept and
            // marked persistedCache. A source that is recognised survives the restart unchanged,
            // so persistedCache does not mark every restored sample; the date does.
            state.foregroundSample = ForegroundSample {
                .prefersWhiteText = white.toBool(),
                .sampledAt = distantPast(),
                .source = contrastSourceFromRaw(record.value(kContrastSource).toString())
                              .value_or(ContrastSource::persistedCache),
            };
        }
        if (const QVariant hex = record.value(kColorHex); holds(hex, QMetaType::QString)) {
            state.representativeColorSample = RepresentativeColorSample {
                .color = colorFromHex(hex.toString()),
                .sampledAt = distantPast(),
                .source = colorSourceFromRaw(record.value(kColorSource).toString())
                              .value_or(ColorSource::persistedCache),
            };
        }
        // A record with neither field readable makes no entry, so it does not take a place in the
        // display order.
        if (!state.foregroundSample && !state.representativeColorSample) {
            continue;
        }
        // Replaces the whole entry, including a diagnostic it may hold. The map is sorted by key,
        // so restored displays join m_order in the order of their identifiers.
        entry(it.key()) = state;
    }
}

void WallpaperContrastState::save()
{
    QVariantMap samples;
    // Each identifier in m_order has its entry in m_displays, so the lookup inserts nothing here.
    // Dates, diagnostics and the optional texts of a colour sample are left out of the record and
    // are gone after a restart.
    for (const QString &displayId : std::as_const(m_order)) {
        const DisplayState &state = m_displays[displayId];
        if (!state.foregroundSample && !state.representativeColorSample) {
            continue;
        }
        QVariantMap record;
        if (state.foregroundSample) {
            record.insert(kPrefersWhiteText, state.foregroundSample->prefersWhiteText);
            record.insert(kContrastSource, rawValue(state.foregroundSample->source));
        }
        if (state.representativeColorSample) {
            record.insert(kColorHex, hexString(state.representativeColorSample->color));
            record.insert(kColorSource, rawValue(state.representativeColorSample->source));
        }
        samples.insert(displayId, record);
    }
    m_defaults.set(QString::fromLatin1(cacheVersionKey), cacheVersion);
    const QString samplesKey = QString::fromLatin1(persistedSamplesKey);
    // With nothing to keep, the key is removed rather than set to an empty map; this is how
    // removeAllDisplays() clears the store.
    if (samples.isEmpty()) {
        m_defaults.remove(samplesKey);
    } else {
        m_defaults.set(samplesKey, samples);
    }
}

void WallpaperContrastState::ensureDisplayState(const QString &displayId)
{
    entry(displayId);
}

void WallpaperContrastState::removeAllDisplays()
{
    m_displays.clear();
    m_order.clear();
    save();
}

std::optional<WallpaperContrastState::DisplayState> WallpaperContrastState::displayState(
    const QString &displayId) const
{
    const auto it = m_displays.constFind(displayId);
    if (it == m_displays.cend()) {
        return std::nullopt;
    }
    return *it;
}

QColor WallpaperContrastState::representativeColor(const QString &displayId) const
{
    return representativeColorSampleForDisplay(displayId).value_or(appearanceDerivedColor());
}

std::optional<QColor> WallpaperContrastState::representativeColorSampleForDisplay(const QString &displayId) const
{
    const auto it = m_displays.constFind(displayId);
    if (it == m_displays.cend() || !it->representativeColorSample) {
        return std::nullopt;
    }
    return it->representativeColorSample->color;
}

std::optional<bool> WallpaperContrastState::foregroundSample(const QString &displayId) const
{
    const auto it = m_displays.constFind(displayId);
    if (it == m_displays.cend() || !it->foregroundSample) {
        return std::nullopt;
    }
    return it->foregroundSample->prefersWhiteText;
}

std::optional<ContrastDiagnostic> WallpaperContrastState::lastDiagnostic(const QString &displayId) const
{
    if (const auto it = m_displays.constFind(displayId); it != m_displays.cend() && it->lastDiagnostic) {
        return it->lastDiagnostic;
    }
    // Walks m_order and not the hash, so the same display answers each time. The const lookup
    // returns a copy of the state, and binding the reference to its member keeps that copy alive
    // for the whole if statement.
    for (const QString &other : m_order) {
        if (const auto &diagnostic = m_displays[other].lastDiagnostic) {
            return diagnostic;
        }
    }
    return std::nullopt;
}

bool WallpaperContrastState::recordForegroundSample(const ForegroundSample &sample,
    const std::optional<ContrastDiagnostic> &diagnostic, const QString &displayId)
{
    DisplayState &state = entry(displayId);
    // Must be a copy taken before the assignment: state refers to the entry itself, so a reference
    // would show the new sample on both sides of the comparison.
    const std::optional<ForegroundSample> previous = state.foregroundSample;
    state.foregroundSample = sample;
    if (diagnostic) {
        state.lastDiagnostic = diagnostic;
    }
    const bool changed = !previous || previous->prefersWhiteText != sample.prefersWhiteText;
    // Reading previous->source relies on the short circuit, since changed is true whenever there
    // was no previous sample. A repeat with only a newer date skips the write, and nothing is lost
    // by it, as load() gives restored samples distantPast() anyway.
    if (changed || previous->source != sample.source) {
        save();
    }
    return changed;
}

bool WallpaperContrastState::recordRepresentativeColorSample(const RepresentativeColorSample &sample,
    const std::optional<ContrastDiagnostic> &diagnostic, const QString &displayId)
{
    DisplayState &state = entry(displayId);
    const std::optional<RepresentativeColorSample> previous = state.representativeColorSample;
    state.representativeColorSample = sample;
    if (diagnostic) {
        state.lastDiagnostic = diagnostic;
    }
    // Compared as text because that is the form save() writes: two colours that give the same
    // "#RRGGBB" would leave the stored record as it is, so they count as no change.
    const bool changed = !previous || hexString(previous->color) != hexString(sample.color);
    if (changed || previous->source != sample.source) {
        save();
    }
    return changed;
}

QColor WallpaperContrastState::appearanceDerivedColor() const
{
    // Looked up on each call and never cached, so the grey follows a switch between light and
    // dark. The two values come to about 38 and 217 on a scale of 255.
    const kit::Appearance &appearance = m_appearance ? *m_appearance : kit::Appearance::shared();
    const double grey = appearance.isDark() ? 0.15 : 0.85;
    return QColor::fromRgbF(float(grey), float(grey), float(grey), 1.0F);
}

// The one place that adds a display, to the hash and to the order list together; adding to only
// one of them would break save() and the readers. The reference points into the hash, so use it
// before another display is added.
WallpaperContrastState::DisplayState &WallpaperContrastState::entry(const QString &displayId)
{
    auto it = m_displays.find(displayId);
    if (it == m_displays.end()) {
        m_order.append(displayId);
        it = m_displays.insert(displayId, DisplayState {});
    }
    return *it;
}

QColor representativeColorForDisplay(const WallpaperContrastState &state,
    const std::optional<QString> &displayId, const std::optional<QString> &mainScreenDisplayId)
{
    // A given display ends the search here, even when it has no sample and the answer is the
    // appearance grey.
    if (displayId) {
        return state.representativeColor(*displayId);
    }
    if (mainScreenDisplayId) {
        if (const auto color = state.representativeColorSampleForDisplay(*mainScreenDisplayId)) {
            return *color;
        }
    }
    // Counts displays with a colour, not different colours: two displays that share one colour
    // still make two, and the answer is the grey.
    QList<QColor> colors;
    for (const QString &id : state.displayIds()) {
        if (const auto color = state.representativeColorSampleForDisplay(id)) {
            colors.append(*color);
        }
    }
    return colors.size() == 1 ? colors.first() : state.appearanceDerivedColor();
}

std::optional<bool> foregroundSampleForDisplay(const WallpaperContrastState &state,
    const std::optional<QString> &displayId, const std::optional<QString> &mainScreenDisplayId)
{
    // Unlike the colour reader, a given display without a decision does not end the search but
    // goes on to the main screen.
    if (displayId) {
        if (const auto white = state.foregroundSample(*displayId)) {
            return white;
        }
    }
    if (mainScreenDisplayId) {
        if (const auto white = state.foregroundSample(*mainScreenDisplayId)) {
            return white;
        }
    }
    QList<bool> decisions;
    for (const QString &id : state.displayIds()) {
        if (const auto white = state.foregroundSample(id)) {
            decisions.append(*white);
        }
    }
    // Two decisions give none even when they agree, so the caller must be ready to decide without
    // a sample.
    return decisions.size() == 1 ? std::optional<bool>(decisions.first()) : std::nullopt;
}

std::optional<QString> mainScreenDisplayId()
{
    // The first screen in the list is taken as the main one.
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (screens.isEmpty()) {
        return std::nullopt;
    }
    // The descriptor's identifier, or the bare display number for a screen without one.
    return DisplayDescriptor::displayIdForScreen(screens.first());
}
