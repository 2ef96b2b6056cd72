// Recording desktop colour samples in the settings store, and the text palette they lead to.
#include "user_settings_test_support.h"

#include "kit/observable.h"
#include "settings/color_functions.h"

#include <limits>

namespace {

using Access = UserSettingsTestAccess;

QColor grey(int level)
{
    return QColor(level, level, level);
}

const QUrl wallpaperA(QStringLiteral("file:///w/a.heic"));
const QUrl wallpaperB(QStringLiteral("file:///w/b.heic"));

// How far apart white and dark text are in contrast on the colour, whichever of them is better.
// The tests compare it with the stored margin for exact equality, so the store has to compute it
// from the same two ratios.
double ratioGap(const QColor &color)
{
    return std::abs(contrastRatio(QColor(Qt::white), color) - contrastRatio(darkTextColor(), color));
}

// The displays are set in the constructor so that they are in place before a test body first asks
// for the store.
class DesktopSamplesTest : public UserSettingsTest
{
protected:
    DesktopSamplesTest() { m_displays = { displayA(), displayB() }; }

    UserSettingsDesktopSamplingState &state() { return store().desktopSamplingState(); }
};

} // namespace

// The order is: a given decision, a clear contrast, the style in the token, the fallback, the
// current sample, and last the bare contrast of the colour. A gap of 0.95 counts as clear while
// 0.47 does not.
TEST_F(DesktopSamplesTest, TheDecisionComesFromTheFirstSourceThatHasOne)
{
    // #7D7D7D: white and dark differ by 0.47 (dark a little better); #818181 by 0.95; #777777 by 0.26
    // (white a little better).
    struct Case
    {
        const char *name;
        QColor color;
        std::optional<QString> token;
        std::optional<bool> fallback;
        std::optional<bool> decision;
        std::optional<bool> globalSample; // the decision of a global sample stored first
        bool white;
    };
    // The greys are picked so that lower sources contradict the expected one where possible. For
    // "style light", #777777 leans to white and the fallback says white too, so dark text can only
    // come from the token.
    const Case cases[] = {
        { "a given decision wins", grey(0x7D), qs("style:dark"), true, false, std::nullopt, false },
        { "clear contrast wins over the token", grey(0x81), qs("style:dark"), true, std::nullopt,
            std::nullopt, false },
        { "the token: style dark", grey(0x7D), qs("Style:Dark"), false, std::nullopt, std::nullopt, true },
        { "the token: style light", grey(0x77), qs("style:light"), true, std::nullopt, std::nullopt, false },
        { "the token: automatic with a light appearance", grey(0x77), qs("style:automatic#appearance:light"),
            true, std::nullopt, std::nullopt, false },
        { "the token: automatic alone takes the fallback", grey(0x7D), qs("style:automatic"), true,
            std::nullopt, std::nullopt, true },
        { "no style in the token: the fallback", grey(0x77), qs("provider:x"), false, std::nullopt,
            std::nullopt, false },
        { "then the current (global) sample", grey(0x77), qs("provider:x"), std::nullopt, std::nullopt, false,
            false },
        { "then the colour's contrast", grey(0x7D), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            false },
        { "the colour's contrast, white", grey(0x77), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            true },
    };
    for (const Case &c : cases) {
        // Samples are persisted, so a new store alone would read back those of the previous case.
        // Both keys are removed before store() is used again, which leaves display A without a
        // sample and no global one.
        m_store.reset();
        m_defaults->remove(UserSettingsDesktopSamplingState::persistedSamplesKey);
        m_defaults->remove(UserSettingsDesktopSamplingState::persistedGlobalSampleKey);
        if (c.globalSample) {
            // This goes straight to the state, so the decision is stored as written and does not
            // pass through the rules under test. Display A has no sample of its own yet, which
            // makes the global one its current sample.
            state().storeDesktopColorSample(
                DesktopColorSample {
                    .imageURL = wallpaperB, .color = Qt::red, .prefersWhiteText = *c.globalSample },
                std::nullopt);
        }
        store().updateDesktopColorSample(
            qs("A"), c.color, wallpaperA, c.token, c.fallback, c.decision, std::nullopt);
        const std::optional<DesktopColorSample> sample
            = state().desktopColorSamplesByDisplayID().value(qs("A"));
        ASSERT_TRUE(sample) << c.name;
        EXPECT_EQ(sample->prefersWhiteText, c.white) << c.name;
        // The style is matched without regard to case, yet "Style:Dark" is stored with its
        // capitals.
        EXPECT_EQ(sample->wallpaperVariantToken, c.token) << c.name << ": kept as given";
        if (c.globalSample) {
            EXPECT_EQ(state().globalDesktopColorSample()->color, QColor(Qt::red))
                << c.name << ": the global stays";
        }
    }
}

