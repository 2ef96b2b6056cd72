// The wallpaper record of a display that faces read.
#include "user_settings_test_support.h"

#include "kit/observable.h"

#include <QStringList>

namespace {

// A wallpaper seam that knows display "A" and records what it was asked.
class FakeWallpaperSource : public WallpaperSamplingSource
{
public:
    // The fake installs itself as the current source for as long as it lives and puts null back
    // afterwards. A test therefore keeps it as a local variable around its reads, and tests that
    // create none run without a source.
    FakeWallpaperSource() { WallpaperSamplingSource::setCurrent(this); }
    ~FakeWallpaperSource() override { WallpaperSamplingSource::setCurrent(nullptr); }

    WallpaperContext resolveWallpaperContext(
        const std::optional<QString> &key, const QDateTime &date) override
    {
        // A missing key is logged as a visible marker, so a question asked without a display would
        // show up in the list.
        askedKeys.append(key.value_or(qs("<none>")));
        askedDates.append(date);
        // An optional without a value also differs from "A", so a missing key gets the same empty
        // context as an unknown display.
        if (key != qs("A"))
            return {};
        return WallpaperContext {
            .fileURL = qs("/w/mac.heic"),
            .variantToken = qs("provider:com.apple.wallpaper.choice.macintosh#colorscheme:blue"),
            .prefersDark = true,
            .representativeColor = QColor(0x20, 0x40, 0x80),
            .usesRepresentativeColorSampling = true,
        };
    }

    QStringList askedKeys;
    QList<QDateTime> askedDates;
};

} // namespace

TEST_F(UserSettingsTest, TheWallpaperRecordIsTheSeamsContextOfTheDisplay)
{
    FakeWallpaperSource source;
    // "B" comes first on purpose: the first connected display is then one the fake knows nothing
    // about, which tells the fallback apart from the display being drawn.
    m_displays = { displayB(), displayA() };
    const DisplayWallpaperRecord known {
        .wallpaperVariantToken = qs("provider:com.apple.wallpaper.choice.macintosh#colorscheme:blue"),
        .prefersDarkVariant = true,
        .representativeColor = QColor(0x20, 0x40, 0x80),
        .usesRepresentativeColorSampling = true,
    };
    EXPECT_EQ(store().prefersDarkWallpaper(qs("A")), known);
    // Nothing known of "B": no token, and no representative-colour sampling.
    EXPECT_EQ(store().prefersDarkWallpaper(qs("B")), DisplayWallpaperRecord {});

    // Without a display: the one being drawn, else the first connected one.
    auto &displays = store().renderContextState().renderingDisplayContextStack();
    // While "A" is on the stack, a read without a display yields the known record. After the pop
    // it falls back to "B", the first in the list, and the record is empty.
    displays.push(qs("A"));
    EXPECT_EQ(store().prefersDarkWallpaper(std::nullopt), known);
    displays.pop();
    EXPECT_EQ(store().prefersDarkWallpaper(std::nullopt), DisplayWallpaperRecord {});
    // Four reads give four questions, the last two already resolved to a display id before the
    // source is asked.
    EXPECT_EQ(source.askedKeys, (QStringList { qs("A"), qs("B"), qs("A"), qs("B") }));
}

TEST_F(UserSettingsTest, TheWallpaperRecordIsResolvedAtTheRenderDate)
{
    FakeWallpaperSource source;
    m_displays = { displayA() };
    const QDateTime rendered = QDateTime::fromSecsSinceEpoch(1'600'000'000);
    store().prefersDarkWallpaper(qs("A"));
    store().renderContextState().renderingDateContextStack().push(rendered);
    store().prefersDarkWallpaper(qs("A"));
    store().renderContextState().renderingDateContextStack().pop();
    // The first read finds no render date and uses the clock's time; the second uses the pushed
    // date.
    EXPECT_EQ(source.askedDates, (QList<QDateTime> { m_clock.now(), rendered }));
}

TEST_F(UserSettingsTest, WithoutAWallpaperSubsystemTheRecordHasNoToken)
{
    m_displays = { displayA() };
    const DisplayWallpaperRecord record = store().prefersDarkWallpaper(qs("A"));
    EXPECT_EQ(record.wallpaperVariantToken, std::nullopt);
    EXPECT_FALSE(record.usesRepresentativeColorSampling);
}

TEST_F(UserSettingsTest, ReadingTheWallpaperRecordObservesTheSampleGeneration)
{
    m_displays = { displayA() };
    int changes = 0;
    // Only the registration matters here, so the record is dropped.
    kit::withObservationTracking([&] { store().prefersDarkWallpaper(qs("A")); }, [&] { ++changes; });
    store().performDeferredDesktopSampleClear();
    EXPECT_EQ(changes, 1);
}
