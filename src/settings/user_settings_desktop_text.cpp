// White or dark text over the desktop behind a transparent background.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "settings/color_functions.h"

#include <algorithm>
#include <cmath>

namespace {

// The contrasts differ so clearly that they decide at once.
constexpr double decisiveContrastDifference = 2.0;
// Contrast still decides when the other sources were not conclusive.
constexpr double fallbackContrastDifference = 0.8;
// A sample decided by less gives way to a differing decision of the contrast service.
constexpr double smallSampleMargin = 1.1;

} // namespace

// The first piece of evidence that settles the matter wins: clear contrast, then the video and
// dynamic cases, then the sample weighed against the service. With contrasts of 5.0 for white and
// 2.5 for dark the difference is 2.5, so white is returned whatever the rest says.
bool UserSettings::prefersWhiteText(const DesktopTextEvidence &evidence)
{
    const double difference = std::abs(evidence.whiteContrast - evidence.darkContrast);
    const bool contrastPick = evidence.darkContrast <= evidence.whiteContrast; // white wins a tie
    const std::optional<bool> &sample = evidence.samplePrefersWhite;
    const std::optional<bool> &service = evidence.serviceDecision;
    const bool marginPresent = sample && evidence.sampleDecisionMargin;
    const bool marginSmall = marginPresent && *evidence.sampleDecisionMargin < smallSampleMargin;

    // Contrasts of 4.0 and 3.0 miss the 2.0 test but pass 0.8 here, ahead of token and service.
    const auto fallback = [&](bool noSample) {
        if (difference >= fallbackContrastDifference)
            return contrastPick;
        if (evidence.tokenPrefersDark)
            return *evidence.tokenPrefersDark;
        if (service)
            return *service;
        if (noSample)
            return contrastPick;
        // Callers pass false only when a sample exists, so its decision is what comes out.
        return sample.value_or(contrastPick);
    };

    if (difference >= decisiveContrastDifference)
        return contrastPick;
    // For a video the service overrides even a sample with a large margin.
    if (evidence.isVideo) {
        if (service)
            return *service;
        if (sample && marginPresent)
            return *sample;
        return fallback(!sample);
    }
    if (evidence.isDynamic && service)
        return *service;
    if (!sample)
        return fallback(true);
    if (!service)
        return marginPresent ? *sample : fallback(false);
    // Say the sample wants white and the service dark: a margin of 0.9 gives dark, while 1.5 keeps
    // white unless the wallpaper is automatic. A missing margin does not count as small.
    if (*service != *sample && (evidence.isAutomatic || marginSmall))
        return *service;
    if (marginPresent)
        return *sample;
    // Only a sample without a margin gets here, so contrast or the token may still overrule it.
    return fallback(false);
}

bool UserSettings::desktopPrefersWhiteText(const std::optional<QString> &displayId) const
{
    const std::optional<QString> key = samplingDisplayKey(displayId);
    const WallpaperSamplingSource &source = WallpaperSamplingSource::current();
    // Refreshes the wallpaper facts the store keeps for the display, read back below.
    const DesktopWallpaperFacts facts = resolveWallpaperContext(key, kit::Clock::current().now());
    const std::optional<DesktopColorSample> sample = m_desktopSamplingState.desktopColorSampleForDisplay(key);
    // Lower-cased because variantTokenPrefersDark and the searches below match lower-case text.
    const QString token = facts.wallpaperVariantToken.value_or(QString()).toLower();
    // Without a sample the contrasts still need a colour, so the source's representative one is
    // measured.
    const QColor wallpaper = sample ? sample->color : source.representativeColorForDisplay(key);

    DesktopTextEvidence evidence;
    evidence.whiteContrast = contrastRatio(QColor(Qt::white), wallpaper);
    evidence.darkContrast = contrastRatio(darkTextColor(), wallpaper);
    if (sample) {
        evidence.samplePrefersWhite = sample->prefersWhiteText;
        evidence.sampleDecisionMargin = sample->decisionMargin;
    }
    evidence.serviceDecision = source.foregroundSampleForDisplay(key);
    evidence.tokenPrefersDark = variantTokenPrefersDark(token, facts.prefersDarkVariant);
    evidence.isVideo = wallpaperKindForSample(sample, facts) == QLatin1String("video");
    evidence.isDynamic = token.contains(QLatin1String("style:dynamic"));
    evidence.isAutomatic = token.contains(QLatin1String("style:automatic"));
    return prefersWhiteText(evidence);
}
