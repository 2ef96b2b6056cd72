// One sampling of one display: context and profile on the main thread; nature, frame and keys on the I/O
// queue; the colour cache back on the main queue; on a miss the colour on the I/O queue; the recording
// back on the main queue.
#include "wallpaper/wallpaper_contrast_service.h"

#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/media/image_source.h"
#include "kit/serial_queue.h"
#include "kit/views/appearance.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"
#include "wallpaper/built_in_wallpaper_catalog.h"
#include "wallpaper/unreadable_wallpaper_files.h"
#include "wallpaper/wallpaper_dominant_memory_store.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace {

using Resolver = UserSettingsDesktopWallpaperContextResolver;

const QString stripProfileToken = QStringLiteral("menu-bar-strip-v2");
// Leads every sample key, so changing this text makes every key stored earlier miss, both in the
// colour cache and in the memory store.
const QString sampleKeyPrefix = QStringLiteral("representative-local-v3#");
// The greys that stand for the desktop when only the appearance is known.
constexpr float darkAppearanceGrey = 0.15f;
// Used with its dark counterpart only when the state holds no representative colour for the
// display; a colour sampled earlier is preferred.
constexpr float lightAppearanceGrey = 0.85f;

// The date every wallpaper that does not change with the time of day is sampled at, so its frame
// choice never depends on the clock.
const QDateTime &fixedSamplingDate()
{
    // A function-local static is initialised once even when two threads arrive together, which
    // matters because describe() asks for it on the I/O queue and applyPaintedColorSample() on the
    // main thread.
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// True when white is the text colour that suits `color`, not when `color` itself is white: a dark
// colour gives true. QColor equality also compares the colour spec, so the helper has to return an
// RGB white for this to match.
bool isWhite(const QColor &color)
{
    return contrastingTextColor(color) == QColor(Qt::white);
}

} // namespace

// Does nothing for an unregistered display or where no wallpaper context can be resolved; what was
// recorded earlier then stays in force. Occlusion is not checked here, so callers decide whether
// sampling has to wait.
void WallpaperContrastService::resampleDisplay(const QString &displayId)
{
    const auto registered = m_screens.find(displayId);
    if (registered == m_screens.end())
        return;
    // The strip along the top is computed from these frames, so they have to be the current ones
    // and not those of the registration.
    const kit::ScreenInfo screen = liveScreen(registered->second);
    const std::optional<Context> context = Resolver::resolve(screen);
    if (!context)
        return;
    sampleDisplay(*context, displayId, screen, m_appearance.isDark(), kit::Clock::current().now());
}

void WallpaperContrastService::sampleDisplay(
    const Context &context, const QString &displayId, const kit::ScreenInfo &screen, bool dark, const QDateTime &now)
{
    SamplingJob job;
    job.context = context;
    job.displayId = displayId;
    job.date = now;
    // A preference carried by the wallpaper context wins over the system's dark flag, and from
    // here on the job uses this value alone.
    job.dark = context.prefersDarkVariant.value_or(dark);
    const auto stored = m_samplingProfileByDisplay.find(displayId);
    job.profile = rebuiltProfile(stored != m_samplingProfileByDisplay.end()
            ? stored->second
            : ContrastSamplingProfile::make(menuBarStripRect(screen), {}, std::nullopt, stripProfileToken));
    // The location is read here, on the main thread, and travels with the job.
    job.location = LocationSource::current().lastCoordinate();
    // Both conditions are needed. Such a job bypasses the colour cache, the catalogue and the
    // memory store, since its context already brings the colour.
    job.usesProviderColor
        = context.usesRepresentativeColorSampling && context.representativeColor.has_value();
    // One counter serves all displays. If a display's request 7 is still being described when it
    // asks again as 8, the map holds 8 and sampleDescribed() drops 7 when it comes back.
    job.request = ++m_lastSamplingRequest;
    m_samplingRequestByDisplay[displayId] = job.request;

    // Nature, frame and keys read the wallpaper's files: never on the main thread, where a file on a
    // hung network mount would stop the clock.
    runIOJob([this, alive = WeakHandle(m_lifetime), job]() mutable {
        // describe() is static and works on the lambda's own copy of the job (hence `mutable`), so
        // the I/O part never touches the service. `this` is used only back on the main queue, once
        // the weak handle shows that the service still exists.
        describe(job);
        kit::MainQueue::async([this, alive, job] {
            if (alive.lock())
                sampleDescribed(job);
        });
    });
}

