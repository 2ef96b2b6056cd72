/*
 * Keeps the latest desktop colour sample for each display and one global sample, next to the
 * wallpaper facts last resolved and the time they were checked. Samples are read from the defaults
 * on construction and written back whole after every store or clear; of the wallpaper facts, only
 * the addresses inside the samples come back that way. A display without its own sample gets the
 * global one, while wallpaper facts have no such fallback. Storing reports whether colour or text
 * choice changed, which callers use to decide on a new sample generation. At most one deferred
 * clear is pending at a time.
 */
#include "settings/user_settings_desktop_sampling_state.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "settings/color_functions.h"
#include "settings/user_settings_stored_values.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace {

namespace SampleKey {
// encodeSample() and decodeSample() share these names. Renaming one of the first three makes
// samples already stored undecodable; the other three would merely read as absent.
const QString imageURL = QStringLiteral("imageURL");
const QString colorHex = QStringLiteral("colorHex");
const QString prefersWhiteText = QStringLiteral("prefersWhiteText");
const QString decisionMargin = QStringLiteral("decisionMargin");
const QString isDarkAppearance = QStringLiteral("isDarkAppearance");
const QString wallpaperVariantToken = QStringLiteral("wallpaperVariantToken");
} // namespace SampleKey

// The exact type is tested because QVariant would also convert a number to text.
bool isString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// Only a real boolean passes; the number 1 or the text "true" does not, though QVariant could
// convert both.
bool isBool(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool;
}

// Whole numbers count as well, so a margin held as the integer 2 reads as 2.0. Text and booleans
// give nullopt, which leaves the margin absent.
std::optional<double> numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

const QString UserSettingsDesktopSamplingState::cacheVersionKey
    = QStringLiteral("tovira_desktop_sample_cache_version");
const QString UserSettingsDesktopSamplingState::persistedSamplesKey
    = QStringLiteral("tovira_persisted_desktop_color_samples");
const QString UserSettingsDesktopSamplingState::persistedGlobalSampleKey
    = QStringLiteral("tovira_persisted_desktop_color_sample_global");

// Loading can already write: when the stored cache version is too old, the samples are removed and
// the version is renewed.
UserSettingsDesktopSamplingState::UserSettingsDesktopSamplingState(kit::Defaults &defaults)
    : m_defaults(defaults)
{
    loadPersistedSamples();
}

// The deferred clear checks on the main queue whether this object still lives and then touches it.
// Destruction on another thread could fall between those two steps. Without an application object
// the check is skipped.
UserSettingsDesktopSamplingState::~UserSettingsDesktopSamplingState()
{
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        "UserSettingsDesktopSamplingState", "released off the main thread");
}

std::optional<DesktopColorSample> UserSettingsDesktopSamplingState::desktopColorSampleForDisplay(
    const std::optional<QString> &displayId) const
{
    if (displayId) {
        const auto it = m_desktopColorSamplesByDisplayID.constFind(*displayId);
        if (it != m_desktopColorSamplesByDisplayID.constEnd())
            return *it;
    }
    return m_globalDesktopColorSample;
}

// The new sample is compared with the display's own earlier one, not with the global fallback. A
// display's first sample therefore returns true even if it equals the global sample.
bool UserSettingsDesktopSamplingState::storeDesktopColorSample(
    const DesktopColorSample &sample, const std::optional<QString> &displayId)
{
    DesktopColorSample stored = sample;
    // Filtering here keeps NaN and infinity out of memory and the defaults, whoever the caller is.
    stored.decisionMargin = finiteDecisionMargin(sample.decisionMargin);
    std::optional<DesktopColorSample> old;
    if (displayId) {
        if (const auto it = m_desktopColorSamplesByDisplayID.constFind(*displayId);
            it != m_desktopColorSamplesByDisplayID.constEnd())
            old = *it;
        m_desktopColorSamplesByDisplayID.insert(*displayId, stored);
    } else {
        old = m_globalDesktopColorSample;
        m_globalDesktopColorSample = stored;
    }
    // Written even when the result is false, since the address, variant or margin may still be
    // new.
    persistSamples();
    return !old || old->prefersWhiteText != stored.prefersWhiteText
        || hexString(old->color) != hexString(stored.color);
}

