#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kit {
class Appearance;
class Defaults;
} // namespace kit

// How the last sampling of a display was taken. Lives only in memory.
struct ContrastDiagnostic
{
    enum class SamplingMethod {
        appearanceDerived,
        wallpaperFile,
    };
    static QString rawValue(SamplingMethod method);
    static std::optional<SamplingMethod> samplingMethodFromRaw(const QString &raw);

    QString displayId;
    QDateTime timestamp;
    SamplingMethod samplingMethod = SamplingMethod::wallpaperFile;
    QColor sampledColor;
    bool wallpaperIsDark = false; // equal to the decision's prefersWhiteText

    friend bool operator==(const ContrastDiagnostic &, const ContrastDiagnostic &) = default;
};

// The contrast service's memory: per display, the last text decision (white or dark text), the last
// colour that represents the wallpaper and how the last sample was taken. The two samples are kept in the
// user defaults so that every display has a decision and a colour right after a launch, before the first
// new sample. Main thread only.
class WallpaperContrastState
{
public:
    static constexpr int cacheVersion = 4;
    static constexpr const char *cacheVersionKey = "tovira_wcs_cache_version";
    static constexpr const char *persistedSamplesKey = "tovira_wcs_persisted_samples";

    enum class ContrastSource {
        effectiveAppearance,
        persistedCache,
        fallback,
    };
    enum class ColorSource {
        wallpaperFile,
        wallpaperProvider,
        builtInCatalog,
        memoryCache,
        neutralFallback,
        persistedCache,
    };
    static QString rawValue(ContrastSource source);
    static QString rawValue(ColorSource source);
    // None for a text that names no case.
    static std::optional<ContrastSource> contrastSourceFromRaw(const QString &raw);
    static std::optional<ColorSource> colorSourceFromRaw(const QString &raw);

    struct ForegroundSample
    {
        bool prefersWhiteText = false; // true: the wallpaper is dark, text over it is white
        QDateTime sampledAt; // restored samples carry distantPast()
        ContrastSource source = ContrastSource::fallback;

        friend bool operator==(const ForegroundSample &, const ForegroundSample &) = default;
    };

    struct RepresentativeColorSample
    {
        QColor color;
        QDateTime sampledAt; // restored samples carry distantPast()
        ColorSource source = ColorSource::wallpaperFile;
        std::optional<QString> wallpaperURL {};
        std::optional<QString> variantToken {};
        std::optional<QString> spaceUUID {};

        friend bool operator==(const RepresentativeColorSample &, const RepresentativeColorSample &) = default;
    };

    // An entry with nothing in it marks a display that has a window but no sample yet.
    struct DisplayState
    {
        std::optional<ForegroundSample> foregroundSample {};
        std::optional<RepresentativeColorSample> representativeColorSample {};
        std::optional<ContrastDiagnostic> lastDiagnostic {};

        friend bool operator==(const DisplayState &, const DisplayState &) = default;
    };

    // The date restored samples carry: long before any real sample.
    static QDateTime distantPast();

    // `defaults` is where samples persist (the service passes kit::Defaults::standard()); `appearance`
    // decides the appearance-derived grey, kit::Appearance::shared() when null. Neither is owned.
    explicit WallpaperContrastState(kit::Defaults &defaults, kit::Appearance *appearance = nullptr);

    // Fills the displays from the defaults; a store older than the current format loses its samples.
    void load();
    // Writes every display's samples to the defaults at once.
    void save();

    // Inserts an empty entry for a display that has none; saves nothing.
    void ensureDisplayState(const QString &displayId);
    // Empties the table and saves, so the stored samples go too.
    void removeAllDisplays();

    // The display identifiers in the order they were first met (registered, sampled or restored), so the
    // "any other display" and "the only sample" answers never depend on hashing.
    QStringList displayIds() const { return m_order; }
    std::optional<DisplayState> displayState(const QString &displayId) const;

    // The display's colour, else the appearance-derived grey.
    QColor representativeColor(const QString &displayId) const;
    std::optional<QColor> representativeColorSampleForDisplay(const QString &displayId) const;
    std::optional<bool> foregroundSample(const QString &displayId) const;
    // The display's own diagnostic, else the first other display's that has one.
    std::optional<ContrastDiagnostic> lastDiagnostic(const QString &displayId) const;

    // True when the text decision changed (or the display had none). A change of source alone is saved but
    // reports no change; a change of the date alone is neither. A missing diagnostic keeps the old one.
    bool recordForegroundSample(const ForegroundSample &sample,
        const std::optional<ContrastDiagnostic> &diagnostic, const QString &displayId);
    // The same for the colour, compared by hexString (alpha ignored).
    bool recordRepresentativeColorSample(const RepresentativeColorSample &sample,
        const std::optional<ContrastDiagnostic> &diagnostic, const QString &displayId);

    // Opaque sRGB grey: 0.15 under the dark appearance, 0.85 otherwise.
    QColor appearanceDerivedColor() const;

private:
    DisplayState &entry(const QString &displayId);

    kit::Defaults &m_defaults;
    kit::Appearance *m_appearance = nullptr;
    QHash<QString, DisplayState> m_displays;
    QStringList m_order;
};

// The service's two readers, over its state and the main screen's display identifier (none without a main
// screen). The colour for a given display never looks elsewhere; without one it is the main screen's
// colour, else the only colour any display has, else the appearance-derived grey.
QColor representativeColorForDisplay(const WallpaperContrastState &state,
    const std::optional<QString> &displayId, const std::optional<QString> &mainScreenDisplayId);
// The given display's decision, else the main screen's, else the only decision any display has; none
// otherwise.
std::optional<bool> foregroundSampleForDisplay(const WallpaperContrastState &state,
    const std::optional<QString> &displayId, const std::optional<QString> &mainScreenDisplayId);
// The main screen's identifier as the readers need it, from DisplayDescriptor's screen source.
std::optional<QString> mainScreenDisplayId();
