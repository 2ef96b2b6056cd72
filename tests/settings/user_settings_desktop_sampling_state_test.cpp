// The desktop colour sample store: persisted samples, wallpaper URL freshness and the deferred clear.
#include "settings/user_settings_desktop_sampling_state.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings_test_support.h"

#include <QTemporaryDir>

#include <limits>
#include <memory>

namespace {

using State = UserSettingsDesktopSamplingState;

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The three entries a stored sample needs in order to load. Margin, appearance flag and token are
// optional, and tests that want them insert them.
QVariantMap validSample(const char *url, const char *hex, bool white)
{
    return QVariantMap { { qs("imageURL"), qs(url) }, { qs("colorHex"), qs(hex) },
        { qs("prefersWhiteText"), white } };
}

// Margin, appearance flag and token keep their defaults, so a comparison with a stored sample also
// checks that nothing was added to them.
DesktopColorSample sample(const char *url, const QColor &color, bool white)
{
    return DesktopColorSample { .imageURL = QUrl(qs(url)), .color = color, .prefersWhiteText = white };
}

// Each state is built over the same defaults, so calling load() again within a test shows what was
// really persisted and not just held in memory.
class DesktopSamplingStateTest : public ::testing::Test
{
protected:
    DesktopSamplingStateTest()
    {
        m_defaults = std::make_unique<kit::Defaults>(m_dir.filePath(qs("settings.json")));
    }

    kit::Defaults &defaults() { return *m_defaults; }

    // A state over the defaults as they stand, as a new run of the program reads them.
    std::unique_ptr<State> load() { return std::make_unique<State>(*m_defaults); }

    // Has to come before load(), because the version is judged while the state is being
    // constructed.
    void storeVersion(qint64 version) { m_defaults->set(State::cacheVersionKey, version); }

    // Declared before the defaults, so the directory exists when the path is built and is removed
    // only after the defaults have been destroyed.
    QTemporaryDir m_dir;
    // The state is not handed this clock, yet advancing it runs the scheduled clears, so it has to
    // exist before a state is loaded and stay alive as long as one may use it.
    kit::TestClock m_clock;
    std::unique_ptr<kit::Defaults> m_defaults;
};

} // namespace

TEST_F(DesktopSamplingStateTest, CacheVersionsDecideWhetherSamplesLoad)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> version;
        bool loads;
        qint64 versionAfter;
    };
    // A missing version is treated like an old one: with 3 stored, both sample keys are deleted
    // and 4 is written. A version of 5 loads and is not lowered to 4.
    const Case cases[] = {
        { "first launch, no version", std::nullopt, false, 4 },
        { "an old version", 3, false, 4 },
        { "the current version", 4, true, 4 },
        { "a newer version stays", 5, true, 5 },
    };
    for (const Case &c : cases) {
        // The cases share one defaults object, and the previous one left a version behind. Without
        // the removal the first-launch case would depend on its place in the table.
        defaults().remove(State::cacheVersionKey);
        if (c.version)
            storeVersion(*c.version);
        defaults().set(State::persistedSamplesKey,
            QVariantMap { { qs("A"), validSample("file:///w/a.png", "#102030", true) } });
        defaults().set(State::persistedGlobalSampleKey, validSample("file:///w/g.png", "#405060", false));

        const std::unique_ptr<State> state = load();
        EXPECT_EQ(state->desktopColorSampleForDisplay(qs("A")).has_value(), c.loads) << c.name;
        EXPECT_EQ(state->globalDesktopColorSample().has_value(), c.loads) << c.name;
        EXPECT_EQ(defaults().hasObject(State::persistedSamplesKey), c.loads) << c.name;
        EXPECT_EQ(defaults().hasObject(State::persistedGlobalSampleKey), c.loads) << c.name;
        EXPECT_EQ(defaults().integer(State::cacheVersionKey), c.versionAfter) << c.name;
    }
}