void WallpaperContrastService::describe(SamplingJob &job)
{
    const QUrl &url = job.context.imageURL;
    const std::optional<QString> &token = job.context.wallpaperVariantToken;
    job.nature = WallpaperThumbnailExtractor::nature(url, token, job.dark, job.date, job.location);
    // The changed nature goes into both keys. It does not bring the clock in: only dynamicTemporal
    // does that below, so this wallpaper is still sampled at the fixed date.
    if (job.nature == WallpaperNature::staticImage && job.context.requiresPeriodicSampling)
        job.nature = WallpaperNature::dynamicAppearance;
    job.samplingDate = fixedSamplingDate();
    job.frameIdentity.reset();
    if (job.nature == WallpaperNature::dynamicTemporal) {
        // The real time picks the frame, and the frame's identity goes into the sample key. When
        // the day moves on to another frame the key changes and the cached colour no longer
        // matches; while the frame stays the same, the cache still answers.
        job.samplingDate = job.date;
        const WallpaperAssetCandidates candidates = WallpaperThumbnailExtractor::assetCandidates(url);
        const std::unique_ptr<kit::ImageSource> source = candidates.imageURL
            ? UnreadableWallpaperFiles::shared().openImage(*candidates.imageURL)
            : nullptr;
        // Without a readable image or a representative frame the identity stays empty, and the
        // sample key says "frame:nil" instead.
        if (source) {
            if (const std::optional<RepresentativeFrame> frame
                = WallpaperThumbnailExtractor::representativeFrameIndex(*source, job.dark,
                    WallpaperThumbnailExtractor::variantTraits(token), job.date, job.location))
                job.frameIdentity = WallpaperThumbnailExtractor::frameIdentity(*frame);
        }
    }

    const QHash<QString, QString> parts = parseVariantToken(token);
    const QString path = wallpaperPath(url);
    // What the token states wins over what is derived: the provider over the one guessed from the
    // path, the appearance over the dark flag. The sampling profile is not part of this key,
    // unlike the sample key below.
    job.variantKey = WallpaperVariantKey {
        .provider = parts.value(QStringLiteral("provider"), builtInProviderForPath(url)),
        .asset = path,
        .style = parts.value(QStringLiteral("style"), QStringLiteral("default")),
        .appearance = parts.value(QStringLiteral("appearance"), job.dark ? QStringLiteral("dark") : QStringLiteral("light")),
        .colorScheme = parts.value(QStringLiteral("colorscheme"), QStringLiteral("default")),
        .nature = job.nature,
        .frameIdentity = job.frameIdentity,
    };
    // For /a/b.jpg with the token "style:fill", dark and without a frame, the key is the prefix,
    // then "/a/b.jpg#style:fill#appearance:dark#nature:", the nature, "#frame:nil#" and the
    // profile's token. Whatever can change the colour has to appear here, or a stale colour would
    // be served.
    job.sampleKey = sampleKeyPrefix + path + QLatin1Char('#') + appearanceToken(token, job.dark)
        + QStringLiteral("#nature:") + rawValue(job.nature) + QLatin1Char('#')
        + job.frameIdentity.value_or(QStringLiteral("frame:nil")) + QLatin1Char('#') + job.profile.token();
}

