/*
 * Turns an onboarding step into its position, localized texts and pair of gradient colours. Steps
 * and raw numbers convert both ways through one ordered list, while the texts and colours come
 * from switches over the step. Nothing is cached apart from that list, so texts are looked up
 * again on each call.
 */
#include "services/onboarding_step_id.h"

#include "faces/core/face_registry.h"
#include "kit/localization.h"

namespace OnboardingStep {

// The list order must match the enum's numbers, because fromRawValue uses the raw value as an
// index here. A new step needs its entry at the position equal to its value.
const QList<OnboardingStepID> &allCases()
{
    static const QList<OnboardingStepID> all {
        OnboardingStepID::welcome,
        OnboardingStepID::clockFaces,
        OnboardingStepID::colors,
        OnboardingStepID::topBarSync,
        OnboardingStepID::screenSaver,
        OnboardingStepID::energyPrivacy,
        OnboardingStepID::readyLogin,
    };
    return all;
}

int rawValue(OnboardingStepID step)
{
    return static_cast<int>(step);
}

std::optional<OnboardingStepID> fromRawValue(int rawValue)
{
    // The bounds follow the list: with seven entries, 3 gives topBarSync, while -1 and 7 give no
    // step.
    if (rawValue < 0 || rawValue >= allCases().size())
        return std::nullopt;
    return allCases().at(rawValue);
}

QString title(OnboardingStepID step, const FaceRegistry *registry)
{
    switch (step) {
    case OnboardingStepID::welcome:
        return kit::tr("Tovira");
    case OnboardingStepID::clockFaces: {
        // The count is put in after the lookup, so a translation must keep the literal %lld for
        // the number to show. With 12 faces the English text becomes "12 Clock Faces".
        const FaceRegistry &faces = registry ? *registry : FaceRegistry::shared();
        // The key keeps the integer placeholder of the string table.
        return kit::tr("%lld Clock Faces").replace(QLatin1String("%lld"), QString::number(faces.allFaces().size()));
    }
    case OnboardingStepID::colors:
        return kit::tr("Make It Yours");
    case OnboardingStepID::topBarSync:
        return kit::tr("Top Bar Match");
    case OnboardingStepID::screenSaver:
        return kit::tr("Screen Saver Setup");
    case OnboardingStepID::energyPrivacy:
        return kit::tr("Designed to Respect");
    case OnboardingStepID::readyLogin:
        return kit::tr("You're All Set");
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // that check enum switches report a step without a title.
    return {};
}

QString subtitle(OnboardingStepID step)
{
    switch (step) {
    case OnboardingStepID::welcome:
        return kit::tr("Turn your desktop into a living clock.");
    case OnboardingStepID::clockFaces:
        return kit::tr("Faces that scale from one display to many");
    case OnboardingStepID::colors:
        return kit::tr("Customize every detail");
    case OnboardingStepID::topBarSync:
        return kit::tr("Let the clock face extend behind the top bar");
    case OnboardingStepID::screenSaver:
        return kit::tr("Use Tovira as your screen saver");
    case OnboardingStepID::energyPrivacy:
        return kit::tr("Your battery and your data");
    case OnboardingStepID::readyLogin:
        return kit::tr("One last thing before you go");
    }
    return {};
}

HeroGradient heroGradient(OnboardingStepID step)
{
    // Channels run from 0 to 1, and alpha is left at its default of 1, which makes the colours
    // opaque.
    const auto rgb = [](double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); };
    switch (step) {
    case OnboardingStepID::welcome:
        return { rgb(0.16, 0.28, 0.45), rgb(0.07, 0.12, 0.19) };
    case OnboardingStepID::clockFaces:
        return { rgb(0.26, 0.21, 0.39), rgb(0.10, 0.10, 0.20) };
    case OnboardingStepID::colors:
        return { rgb(0.20, 0.31, 0.24), rgb(0.09, 0.15, 0.11) };
    case OnboardingStepID::topBarSync:
        return { rgb(0.14, 0.24, 0.35), rgb(0.07, 0.11, 0.18) };
    case OnboardingStepID::screenSaver:
        return { rgb(0.27, 0.21, 0.41), rgb(0.10, 0.08, 0.20) };
    case OnboardingStepID::energyPrivacy:
        return { rgb(0.17, 0.29, 0.18), rgb(0.08, 0.14, 0.09) };
    case OnboardingStepID::readyLogin:
        return { rgb(0.24, 0.21, 0.27), rgb(0.12, 0.10, 0.14) };
    }
    // A value outside the enumerators gets two invalid colours.
    return {};
}

} // namespace OnboardingStep