TEST_F(DesktopSamplingStateTest, StoredSamplesThatDoNotDecodeAreSkippedAndLeftAsStored)
{
    // With no version, loading would discard the whole table before a single entry was decoded.
    storeVersion(4);
    // A missing required entry costs the whole sample, while the optional entries of the wrong
    // type below are dropped one by one and their sample still loads.
    QVariantMap missingDecision = validSample("file:///w/b.png", "#FFFFFF", true);
    missingDecision.remove(qs("prefersWhiteText"));
    QVariantMap wrongTypes = validSample("file:///w/e.png", "#808080", false);
    // Types are not converted: the text "0.5" is not taken as a number, 1 is not taken as a
    // boolean and 7 is not taken as a token.
    wrongTypes.insert(qs("decisionMargin"), qs("0.5"));
    wrongTypes.insert(qs("isDarkAppearance"), 1);
    wrongTypes.insert(qs("wallpaperVariantToken"), 7);
    QVariantMap full = validSample("file:///w/f%20g.png", "#1E2A3B", true);
    full.insert(qs("decisionMargin"), 2.5);
    full.insert(qs("isDarkAppearance"), true);
    full.insert(qs("wallpaperVariantToken"), qs("Style:Dark"));
    const QVariantMap stored {
        { qs("A"), validSample("file:///w/a.png", "#102030", true) },
        { qs("B"), missingDecision },
        { qs("C"), validSample("not a url", "#102030", true) },
        { qs("D"), validSample("file:///w/d.png", "#abc", false) },
        { qs("E"), wrongTypes },
        { qs("F"), full },
        { qs("G"), validSample("", "#102030", true) },
    };
    defaults().set(State::persistedSamplesKey, stored);

    const std::unique_ptr<State> state = load();
    // A, D, E and F remain. B lacks its decision and the URLs of C and G are unusable, but D loads
    // despite its three-digit colour, which is read as black.
    EXPECT_EQ(state->desktopColorSamplesByDisplayID().keys().size(), 4);
    EXPECT_FALSE(state->desktopColorSampleForDisplay(qs("B"))) << "missing decision";
    EXPECT_FALSE(state->desktopColorSampleForDisplay(qs("C"))) << "URL that does not parse";
    EXPECT_FALSE(state->desktopColorSampleForDisplay(qs("G"))) << "empty URL";
    EXPECT_EQ(state->desktopColorSampleForDisplay(qs("D"))->color, QColor(Qt::black))
        << "unreadable colour text";
    const DesktopColorSample e = *state->desktopColorSampleForDisplay(qs("E"));
    EXPECT_EQ(e.decisionMargin, std::nullopt);
    EXPECT_EQ(e.isDarkAppearance, std::nullopt);
    EXPECT_EQ(e.wallpaperVariantToken, std::nullopt);
    EXPECT_EQ(*state->desktopColorSampleForDisplay(qs("F")),
        (DesktopColorSample { .imageURL = QUrl(qs("file:///w/f%20g.png")),
            .color = QColor(0x1E, 0x2A, 0x3B),
            .prefersWhiteText = true,
            .decisionMargin = 2.5,
            .isDarkAppearance = true,
            .wallpaperVariantToken = qs("Style:Dark") }));
    EXPECT_EQ(defaults().dictionary(State::persistedSamplesKey), stored) << "loading rewrites nothing";

    // The next store writes every sample from memory.
    state->storeDesktopColorSample(sample("file:///w/h.png", Qt::red, false), qs("H"));
    const QVariantMap written = *defaults().dictionary(State::persistedSamplesKey);
    // QVariantMap keeps its keys sorted, so the order of this list does not depend on the order of
    // storing.
    EXPECT_EQ(written.keys(), (QStringList { qs("A"), qs("D"), qs("E"), qs("F"), qs("H") }));
    // F had valid values throughout and comes back unchanged, with its encoded URL and the
    // capitals of its token.
    EXPECT_EQ(written.value(qs("F")).toMap(), full);
}

TEST_F(DesktopSamplingStateTest, APerDisplayTableWithANonDictionaryLoadsOnlyTheGlobalSample)
{
    storeVersion(4);
    // One value that is not a dictionary makes the whole table unusable, so the valid entry of A
    // is lost with it. That is stricter than for a dictionary that merely lacks an entry, which is
    // skipped alone.
    defaults().set(State::persistedSamplesKey,
        QVariantMap {
            { qs("A"), validSample("file:///w/a.png", "#102030", true) }, { qs("B"), qs("oops") } });
    defaults().set(State::persistedGlobalSampleKey, validSample("file:///w/g.png", "#405060", false));
    const std::unique_ptr<State> state = load();
    EXPECT_TRUE(state->desktopColorSamplesByDisplayID().isEmpty());
    // A has no sample of its own, so it is answered with the global one, which is decoded
    // separately.
    EXPECT_EQ(state->desktopColorSampleForDisplay(qs("A"))->imageURL, QUrl(qs("file:///w/g.png")));
}