void WallpaperContrastService::sampleDescribed(const SamplingJob &job)
{
    // A later sampling of the display, or a reset, replaced this one.
    const auto latest = m_samplingRequestByDisplay.find(job.displayId);
    if (latest == m_samplingRequestByDisplay.end() || latest->second != job.request)
        return;

    const auto previous = m_lastURLByDisplay.find(job.displayId);
    // The cache is keyed by sample key, not by display, so displays with the same key share an
    // entry. Dropping it on a key change costs another display no more than a new colour job.
    if (previous == m_lastURLByDisplay.end() || previous->second != job.sampleKey) {
        if (previous != m_lastURLByDisplay.end())
            m_colorCache.erase(previous->second);
        // Has to be set before the colour job is queued, because applySampleResult() accepts a
        // result only if its key matches this one.
        m_lastURLByDisplay[job.displayId] = job.sampleKey;
    }
    if (!job.usesProviderColor) {
        if (const auto cached = m_colorCache.find(job.sampleKey); cached != m_colorCache.end()) {
            // A cached colour is still recorded, as the state or the settings may hold something
            // else for this display, such as an appearance-derived sample.
            recordSample(cached->second, job);
            return;
        }
    }

    BuiltInWallpaperCatalogService &catalog
        = m_environment.catalog ? *m_environment.catalog : BuiltInWallpaperCatalogService::shared();
    WallpaperDominantMemoryStore &memoryStore
        = m_environment.memoryStore ? *m_environment.memoryStore : WallpaperDominantMemoryStore::shared();
    // The catalogue and the store are picked on the main thread and captured by reference, so both
    // have to outlive every queued job; the weak handle guards the service alone.
    runIOJob([this, alive = WeakHandle(m_lifetime), job, &catalog, &memoryStore] {
        const WallpaperColorResult result = resolveWallpaperColor(job, catalog, memoryStore);
        kit::MainQueue::async([this, alive, job, result] {
            if (alive.lock())
                applySampleResult(result, job);
        });
    });
}

void WallpaperContrastService::runIOJob(std::function<void()> job)
{
    if (m_environment.runIOJob)
        m_environment.runIOJob(std::move(job));
    else
        m_ioQueue->async(std::move(job));
}

WallpaperColorResult WallpaperContrastService::resolveWallpaperColor(
    const SamplingJob &job, BuiltInWallpaperCatalogService &catalog, WallpaperDominantMemoryStore &memoryStore)
{
    const auto sampleFile = [&] {
        return WallpaperFileSampling::sampleWallpaperFile(
            job.context, job.dark, job.profile, job.samplingDate, job.location);
    };
    // The colour comes with the context, so neither the catalogue nor the memory store is asked or
    // filled.
    if (job.usesProviderColor)
        return sampleFile();

    // The catalogue is asked by a variant key that holds no profile, so it could not tell one
    // region of the wallpaper from another. It therefore serves only profiles without region and
    // hotspots; others go on to the memory store, whose key ends in the profile's token.
    if (!job.profile.region && job.profile.hotspots.isEmpty()) {
        const std::optional<BuiltInWallpaperCatalogEntry> entry
            = catalog.update(job.context.imageURL, job.context.wallpaperVariantToken, job.variantKey, [&] {
                  return WallpaperFileSampling::sampleWallpaperFileColor(job.context, job.dark, job.profile,
                      job.samplingDate, job.location, job.nature, job.frameIdentity);
              });
        if (entry)
            return { colorFromHex(entry->dominantColorHex), ColorSource::builtInCatalog, entry->prefersWhiteText, {} };
    }
    if (const std::optional<BuiltInWallpaperCatalogEntry> entry = memoryStore.entryForKey(job.sampleKey))
        return { colorFromHex(entry->dominantColorHex), ColorSource::memoryCache, entry->prefersWhiteText, {} };

    const WallpaperColorResult result = sampleFile();
    // A result without a colour is not stored, so a failed read never becomes a remembered answer.
    if (result.color)
        memoryStore.store(WallpaperFileSampling::catalogEntry(result, job.nature, job.frameIdentity), job.sampleKey);
    return result;
}

void WallpaperContrastService::applySampleResult(const WallpaperColorResult &result, const SamplingJob &job)
{
    // Without a colour the display keeps its previous sample; a display removed while the job ran
    // is not recorded again.
    if (!result.color || !m_screens.contains(job.displayId))
        return;
    const auto key = m_lastURLByDisplay.find(job.displayId);
    // Keys are compared here, not request numbers: a result stays valid when a later sampling of
    // the display arrived at the same key.
    if (key == m_lastURLByDisplay.end() || key->second != job.sampleKey)
        return; // a newer sampling replaced this one
    const CachedWallpaperSample sample { *result.color, result.colorSource, result.prefersWhiteText,
        result.decisionMargin };
    if (!job.usesProviderColor)
        m_colorCache[job.sampleKey] = sample;
    recordSample(sample, job);
}

