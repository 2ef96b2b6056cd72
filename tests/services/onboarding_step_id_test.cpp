/*
 * Pins the catalogue of onboarding steps: order, raw values, texts and hero gradients, with one
 * table row checked against all the lookups. Raw values double as positions in allCases(), so a
 * step that moves has to change both. The title of the clock-faces step is the one that depends on
 * data, taking its count from the registry passed in or from the shared one when none is given.
 * The last test goes through the translations and makes sure the placeholder for that count is
 * still in them.
 */
#include "services/onboarding_step_id.h"

#include "faces/core/face_registry.h"
#include "kit/localization.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Narrows to float as fromRgbF expects. The expected colours take the same rounding as any built
// from the same numbers, which lets the test compare them with ==.
QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

TEST(OnboardingStepID, CatalogueListsTheSevenStepsInPageOrderWithTheirTexts)
{
    // A registry of three faces: the title counts whatever registry it is given.
    const QList<FaceRegistry::Entry> builtIn = FaceRegistry::builtInEntries();
    // Three entries make "3 Clock Faces", a number that the built-in registry, with its 22, could
    // not produce by accident.
    const FaceRegistry three({ builtIn[0], builtIn[1], builtIn[2] });
    ASSERT_EQ(three.allFaces().size(), 3);

    const struct
    {
        OnboardingStepID step;
        // Also the index at which the step must stand in allCases().
        int raw;
        const char *title;
        const char *subtitle;
        QColor first;
        QColor second;
    } cases[] = {
        { OnboardingStepID::welcome, 0, "Tovira", "Turn your desktop into a living clock.", rgb(0.16, 0.28, 0.45),
            rgb(0.07, 0.12, 0.19) },
        { OnboardingStepID::clockFaces, 1, "3 Clock Faces", "Faces that scale from one display to many",
            rgb(0.26, 0.21, 0.39), rgb(0.10, 0.10, 0.20) },
        { OnboardingStepID::colors, 2, "Make It Yours", "Customize every detail", rgb(0.20, 0.31, 0.24),
            rgb(0.09, 0.15, 0.11) },
        { OnboardingStepID::topBarSync, 3, "Top Bar Match", "Let the clock face extend behind the top bar",
            rgb(0.14, 0.24, 0.35), rgb(0.07, 0.11, 0.18) },
        { OnboardingStepID::screenSaver, 4, "Screen Saver Setup", "Use Tovira as your screen saver",
            rgb(0.27, 0.21, 0.41), rgb(0.10, 0.08, 0.20) },
        { OnboardingStepID::energyPrivacy, 5, "Designed to Respect", "Your battery and your data",
            rgb(0.17, 0.29, 0.18), rgb(0.08, 0.14, 0.09) },
        { OnboardingStepID::readyLogin, 6, "You're All Set", "One last thing before you go", rgb(0.24, 0.21, 0.27),
            rgb(0.12, 0.10, 0.14) },
    };
    // Stops the test before the loop, where at(c.raw) needs an entry for every value up to 6.
    ASSERT_EQ(OnboardingStep::allCases().size(), 7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(OnboardingStep::allCases().at(c.raw), c.step);
        EXPECT_EQ(OnboardingStep::rawValue(c.step), c.raw);
        EXPECT_EQ(OnboardingStep::fromRawValue(c.raw), c.step);
        EXPECT_EQ(OnboardingStep::title(c.step, &three), QString::fromUtf8(c.title));
        EXPECT_EQ(OnboardingStep::subtitle(c.step), QString::fromUtf8(c.subtitle));
        const OnboardingStep::HeroGradient gradient = OnboardingStep::heroGradient(c.step);
        EXPECT_EQ(gradient.first, c.first);
        EXPECT_EQ(gradient.second, c.second);
        // A gradient with some transparency would let whatever lies behind it show through.
        EXPECT_EQ(gradient.first.alphaF(), 1.0f);
    }
}

TEST(OnboardingStepID, RawValuesOutsideTheCatalogueMakeNoStep)
{
    // Valid values run from 0 to 6, so -1 and 7 are the nearest misses on either side; the
    // smallest int would expose a check that looks only at the upper bound.
    for (int raw : { -1, 7, 100, std::numeric_limits<int>::min() })
        EXPECT_EQ(OnboardingStep::fromRawValue(raw), std::nullopt) << raw;
}

TEST(OnboardingStepID, FaceCountIsReadEachTimeFromTheSharedRegistry)
{
    // The built-in registry holds the 22 faces.
    EXPECT_EQ(OnboardingStep::title(OnboardingStepID::clockFaces), QStringLiteral("22 Clock Faces"));
    const QList<FaceRegistry::Entry> builtIn = FaceRegistry::builtInEntries();
    // A different count from the same call shows that the title is not kept from the first use.
    // There is no singular form: one face gives "1 Clock Faces".
    const FaceRegistry one({ builtIn[0] });
    EXPECT_EQ(OnboardingStep::title(OnboardingStepID::clockFaces, &one), QStringLiteral("1 Clock Faces"));
}

TEST(OnboardingExitReason, CasesAreDistinctAndHashable)
{
    // completed is inserted twice and must collapse into one, leaving two members. That takes a
    // hash and an equality that agree.
    const QSet<OnboardingExitReason> reasons { OnboardingExitReason::completed, OnboardingExitReason::skipped,
        OnboardingExitReason::completed };
    EXPECT_EQ(reasons.size(), 2);
    // Both iterators have to belong to one list, so the two allCases() calls must reach the same
    // container.
    const QSet<OnboardingStepID> steps(OnboardingStep::allCases().begin(), OnboardingStep::allCases().end());
    EXPECT_EQ(steps.size(), 7);
}

} // namespace

namespace {

TEST(OnboardingStepID, StepTextsAreTranslatedInEveryLanguageAndKeepThePlaceholder)
{
    // The English texts are themselves the lookup keys.
    const char *keys[] = { "%lld Clock Faces", "Turn your desktop into a living clock.", "Make It Yours",
        "Top Bar Match", "Screen Saver Setup", "Designed to Respect", "You're All Set", "One last thing before you go" };
    for (const char *language : { "de", "fr", "es", "pt", "pt_BR", "ja", "ko" }) {
        SCOPED_TRACE(language);
        // A result equal to the key counts as untranslated, so a language that rightly kept the
        // English wording would fail here.
        for (const char *key : keys)
            EXPECT_NE(kit::tr(key, QString::fromLatin1(language)), QString::fromUtf8(key)) << key;
        // The number replaces %lld; a translation that lost it would show a title without the
        // count.
        EXPECT_TRUE(kit::tr("%lld Clock Faces", QString::fromLatin1(language)).contains(QLatin1String("%lld")));
    }
}

} // namespace