TEST_F(DesktopSamplingStateTest, StoringReportsOnlyColourAndDecisionChanges)
{
    // Loading without a version also writes the current one. The states loaded inside the loop
    // depend on that, since they would otherwise discard the samples just stored.
    const std::unique_ptr<State> state = load();
    struct Step
    {
        const char *name;
        DesktopColorSample sample;
        bool changed;
    };
    DesktopColorSample withMargin = sample("file:///w/b.png", QColor(0x20, 0x20, 0x20), true);
    withMargin.decisionMargin = 3.0;
    withMargin.wallpaperVariantToken = qs("style:dark");
    // Each step is compared with the sample the step before it left, so their order matters. In
    // the third, 0.1255 of 255 is about 32.002, which gives the same hex text as 0x20: the colours
    // differ slightly but no change is reported.
    const Step steps[] = {
        { "first sample", sample("file:///w/a.png", QColor(0x20, 0x20, 0x20), true), true },
        { "another URL, margin and token only", withMargin, false },
        { "a colour under the same text",
            sample("file:///w/b.png", QColor::fromRgbF(0.1255f, 0.1255f, 0.1255f), true), false },
        { "another decision", sample("file:///w/b.png", QColor(0x20, 0x20, 0x20), false), true },
        { "another colour", sample("file:///w/b.png", QColor(0x21, 0x20, 0x20), false), true },
    };
    for (const Step &step : steps) {
        EXPECT_EQ(state->storeDesktopColorSample(step.sample, qs("A")), step.changed) << step.name;
        EXPECT_EQ(state->desktopColorSampleForDisplay(qs("A")), step.sample)
            << step.name << ": stored anyway";
        // A second state reads the defaults afresh, so this sees the persisted sample even for
        // steps that reported no change.
        EXPECT_EQ(load()->desktopColorSampleForDisplay(qs("A"))->imageURL, step.sample.imageURL)
            << step.name << ": persisted";
    }

    DesktopColorSample notFinite = sample("file:///w/n.png", Qt::white, false);
    // JSON has no number for infinity. The margin is dropped both from the sample in memory and
    // from the stored dictionary, so the two do not disagree after a restart.
    notFinite.decisionMargin = std::numeric_limits<double>::infinity();
    state->storeDesktopColorSample(notFinite, std::nullopt);
    EXPECT_EQ(state->globalDesktopColorSample()->decisionMargin, std::nullopt);
    EXPECT_FALSE(defaults().dictionary(State::persistedGlobalSampleKey)->contains(qs("decisionMargin")));
}

TEST_F(DesktopSamplingStateTest, TokensAndTheGlobalFallback)
{
    const std::unique_ptr<State> state = load();
    // Without a sample for the display or a global one the token is empty.
    EXPECT_EQ(state->desktopColorSampleToken(qs("A")), QString());
    state->storeDesktopColorSample(sample("file:///w/g.png", QColor(0x1E, 0x2A, 0x3B), true), std::nullopt);
    EXPECT_EQ(state->desktopColorSampleToken(qs("A")), qs("-#1E2A3B-fgw")) << "the global sample";
    state->storeDesktopColorSample(sample("file:///w/a.png", QColor(0xF0, 0xF0, 0xF0), false), qs("A"));
    // Its own sample now goes before the global one, and "fgd" stands for the dark text chosen.
    // Asking without a display still yields the global token.
    EXPECT_EQ(state->desktopColorSampleToken(qs("A")), qs("-#F0F0F0-fgd"));
    EXPECT_EQ(state->desktopColorSampleToken(std::nullopt), qs("-#1E2A3B-fgw"));
}

TEST_F(DesktopSamplingStateTest, ClearingTheLastSampleRemovesTheKeys)
{
    const std::unique_ptr<State> state = load();
    state->storeDesktopColorSample(sample("file:///w/a.png", Qt::black, true), qs("A"));
    state->storeDesktopColorSample(sample("file:///w/g.png", Qt::black, true), std::nullopt);
    // The wallpaper facts are public fields beside the samples. Setting one per display and one
    // global fact shows that the clear covers both kinds.
    state->desktopWallpaperVariantTokenByDisplayID.insert(qs("A"), qs("style:dark"));
    state->globalDesktopWallpaperPrefersDark = true;
    ASSERT_TRUE(defaults().hasObject(State::persistedSamplesKey));
    state->scheduleDeferredClear([] {}, 8.0);

    // The keys are removed altogether and not left holding empty tables. The clear scheduled above
    // stays pending, so a caller that wants it gone has to cancel it separately.
    state->clearDesktopColorSamples();
    EXPECT_FALSE(defaults().hasObject(State::persistedSamplesKey));
    EXPECT_FALSE(defaults().hasObject(State::persistedGlobalSampleKey));
    EXPECT_FALSE(state->desktopColorSampleForDisplay(qs("A")));
    EXPECT_TRUE(state->desktopWallpaperVariantTokenByDisplayID.isEmpty());
    EXPECT_FALSE(state->globalDesktopWallpaperPrefersDark);
    EXPECT_TRUE(state->deferredDesktopColorClearWorkItem()) << "a pending clear is not touched";
    // The version survives the clear, so samples stored afterwards are accepted at the next load.
    EXPECT_EQ(defaults().integer(State::cacheVersionKey), 4);
}

