#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class FaceRegistry;

// The seven steps of the first-run tutorial, in page order. The raw value (and identity) is the position,
// 0 to 6; no step has any other.
enum class OnboardingStepID {
    welcome = 0,
    clockFaces = 1,
    colors = 2,
    topBarSync = 3,
    screenSaver = 4,
    energyPrivacy = 5,
    readyLogin = 6,
};

// The two ways out of the tutorial: its last step's finishing button ("Start Using Tovira"), or its skip
// button.
enum class OnboardingExitReason {
    completed,
    skipped,
};

// The step catalogue: raw values, texts and hero colours. Texts are localized in the current language
// (the English text is the key); main thread only, as the string table and the face registry are.
namespace OnboardingStep {

// Every step in page order.
const QList<OnboardingStepID> &allCases();

int rawValue(OnboardingStepID step);
// The step at `rawValue`; none outside 0 to 6.
std::optional<OnboardingStepID> fromRawValue(int rawValue);

// The step's title. The clock-faces title counts the faces `registry` holds now (null: the shared
// registry), read on every call.
QString title(OnboardingStepID step, const FaceRegistry *registry = nullptr);
QString subtitle(OnboardingStepID step);

// The two opaque sRGB colours of the step's hero gradient: top-leading first, then bottom-trailing.
struct HeroGradient
{
    QColor first;
    QColor second;
};
HeroGradient heroGradient(OnboardingStepID step);

} // namespace OnboardingStep