// The token has the form "-<colour>-fgw" for white text and "-<colour>-fgd" for dark text, and is
// empty without a sample. It goes into the desktop sample key, so a change of either part gives a
// new key.
QString UserSettingsDesktopSamplingState::desktopColorSampleToken(
    const std::optional<QString> &displayId) const
{
    const std::optional<DesktopColorSample> sample = desktopColorSampleForDisplay(displayId);
    if (!sample)
        return QString();
    return QLatin1Char('-') + hexString(sample->color) + QLatin1Char('-')
        + (sample->prefersWhiteText ? QLatin1String("fgw") : QLatin1String("fgd"));
}

// Gives nullopt both for an unknown address and for one whose check is too old. A display without
// an address does not get the global one.
std::optional<QUrl> UserSettingsDesktopSamplingState::cachedWallpaperURLForDisplay(
    const std::optional<QString> &displayId, double maximumAge, const QDateTime &now) const
{
    std::optional<QUrl> url;
    if (displayId) {
        if (const auto it = desktopWallpaperURLByDisplayID.constFind(*displayId);
            it != desktopWallpaperURLByDisplayID.constEnd())
            url = *it;
    } else {
        url = globalDesktopWallpaperURL;
    }
    if (!url || !wallpaperFactsFresh(displayId, maximumAge, now))
        return std::nullopt;
    return url;
}

// Only the time of the last check matters, not whether a picture was found, so "no picture" can be
// a fresh answer too. Facts that were never checked are not fresh.
bool UserSettingsDesktopSamplingState::wallpaperFactsFresh(
    const std::optional<QString> &displayId, double maximumAge, const QDateTime &now) const
{
    std::optional<QDateTime> validated;
    if (displayId) {
        if (const auto it = desktopWallpaperURLValidationByDisplayID.constFind(*displayId);
            it != desktopWallpaperURLValidationByDisplayID.constEnd())
            validated = *it;
    } else {
        validated = globalDesktopWallpaperURLValidationDate;
    }
    if (!validated)
        return false;
    // Milliseconds keep the fraction: with a limit of 60, an age of 59500 ms gives 59.5 and is
    // fresh, while exactly 60000 ms is not.
    const double age = double(validated->msecsTo(now)) / 1000.0;
    return age < maximumAge;
}

// Samples and wallpaper facts go together, so no address or check time outlives its sample. A new
// per-display table or global value belongs in this list as well.
void UserSettingsDesktopSamplingState::clearDesktopColorSamples()
{
    m_desktopColorSamplesByDisplayID.clear();
    m_globalDesktopColorSample.reset();
    desktopWallpaperURLByDisplayID.clear();
    globalDesktopWallpaperURL.reset();
    desktopWallpaperURLValidationByDisplayID.clear();
    globalDesktopWallpaperURLValidationDate.reset();
    desktopWallpaperVariantTokenByDisplayID.clear();
    globalDesktopWallpaperVariantToken.reset();
    desktopWallpaperPrefersDarkByDisplayID.clear();
    globalDesktopWallpaperPrefersDark.reset();
    desktopWallpaperRepresentativeColorByDisplayID.clear();
    globalDesktopWallpaperRepresentativeColor.reset();
    desktopWallpaperUsesRepresentativeSamplingByDisplayID.clear();
    globalDesktopWallpaperUsesRepresentativeSampling.reset();
    // With nothing left in memory, this removes both stored entries.
    persistSamples();
}

