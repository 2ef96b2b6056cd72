/*
 * Checks how text-colour decisions and representative colours are kept per display, saved to a
 * JSON defaults file and read back. The fixture gives each test its own temporary file and a state
 * object that writes into it as samples are recorded. Tests then inspect the state, the raw
 * dictionary in the defaults, or a second defaults object opened on the same file. Loading looks
 * at the stored version first, so tests that seed records by hand set version and records before
 * calling load(). Later tests cover the free functions that pick a sample when a display has none.
 */
#include "wallpaper/wallpaper_contrast_state.h"

#include "kit/defaults.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/views/appearance.h"
#include "settings/color_functions.h"
#include "settings/display_descriptor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using State = WallpaperContrastState;

const QString kVersionKey = QString::fromLatin1(State::cacheVersionKey);
const QString kSamplesKey = QString::fromLatin1(State::persistedSamplesKey);

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The flag decides the text colour, not the function's name: white(false) is a sample that asks
// for dark text. The time is taken at the call, so two samples built with equal arguments can
// still differ in sampledAt.
State::ForegroundSample white(bool prefersWhite, State::ContrastSource source = State::ContrastSource::fallback)
{
    return { .prefersWhiteText = prefersWhite, .sampledAt = QDateTime::currentDateTimeUtc(), .source = source };
}

State::RepresentativeColorSample colorSample(
    const QColor &color, State::ColorSource source = State::ColorSource::wallpaperFile)
{
    return { .color = color, .sampledAt = QDateTime::currentDateTimeUtc(), .source = source };
}

// Member order matters, because members are built from top to bottom: the directory must exist
// before the defaults take a path in it, and the state needs both the defaults and the appearance.
// The fake source is created with false, which means light, so the fallback grey in these tests is
// 0.85.
class WallpaperContrastStateTest : public ::testing::Test
{
protected:
    // The defaults file as another process (the next launch) would read it.
    std::unique_ptr<kit::Defaults> reopened()
    {
        // The flush has to come first, so that the second object, which reads the same file, finds
        // what was set through m_defaults.
        kit::Defaults::flush();
        return std::make_unique<kit::Defaults>(m_dir.filePath(qs("defaults.json")));
    }

    // Builds the expected grey from floats with full alpha, because the tests compare QColor
    // values exactly and a rounded 8-bit grey could differ from the state's colour.
    QColor grey(double value) { return QColor::fromRgbF(float(value), float(value), float(value), 1.0F); }

    QTemporaryDir m_dir;
    kit::Defaults m_defaults { m_dir.filePath(qs("defaults.json")) };
    kit::Appearance m_appearance { std::make_unique<kit::FakeAppearanceSource>(false) };
    State m_state { m_defaults, &m_appearance };
};

TEST_F(WallpaperContrastStateTest, FreshDomainWritesTheVersionAndLoadsNothing)
{
    // With no stored version, load() writes the current one, 4, but adds no samples key. An
    // unknown display, or no display at all, then gets the light appearance's grey.
    m_state.load();
    EXPECT_EQ(m_defaults.integer(kVersionKey), 4);
    EXPECT_FALSE(m_defaults.hasObject(kSamplesKey));
    EXPECT_TRUE(m_state.displayIds().isEmpty());
    EXPECT_EQ(m_state.representativeColor(qs("a")), grey(0.85));
    EXPECT_EQ(representativeColorForDisplay(m_state, std::nullopt, std::nullopt), grey(0.85));
}

