// What the settings store answers about a display's wallpaper and desktop sample.
#include "user_settings_test_support.h"

#include "kit/observable.h"

#include <QStringList>

namespace {

// The style is spelled with a capital A, and the cases below expect it to count as automatic, so
// the store has to match the style without regard to case.
const QString automaticToken = QStringLiteral("provider:com.apple.wallpaper.choice.sonoma#style:Automatic");

// A wallpaper seam whose answers the test sets; records every resolution it was asked for.
class FakeWallpaperSource : public WallpaperSamplingSource
{
public:
    // Construction makes this object the current source for the store, and destruction sets the
    // current source to null instead of putting an earlier one back. Two of these must therefore
    // not overlap: the end of the first to go would leave the other unregistered.
    FakeWallpaperSource() { WallpaperSamplingSource::setCurrent(this); }
    ~FakeWallpaperSource() override { WallpaperSamplingSource::setCurrent(nullptr); }

    // The request is logged before the answer is returned, so a resolution that yields nothing
    // counts in asked as well. A dash stands for an absent ID: "A/-" is display A without a
    // fallback, "-/B" is no display named and B as the fallback.
    std::optional<DesktopWallpaperFacts> resolveWallpaperContext(
        const std::optional<QString> &displayId, const std::optional<QString> &fallbackDisplayId) override
    {
        asked.append(displayId.value_or(qs("-")) + qs("/") + fallbackDisplayId.value_or(qs("-")));
        return context;
    }
    QColor representativeColorForDisplay(const std::optional<QString> &) const override { return serviceColor; }
    // One ID is compared, so at most one display at a time counts as having had its wallpaper file
    // read.
    bool lastSamplingReadWallpaper(const QString &displayId) const override { return displayId == fileSampled; }

    // No value means that no context could be found, which differs from facts whose fields are
    // empty: the first leaves the kept facts standing, the second replaces them.
    std::optional<DesktopWallpaperFacts> context;
    QColor serviceColor = QColor(0x10, 0x20, 0x30);
    QString fileSampled;
    QStringList asked;
};

// URL, token, dark preference, colour and sampling flag are all filled in, so comparing a whole
// result with this value shows a field lost on the way through the store.
DesktopWallpaperFacts macintosh()
{
    return DesktopWallpaperFacts {
        .imageURL = QUrl(qs("file:///w/mac.heic")),
        .wallpaperVariantToken = qs("provider:com.apple.wallpaper.choice.macintosh#colorscheme:blue"),
        .prefersDarkVariant = true,
        .representativeColor = QColor(0x20, 0x40, 0x80),
        .usesRepresentativeColorSampling = true,
    };
}

// The seam is a member of the derived fixture, so it is registered before a test body first asks
// for the store, and it unregisters before the members of the base fixture are destroyed.
class DesktopSampleQueriesTest : public UserSettingsTest
{
protected:
    DesktopSampleQueriesTest() { m_displays = { displayA(), displayB() }; }

    FakeWallpaperSource m_source;
};

} // namespace