TEST_F(DesktopSamplesTest, OnlyAChangeOfColourOrDecisionStepsTheGeneration)
{
    UserSettings &s = store();
    const auto update = [&](const QColor &color, const QUrl &url,
                            std::optional<double> margin = std::nullopt) {
        // Token and fallback stay the same in every call, and the dark greys used here all lead to
        // white text. What varies is the colour, the URL and the margin.
        return s.updateDesktopColorSample(qs("A"), color, url, qs("style:dark"), true, std::nullopt, margin);
    };
    int notified = 0;
    kit::withObservationTracking([&] { s.desktopColorSampleGeneration(); }, [&] { ++notified; });

    EXPECT_TRUE(update(grey(0x30), wallpaperA));
    EXPECT_EQ(s.desktopColorSampleGeneration(), 1u);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(state().desktopColorSampleForDisplay(qs("A"))->decisionMargin, ratioGap(grey(0x30)))
        << "the colour's own margin without one given";

    // Taken before the URL changes, so that the later comparison can show that the new URL reached
    // the defaults although the call returned false.
    const QByteArray before = m_defaults->dictionary(UserSettingsDesktopSamplingState::persistedSamplesKey)
                                  ->value(qs("A"))
                                  .toMap()
                                  .value(qs("imageURL"))
                                  .toByteArray();
    // A different margin does not make the input count as changed: the call returns early and 9.0
    // is lost.
    EXPECT_FALSE(update(grey(0x30), wallpaperA, 9.0)) << "unchanged input";
    EXPECT_EQ(state().desktopColorSampleForDisplay(qs("A"))->decisionMargin, ratioGap(grey(0x30)))
        << "nothing stored, not even the margin";

    // The return value tells whether colour or decision changed, not whether something was stored.
    // Here URL and margin are both replaced while the generation stays at 1.
    EXPECT_FALSE(update(grey(0x30), wallpaperB, 1.5)) << "a new URL alone";
    EXPECT_EQ(state().desktopColorSampleForDisplay(qs("A"))->imageURL, wallpaperB) << "but stored";
    EXPECT_EQ(state().desktopColorSampleForDisplay(qs("A"))->decisionMargin, 1.5);
    EXPECT_NE(m_defaults->dictionary(UserSettingsDesktopSamplingState::persistedSamplesKey)
                  ->value(qs("A"))
                  .toMap()
                  .value(qs("imageURL"))
                  .toByteArray(),
        before)
        << "and persisted";
    EXPECT_EQ(s.desktopColorSampleGeneration(), 1u);

    // One level of grey is enough to step the generation to 2. NaN is not equal even to itself, so
    // a stored NaN would make each later comparison of the sample fail; the colour's own margin
    // takes its place.
    EXPECT_TRUE(update(grey(0x31), wallpaperB, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(s.desktopColorSampleGeneration(), 2u);
    EXPECT_EQ(state().desktopColorSampleForDisplay(qs("A"))->decisionMargin, ratioGap(grey(0x31)))
        << "a NaN margin counts as not given";
}

TEST_F(DesktopSamplesTest, AppearanceDerivedSamples)
{
    UserSettings &s = store();
    // With no earlier sample and no colour given, a dark appearance yields a placeholder URL, a
    // grey of 0.15 and white text. The margin stays empty, since no contrast was weighed.
    EXPECT_TRUE(s.updateAppearanceDerivedSample(qs("A"), true, std::nullopt));
    DesktopColorSample sample = *state().desktopColorSampleForDisplay(qs("A"));
    EXPECT_EQ(sample.imageURL, QUrl(qs("file:///appearance-derived")));
    // Compared as hex text because QColor keeps finer steps than the eight bits per channel that
    // the text shows.
    EXPECT_EQ(hexString(sample.color), hexString(QColor::fromRgbF(0.15f, 0.15f, 0.15f)));
    EXPECT_TRUE(sample.prefersWhiteText);
    EXPECT_EQ(sample.decisionMargin, std::nullopt);
    EXPECT_EQ(sample.isDarkAppearance, true);
    EXPECT_FALSE(s.updateAppearanceDerivedSample(qs("A"), true, std::nullopt)) << "nothing new";
    EXPECT_EQ(s.desktopColorSampleGeneration(), 1u);

    // A wallpaper sample keeps the appearance flag; a light appearance then keeps its URL and colour.
    s.updateDesktopColorSample(qs("A"), grey(0xE0), wallpaperA, qs("style:light"), false, std::nullopt, 4.0);
    EXPECT_EQ(state().desktopColorSampleForDisplay(qs("A"))->isDarkAppearance, true);
    // The light appearance asks for dark text, which the sample on #E0E0E0 already has, so nothing
    // counts as changed. The dark appearance on the next line flips the decision to white text and
    // returns true, with URL, colour and token left as the wallpaper sample set them.
    EXPECT_FALSE(s.updateAppearanceDerivedSample(qs("A"), false, std::nullopt)) << "same colour and decision";
    EXPECT_TRUE(s.updateAppearanceDerivedSample(qs("A"), true, std::nullopt));
    sample = *state().desktopColorSampleForDisplay(qs("A"));
    EXPECT_EQ(sample.imageURL, wallpaperA);
    EXPECT_EQ(sample.color, grey(0xE0));
    EXPECT_EQ(sample.wallpaperVariantToken, qs("style:light"));

    // There is no global sample yet, so this one gets the derived light grey of 0.85.
    EXPECT_TRUE(s.updateAppearanceDerivedSample(std::nullopt, false, std::nullopt));
    EXPECT_EQ(hexString(state().globalDesktopColorSample()->color),
        hexString(QColor::fromRgbF(0.85f, 0.85f, 0.85f)));
}

TEST_F(DesktopSamplesTest, SamplesWrittenByOneStoreAreReadBackByTheNext)
{
    store().updateDesktopColorSample(
        qs("A"), QColor(0x1E, 0x2A, 0x3B), wallpaperA, qs("style:dark"), true, true, 3.25);
    // A given colour is used in place of the derived 0.85 grey, so the global sample has a value
    // of its own to recognise after reopening.
    store().updateAppearanceDerivedSample(std::nullopt, false, QColor(0xEE, 0xEE, 0xEE));
    const DesktopColorSample a = *state().desktopColorSampleForDisplay(qs("A"));
    const DesktopColorSample global = *state().globalDesktopColorSample();

    const std::unique_ptr<UserSettings> next = reopen();
    EXPECT_EQ(next->desktopSamplingState().desktopColorSampleForDisplay(qs("A")), a);
    EXPECT_EQ(next->desktopSamplingState().globalDesktopColorSample(), global);
    // Display B has no sample and falls back to the global one. The light appearance chose dark
    // text, hence "fgd".
    EXPECT_EQ(next->desktopSamplingState().desktopColorSampleToken(qs("B")), qs("-#EEEEEE-fgd"));
}

TEST_F(DesktopSamplesTest, TheDeferredClearDropsEverythingAndStepsTheGeneration)
{
    UserSettings &s = store();
    s.updateDesktopColorSample(
        qs("A"), Qt::black, wallpaperA, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // Read after the first sample, so the final check counts only what follows: one step for the
    // sample of B and one for the clear.
    const quint64 generation = s.desktopColorSampleGeneration();
    // No background is transparent: changing the face entries schedules the clear 8 s later.
    s.setFaceColorConfig(FaceColorConfig {}, qs("code"));
    // Without a pending clear the advances below would prove nothing, so the test stops here.
    ASSERT_TRUE(state().deferredDesktopColorClearWorkItem());
    m_clock.advance(3.0);
    s.updateDesktopColorSample(
        qs("B"), Qt::white, wallpaperB, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // 3 s and 5 s make up the 8 s of the delay. Storing a sample for B in between neither
    // postponed nor cancelled the clear.
    m_clock.advance(5.0);
    EXPECT_TRUE(state().desktopColorSamplesByDisplayID().isEmpty()) << "samples stored since are cleared too";
    EXPECT_FALSE(m_defaults->hasObject(UserSettingsDesktopSamplingState::persistedSamplesKey));
    EXPECT_EQ(s.desktopColorSampleGeneration(), generation + 2);
    EXPECT_FALSE(state().deferredDesktopColorClearWorkItem());
}

namespace {

// The contrast service's colour of the desktop, which a transparent background shows.
class DesktopColorSource : public WallpaperSamplingSource
{
public:
    // Registers itself like the seam of the fixture above a store, so it has to outlive the
    // palette reads and goes out of scope at the end of the test, before the fixture's own
    // members.
    DesktopColorSource() { WallpaperSamplingSource::setCurrent(this); }
    ~DesktopColorSource() override { WallpaperSamplingSource::setCurrent(nullptr); }
    QColor representativeColorForDisplay(const std::optional<QString> &) const override { return color; }

    // Invalid until a test assigns it, because a default-constructed QColor holds no colour.
    QColor color;
};

} // namespace

// Over a transparent background the text follows the readability rule of the desktop's colour.
TEST_F(DesktopSamplesTest, ThePaletteOverTheDesktopFollowsTheReadabilityRule)
{
    DesktopColorSource source;
    UserSettings &s = store();
    // The preset is written in place through the test access and not through a setter of the
    // store.
    Access::backgroundPreset(s) = BackgroundPreset::transparent;
    struct Case
    {
        const char *name;
        QColor desktop;
        QColor text;
        TextReadabilityConfidence confidence;
        TextShadowStrategy shadow;
    };
    // On black the white text is toned down to 0.88 and one shadow is enough. On #777777 white
    // leads dark by only 0.26, so the text stays pure white, confidence is low and the shadow is
    // doubled.
    const Case cases[] = {
        { "a black desktop: white tinted toward it", Qt::black, QColor::fromRgbF(0.88f, 0.88f, 0.88f),
            TextReadabilityConfidence::high, TextShadowStrategy::single },
        { "a mid grey: plain white, low confidence", grey(0x77), Qt::white, TextReadabilityConfidence::low,
            TextShadowStrategy::doubleShadow },
    };
    for (const Case &c : cases) {
        // Seam and sample get the same colour, so the background and the text of the palette
        // describe one and the same desktop.
        source.color = c.desktop;
        s.updateDesktopColorSample(
            qs("A"), c.desktop, wallpaperA, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        const ThemePalette palette = s.themePalette(qs("A"), m_clock.now());
        EXPECT_TRUE(palette.isTransparent) << c.name;
        EXPECT_TRUE(colorsNear(palette.background, c.desktop)) << c.name;
        EXPECT_TRUE(colorsNear(palette.textBase, c.text, 2e-4)) << c.name;
        EXPECT_EQ(palette.readabilityConfidence, c.confidence) << c.name;
        EXPECT_EQ(palette.shadowStrategy, c.shadow) << c.name;
    }
}