// The same valid record is stored under three versions, so the version alone decides the outcome.
// Version 3 is below 4: the samples key is removed and the version becomes 4. Version 7 is above
// 4: the samples load and 7 stays in the file.
TEST_F(WallpaperContrastStateTest, StoredVersionDecidesWhetherSamplesLoad)
{
    const QVariantMap record { { qs("prefersWhiteText"), true }, { qs("contrastSource"), qs("fallback") } };
    struct Case
    {
        const char *name;
        int version;
        bool loads;
    };
    for (const Case &c : { Case { "old", 3, false }, Case { "current", 4, true }, Case { "newer", 7, true } }) {
        // A new directory per case keeps the version and samples written by one case out of the
        // next.
        QTemporaryDir dir;
        kit::Defaults defaults(dir.filePath(qs("d.json")));
        defaults.set(kVersionKey, c.version);
        defaults.set(kSamplesKey, QVariantMap { { qs("a"), record } });
        State state(defaults, &m_appearance);
        state.load();
        EXPECT_EQ(state.foregroundSample(qs("a")).has_value(), c.loads) << c.name;
        EXPECT_EQ(defaults.hasObject(kSamplesKey), c.loads) << c.name << ": an old store loses its samples";
        // A newer version is read as the current one and left as it stands.
        EXPECT_EQ(defaults.integer(kVersionKey), c.loads ? c.version : 4) << c.name;
    }
}

TEST_F(WallpaperContrastStateTest, RestoresRecordsWithTheirSourcesAndADistantPastDate)
{
    m_defaults.set(kVersionKey, 4);
    // Each record tests one rule for incomplete data. An unknown or absent source becomes
    // persistedCache, a colour text that can't be parsed becomes black but keeps its stored
    // source, and a value of the wrong type counts as absent. The last two records end up with
    // neither sample.
    m_defaults.set(kSamplesKey,
        QVariantMap {
            { qs("appearance"),
                QVariantMap { { qs("prefersWhiteText"), false }, { qs("contrastSource"), qs("effectiveAppearance") } } },
            { qs("cached"),
                QVariantMap { { qs("prefersWhiteText"), true }, { qs("contrastSource"), qs("persistedCache") } } },
            { qs("unknownSource"),
                QVariantMap { { qs("prefersWhiteText"), true }, { qs("contrastSource"), qs("guess") },
                    { qs("colorHex"), qs("#1E2A3B") }, { qs("colorSource"), qs("painted") } } },
            { qs("colourOnly"), QVariantMap { { qs("colorHex"), qs("#1E2A3B") } } },
            { qs("badColour"), QVariantMap { { qs("colorHex"), qs("not a colour") }, { qs("colorSource"), qs("memoryCache") } } },
            { qs("wrongTypes"), QVariantMap { { qs("prefersWhiteText"), qs("yes") }, { qs("colorHex"), 12 } } },
            { qs("empty"), QVariantMap {} },
        });
    m_state.load();

    // Seven records are stored and two of them yield no sample, which leaves five displays.
    EXPECT_EQ(m_state.displayIds().size(), 5) << "records with neither sample are skipped";
    EXPECT_FALSE(m_state.displayState(qs("wrongTypes")));
    EXPECT_FALSE(m_state.displayState(qs("empty")));

    struct Case
    {
        const char *display;
        std::optional<State::ContrastSource> contrast;
        std::optional<State::ColorSource> color;
        std::optional<QString> hex;
    };
    // A row that names a colour source must also give a hex text, because the loop dereferences
    // hex whenever color is set.
    const Case cases[] {
        { "appearance", State::ContrastSource::effectiveAppearance, std::nullopt, std::nullopt },
        { "cached", State::ContrastSource::persistedCache, std::nullopt, std::nullopt },
        { "unknownSource", State::ContrastSource::persistedCache, State::ColorSource::persistedCache, qs("#1E2A3B") },
        { "colourOnly", std::nullopt, State::ColorSource::persistedCache, qs("#1E2A3B") },
        { "badColour", std::nullopt, State::ColorSource::memoryCache, qs("#000000") },
    };
    for (const Case &c : cases) {
        const auto state = m_state.displayState(qs(c.display));
        ASSERT_TRUE(state) << c.display;
        // Diagnostics are not part of the stored record, so a restored display starts without one.
        EXPECT_FALSE(state->lastDiagnostic) << c.display;
        ASSERT_EQ(state->foregroundSample.has_value(), c.contrast.has_value()) << c.display;
        if (c.contrast) {
            EXPECT_EQ(state->foregroundSample->source, *c.contrast) << c.display;
            // The record holds no sampling time either, so a restored sample gets the fixed
            // distant past instead of the time of loading.
            EXPECT_EQ(state->foregroundSample->sampledAt, State::distantPast()) << c.display;
        }
        ASSERT_EQ(state->representativeColorSample.has_value(), c.color.has_value()) << c.display;
        if (c.color) {
            EXPECT_EQ(state->representativeColorSample->source, *c.color) << c.display;
            EXPECT_EQ(hexString(state->representativeColorSample->color), *c.hex) << c.display;
            EXPECT_EQ(state->representativeColorSample->sampledAt, State::distantPast()) << c.display;
        }
    }
}