TEST_F(DesktopSampleQueriesTest, WallpaperFactsAreResolvedAtMostOnceAMinute)
{
    m_source.context = macintosh();
    const QDateTime start = m_clock.now();
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), start), macintosh());
    // At 59 s the facts still count as fresh, so the log keeps its single entry.
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), start.addSecs(59)), macintosh());
    EXPECT_EQ(m_source.asked, QStringList { qs("A/-") });

    // The other display and the global facts are kept apart.
    store().resolveWallpaperContext(qs("B"), start);
    store().resolveWallpaperContext(std::nullopt, start);
    EXPECT_EQ(m_source.asked, (QStringList { qs("A/-"), qs("B/-"), qs("-/-") }));

    // Freshness ends at exactly 60 s, so this call asks again and brings the log from three
    // entries to four.
    store().resolveWallpaperContext(qs("A"), start.addSecs(60));
    EXPECT_EQ(m_source.asked.size(), 4);
    // The facts resolved at 60 s are one second old at the next call. Dropping their validation
    // forces a fifth request all the same.
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    store().resolveWallpaperContext(qs("A"), start.addSecs(61));
    EXPECT_EQ(m_source.asked.size(), 5);

    // A desktop without a picture is resolved no more often.
    m_source.context = DesktopWallpaperFacts { .wallpaperVariantToken = qs("plain") };
    // The clock value passed below is again 61 s, so without this the facts just resolved would
    // answer and the new context would not be seen.
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), start.addSecs(61)).wallpaperVariantToken, qs("plain"));
    EXPECT_EQ(
        store().resolveWallpaperContext(qs("A"), start.addSecs(100)).wallpaperVariantToken, qs("plain"));
    EXPECT_EQ(m_source.asked.size(), 6);

    // Nor is one where nothing shows a picture: until the minute is up the kept facts answer.
    m_source.context.reset();
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), start.addSecs(61)).wallpaperVariantToken, qs("plain"));
    EXPECT_EQ(
        store().resolveWallpaperContext(qs("A"), start.addSecs(120)).wallpaperVariantToken, qs("plain"));
    EXPECT_EQ(m_source.asked.size(), 7);
    store().resolveWallpaperContext(qs("A"), start.addSecs(121));
    EXPECT_EQ(m_source.asked.size(), 8);

    // The display being drawn names the screen when the caller names none.
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    // Nothing pops the entry again, so this step comes last in the test. From here on a call that
    // names no display carries B as its fallback, while the first ID stays absent.
    store().renderContextState().renderingDisplayContextStack().push(qs("B"));
    store().resolveWallpaperContext(std::nullopt, start.addSecs(62));
    EXPECT_EQ(m_source.asked.last(), qs("-/B"));
}

TEST_F(DesktopSampleQueriesTest, WithoutAContextTheKeptFactsAnswerHoweverOld)
{
    // With no context and nothing kept, the result is a default-constructed value and not an
    // error.
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), m_clock.now()), DesktopWallpaperFacts {});

    m_source.context = macintosh();
    // The clock stands still in this test, so only dropping the validation makes sure that the
    // next call reaches the seam and picks up the new context.
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    store().resolveWallpaperContext(qs("A"), m_clock.now());
    m_source.context.reset();
    // An hour is far beyond the minute, so the seam is asked and finds nothing. The old facts are
    // returned whole and are not discarded for their age.
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), m_clock.now().addSecs(3600)), macintosh());
    // A context without token or colour removes what was kept of them.
    m_source.context = DesktopWallpaperFacts { .imageURL = QUrl(qs("file:///w/plain.png")) };
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    store().resolveWallpaperContext(qs("A"), m_clock.now());
    // With the seam silent again, the comparison below sees what was really kept: the URL of the
    // second context, with nothing of the first one's token, colour or dark preference mixed in.
    m_source.context.reset();
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), m_clock.now()),
        DesktopWallpaperFacts { .imageURL = QUrl(qs("file:///w/plain.png")) });
}

TEST_F(DesktopSampleQueriesTest, TheDesktopSampleKeyNamesWallpaperSampleAndVariant)
{
    // Neither facts nor a sample exist yet, so the key is the bare word.
    EXPECT_EQ(store().desktopSampleKeyForDisplay(qs("A")), qs("fallback"));

    m_source.context = DesktopWallpaperFacts { .imageURL = QUrl(qs("file:///w/a b.png")) };
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    // prefersWhiteText is not set here, so the "fgw" in the key comes from the default of the
    // sample. The space in the URL appears as %20, because the key uses the encoded form.
    store().desktopSamplingState().storeDesktopColorSample(
        DesktopColorSample { .imageURL = QUrl(qs("file:///w/a b.png")), .color = QColor(Qt::black) }, qs("A"));
    EXPECT_EQ(store().desktopSampleKeyForDisplay(qs("A")), qs("file:///w/a%20b.png-#000000-fgw"));

    m_source.context = macintosh();
    store().desktopSamplingState().invalidateWallpaperURLValidation();
    // The URL part follows the current facts while the colour part still comes from the sample
    // stored for the earlier picture. A change of wallpaper thus alters the key before a new
    // sample arrives.
    EXPECT_EQ(store().desktopSampleKeyForDisplay(qs("A")),
        qs("file:///w/mac.heic-#000000-fgw-variant:provider:com.apple.wallpaper.choice.macintosh#colorscheme:blue"));
    // The variant is appended even when there is neither a URL nor a sample token.
    EXPECT_EQ(desktopSampleKey(std::nullopt, QString(), qs("style:dark")), qs("fallback-variant:style:dark"));
}

