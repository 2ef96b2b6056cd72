/*
 * Drives the stencil face through its layer tree: a test builds a StencilFace, asks it for a root
 * layer of a given size, passes dates to update() and reads the outcome back from the text layer
 * named "stencil-time". The face takes its look from the shared settings store, so a Settings
 * object is set up before the face and lives longer than it. The fixture's clock and Reduce Motion
 * answer take real time and the system's motion setting out of the results. The closing test
 * compares whole pictures instead of layer properties.
 */
#include "faces/stencil/stencil_face.h"

#include "faces/core/face_registry.h"
#include "faces/core/handjet_font_provider.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "kit/text/text_block.h"
#include "support/face_test_support.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

// A fixed date and time zone keep the results independent of the machine. No daylight saving
// change falls on this day in Berlin, so every hour and minute exists exactly once.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The cast gives null both when no layer has the name and when the layer found is of another type,
// so the check covers the two cases at once.
kit::TextLayer &timeLayer(const kit::Layer &root)
{
    auto *layer = dynamic_cast<kit::TextLayer *>(findLayer(root, u"stencil-time"_s));
    EXPECT_NE(layer, nullptr);
    return *layer;
}

// A layer that holds no attributed string reads as an empty one, so a comparison of the text fails
// instead of the access.
kit::AttributedString shown(const kit::Layer &root)
{
    return timeLayer(root).attributedString().value_or(kit::AttributedString());
}

class StencilFaceTest : public testing::Test
{
protected:
    // Black is fixed here because it gives the time no shadow; tests that need another background
    // change the returned copy.
    static SettingsChoice choice(
        bool showsSeconds, TimeFormatPreference format = TimeFormatPreference::twentyFourHour)
    {
        SettingsChoice c;
        c.background = BackgroundPreset::black;
        c.showsSeconds = showsSeconds;
        c.timeFormat = format;
        return c;
    }

    // Stands at 10:00:00 when a test starts, since each test gets a new fixture. The dates given
    // to update() are passed separately and do not move it.
    kit::TestClock clock { at(10, 0) };
    // Motion starts out reduced, so updates set the text without a fade; the fade test switches
    // this itself.
    ReduceMotion motion { true };
};

TEST_F(StencilFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"stencil"_s);
    // Stops the test here on null, because the lines below dereference the face.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Stencil"_s);
    EXPECT_EQ(face->category(), FaceCategory::numeric);
    EXPECT_EQ(face->tagline(), u"Large industrial-style digits"_s);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(u"stencil"_s), ScreenSaverCadence::seconds);
    StencilFace stencil;
    EXPECT_EQ(stencil.galleryBadges(), QStringList { u"Stencil"_s });
    EXPECT_EQ(stencil.preferredPreviewBackground(), BackgroundPreset::black);
}

TEST_F(StencilFaceTest, TextInTwelveAndTwentyFourHours)
{
    using enum TimeFormatPreference;
    struct Case
    {
        const char *name;
        QDateTime date;
        TimeFormatPreference format;
        QString text;
    };
    // In 12-hour form both midnight and noon read 12, not 0. The first case carries 30 seconds and
    // seconds are switched on, yet the text stays "15:07": the setting adds no digits.
    const Case cases[] = {
        { "afternoon, 24 hours", at(15, 7, 30), twentyFourHour, u"15:07"_s },
        { "after midnight, 24 hours", at(0, 5), twentyFourHour, u"00:05"_s },
        { "afternoon, 12 hours", at(15, 7), twelveHour, u"3:07 PM"_s },
        { "after midnight, 12 hours", at(0, 5), twelveHour, u"12:05 AM"_s },
        { "noon, 12 hours", at(12, 0), twelveHour, u"12:00 PM"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(true, c.format));
        StencilFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        face.update(c.date);
        EXPECT_EQ(timeLayer(*root).text(), c.text);
    }
}