// One entry that isn't a dictionary rejects the whole set, even the valid "a" beside it. This is
// stricter than a wrong type inside a record, which costs just that field. The stored data must
// come through load() unchanged.
TEST_F(WallpaperContrastStateTest, ARecordThatIsNotADictionaryLoadsNothingAndStays)
{
    m_defaults.set(kVersionKey, 4);
    const QVariantMap stored { { qs("a"), QVariantMap { { qs("prefersWhiteText"), true } } }, { qs("b"), qs("junk") } };
    m_defaults.set(kSamplesKey, stored);
    m_state.load();
    EXPECT_TRUE(m_state.displayIds().isEmpty());
    EXPECT_EQ(m_defaults.dictionary(kSamplesKey), stored);
}

TEST_F(WallpaperContrastStateTest, SamplesAreReadBackByTheNextLaunch)
{
    // On an empty store load() writes the version, which the second state checks before it accepts
    // the samples.
    m_state.load();
    // Creates a display entry without any sample, to show that such an entry stays in memory and
    // is left out of the file.
    m_state.ensureDisplayState(qs("window-only"));
    m_state.recordForegroundSample(white(true), std::nullopt, qs("a"));
    m_state.recordRepresentativeColorSample(colorSample(QColor(0x1E, 0x2A, 0x3B)), std::nullopt, qs("a"));

    const auto next = reopened();
    // Comparing the whole dictionary also pins the key names and source texts, and shows that no
    // sampling time is written. Changing any of them changes the stored format.
    EXPECT_EQ(next->dictionary(kSamplesKey),
        (QVariantMap { { qs("a"),
            QVariantMap { { qs("prefersWhiteText"), true }, { qs("contrastSource"), qs("fallback") },
                { qs("colorHex"), qs("#1E2A3B") }, { qs("colorSource"), qs("wallpaperFile") } } } }))
        << "a display without samples is not written";
    State restored(*next, &m_appearance);
    restored.load();
    EXPECT_EQ(restored.foregroundSample(qs("a")), true);
    EXPECT_EQ(hexString(restored.representativeColor(qs("a"))), qs("#1E2A3B"));
}

// The return value and the save answer different questions. The return value says whether the text
// decision changed, while a save also happens when just the source differs. The third step shows
// the gap: the decision stays true, the source moves to effectiveAppearance, so the call returns
// false but still saves.
TEST_F(WallpaperContrastStateTest, RecordingReportsChangesAndSavesOnlyWhatDiffers)
{
    m_state.load();
    struct Step
    {
        const char *name;
        bool prefersWhite;
        State::ContrastSource source;
        bool changed;
        bool saves;
    };
    // The steps share one state and display, so each is judged against the sample left by the step
    // before. Reordering them changes the expected results.
    const Step steps[] {
        { "first sample", true, State::ContrastSource::fallback, true, true },
        { "same decision and source", true, State::ContrastSource::fallback, false, false },
        { "another source only", true, State::ContrastSource::effectiveAppearance, false, true },
        { "decision flips", false, State::ContrastSource::effectiveAppearance, true, true },
    };
    for (const Step &s : steps) {
        m_defaults.remove(kSamplesKey); // a save writes it back
        EXPECT_EQ(m_state.recordForegroundSample(white(s.prefersWhite, s.source), std::nullopt, qs("a")), s.changed)
            << s.name;
        EXPECT_EQ(m_defaults.hasObject(kSamplesKey), s.saves) << s.name;
    }
}