TEST_F(DesktopSampleQueriesTest, AnAutomaticWallpaperShowsItsContextColourUntilItsFileIsSampled)
{
    // This differs from the serviceColor of the seam, so each result tells which of the two
    // sources supplied it.
    const QColor contextColor(0xAA, 0x55, 0x00);
    struct Case
    {
        const char *name;
        std::optional<QString> token;
        bool fileSampled;
        QColor expected;
    };
    // The context colour is expected only when the token is automatic and the file has not been
    // read. A fixed style or a missing token leads to the colour of the service, although the
    // context offers one too.
    const QList<Case> cases {
        { "automatic, not sampled", automaticToken, false, contextColor },
        { "automatic, file sampled", automaticToken, true, m_source.serviceColor },
        { "fixed style", qs("style:dark"), false, m_source.serviceColor },
        { "no token", std::nullopt, false, m_source.serviceColor },
    };
    for (const Case &c : cases) {
        m_source.context = DesktopWallpaperFacts { .imageURL = QUrl(qs("file:///w/x.heic")),
            .wallpaperVariantToken = c.token,
            .representativeColor = contextColor };
        m_source.fileSampled = c.fileSampled ? qs("A") : QString();
        // The clock does not move between the cases, so the facts of the first case would
        // otherwise stay fresh and answer for all the later ones.
        store().desktopSamplingState().invalidateWallpaperURLValidation();
        EXPECT_EQ(store().desktopRepresentativeColor(qs("A")), c.expected) << c.name;
        EXPECT_EQ(store().isWallpaperFileSampled(qs("A")), c.fileSampled) << c.name;
    }
    EXPECT_FALSE(store().isWallpaperFileSampled(std::nullopt));
}

TEST_F(DesktopSampleQueriesTest, TraitsAreTheFactsWithoutTheFileAndFollowTheSampleGeneration)
{
    m_source.context = macintosh();
    // The URL is the one fact left out. The expected record below takes over the other four values
    // unchanged.
    const DisplayWallpaperRecord traits = store().desktopWallpaperTraits(qs("A"));
    EXPECT_EQ(traits,
        (DisplayWallpaperRecord { .wallpaperVariantToken = macintosh().wallpaperVariantToken,
            .prefersDarkVariant = true,
            .representativeColor = macintosh().representativeColor,
            .usesRepresentativeColorSampling = true }));

    int changes = 0;
    // The first function is run to note what it reads, and the second is called when something it
    // read changes. The clear is invoked directly, without its delay, and the single notification
    // shows that reading the traits also reads the sample generation.
    kit::withObservationTracking([&] { store().desktopWallpaperTraits(qs("A")); }, [&] { ++changes; });
    store().performDeferredDesktopSampleClear();
    EXPECT_EQ(changes, 1);
}

TEST_F(DesktopSampleQueriesTest, AWallpaperStoreChangeReplacesTheFactsButNotTheSample)
{
    m_source.context = macintosh();
    store().resolveWallpaperContext(qs("A"), m_clock.now());
    const DesktopColorSample sample { .imageURL = QUrl(qs("file:///w/mac.heic")), .color = QColor(Qt::blue) };
    store().desktopSamplingState().storeDesktopColorSample(sample, qs("A"));

    // Two minutes make the facts resolved above stale. If the call below answers without a new
    // request, that can only be because the store change stamped its own facts as fresh.
    m_clock.advance(120);
    store().handleWallpaperStoreChange(qs("A"), QUrl(qs("file:///w/new.jpg")), std::nullopt, false);
    // Fresh for a minute from now: answered without the seam.
    EXPECT_EQ(store().resolveWallpaperContext(qs("A"), m_clock.now().addSecs(30)),
        (DesktopWallpaperFacts { .imageURL = QUrl(qs("file:///w/new.jpg")), .prefersDarkVariant = false }));
    EXPECT_EQ(m_source.asked.size(), 1);
    // The sample still carries the URL of the old picture: reporting a new wallpaper does not by
    // itself resample or drop the colour.
    EXPECT_EQ(store().desktopSamplingState().desktopColorSampleForDisplay(qs("A")), sample);
}