// A new request replaces the pending one, so of several in a row only the last runs, counted from
// its own delay.
void UserSettingsDesktopSamplingState::scheduleDeferredClear(std::function<void()> work, double delay)
{
    if (m_deferredDesktopColorClearWorkItem)
        m_deferredDesktopColorClearWorkItem->cancel();
    // The queued item can outlive this object, so the weak pointer is tested before the member is
    // touched. The work itself runs either way and must not assume that this object still exists.
    const std::weak_ptr<int> alive = m_lifetime;
    const kit::WorkItem item([this, alive, work = std::move(work)] {
        // The slot is emptied before the work runs. If it were emptied afterwards, a clear
        // scheduled from within the work would be forgotten and could no longer be cancelled.
        if (!alive.expired())
            m_deferredDesktopColorClearWorkItem.reset();
        work();
    });
    m_deferredDesktopColorClearWorkItem = item;
    kit::MainQueue::asyncAfter(delay, item);
}

void UserSettingsDesktopSamplingState::cancelDeferredClear()
{
    if (m_deferredDesktopColorClearWorkItem)
        m_deferredDesktopColorClearWorkItem->cancel();
    m_deferredDesktopColorClearWorkItem.reset();
}

// Only the check times go. The next query has to resolve again, but the facts stay, because
// UserSettings::resolveWallpaperContext() returns them when resolving finds nothing.
void UserSettingsDesktopSamplingState::invalidateWallpaperURLValidation()
{
    desktopWallpaperURLValidationByDisplayID.clear();
    globalDesktopWallpaperURLValidationDate.reset();
}

void UserSettingsDesktopSamplingState::loadPersistedSamples()
{
    if (m_defaults.integer(cacheVersionKey) < currentCacheVersion) {
        // Samples of older versions were decided by other rules: start afresh rather than trust them.
        m_defaults.remove(persistedSamplesKey);
        m_defaults.remove(persistedGlobalSampleKey);
        // Recording the version now keeps the next start from discarding the samples stored from
        // here on.
        m_defaults.set(cacheVersionKey, currentCacheVersion);
        return;
    }
    const QDateTime now = kit::Clock::current().now();
    if (const std::optional<QVariantMap> stored = m_defaults.dictionary(persistedSamplesKey)) {
        // One value that is no dictionary rejects the whole per-display table, whereas a
        // dictionary that fails to decode costs only its own display.
        bool allDictionaries = true;
        for (auto it = stored->constBegin(); it != stored->constEnd(); ++it)
            allDictionaries = allDictionaries && it.value().typeId() == QMetaType::QVariantMap;
        if (!allDictionaries) {
            qCWarning(settingsLogger()) << "a per-display desktop sample under" << persistedSamplesKey
                                        << "is no dictionary; no per-display sample loaded";
        }
        for (auto it = stored->constBegin(); allDictionaries && it != stored->constEnd(); ++it) {
            const std::optional<DesktopColorSample> sample = decodeSample(it.value().toMap());
            if (!sample) {
                qCWarning(settingsLogger())
                    << "the desktop sample of display" << it.key() << "does not decode; skipped";
                continue;
            }
            m_desktopColorSamplesByDisplayID.insert(it.key(), *sample);
            desktopWallpaperURLByDisplayID.insert(it.key(), sample->imageURL);
            // The address counts as checked at load time, so
            // UserSettings::resolveWallpaperContext() answers from memory at first instead of
            // asking the wallpaper source at once.
            desktopWallpaperURLValidationByDisplayID.insert(it.key(), now);
        }
    }
    if (const std::optional<QVariantMap> stored = m_defaults.dictionary(persistedGlobalSampleKey)) {
        m_globalDesktopColorSample = decodeSample(*stored);
        if (m_globalDesktopColorSample) {
            globalDesktopWallpaperURL = m_globalDesktopColorSample->imageURL;
            globalDesktopWallpaperURLValidationDate = now;
        } else {
            qCWarning(settingsLogger()) << "the global desktop sample does not decode; skipped";
        }
    }
}

// Both entries are rewritten from memory each time, so a display missing from the table also
// disappears from the defaults. An empty table removes its key instead of storing an empty
// dictionary.
void UserSettingsDesktopSamplingState::persistSamples()
{
    QVariantMap samples;
    for (auto it = m_desktopColorSamplesByDisplayID.constBegin();
         it != m_desktopColorSamplesByDisplayID.constEnd(); ++it)
        samples.insert(it.key(), encodeSample(it.value()));
    if (samples.isEmpty())
        m_defaults.remove(persistedSamplesKey);
    else
        m_defaults.set(persistedSamplesKey, samples);
    if (m_globalDesktopColorSample)
        m_defaults.set(persistedGlobalSampleKey, encodeSample(*m_globalDesktopColorSample));
    else
        m_defaults.remove(persistedGlobalSampleKey);
}