// The comparison uses the hex text, which leaves alpha out: #1E2A3B at alpha 0x40 equals the
// opaque colour and neither reports a change nor saves. A changed source alone saves without
// reporting, and one step in blue, 3B to 3C, does both.
TEST_F(WallpaperContrastStateTest, ColoursCompareByTheirHexText)
{
    m_state.load();
    struct Step
    {
        const char *name;
        QColor color;
        State::ColorSource source;
        bool changed;
        bool saves;
    };
    const Step steps[] {
        { "first colour", QColor(0x1E, 0x2A, 0x3B), State::ColorSource::wallpaperFile, true, true },
        { "same text, other alpha", QColor(0x1E, 0x2A, 0x3B, 0x40), State::ColorSource::wallpaperFile, false, false },
        { "same text, other source", QColor(0x1E, 0x2A, 0x3B), State::ColorSource::memoryCache, false, true },
        { "other colour", QColor(0x1E, 0x2A, 0x3C), State::ColorSource::memoryCache, true, true },
    };
    for (const Step &s : steps) {
        // Removing the key before each call makes its presence afterwards proof that this very
        // call saved.
        m_defaults.remove(kSamplesKey);
        EXPECT_EQ(m_state.recordRepresentativeColorSample(colorSample(s.color, s.source), std::nullopt, qs("a")),
            s.changed)
            << s.name;
        EXPECT_EQ(m_defaults.hasObject(kSamplesKey), s.saves) << s.name;
    }
}

TEST_F(WallpaperContrastStateTest, DiagnosticFallsBackToTheFirstOtherDisplayInInsertionOrder)
{
    const auto diagnostic = [](const char *display) {
        return ContrastDiagnostic { .displayId = qs(display),
            .timestamp = QDateTime::currentDateTimeUtc(),
            .samplingMethod = ContrastDiagnostic::SamplingMethod::wallpaperFile,
            .sampledColor = Qt::black,
            .wallpaperIsDark = true };
    };
    // This display is registered first but never gets a diagnostic, so the lookup must pass over
    // it. While it is the sole display there is nothing to fall back to.
    m_state.ensureDisplayState(qs("none"));
    EXPECT_FALSE(m_state.lastDiagnostic(qs("none")));
    // The names are out of alphabetical order on purpose: insertion order gives "z", while a
    // sorted container would give "b".
    for (const char *display : { "z", "b", "m" }) {
        m_state.recordForegroundSample(white(true), diagnostic(display), qs(display));
    }
    m_state.recordForegroundSample(white(false), std::nullopt, qs("z"));
    EXPECT_EQ(m_state.lastDiagnostic(qs("z"))->displayId, qs("z")) << "a missing diagnostic keeps the old one";
    EXPECT_EQ(m_state.lastDiagnostic(qs("none"))->displayId, qs("z"));
    // Recording "z" a second time did not move it to the end.
    EXPECT_EQ(m_state.displayIds(), (QStringList { qs("none"), qs("z"), qs("b"), qs("m") }));
}

