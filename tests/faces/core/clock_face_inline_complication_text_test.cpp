// The inline complication text: pieces, gaps and colours per segment set, the choice of layout, the icons
// width, updates in place, the per-second time line, and a rendered row.
#include "faces/core/clock_face_inline_complication_text.h"

#include "complications/complication_live_data.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/complication_marquee_view.h"
#include "faces/core/face_legibility_shadow.h"
#include "kit/test_clock.h"
#include "kit/views/text_view.h"
#include "kit/views/view_image.h"

#include <QImage>
#include <QPainter>

#include "scaled_view_host.h"

#include <gtest/gtest.h>

namespace {

using Text = ClockFaceInlineComplicationText;
using Layout = Text::Layout;

// Readings are plain public members, so a test can change them between two updates of a view. The
// object does not install itself; the fixture does that.
class FakeLiveData final : public ComplicationLiveData
{
public:
    WeatherReading weather() const override { return weatherReading; }
    PowerReading power() const override { return powerReading; }
    NowPlayingSnapshot nowPlaying() const override { return snapshot; }

    WeatherReading weatherReading { QStringLiteral("21°C"), QStringLiteral("12 km/h"), QStringLiteral("05:10"),
        QStringLiteral("21:40"), 2, QStringLiteral("Partly cloudy"), true };
    PowerReading powerReading { 80, false };
    NowPlayingSnapshot snapshot;
};

// Walks the tree depth first and adds a parent before its children, so results come in
// drawing-tree order. The dynamic cast also accepts classes derived from T.
template <typename T> void collect(const kit::View &view, QList<const T *> &found)
{
    if (const auto *match = dynamic_cast<const T *>(&view))
        found.append(match);
    for (const auto &subview : view.subviews())
        collect(*subview, found);
}

// The pointers are borrowed from the tree and hold only as long as those subviews exist, so
// collect again after an update that may rebuild them.
template <typename T> QList<const T *> all(const kit::View &view)
{
    QList<const T *> found;
    collect(view, found);
    return found;
}

class InlineComplicationTextTest : public testing::Test
{
protected:
    // Installs the readings for the whole test. Views read them through the shared current object,
    // so a value must be set in `live` before the view is made or its fields are set again.
    InlineComplicationTextTest() { ComplicationLiveData::setCurrent(&live); }
    // Clears the shared pointer while `live` still exists, so nothing is left pointing at a
    // destroyed member.
    ~InlineComplicationTextTest() override { ComplicationLiveData::setCurrent(nullptr); }

    // Common starting values. The size 20 and the spacing 10 are what the expected widths and gaps
    // in the tests are worked out from.
    static Text::Fields fields(ComplicationType type)
    {
        Text::Fields f;
        f.type = type;
        f.font = kit::Font::systemFont(20);
        f.color = Qt::white;
        f.spacing = 10;
        return f;
    }

    // A track playing 65 s into 200 s, measured now.
    NowPlayingSnapshot playing(const QString &artist = QStringLiteral("Artist"),
        const QString &title = QStringLiteral("Title")) const
    {
        NowPlayingSnapshot snapshot;
        snapshot.playbackState = NowPlayingPlaybackState::playing;
        snapshot.hasCurrentItem = true;
        snapshot.artist = artist;
        snapshot.title = title;
        snapshot.elapsedTime = 65;
        snapshot.duration = 200;
        // The position is counted from this moment, so advancing the test clock also advances the
        // track.
        snapshot.timestamp = clock.now();
        return snapshot;
    }