// Address, colour and text choice are required, and a missing or wrongly typed one rejects the
// sample. The other three fields are optional, and a wrong type there just leaves them unset.
std::optional<DesktopColorSample> UserSettingsDesktopSamplingState::decodeSample(
    const QVariantMap &dictionary)
{
    const QVariant url = dictionary.value(SampleKey::imageURL);
    const QVariant colorHex = dictionary.value(SampleKey::colorHex);
    const QVariant prefersWhite = dictionary.value(SampleKey::prefersWhiteText);
    if (!isString(url) || !isString(colorHex) || !isBool(prefersWhite))
        return std::nullopt;
    // Strict parsing fits the fully encoded form that encodeSample() writes: a space stored as %20
    // passes, a bare one makes the URL invalid.
    const QUrl imageURL(url.toString(), QUrl::StrictMode);
    if (url.toString().isEmpty() || !imageURL.isValid())
        return std::nullopt;
    DesktopColorSample sample;
    sample.imageURL = imageURL;
    sample.color = colorFromHex(colorHex.toString());
    sample.prefersWhiteText = prefersWhite.toBool();
    sample.decisionMargin = finiteDecisionMargin(numberOf(dictionary.value(SampleKey::decisionMargin)));
    if (const QVariant dark = dictionary.value(SampleKey::isDarkAppearance); isBool(dark))
        sample.isDarkAppearance = dark.toBool();
    if (const QVariant token = dictionary.value(SampleKey::wallpaperVariantToken); isString(token))
        sample.wallpaperVariantToken = token.toString();
    return sample;
}

QVariantMap UserSettingsDesktopSamplingState::encodeSample(const DesktopColorSample &sample)
{
    QVariantMap dictionary {
        { SampleKey::imageURL, sample.imageURL.toString(QUrl::FullyEncoded) },
        { SampleKey::colorHex, hexString(sample.color) },
        { SampleKey::prefersWhiteText, sample.prefersWhiteText },
    };
    // Optional fields are left out when unset, which decodeSample() reads back as unset.
    if (sample.decisionMargin)
        dictionary.insert(SampleKey::decisionMargin, *sample.decisionMargin);
    if (sample.isDarkAppearance)
        dictionary.insert(SampleKey::isDarkAppearance, *sample.isDarkAppearance);
    if (sample.wallpaperVariantToken)
        dictionary.insert(SampleKey::wallpaperVariantToken, *sample.wallpaperVariantToken);
    return dictionary;
}

// An absent margin passes through without a warning. Samples go through this both when stored and
// when decoded, so a bad number in the defaults is dropped too.
std::optional<double> finiteDecisionMargin(std::optional<double> margin)
{
    if (margin && !std::isfinite(*margin)) {
        qCWarning(settingsLogger()) << "a desktop sample's decision margin is not finite; taken as absent";
        return std::nullopt;
    }
    return margin;
}

// The search is case-sensitive, so the token must already be in lower case. An explicit style wins
// over the appearance: "style:light" with "appearance:dark" gives false.
std::optional<bool> variantTokenPrefersDark(const QString &token, std::optional<bool> fallback)
{
    if (token.contains(QLatin1String("style:dark")))
        return true;
    if (token.contains(QLatin1String("style:light")))
        return false;
    // Without a known style the token has no say, and the fallback is not used here;
    // updateDesktopColorSample() then tries it itself.
    if (!token.contains(QLatin1String("style:automatic")))
        return std::nullopt;
    if (token.contains(QLatin1String("appearance:dark")))
        return true;
    if (token.contains(QLatin1String("appearance:light")))
        return false;
    // An automatic style that names no appearance takes the fallback, so "style:automatic" gives
    // true with a fallback of true and nullopt without one.
    return fallback;
}