bool WallpaperContrastService::recordSample(const CachedWallpaperSample &sample, const SamplingJob &job)
{
    // A decision made by the source wins, as it may rest on more than the one colour; otherwise
    // the contrast of the representative colour decides.
    const bool decision = sample.prefersWhiteText.value_or(isWhite(sample.color));
    const QDateTime now = kit::Clock::current().now();
    const ContrastDiagnostic diagnostic { .displayId = job.displayId,
        .timestamp = now,
        .samplingMethod = ContrastDiagnostic::SamplingMethod::wallpaperFile,
        .sampledColor = sample.color,
        .wallpaperIsDark = decision };
    const Context &context = job.context;
    // The three updates run as separate statements before their results are combined. Joined
    // directly with ||, the first change would keep the later ones from being recorded.
    const bool foregroundChanged = m_state.recordForegroundSample(
        { decision, now, WallpaperContrastState::ContrastSource::fallback }, diagnostic, job.displayId);
    const bool colorChanged = m_state.recordRepresentativeColorSample(
        { .color = sample.color,
            .sampledAt = now,
            .source = sample.colorSource,
            .wallpaperURL = context.imageURL.toString(),
            .variantToken = context.wallpaperVariantToken,
            .spaceUUID = context.spaceUUID },
        diagnostic, job.displayId);
    const bool settingsChanged = settings().updateDesktopColorSample(job.displayId, sample.color, context.imageURL,
        context.wallpaperVariantToken, decision, sample.prefersWhiteText, sample.decisionMargin);
    const bool changed = foregroundChanged || colorChanged || settingsChanged;
    if (changed)
        postSampleDidUpdate();
    return changed;
}

bool WallpaperContrastService::applyPaintedColorSample(const QString &displayId, const QColor &color)
{
    // A minimal job, run at once without queue, request number or cache. That suffices because
    // recordSample() reads only the display and the context from it.
    SamplingJob job;
    job.displayId = displayId;
    job.context.imageURL = Resolver::desktopColorURL(color);
    job.context.representativeColor = color;
    job.context.usesRepresentativeColorSampling = true;
    job.usesProviderColor = true;
    const WallpaperColorResult result = WallpaperFileSampling::sampleWallpaperFile(
        job.context, m_appearance.isDark(), job.profile, fixedSamplingDate(), std::nullopt);
    if (!result.color)
        return false;
    return recordSample({ *result.color, result.colorSource, result.prefersWhiteText, result.decisionMargin }, job);
}

bool WallpaperContrastService::applyAppearanceDerivedSample(const QString &displayId, bool dark)
{
    const QDateTime now = kit::Clock::current().now();
    const float grey = dark ? darkAppearanceGrey : lightAppearanceGrey;
    // The grey is passed on but not recorded as the representative colour in the state, so a later
    // call with the other flag is not held to it.
    const QColor color
        = m_state.representativeColorSampleForDisplay(displayId).value_or(QColor::fromRgbF(grey, grey, grey, 1.0f));
    const ContrastDiagnostic diagnostic { .displayId = displayId,
        .timestamp = now,
        .samplingMethod = ContrastDiagnostic::SamplingMethod::appearanceDerived,
        .sampledColor = color,
        .wallpaperIsDark = dark };
    const bool foregroundChanged = m_state.recordForegroundSample(
        { dark, now, WallpaperContrastState::ContrastSource::effectiveAppearance }, diagnostic, displayId);
    const bool settingsChanged = settings().updateAppearanceDerivedSample(displayId, dark, color);
    if (foregroundChanged || settingsChanged)
        postSampleDidUpdate();
    return foregroundChanged || settingsChanged;
}

// ---- Regions and tokens -------------------------------------------------------------------------------

QRectF WallpaperContrastService::menuBarStripRect(const kit::ScreenInfo &screen)
{
    const QRectF &frame = screen.frame;
    // Written as negated comparisons so that a NaN size is caught as well; the divisions below
    // need a height above zero.
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return QRectF(0, 0, 1, 1);
    // y up: a rectangle's top edge is at y + height. Linux has no status bar or safe area of its own: the
    // panels that reserve the top of the screen are what lies above the visible frame.
    const double frameTop = frame.y() + frame.height();
    const double visibleTop = screen.visibleFrame.y() + screen.visibleFrame.height();
    const double top = std::max(frameTop - visibleTop, 0.0);
    // With a frame 1080 high and a visible frame ending 30 below its top, the height is 30 / 1080,
    // about 0.028, and the strip starts at about 0.972. Without a panel it is 1 / 1080, and a
    // frame less than one point high is capped at 1.
    const double height = std::min(std::max(top / frame.height(), 1.0 / frame.height()), 1.0);
    return QRectF(0, std::max(1.0 - height, 0.0), 1, height);
}