TEST_F(StencilFaceTest, KernsEveryCharacterButTheLastInTheHandjetFont)
{
    // The 12-hour form gives "3:07 PM", so the kerning is also checked on the space and the day
    // period, not just on digits and the colon.
    const Settings settings(clock, choice(false, TimeFormatPreference::twelveHour));
    StencilFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    face.update(at(15, 7));
    // min(0.34 × 500, 0.24 × 1000) = 170 points; kern 0.015 × 170.
    EXPECT_DOUBLE_EQ(face.displayFont().pointSize(), 170);
    EXPECT_EQ(face.displayFont().familyName(), u"Handjet"_s);
    EXPECT_DOUBLE_EQ(face.displayFont().variations().value("wght"), 300.0);
    const kit::AttributedString string = shown(*root);
    ASSERT_EQ(string.text(), u"3:07 PM"_s);
    for (qsizetype i = 0; i < string.length(); ++i) {
        SCOPED_TRACE(i);
        const kit::TextAttributes attributes = string.attributesAt(i);
        // With seven characters, indexes 0 to 5 carry 2.55 and index 6 carries 0. Kerning adds
        // space after a character, so a value on the last one would widen the measured text on one
        // side and shift the centring.
        EXPECT_NEAR(attributes.kern, i + 1 < string.length() ? 2.55 : 0, 1e-9);
        EXPECT_EQ(attributes.font, face.displayFont());
    }
    // A one-character text has nothing to kern.
    EXPECT_EQ(
        StencilFace::attributedTime(u"7"_s, face.displayFont(), Qt::white, Qt::white).attributesAt(0).kern,
        0);
}

TEST_F(StencilFaceTest, TheColonDimsOnOddSecondsWhileSecondsAreShown)
{
    for (const bool shows : { true, false }) {
        SCOPED_TRACE(shows ? "seconds shown" : "seconds hidden");
        const Settings settings(clock, choice(shows));
        StencilFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        for (const int second : { 20, 21 }) {
            SCOPED_TRACE(second);
            face.update(at(10, 24, second));
            const kit::AttributedString string = shown(*root);
            // In "10:24" the colon is at index 2. Second 20 is even and leaves it at 0.8; second
            // 21 dims it to 0.22, but only while seconds are shown. Indexes 1 and 3 are the digits
            // beside it, which must keep 0.8 throughout.
            const qreal colon = shows && second % 2 == 1 ? 0.22 : 0.8;
            EXPECT_NEAR(string.attributesAt(2).foregroundColor.alphaF(), colon, 1e-3);
            EXPECT_NEAR(string.attributesAt(1).foregroundColor.alphaF(), 0.8, 1e-3);
            EXPECT_NEAR(string.attributesAt(3).foregroundColor.alphaF(), 0.8, 1e-3);
        }
    }
}

TEST_F(StencilFaceTest, TextIsCentredOnTheCanvasByItsMeasuredBounds)
{
    const Settings settings(clock, choice(false));
    // The sizes cover both limits of the point size. At 1000 x 500 the height decides (170 against
    // 240), at 1920 x 1080 too (367.2 against 460.8), while at 600 x 1400 the width does (144
    // against 476).
    for (const QSizeF size : { QSizeF(1000, 500), QSizeF(1920, 1080), QSizeF(600, 1400) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        StencilFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(10, 24));
        const QRectF measured = kit::TextBlock(shown(*root), 0).boundingRect();
        const QRectF frame = timeLayer(*root).frame();
        // The measured size centred, widened to whole points.
        const QSizeF measuredSize(std::ceil(measured.width()), std::ceil(measured.height()));
        // The origin of the measured bounds need not be zero, so it is subtracted to centre the
        // bounds themselves. toAlignedRect() then rounds outwards: with an origin of 0, a width of
        // 401 in 1000 runs from 299.5 to 700.5 and becomes 299 to 701, still centred on 500.
        const QRectF centred(QPointF((size.width() - measuredSize.width()) / 2 - measured.x(),
                                 (size.height() - measuredSize.height()) / 2 - measured.y()),
            measuredSize);
        EXPECT_EQ(frame, centred.toAlignedRect());
        EXPECT_NEAR(frame.center().x(), size.width() / 2, 1);
        EXPECT_NEAR(frame.center().y(), size.height() / 2, 1);
        EXPECT_EQ(timeLayer(*root).alignmentMode(), kit::TextAlignment::left);
        EXPECT_FALSE(timeLayer(*root).isWrapped());
    }
}