    kit::TestClock clock;
    FakeLiveData live;
};

TEST_F(InlineComplicationTextTest, GapsAndColoursPerSegmentSet)
{
    Text::Fields f = fields(ComplicationType::weatherSummary);
    f.iconValueSpacingMultiplier = 0.5;
    f.sectionSpacingMultiplier = 2.0;
    const Text summary(f);
    const QList<ComplicationInlineSegment> pieces = summary.segments();
    ASSERT_EQ(pieces.size(), 6);
    // The base gap is 10 * 1.24 = 12.4. Between an icon and its text it is halved to 6.2, between
    // a text and the next icon doubled to 24.8, and nothing follows the last piece.
    const qreal expected[] = { 6.2, 24.8, 6.2, 24.8, 6.2, 0 };
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(summary.gapAfterSegment(pieces, i), expected[i], 1e-9) << i;
    EXPECT_EQ(summary.textColor(pieces, 1), f.color) << "text after a weather symbol";

    // Negative factors close mixed gaps; a negative base between equals is kept.
    f.iconValueSpacingMultiplier = -1;
    // The factor -1 would give -12.4, but a gap between an icon and a text stops at zero.
    EXPECT_EQ(Text(f).gapAfterSegment(pieces, 0), 0);
    f.spacing = -5;
    const Text negative(f);
    const QList<ComplicationInlineSegment> sameKinds { ComplicationInlineSegment::text(QStringLiteral("a")),
        ComplicationInlineSegment::text(QStringLiteral("b")) };
    // Two texts are pieces of the same kind, so neither factor applies and the negative base comes
    // through unclamped: -5 * 1.24 = -6.2.
    EXPECT_NEAR(negative.gapAfterSegment(sameKinds, 0), -6.2, 1e-9);

    // The text after the play symbol shares its raised alpha; empty texts are dropped.
    live.snapshot = playing();
    live.snapshot.playbackState = NowPlayingPlaybackState::paused;
    Text::Fields media = fields(ComplicationType::playingNow);
    media.color = QColor(255, 255, 255, 100);
    media.isAnimationActive = false;
    const Text paused(media);
    const QList<ComplicationInlineSegment> mediaPieces = paused.segments();
    ASSERT_EQ(mediaPieces.size(), 2);
    EXPECT_EQ(mediaPieces[0].visualAsset()->symbolName(), QStringLiteral("pause.circle.fill"));
    // The colour comes in with an alpha of 100 / 255, about 0.39, and is raised to 0.82. The
    // tolerance covers rounding in the colour's stored alpha.
    EXPECT_NEAR(paused.textColor(mediaPieces, 1).alphaF(), 0.82, 0.002);

    Text::Fields date = fields(ComplicationType::dateShort);
    date.secondaryText = QStringLiteral("FRI 26");
    // The short date comes from the caller as secondaryText. Without it, as in the next check, the
    // row has no pieces at all.
    EXPECT_EQ(Text(date).segments(), QList<ComplicationInlineSegment>({ ComplicationInlineSegment::text(QStringLiteral("FRI 26")) }));
    EXPECT_TRUE(Text(fields(ComplicationType::dateShort)).segments().isEmpty());
}

TEST_F(InlineComplicationTextTest, LayoutChoice)
{
    struct Case
    {
        const char *name;
        // Alters the starting fields and snapshot just before the view is made. An empty function
        // keeps them: a live track with a position, a limit of 200 and the marquee allowed.
        std::function<void(Text::Fields &, NowPlayingSnapshot &)> change;
        Layout layout;
    };
    // A position, or a track that is forced to show, selects the time layout while the face is
    // live. Otherwise the marquee needs a live face, permission, a width limit and a line that
    // does not fit; when one of these fails, the row falls back to plain segments.
    const Case cases[] = {
        { "live with a position", [](Text::Fields &, NowPlayingSnapshot &) {}, Layout::time },
        { "face not live", [](Text::Fields &f, NowPlayingSnapshot &) { f.isAnimationActive = false; }, Layout::segment },
        { "no position", [](Text::Fields &, NowPlayingSnapshot &s) { s.duration.reset(); }, Layout::segment },
        { "no position, track always shown",
            [](Text::Fields &f, NowPlayingSnapshot &s) {
                s.duration.reset();
                f.alwaysShowNowPlayingProgressTrack = true;
            },
            Layout::time },
        { "no position, line too long",
            [](Text::Fields &f, NowPlayingSnapshot &s) {
                s.duration.reset();
                f.primaryText = QStringLiteral("A rather long artist name");
                f.secondaryText = QStringLiteral("and an even longer title of the song");
            },
            Layout::marquee },
        { "too long but no limit",
            [](Text::Fields &f, NowPlayingSnapshot &s) {
                s.duration.reset();
                // Zero means no limit rather than no room, so even a long line counts as fitting.
                f.maxWidth = 0;
                f.primaryText = QStringLiteral("A rather long artist name");
            },
            Layout::segment },
        { "too long, marquee not allowed",
            [](Text::Fields &f, NowPlayingSnapshot &s) {
                s.duration.reset();
                f.allowNowPlayingMarquee = false;
                f.primaryText = QStringLiteral("A rather long artist name");
            },
            Layout::segment },
        { "nothing playing", [](Text::Fields &, NowPlayingSnapshot &s) { s = NowPlayingSnapshot::empty(); }, Layout::segment },
        { "empty line, room below the kern",
            [](Text::Fields &f, NowPlayingSnapshot &s) {
                s.duration.reset();
                f.primaryText.clear();
                // With no text, the kern alone decides: 500 is more than the 200 points allowed,
                // so even an empty line counts as too long.
                f.kern = 500;
            },
            Layout::marquee },
    };
    for (const Case &c : cases) {
        Text::Fields f = fields(ComplicationType::playingNow);
        f.maxWidth = 200;
        f.allowNowPlayingMarquee = true;
        f.primaryText = QStringLiteral("Artist");
        NowPlayingSnapshot snapshot = playing();
        c.change(f, snapshot);
        // Must come before the view is made, since the choice of layout depends on the snapshot.
        live.snapshot = snapshot;
        const Text view(f);
        EXPECT_EQ(view.layout(), c.layout) << c.name;
    }
}

TEST_F(InlineComplicationTextTest, IconsWidth)
{
    const kit::Font font = kit::Font::systemFont(20);
    // Three symbols and the gaps: three icon-to-text gaps of 6.2 and two text-to-icon gaps of 24.8.
    EXPECT_NEAR(inlineComplicationIconsWidth(ComplicationType::weatherSummary, font, 10, 0.5, 2.0),
        3 * 16.8 + 3 * 6.2 + 2 * 24.8, 1e-9);
    // Negative factors close the gaps but do not eat into the symbols, which leaves 3 * 16.8 =
    // 50.4.
    EXPECT_NEAR(inlineComplicationIconsWidth(ComplicationType::weatherSummary, font, 10, -1, -1), 3 * 16.8 + 0, 1e-9);
    // A date row has no icon, and so no gap to count either.
    EXPECT_EQ(inlineComplicationIconsWidth(ComplicationType::dateShort, font, 10, 1, 1), 0);

    QImage art(8, 8, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::red);
    live.snapshot = playing();
    live.snapshot.displayImage = ComplicationInlineBitmapAsset { QStringLiteral("art"), art, 0.18 };
    // The artwork's width follows the font, not the image: 19.2 at size 20, though the picture is
    // 8 pixels wide. One gap of 12.4 brings the sum to 31.6.
    EXPECT_NEAR(inlineComplicationIconsWidth(ComplicationType::playingNow, font, 10, 1, 1), 19.2 + 12.4, 1e-9);
}

TEST_F(InlineComplicationTextTest, ATextOfTheSameStructureRollsInPlace)
{
    Text::Fields f = fields(ComplicationType::weatherTemperature);
    Text view(f);
    ASSERT_EQ(view.layout(), Layout::segment);
    const QList<const ClockFaceRollingTokenText *> before = all<ClockFaceRollingTokenText>(view);
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(all<FaceLegibilityShadowView>(view).size(), 2);

    live.weatherReading.temperatureText = QStringLiteral("22°C");
    // The fields are unchanged; setting them again is what makes the view read the new
    // temperature.
    view.setFields(f);
    const QList<const ClockFaceRollingTokenText *> after = all<ClockFaceRollingTokenText>(view);
    ASSERT_EQ(after.size(), 1);
    // The same object must survive, because a rebuilt text would have no old digits to roll from.
    EXPECT_EQ(after.front(), before.front()) << "updated in place";
    const auto &cells = after.front()->hostView()->textSlots();
    // One cell for each character of "22°C". Going from 21 to 22 changes the second cell alone, so
    // the roll-in animation belongs there and the first cell stays still.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1]->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(cells[1]->currentLayer()->animationKeys().contains(ClockFaceRollingTextSlot::rollInKey));
    EXPECT_TRUE(cells[0]->currentLayer()->animationKeys().isEmpty());
}

TEST_F(InlineComplicationTextTest, TimeLineAdvancesEverySecondWhileOnScreen)
{
    live.snapshot = playing();
    Text::Fields f = fields(ComplicationType::playingNow);
    f.primaryText = QStringLiteral("Artist");
    f.secondaryText = QStringLiteral("Title");
    f.maxWidth = 300;
    kit::View root;
    ScaledViewHost host;
    // The view counts as on screen only once its root has a host, and the time line runs only
    // while on screen.
    root.setHost(&host);
    auto *view = root.addSubview(std::make_unique<Text>(f));
    ASSERT_EQ(view->layout(), Layout::time);
    // Collects the texts anew at each call, because an update may replace the text views.
    const auto texts = [&] {
        QStringList found;
        for (const kit::TextView *text : all<kit::TextView>(*view))
            found.append(text->text());
        return found;
    };
    // 65 seconds read as 1:05 and 200 seconds as 3:20.
    EXPECT_TRUE(texts().contains(QStringLiteral("1:05/3:20"))) << texts().join(u'|').toStdString();
    EXPECT_TRUE(texts().contains(QStringLiteral("Artist · Title")));
    // Nothing but the clock moves here. The view has to schedule its own update to get from 1:05
    // to 1:06.
    clock.advance(1.0);
    EXPECT_TRUE(texts().contains(QStringLiteral("1:06/3:20"))) << texts().join(u'|').toStdString();

    // Without a position the row stays and the line under it is empty.
    live.snapshot.duration.reset();
    // Without this flag the missing duration would switch the row to another layout, as in
    // LayoutChoice.
    f.alwaysShowNowPlayingProgressTrack = true;
    view->setFields(f);
    clock.advance(1.0);
    // The slash occurs only between the elapsed and the total time, so its absence shows that no
    // position is written.
    EXPECT_FALSE(texts().join(u'|').contains(u'/'));
    EXPECT_TRUE(texts().contains(QStringLiteral("Artist · Title")));

    // Off screen the time line schedules nothing.
    const int pending = clock.pendingCount();
    // Removing the subview also destroys it, so `view` must not be used after this line.
    root.removeAllSubviews();
    EXPECT_LT(clock.pendingCount(), pending);
    // The host is declared after the root and is destroyed before it, so the root has to let go of
    // it first.
    root.setHost(nullptr);
}

TEST_F(InlineComplicationTextTest, MarqueeScrollsTheLineBesideItsIcon)
{
    live.snapshot = playing();
    // With a duration the time layout would win over the marquee.
    live.snapshot.duration.reset();
    Text::Fields f = fields(ComplicationType::playingNow);
    f.primaryText = QStringLiteral("A rather long artist name");
    f.secondaryText = QStringLiteral("and a long title");
    f.maxWidth = 200;
    f.allowNowPlayingMarquee = true;
    const Text view(f);
    ASSERT_EQ(view.layout(), Layout::marquee);
    ASSERT_NE(view.marqueeView(), nullptr);
    // The token is the joined line itself, so a different artist or title gives a different token.
    EXPECT_EQ(view.marqueeView()->resetToken(), QStringLiteral("A rather long artist name · and a long title"));
    EXPECT_NEAR(view.marqueeView()->containerWidth(),
        200 - inlineComplicationIconsWidth(ComplicationType::playingNow, f.font, 10 * 1.24, 1, 1), 1e-9);
    EXPECT_TRUE(view.marqueeView()->isScrolling());

    // Not live: the joined line is cut at the room beside the icon instead.
    f.isAnimationActive = false;
    const Text still(f);
    ASSERT_EQ(still.layout(), Layout::segment);
    EXPECT_EQ(still.marqueeView(), nullptr);
    // A line cut to fit is not drawn with the rolling cells that short texts use.
    EXPECT_TRUE(all<ClockFaceRollingTokenText>(still).isEmpty());
}

// A temperature row and a date row, rendered.
TEST_F(InlineComplicationTextTest, RenderedRows)
{
    Text::Fields f = fields(ComplicationType::weatherTemperatureCondition);
    f.font = kit::Font::systemFont(26);
    f.iconValueSpacingMultiplier = 0.5;
    f.sectionSpacingMultiplier = 1.5;
    Text weather(f);
    // Rendered at two pixels per point on a transparent ground, so alpha alone tells where
    // something was drawn.
    const QImage image = kit::renderViewImage(weather, 2);
    ASSERT_FALSE(image.isNull());
    QImage shown(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Matches the scale of the rendered image, so it is copied pixel for pixel.
    shown.setDevicePixelRatio(2);
    shown.fill(QColor(30, 40, 60));
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&shown);
        painter.drawImage(0, 0, image);
    }
    // The picture is written only if the variable names a folder. It is there to be looked at and
    // has no effect on the result.
    if (const QByteArray out = qgetenv("TOVIRA_TEST_PNG_DIR"); !out.isEmpty())
        shown.save(QString::fromLocal8Bit(out) + QStringLiteral("/inline_text_row.png"));
    // Both icons and both texts drew: ink across most of the row's width.
    int inkedColumns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Ignores faint pixels such as soft edges. The break counts a column once, however
            // many of its pixels are inked.
            if (image.pixelColor(x, y).alpha() > 128) {
                ++inkedColumns;
                break;
            }
        }
    }
    EXPECT_GT(inkedColumns, image.width() / 2);
}

} // namespace