// The two readers fall back differently. If a display is named but has no sample, the colour goes
// straight to the appearance grey, while the decision tries the main screen and then a sole
// remaining sample. If no display is named, the colour takes that longer path too. With "b" and
// "c" sampled and no main sample, neither is picked: the colour is grey and the decision is empty.
TEST_F(WallpaperContrastStateTest, ReadersFallBackToTheMainScreenThenTheOnlySample)
{
    const QColor red(0xC0, 0x10, 0x10);
    const QColor blue(0x10, 0x10, 0xC0);
    struct Case
    {
        const char *name;
        QList<std::tuple<const char *, bool, QColor>> samples; // display, white text, colour
        std::optional<QString> asked;
        std::optional<QString> mainScreen;
        QColor color;
        std::optional<bool> decision;
    };
    const Case cases[] {
        { "own sample", { { "a", true, red }, { "main", false, blue } }, qs("a"), qs("main"), red, true },
        { "given display without a sample: grey, but the main screen's decision",
            { { "main", false, blue }, { "b", true, red } }, qs("a"), qs("main"), grey(0.85), false },
        { "no identifier: the main screen's", { { "main", false, blue }, { "b", true, red } }, std::nullopt,
            qs("main"), blue, false },
        { "main screen without a sample, one other sample", { { "b", true, red } }, qs("a"), qs("main"),
            grey(0.85), true },
        { "no identifier, no main screen, one sample", { { "b", true, red } }, std::nullopt, std::nullopt, red,
            true },
        { "several samples and no main screen sample", { { "b", true, red }, { "c", false, blue } }, std::nullopt,
            qs("main"), grey(0.85), std::nullopt },
        { "no samples", {}, qs("a"), qs("main"), grey(0.85), std::nullopt },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        kit::Defaults defaults(dir.filePath(qs("d.json")));
        // A new state per case, because leftover displays would change the count that decides
        // whether a sample is the only one.
        State state(defaults, &m_appearance);
        for (const auto &[display, prefersWhite, color] : c.samples) {
            state.recordForegroundSample(white(prefersWhite), std::nullopt, qs(display));
            state.recordRepresentativeColorSample(colorSample(color), std::nullopt, qs(display));
        }
        EXPECT_EQ(representativeColorForDisplay(state, c.asked, c.mainScreen), c.color) << c.name;
        EXPECT_EQ(foregroundSampleForDisplay(state, c.asked, c.mainScreen), c.decision) << c.name;
    }
}

TEST_F(WallpaperContrastStateTest, MainScreenIdentifierComesFromTheFirstScreen)
{
    // The screen source is static and therefore shared by the whole process. The checks use
    // EXPECT, which carries on after a failure, so the reset at the end still runs and later tests
    // don't see these screens.
    DisplayDescriptor::setScreenSource([] { return QList<kit::ScreenInfo> {}; });
    EXPECT_EQ(mainScreenDisplayId(), std::nullopt);
    kit::ScreenInfo primary;
    // The two numbers differ so that the screens can be told apart, and a lookup that took the
    // last screen would be noticed.
    primary.number = 7;
    kit::ScreenInfo other;
    other.number = 9;
    DisplayDescriptor::setScreenSource([=] { return QList<kit::ScreenInfo> { primary, other }; });
    EXPECT_EQ(mainScreenDisplayId(), DisplayDescriptor::displayIdForScreen(primary));
    DisplayDescriptor::setScreenSource({});
}

// Dark gives 0.15 and light gives 0.85, both fully opaque. No sample is recorded here, so the grey
// comes from the appearance alone.
TEST_F(WallpaperContrastStateTest, AppearanceDerivedGreyFollowsTheAppearance)
{
    for (const auto &[dark, value] : { std::pair { true, 0.15 }, std::pair { false, 0.85 } }) {
        kit::Appearance appearance(std::make_unique<kit::FakeAppearanceSource>(dark));
        State state(m_defaults, &appearance);
        EXPECT_EQ(state.appearanceDerivedColor(), grey(value)) << (dark ? "dark" : "light");
        EXPECT_EQ(state.appearanceDerivedColor().alphaF(), 1.0F);
    }
}

TEST_F(WallpaperContrastStateTest, ResetLeavesNoSamplesKey)
{
    m_state.load();
    m_state.recordForegroundSample(white(true), std::nullopt, qs("a"));
    // Without this check the test could pass even if nothing had ever been saved.
    ASSERT_TRUE(m_defaults.hasObject(kSamplesKey));
    // The reset deletes the samples key instead of storing an empty dictionary, and keeps the
    // version, so a later load() still finds 4. The reopened file confirms that the removal
    // reached the disk.
    m_state.removeAllDisplays();
    EXPECT_FALSE(m_defaults.hasObject(kSamplesKey));
    EXPECT_EQ(m_defaults.integer(kVersionKey), 4);
    EXPECT_TRUE(m_state.displayIds().isEmpty());
    EXPECT_FALSE(reopened()->hasObject(kSamplesKey));
}

} // namespace
