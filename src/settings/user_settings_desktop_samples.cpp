// Recording the desktop colour samples that the contrast service hands the settings store.
#include "settings/user_settings.h"

#include "settings/color_functions.h"

#include <cmath>

namespace {

// Contrast this clear decides on its own, unless the sampler made the decision.
constexpr double decisiveContrastMargin = 0.8;
// The greys of an appearance-derived sample without a colour.
constexpr float darkAppearanceGrey = 0.15f;
constexpr float lightAppearanceGrey = 0.85f;

// Where an appearance-derived sample without an earlier sample says it came from.
QUrl appearanceDerivedURL()
{
    // decodeSample() refuses an empty address, so a sample without a picture needs some valid URL
    // to be readable again after storing.
    return QUrl::fromLocalFile(QStringLiteral("/appearance-derived"));
}

} // namespace

// Getters such as desktopSampleKeyForDisplay() register their access to this counter. Raise it
// after the samples have changed, so that whoever follows it reads the new ones.
void UserSettings::stepDesktopColorSampleGeneration()
{
    setDesktopColorSampleGeneration(m_desktopColorSampleGeneration + 1);
}

// The text choice is settled in this order: the sampler's own decision, a clear contrast, the
// wallpaper variant, the fallback, the earlier sample, plain contrast. The result is true only if
// colour or text choice changed; a new address or variant alone is stored but returns false.
bool UserSettings::updateDesktopColorSample(const std::optional<QString> &displayId, const QColor &color,
    const QUrl &imageURL, const std::optional<QString> &variantToken,
    std::optional<bool> fallbackPrefersWhiteText, std::optional<bool> prefersWhiteText,
    std::optional<double> decisionMargin)
{
    // For a display without its own sample this is the global one, which then serves as the
    // earlier sample below.
    const std::optional<DesktopColorSample> current
        = m_desktopSamplingState.desktopColorSampleForDisplay(displayId);
    const bool contrastDefault = contrastingTextColor(color) == QColor(Qt::white);
    // The margin is the gap between the two contrast ratios. With 7.0 for white and 3.0 for dark
    // text it is 4.0 and contrast decides; with 4.6 and 4.2 it is 0.4, below 0.8, and the hints
    // are asked.
    const double margin
        = std::abs(contrastRatio(QColor(Qt::white), color) - contrastRatio(darkTextColor(), color));
    const std::optional<double> givenMargin = finiteDecisionMargin(decisionMargin);

    bool decision = contrastDefault;
    if (prefersWhiteText || margin >= decisiveContrastMargin) {
        decision = prefersWhiteText.value_or(contrastDefault);
    } else {
        // A dark wallpaper variant asks for white text.
        const std::optional<bool> tokenPreference
            = variantTokenPrefersDark(variantToken.value_or(QString()).toLower(), fallbackPrefersWhiteText);
        if (tokenPreference)
            decision = *tokenPreference;
        else if (fallbackPrefersWhiteText)
            decision = *fallbackPrefersWhiteText;
        else if (current)
            decision = current->prefersWhiteText;
    }

    // The margin is not compared, so a call that differs only there stores nothing.
    if (current && hexString(current->color) == hexString(color) && current->imageURL == imageURL
        && current->wallpaperVariantToken == variantToken && current->prefersWhiteText == decision)
        return false;

    const DesktopColorSample sample {
        .imageURL = imageURL,
        .color = color,
        .prefersWhiteText = decision,
        .decisionMargin = givenMargin.value_or(margin),
        .isDarkAppearance = current ? current->isDarkAppearance : std::nullopt,
        .wallpaperVariantToken = variantToken,
    };
    const bool changed = m_desktopSamplingState.storeDesktopColorSample(sample, displayId);
    if (changed)
        stepDesktopColorSampleGeneration();
    return changed;
}

// The appearance sets the text choice directly: dark means white text. The colour is the given
// one, else the earlier sample's, else a grey, so address and variant of an earlier sample survive
// a change of appearance.
bool UserSettings::updateAppearanceDerivedSample(
    const std::optional<QString> &displayId, bool isDark, const std::optional<QColor> &color)
{
    const std::optional<DesktopColorSample> current
        = m_desktopSamplingState.desktopColorSampleForDisplay(displayId);
    const float grey = isDark ? darkAppearanceGrey : lightAppearanceGrey;
    const QColor chosen = color ? *color
        : current               ? current->color
                                : QColor::fromRgbF(grey, grey, grey, 1.0f);
    if (current && current->prefersWhiteText == isDark && hexString(current->color) == hexString(chosen))
        return false;

    const DesktopColorSample sample {
        .imageURL = current ? current->imageURL : appearanceDerivedURL(),
        .color = chosen,
        .prefersWhiteText = isDark,
        .decisionMargin = std::nullopt,
        .isDarkAppearance = isDark,
        .wallpaperVariantToken = current ? current->wallpaperVariantToken : std::nullopt,
    };
    const bool changed = m_desktopSamplingState.storeDesktopColorSample(sample, displayId);
    if (changed)
        stepDesktopColorSampleGeneration();
    return changed;
}

void UserSettings::performDeferredDesktopSampleClear()
{
    // A clear still pending would otherwise run later and wipe samples recorded after this one.
    m_desktopSamplingState.cancelDeferredClear();
    m_desktopSamplingState.clearDesktopColorSamples();
    stepDesktopColorSampleGeneration();
}