QHash<QString, QString> WallpaperContrastService::parseVariantToken(const std::optional<QString> &token)
{
    QHash<QString, QString> parts;
    if (!token || token->isEmpty())
        return parts;
    for (const QString &piece : token->split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        // Split at the first colon once leading colons are dropped, as an empty first piece is.
        qsizetype start = 0;
        // "::style:fill" starts at index 2 and gives the key "style" with the value "fill".
        while (start < piece.size() && piece.at(start) == QLatin1Char(':'))
            ++start;
        const qsizetype colon = piece.indexOf(QLatin1Char(':'), start);
        // Pieces without a colon or with nothing after it are skipped. Further colons stay in the
        // value: "a:b:c" gives "a" and "b:c".
        if (colon < 0 || colon + 1 >= piece.size())
            continue;
        const QString key = piece.mid(start, colon - start).trimmed().toLower();
        const QString value = piece.mid(colon + 1).trimmed().toLower();
        // Either side may have been blank before trimming. When a key occurs twice, the later
        // piece replaces the earlier one.
        if (!key.isEmpty() && !value.isEmpty())
            parts.insert(key, value);
    }
    return parts;
}

QString WallpaperContrastService::builtInProviderForPath(const QUrl &url)
{
    if (!url.isLocalFile())
        return QStringLiteral("unknown");
    // The path is lower-cased because the fragments below are. Order matters: a Sonoma picture in
    // the system's Desktop Pictures folder also matches the general test further down, so the
    // specific tests come first.
    const QString path = wallpaperPath(url).toLower();
    const auto contains = [&](const char *part) { return path.contains(QLatin1String(part)); };
    if (contains("/wallpapermacintosh") || contains("/icongarden"))
        return QStringLiteral("com.apple.wallpaper.choice.macintosh");
    if (contains("/wallpapersequoia"))
        return QStringLiteral("com.apple.wallpaper.choice.sequoia");
    if (contains("/desktop pictures/sonoma"))
        return QStringLiteral("com.apple.wallpaper.choice.sonoma");
    if (contains("/neptuneonewallpaper"))
        return QStringLiteral("com.apple.neptuneoneextension");
    if (contains("/system/library/desktop pictures") || contains("/system/library/extensionkit/extensions"))
        return QStringLiteral("com.apple.builtin");
    return QStringLiteral("unknown");
}

QString WallpaperContrastService::appearanceToken(const std::optional<QString> &token, bool dark)
{
    const QString base = dark ? QStringLiteral("appearance:dark") : QStringLiteral("appearance:light");
    if (!token || token->isEmpty())
        return base;
    // The search ignores case but the token is returned as it was written. An appearance it names
    // stands even if it contradicts `dark`; "style:fill" with dark set becomes
    // "style:fill#appearance:dark".
    if (token->toLower().contains(QLatin1String("appearance:")))
        return *token;
    return *token + QLatin1Char('#') + base;
}

ContrastSamplingProfile WallpaperContrastService::rebuiltProfile(const ContrastSamplingProfile &profile)
{
    // Three hotspots with two weights lose their weights altogether, since a partial list could
    // not be matched to them.
    const bool weighted = profile.weights.size() == profile.hotspots.size();
    return ContrastSamplingProfile::make(profile.region, profile.hotspots,
        weighted ? std::optional(profile.weights) : std::nullopt, profile.versionToken);
}

QString WallpaperContrastService::wallpaperPath(const QUrl &url)
{
    if (!url.isLocalFile())
        return url.toString();
    const QString path = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    // canonicalFilePath() is empty for a file that does not exist, and the cleaned absolute path
    // then stands in. It consults the file system, which is why describe() calls this on the I/O
    // queue.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}
