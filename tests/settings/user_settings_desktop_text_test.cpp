/*
 * Checks how white or dark desktop text is chosen, from the bare rules up to the whole store. A
 * table feeds hand-built evidence to the rule function, a second test reads wallpaper tokens into
 * a dark-or-not answer, and the last one asks the store, where a registered sampling source
 * supplies token and colour. That source is set through a static call and so shared, which means
 * it has to exist before the store is asked and stay alive until the last question.
 */
#include "settings/user_settings.h"

#include "user_settings_test_support.h"

using Evidence = UserSettings::DesktopTextEvidence;

namespace {

// Contrasts that differ by `difference`, white ahead when `whiteAhead`. From 1.0 the sums subtract back
// to exactly `difference` (1.8 - 1.0 is the double 0.8), so the thresholds are met exactly.
Evidence contrasts(double difference, bool whiteAhead)
{
    Evidence evidence;
    evidence.whiteContrast = whiteAhead ? 1.0 + difference : 1.0;
    evidence.darkContrast = whiteAhead ? 1.0 : 1.0 + difference;
    return evidence;
}

} // namespace

TEST(WhiteOrDarkTextTest, DecidesByTheRulesOfEachSource)
{
    const auto with = [](Evidence evidence, auto &&change) {
        change(evidence);
        return evidence;
    };
    const struct
    {
        const char *name;
        Evidence evidence;
        bool white;
    } cases[] = {
        { "a difference of exactly 2.0 decides",
            with(contrasts(2.0, false),
                [](Evidence &e) {
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 5.0;
                    e.serviceDecision = true;
                }),
            false },
        { "equal contrasts pick white", with(contrasts(0.0, false), [](Evidence &) {}), true },
        { "a difference of exactly 0.8 decides in the fallback",
            with(contrasts(0.8, true),
                [](Evidence &e) {
                    e.samplePrefersWhite = false;
                    e.tokenPrefersDark = false;
                }),
            true },
        { "dynamic wallpaper: the service",
            with(contrasts(1.0, true),
                [](Evidence &e) {
                    e.isDynamic = true;
                    e.serviceDecision = false;
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 5.0;
                }),
            false },
        { "automatic wallpaper: the differing service whatever the margin",
            with(contrasts(1.0, true),
                [](Evidence &e) {
                    e.isAutomatic = true;
                    e.serviceDecision = false;
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 3.0;
                }),
            false },
        { "a small margin gives way",
            with(contrasts(1.0, true),
                [](Evidence &e) {
                    // A margin of 0.5 is too small to stand against a service that disagrees,
                    // while 1.5 in the next row is enough. The limit lies between the two and is
                    // not pinned by these rows.
                    e.serviceDecision = false;
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 0.5;
                }),
            false },
        { "a clear margin holds",
            with(contrasts(1.0, false),
                [](Evidence &e) {
                    e.serviceDecision = false;
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 1.5;
                }),
            true },
        { "a sample without margin and no service: the sample",
            with(contrasts(0.5, false), [](Evidence &e) { e.samplePrefersWhite = true; }), true },
        { "no sample: the token",
            with(contrasts(0.5, false),
                [](Evidence &e) {
                    // A dark wallpaper token means white text, so true here leads to true, against
                    // a service and a contrast lead of 0.5 that both say dark.
                    e.tokenPrefersDark = true;
                    e.serviceDecision = false;
                }),
            true },
        { "no sample, no token: the service",
            with(contrasts(0.5, true), [](Evidence &e) { e.serviceDecision = false; }), false },
        { "no sample, nothing else: contrast", with(contrasts(0.5, false), [](Evidence &) {}), false },
        { "video: the service",
            with(contrasts(1.9, true),
                [](Evidence &e) {
                    e.isVideo = true;
                    e.serviceDecision = false;
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 9.0;
                    e.tokenPrefersDark = true;
                }),
            false },
        { "video without a service: a sample with a margin",
            with(contrasts(1.0, false),
                [](Evidence &e) {
                    // Dark leads by 1.0, more than the 0.8 of the fallback, yet the sample wins
                    // with a margin of just 0.2: without a service a small margin does not hold it
                    // back.
                    e.isVideo = true;
                    e.samplePrefersWhite = true;
                    e.sampleDecisionMargin = 0.2;
                }),
            true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserSettings::prefersWhiteText(c.evidence), c.white) << c.name;
}

TEST(WallpaperTokenTest, StyleBeforeAppearance)
{
    EXPECT_EQ(variantTokenPrefersDark(qs("style:dark"), false), true);
    EXPECT_EQ(variantTokenPrefersDark(qs("style:light appearance:dark"), true), false);
    EXPECT_EQ(variantTokenPrefersDark(qs("style:dynamic"), true), std::nullopt);
    EXPECT_EQ(variantTokenPrefersDark(qs("style:automatic appearance:dark"), false), true);
    EXPECT_EQ(variantTokenPrefersDark(qs("style:automatic appearance:light"), true), false);
    // Without an appearance of its own an automatic style takes the second argument as its answer,
    // and an unknown argument stays unknown. The dark, light and dynamic styles above are not
    // swayed by it.
    EXPECT_EQ(variantTokenPrefersDark(qs("style:automatic"), false), false);
    EXPECT_EQ(variantTokenPrefersDark(qs("style:automatic"), std::nullopt), std::nullopt);
}

namespace {

// A wallpaper that is dark on display "A" only; records which display was asked about.
class DarkOnASource : public WallpaperSamplingSource
{
public:
    DarkOnASource() { WallpaperSamplingSource::setCurrent(this); }
    // Leaves no source registered rather than bringing back an earlier one, so the lifetimes of
    // two such objects must not overlap.
    ~DarkOnASource() override { WallpaperSamplingSource::setCurrent(nullptr); }

    std::optional<DesktopWallpaperFacts> resolveWallpaperContext(
        const std::optional<QString> &key, const std::optional<QString> &) override
    {
        // A missing key leaves an entry too, so a lookup without a display would show up in the
        // list instead of passing unseen.
        asked.append(key.value_or(qs("<none>")));
        return DesktopWallpaperFacts { .wallpaperVariantToken = key == qs("A") ? qs("Style:Dark") : qs("style:light") };
    }
    QColor representativeColorForDisplay(const std::optional<QString> &) const override
    {
        // A grey over which white and dark contrast almost alike, so the token decides.
        return QColor(0x77, 0x77, 0x77);
    }

    QStringList asked;
};

} // namespace

TEST_F(UserSettingsTest, TheDesktopDecisionAsksAboutTheMainDisplayWhenNothingIsDrawn)
{
    DarkOnASource source;
    m_displays = { displayA(), displayB() };
    EXPECT_TRUE(store().desktopPrefersWhiteText(std::nullopt));
    EXPECT_FALSE(store().desktopPrefersWhiteText(qs("B")));
    // Facts resolved within the minute answer from memory: a fresh lookup shows which display is asked.
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    // With B on the stack an absent key now means B instead of A, the main display that answered
    // the first question.
    store().renderContextState().renderingDisplayContextStack().push(qs("B"));
    EXPECT_FALSE(store().desktopPrefersWhiteText(std::nullopt));
    EXPECT_EQ(source.asked, (QStringList { qs("A"), qs("B"), qs("B") }));
}