TEST_F(DesktopSampleQueriesTest, WallpaperKinds)
{
    // The kind is taken from the file extension whatever its case, so "MOV" is a video and "JPG"
    // an image. An SVG and a name without an extension both end up as "other".
    const QList<std::pair<const char *, const char *>> cases {
        { "file:///w/Sonoma.MOV", "video" },
        { "file:///w/clip.hevc", "video" },
        { "file:///w/photo.JPG", "image" },
        { "file:///w/scan.tif", "image" },
        { "file:///w/drawing.svg", "other" },
        { "file:///w/noextension", "other" },
    };
    for (const auto &[url, kind] : cases)
        EXPECT_EQ(wallpaperKindToken(QUrl(qs(url))), qs(kind)) << url;

    const DesktopWallpaperFacts movie { .imageURL = QUrl(qs("file:///w/a.mov")) };
    // The URL of the sample goes before that of the facts: a HEIC sample over MOV facts gives
    // "image". "unknown" is kept for the case where neither has a URL, unlike "other", which needs
    // one.
    EXPECT_EQ(wallpaperKindForSample(std::nullopt, DesktopWallpaperFacts {}), qs("unknown"));
    EXPECT_EQ(wallpaperKindForSample(std::nullopt, movie), qs("video"));
    EXPECT_EQ(wallpaperKindForSample(DesktopColorSample { .imageURL = QUrl(qs("file:///w/a.heic")) }, movie),
        qs("image"));
}

TEST_F(DesktopSampleQueriesTest, CustomBackgroundColoursFallBackToTheLastShown)
{
    UserSettings &s = store();
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    const UserSettingsFallbackColorState::ColorPair fallback = s.fallbackColorState().lastGradientFallbackPair();
    struct Case
    {
        const char *name;
        std::optional<QColor> start;
        std::optional<QColor> end;
        UserSettingsFallbackColorState::ColorPair expected;
    };
    // A single given colour fills both ends, so red without an end gives red and red and not red
    // with half of the fallback. The pair is used only when both are missing.
    const QList<Case> cases {
        { "both", red, blue, { red, blue } },
        { "start only", red, std::nullopt, { red, red } },
        { "end only", std::nullopt, blue, { blue, blue } },
        { "neither", std::nullopt, std::nullopt, fallback },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(s.customGradientColorsOrFallback(
                      { .customGradientStartColor = c.start, .customGradientEndColor = c.end }),
            c.expected)
            << c.name;
    }
    EXPECT_EQ(s.customSolidColorOrFallback({ .customSolidColor = red }), red);
    EXPECT_EQ(s.customSolidColorOrFallback({}), s.fallbackColorState().lastSolidFallbackColor());
}

TEST_F(DesktopSampleQueriesTest, ShownGradientColoursTakeTheGivenOnesElseTheCurrentFallbackPair)
{
    UserSettings &s = store();
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    // A pair set after loading, so a result of the initial pair would show a stale read.
    const UserSettingsFallbackColorState::ColorPair recorded { QColor(Qt::yellow), QColor(Qt::cyan) };
    s.fallbackColorState().recordGradientColors(recorded[0], recorded[1]);
    struct Case
    {
        const char *name;
        std::optional<QColor> start;
        std::optional<QColor> end;
        UserSettingsFallbackColorState::ColorPair expected;
    };
    // The row without colours runs last and still expects yellow and cyan after red and blue were
    // passed in, so asking for the shown colours must not record them as the new fallback.
    const QList<Case> cases {
        { "both", red, blue, { red, blue } },
        { "the same colour twice", blue, blue, { blue, blue } },
        { "start only", red, std::nullopt, { red, red } },
        { "end only", std::nullopt, blue, { blue, blue } },
        { "neither", std::nullopt, std::nullopt, recorded },
    };
    for (const Case &c : cases)
        EXPECT_EQ(s.shownGradientColors(c.start, c.end), c.expected) << c.name;
}

TEST_F(DesktopSampleQueriesTest, TheContentColorTokenFollowsTheGlobalColourForADisplayToo)
{
    int changes = 0;
    // The token is read for display A, yet the setter names no display. The notification proves
    // that the per-display reading depends on the global colour as well.
    kit::withObservationTracking([&] { store().contentColorToken(qs("A")); }, [&] { ++changes; });
    store().setCustomContentColor(QColor(Qt::red));
    EXPECT_EQ(changes, 1);
}