TEST_F(StencilFaceTest, WithoutTheFontFileTheDigitsUseTheLightMonospacedSystemFont)
{
    QTemporaryDir empty;
    const QByteArray saved = qgetenv("TOVIRA_RESOURCES_DIR");
    // The variable has to point at the empty folder before the font is made, and is set back
    // straight afterwards because it applies to the whole process.
    qputenv("TOVIRA_RESOURCES_DIR", empty.path().toUtf8());
    const kit::Font font = StencilFace::makeDisplayFont(170);
    qputenv("TOVIRA_RESOURCES_DIR", saved);
    // A font file that has been found stays in use for the process, so after an earlier test has
    // loaded it the fallback cannot be reached and there is nothing to check.
    if (font.familyName() == u"Handjet"_s)
        GTEST_SKIP() << "the font file was found earlier in this process";
    EXPECT_DOUBLE_EQ(font.pointSize(), 170);
    EXPECT_DOUBLE_EQ(font.weight(), kit::FontWeight::light);
    // A failed look-up is not kept: the file is found once it is there.
    EXPECT_EQ(StencilFace::makeDisplayFont(170).familyName(), u"Handjet"_s);
}

TEST_F(StencilFaceTest, ATickFadesOverAFifthOfASecondUnlessMotionIsReduced)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, choice(true));
        StencilFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        kit::LayerRenderer renderer(root, QSizeF(1000, 500));
        renderer.dirtyRegion(); // on screen: changes may animate from now on
        // Both the minute and, on this odd second, the colon's opacity differ from what the new
        // tree showed at 10:00:00, so the string changes and has something to fade.
        face.update(at(10, 24, 1));
        const std::optional<kit::Animation> fade = timeLayer(*root).animation(u"string"_s);
        if (reduce) {
            EXPECT_TRUE(timeLayer(*root).animationKeys().isEmpty());
        } else {
            ASSERT_TRUE(fade);
            EXPECT_DOUBLE_EQ(fade->duration(), 0.2);
            EXPECT_EQ(fade->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeOut));
        }
        // One second outlasts the 0.2 second fade, so the animation is over before this round's
        // renderer and face go.
        clock.advance(1);
    }
}

TEST_F(StencilFaceTest, ShadowFollowsTransparencyAndForegroundColour)
{
    SettingsChoice c = choice(false);
    Settings settings(clock, c);
    StencilFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    // The reference is kept across all the updates below, so the face has to restyle this same
    // layer rather than replace it.
    kit::TextLayer &text = timeLayer(*root);
    EXPECT_EQ(text.shadowOpacity(), 0);

    c.background = BackgroundPreset::transparent;
    settings.apply(c);
    face.update(at(10, 1));
    EXPECT_GT(text.shadowOpacity(), 0);

    // 0.01 serves as a marker: it survives an update in which only the time changed, and is
    // overwritten once the foreground colour changes.
    text.setShadowOpacity(0.01); // plain ticks leave the shadow alone
    face.update(at(10, 2));
    EXPECT_DOUBLE_EQ(text.shadowOpacity(), 0.01);

    c.contentColorMode = ContentColorMode::custom;
    c.customContentColor = QColor(255, 0, 0);
    settings.apply(c);
    face.update(at(10, 3));
    EXPECT_GT(text.shadowOpacity(), 0.01);
    // rgb() leaves out the alpha, so the opacity the face gives its digits does not affect the
    // comparison.
    EXPECT_EQ(shown(*root).attributesAt(0).foregroundColor.rgb(), QColor(255, 0, 0).rgb());

    c.background = BackgroundPreset::black;
    settings.apply(c);
    face.update(at(10, 4));
    EXPECT_EQ(text.shadowOpacity(), 0);
}

TEST_F(StencilFaceTest, SnapshotsMatchTheApprovedImages)
{
    // The second, 23, is odd and seconds are shown, so the images hold the dimmed colon. The black
    // in the choice is replaced for each picture by the background of its case.
    expectSnapshotsMatchApproved([] { return std::make_unique<StencilFace>(); }, u"stencil"_s,
        BackgroundPreset::black, choice(true), at(9, 41, 23), clock);
}

} // namespace