TEST_F(DesktopSamplingStateTest, LoadedURLsCountAsFreshlyResolved)
{
    storeVersion(4);
    defaults().set(State::persistedSamplesKey,
        QVariantMap { { qs("A"), validSample("file:///w/a.png", "#102030", true) } });
    defaults().set(State::persistedGlobalSampleKey, validSample("file:///w/g.png", "#405060", false));
    // The clock moves only when it is advanced, so this is also the moment at which the loaded
    // URLs are stamped.
    const QDateTime loadedAt = m_clock.now();
    const std::unique_ptr<State> state = load();
    const QUrl a(qs("file:///w/a.png"));
    struct Case
    {
        const char *name;
        std::optional<QString> display;
        double age;
        std::optional<QUrl> expected;
    };
    // An age below 60 s is fresh and 60 s itself is not. A stamp 30 s ahead of the given time
    // gives a negative age, which also passes as fresh.
    const Case cases[] = {
        { "just loaded", qs("A"), 0.0, a },
        { "a moment before the maximum age", qs("A"), 59.999, a },
        { "exactly the maximum age", qs("A"), 60.0, std::nullopt },
        { "resolved in the future", qs("A"), -30.0, a },
        { "a display without a URL", qs("B"), 0.0, std::nullopt },
        { "the global URL", std::nullopt, 10.0, QUrl(qs("file:///w/g.png")) },
    };
    // Ages are turned into whole milliseconds, and the cast cuts off any fraction. For 59.999 the
    // result therefore stays below 60000.
    for (const Case &c : cases)
        EXPECT_EQ(
            state->cachedWallpaperURLForDisplay(c.display, 60.0, loadedAt.addMSecs(qint64(c.age * 1000))),
            c.expected)
            << c.name;
    EXPECT_TRUE(state->desktopWallpaperVariantTokenByDisplayID.isEmpty())
        << "only the URL is known at launch";

    // Only the time stamps are dropped, for the displays and the global URL alike. The lookup then
    // refuses a URL of age zero while the field still holds it.
    state->invalidateWallpaperURLValidation();
    EXPECT_EQ(state->cachedWallpaperURLForDisplay(qs("A"), 60.0, loadedAt), std::nullopt);
    EXPECT_EQ(state->cachedWallpaperURLForDisplay(std::nullopt, 60.0, loadedAt), std::nullopt);
    EXPECT_EQ(state->desktopWallpaperURLByDisplayID.value(qs("A")), a) << "the URL itself stays";
}

TEST_F(DesktopSamplingStateTest, ALaterScheduleReplacesThePendingClear)
{
    const std::unique_ptr<State> state = load();
    QStringList ran;
    bool fieldClearedFirst = false;
    state->scheduleDeferredClear([&] { ran.append(qs("first")); }, 8.0);
    // The second clear is scheduled at 4 s and so falls due at 12 s. At 11.9 s nothing has run,
    // although the first was due at 8 s, and at 12.1 s the second has run alone.
    m_clock.advance(4.0);
    state->scheduleDeferredClear(
        [&] {
            // Looked at from inside the work, because afterwards the field is empty whether it was
            // reset before the work or after it.
            fieldClearedFirst = !state->deferredDesktopColorClearWorkItem().has_value();
            ran.append(qs("second"));
        },
        8.0);
    m_clock.advance(7.9);
    EXPECT_TRUE(ran.isEmpty()) << "the first would have run at 8 s";
    m_clock.advance(0.2);
    EXPECT_EQ(ran, QStringList { qs("second") });
    EXPECT_TRUE(fieldClearedFirst);
    EXPECT_FALSE(state->deferredDesktopColorClearWorkItem());

    state->scheduleDeferredClear([&] { ran.append(qs("cancelled")); }, 8.0);
    // Both the field and the timer have to go: 10 s are enough for a clear of 8 s that had merely
    // been forgotten by the field to run.
    state->cancelDeferredClear();
    EXPECT_FALSE(state->deferredDesktopColorClearWorkItem());
    m_clock.advance(10.0);
    EXPECT_EQ(ran, QStringList { qs("second") });
}

TEST_F(DesktopSamplingStateTest, TheClearStillRunsItsWorkWhenTheStateIsGone)
{
    std::unique_ptr<State> state = load();
    int runs = 0;
    state->scheduleDeferredClear([&] { ++runs; }, 8.0);
    // Destroying the state does not cancel the pending work, so whatever the work captures has to
    // outlive the delay and not merely the state. Here the counter belongs to the test body and is
    // still alive.
    state.reset();
    // Reaching the delay exactly is enough for the work to run.
    m_clock.advance(8.0);
    EXPECT_EQ(runs, 1);
}
