/*
 * Checks the Spectrum face, which turns the time of day into a colour and shows it as a disc and a
 * hex code along with the time itself. expectedCode works the code out apart from the face, so the
 * two can be compared. Tests put Settings in place, build with makeLayer, pass times to update and
 * read layers by name through text and layer. Layout and fitting tests take the font sizes from
 * the face after an update and work out the expected frames from them.
 */
#include "faces/hex_matrix/hex_matrix_face.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "settings/color_functions.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

kit::TextLayer &text(const kit::Layer &root, const char *name)
{
    // A layer of another type also comes back null from the cast, so a wrong kind is reported like
    // a missing one. The pointer is dereferenced next, so callers must name an existing text
    // layer.
    auto *layer = dynamic_cast<kit::TextLayer *>(findLayer(root, QString::fromLatin1(name)));
    EXPECT_NE(layer, nullptr) << name;
    return *layer;
}

kit::Layer &layer(const kit::Layer &root, const char *name)
{
    kit::Layer *found = findLayer(root, QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// The code of a time worked out here: each component the fraction of its range, in 255ths, rounded.
QString expectedCode(int hour, int minute, int second)
{
    // The division is in double, since whole numbers would give 0 below the maximum. Hour 12 gives
    // 12 / 23 × 255 = 133.04, rounded to 133 or 85 in hex; minute 30 gives 129.66, so 130 or 82.
    const auto component = [](int value, int maximum) { return int(std::lround(double(value) / maximum * 255)); };
    return u"#%1%2%3"_s.arg(component(hour, 23), 2, 16, QLatin1Char('0'))
        .arg(component(minute, 59), 2, 16, QLatin1Char('0'))
        .arg(component(second, 59), 2, 16, QLatin1Char('0'))
        .toUpper();
}

class SpectrumFaceTest : public testing::Test
{
protected:
    static SettingsChoice choice(bool showsSeconds, TimeFormatPreference format = TimeFormatPreference::twentyFourHour,
        BackgroundPreset background = BackgroundPreset::black)
    {
        SettingsChoice chosen;
        chosen.showsSeconds = showsSeconds;
        chosen.timeFormat = format;
        chosen.background = background;
        return chosen;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(SpectrumFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"hex-matrix"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Spectrum"_s);
    EXPECT_EQ(face->category(), FaceCategory::spectrum);
    EXPECT_EQ(face->tagline(), u"A color generated from the current time"_s);
    // Seconds, not minutes: the code moves with the seconds even when they are hidden.
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadenceByFaceId().value(u"hex-matrix"_s), ScreenSaverCadence::seconds);
}

TEST_F(SpectrumFaceTest, TheCodeAndDiscFollowTheTimeColour)
{
    struct Case
    {
        const char *name;
        int hour, minute, second;
        // Written out to check expectedCode itself; nullptr leaves the case to the formula.
        const char *code;
    };
    const Case cases[] = {
        { "midnight is black", 0, 0, 0, "#000000" },
        { "the last second of the day is white", 23, 59, 59, "#FFFFFF" },
        { "noon", 12, 0, 0, "#850000" },
        { "half past twelve", 12, 30, 0, "#858200" },
        { "a morning second", 9, 41, 7, "#64B11E" },
        { "mid-afternoon", 15, 17, 44, nullptr },
    };
    const Settings settings(clock, choice(true));
    SpectrumFace face;
    // One face serves the whole table, and its updates jump back in time as well, so the code may
    // not hang on the time shown before.
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = expectedCode(c.hour, c.minute, c.second);
        if (c.code) {
            EXPECT_EQ(code, QString::fromLatin1(c.code));
        }
        EXPECT_EQ(hexString(SpectrumFace::timeColor(c.hour, c.minute, c.second)), code);
        face.update(at(c.hour, c.minute, c.second));
        EXPECT_EQ(text(*root, "spectrum-code").text(), code);
        EXPECT_EQ(hexString(layer(*root, "spectrum-swatch-color").backgroundColor()), code);
    }
    // Out-of-range components are held to their ranges.
    EXPECT_EQ(hexString(SpectrumFace::timeColor(30, -1, 99)), u"#FF00FF"_s);
}

TEST_F(SpectrumFaceTest, TheCodeChangesEverySecondWithSecondsHidden)
{
    const Settings settings(clock, choice(false));
    SpectrumFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    face.update(at(9, 41, 7));
    EXPECT_EQ(text(*root, "spectrum-code").text(), u"#64B11E"_s);
    face.update(at(9, 41, 8));
    // The last pair goes from 1E to 23, as 8 / 59 × 255 is 34.58, rounded to 35.
    EXPECT_EQ(text(*root, "spectrum-code").text(), expectedCode(9, 41, 8));
    const kit::TextLayer &seconds = text(*root, "spectrum-seconds");
    EXPECT_TRUE(seconds.isHidden());
    EXPECT_TRUE(seconds.text().isEmpty());
}

TEST_F(SpectrumFaceTest, TimePeriodAndSecondsTexts)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        bool showsSeconds;
        const char *time;
        const char *period; // nullptr: hidden
    };
    // Twenty-four hours pads the hour to 09 and drops the period; twelve hours shows a bare 9.
    const Case cases[] = {
        { "24 hours", TimeFormatPreference::twentyFourHour, true, "09:05", nullptr },
        { "12 hours with seconds", TimeFormatPreference::twelveHour, true, "9:05", "AM" },
        { "12 hours without seconds", TimeFormatPreference::twelveHour, false, "9:05", "AM" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(c.showsSeconds, c.format));
        SpectrumFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        face.update(at(9, 5, 7));
        const kit::TextLayer &time = text(*root, "spectrum-time");
        const kit::TextLayer &period = text(*root, "spectrum-period");
        const kit::TextLayer &seconds = text(*root, "spectrum-seconds");
        EXPECT_EQ(time.text(), QString::fromLatin1(c.time));
        EXPECT_EQ(seconds.text(), c.showsSeconds ? u"07"_s : QString());
        EXPECT_EQ(seconds.isHidden(), !c.showsSeconds);
        EXPECT_EQ(period.isHidden(), c.period == nullptr);
        if (!c.period)
            continue;
        EXPECT_EQ(period.text(), QString::fromLatin1(c.period));
        // After the seconds, or after the time when they are hidden; on the seconds' line.
        const qreal after = c.showsSeconds ? seconds.frame().right() : time.frame().right();
        EXPECT_GE(period.frame().left(), after - 1);
        // On this canvas the gap is 0.004 × 500 = 2, with 2 more allowed.
        EXPECT_LE(period.frame().left(), after + 0.004 * 500 + 2);
        // Holds with the seconds hidden too, so their empty layer still has to be placed.
        EXPECT_EQ(period.frame().y(), seconds.frame().y());
    }
}

TEST_F(SpectrumFaceTest, FontsAreFittedToTheCanvas)
{
    const Settings settings(clock, choice(true));
    {
        SCOPED_TRACE("a wide canvas keeps the start sizes");
        SpectrumFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1920, 1080));
        face.update(at(9, 41, 7));
        // The shorter side, 1080, sets the start sizes: the time 367.2, from which come the
        // seconds at 165.24 and the period at 117.504. The code starts at 140.4.
        EXPECT_DOUBLE_EQ(face.timeFont().pointSize(), 0.34 * 1080);
        EXPECT_DOUBLE_EQ(face.secondsFont().pointSize(), 0.45 * 0.34 * 1080);
        EXPECT_DOUBLE_EQ(face.periodFont().pointSize(), 0.32 * 0.34 * 1080);
        EXPECT_DOUBLE_EQ(face.hexFont().pointSize(), 0.13 * 1080);
        const kit::AttributedString seconds = *text(*root, "spectrum-seconds").attributedString();
        // Kern is the space after a character. The last one has none, as it would widen the line
        // without a neighbour to move.
        EXPECT_DOUBLE_EQ(seconds.attributesAt(0).kern, -0.02 * face.secondsFont().pointSize());
        EXPECT_DOUBLE_EQ(seconds.attributesAt(1).kern, 0);
    }
    {
        SCOPED_TRACE("a narrow canvas steps the time down");
        const QSizeF size(300, 1000);
        const qreal m = 300;
        const qreal available = 0.84 * 300;
        SpectrumFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(23, 58, 58));
        const qreal time = face.timeFont().pointSize();
        // The search starts at 102 and goes down in steps of 3.06 to a floor of 51; the last step
        // may pass the floor by less than one step.
        const qreal step = 0.03 * 0.34 * m;
        EXPECT_LT(time, 0.34 * m);
        EXPECT_GT(time, 0.17 * m - step);
        // Either the time fits its share of the line or the search reached its floor.
        const qreal fitted = SpectrumFace::measureText(u"23:58"_s, face.timeFont(), 0.01 * time);
        EXPECT_TRUE(fitted <= 0.78 * available || time <= 0.17 * m);
        // The step above it did not fit.
        EXPECT_GT(SpectrumFace::measureText(u"23:58"_s, face.timeFont().withSize(time + step), 0.01 * (time + step)),
            0.78 * available);
        // The whole line fits without scaling, so the seconds keep their usual kern.
        const kit::AttributedString seconds = *text(*root, "spectrum-seconds").attributedString();
        const qreal secondsSize = face.secondsFont().pointSize();
        // The seconds have a floor of 0.09 × 300 = 27, which takes over once the time is below 60,
        // since 0.45 × 60 = 27.
        EXPECT_DOUBLE_EQ(secondsSize, std::max(0.45 * time, 0.09 * m));
        EXPECT_NEAR(seconds.attributesAt(0).kern, -0.02 * secondsSize, 1e-9);
        const qreal line = SpectrumFace::measureText(u"23:58"_s, face.timeFont(), -0.02 * time) + 0.002 * m
            + SpectrumFace::measureText(u"58"_s, face.secondsFont(), -0.02 * secondsSize);
        EXPECT_LE(line, available);
        // Half the start size of 39, less one step of 1.17: 19.5 - 1.17 = 18.33.
        EXPECT_GE(face.hexFont().pointSize(), 0.065 * m - 0.03 * 0.13 * m);
    }
}

TEST_F(SpectrumFaceTest, MeasuresWithoutTheLastCharactersKern)
{
    const kit::Font font = kit::Font::systemFont(40);
    EXPECT_EQ(SpectrumFace::measureText(QString(), font, 5), 0);
    const qreal plain = SpectrumFace::measureText(u"12"_s, font, 0);
    // Two characters have one gap, so a kern of 10 adds 10, not 20; a single character adds
    // nothing.
    EXPECT_NEAR(SpectrumFace::measureText(u"12"_s, font, 10), plain + 10, 1);
    EXPECT_EQ(SpectrumFace::measureText(u"1"_s, font, 10), SpectrumFace::measureText(u"1"_s, font, 0));
}

TEST_F(SpectrumFaceTest, LaysTheBlockOutOnWideAndSquareCanvases)
{
    const Settings settings(clock, choice(true));
    for (const QSizeF size : { QSizeF(1000, 500), QSizeF(400, 400) }) {
        SCOPED_TRACE(size.width());
        SpectrumFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(9, 41, 7));
        const qreal w = size.width();
        const qreal h = size.height();
        const qreal cp = face.hexFont().pointSize();
        const qreal tp = face.timeFont().pointSize();
        const qreal lineHeight = 1.25 * cp;
        // The time's line, 1.24 tp high, overlaps the code's line by 0.15 of that line's height.
        // With the start sizes on 1000 by 500, cp is 65 and tp 170: 81.25 + 210.8 - 12.1875 =
        // 279.8625, so y0 is 110.06875.
        const qreal blockHeight = lineHeight + 1.24 * tp - 0.15 * lineHeight;
        const qreal y0 = (h - blockHeight) / 2;
        const qreal swatchSide = std::max<qreal>(0.72 * lineHeight, 14);

        const QRectF swatch = layer(*root, "spectrum-swatch").frame();
        // toAlignedRect grows the frame outwards to whole pixels: a side of 58.5 from 80 becomes
        // 80 to 139, so 59 wide. The radius below is half of that grown width, which makes the
        // swatch round.
        EXPECT_EQ(swatch, QRectF(0.08 * w, y0 + (lineHeight - swatchSide) / 2, swatchSide, swatchSide).toAlignedRect());
        EXPECT_DOUBLE_EQ(layer(*root, "spectrum-swatch").cornerRadius(), swatch.width() / 2);
        const QRectF disc = layer(*root, "spectrum-swatch-color").frame();
        EXPECT_NEAR(disc.left(), std::max<qreal>(0.11 * swatch.width(), 2), 1);
        EXPECT_EQ(layer(*root, "spectrum-swatch-vignette").frame(), disc);
        const auto &vignette = dynamic_cast<const kit::GradientLayer &>(layer(*root, "spectrum-swatch-vignette"));
        EXPECT_EQ(vignette.type(), kit::GradientLayer::Type::radial);

        const QRectF code = text(*root, "spectrum-code").frame();
        EXPECT_NEAR(code.left(), 0.08 * w + swatchSide + std::max<qreal>(0.28 * cp, 8), 1);
        EXPECT_NEAR(code.bottom(), y0 + lineHeight, 1);
        const QRectF time = text(*root, "spectrum-time").frame();
        EXPECT_NEAR(time.left(), 0.08 * w, 1);
        EXPECT_NEAR(time.top(), y0 + 0.85 * lineHeight, 1);
        EXPECT_NEAR(time.bottom(), y0 + blockHeight, 1);
        // The seconds share the time's baseline.
        const kit::Layer &seconds = text(*root, "spectrum-seconds");
        EXPECT_NEAR(seconds.frame().bottom() - face.secondsFont().ascender(), time.bottom() - face.timeFont().ascender(),
            1.5);
        EXPECT_LE(seconds.frame().right(), 0.92 * w + 2);
    }
}

TEST_F(SpectrumFaceTest, ContentBounds)
{
    SpectrumFace face;
    const QRectF wide = *face.contentBounds(QSizeF(1000, 500));
    EXPECT_DOUBLE_EQ(wide.x(), 0.08);
    // The block of the layout test as fractions of the canvas: 110.06875 / 500 here and 279.8625 /
    // 500 for the height.
    EXPECT_NEAR(wide.y(), 0.2201375, 1e-9);
    EXPECT_NEAR(wide.width(), 0.544, 1e-9);
    EXPECT_NEAR(wide.height(), 0.559725, 1e-9);
    // With a left inset of 0.08 this reaches the right edge of the canvas.
    EXPECT_DOUBLE_EQ(face.contentBounds(QSizeF(400, 400))->width(), 0.92);
    EXPECT_TRUE(face.contentBounds(QSizeF(0, 400))->isEmpty());
}

TEST_F(SpectrumFaceTest, ChangesAnimateImplicitlyEvenUnderReduceMotion)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, choice(true));
        SpectrumFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        face.update(at(10, 0, 0));
        kit::LayerRenderer renderer(root, QSizeF(1000, 500));
        renderer.dirtyRegion();
        // Moves the clock on from the build, so the animations read below come from the next
        // update.
        clock.advance(1);

        face.update(at(10, 0, 1));
        // Second 1 takes the blue component from 0 to 4, so the disc and the code change. The time
        // text stays 10:00, hence no animation on it.
        const std::optional<kit::Animation> fill = layer(*root, "spectrum-swatch-color").animation(u"backgroundColor"_s);
        ASSERT_TRUE(fill);
        EXPECT_DOUBLE_EQ(fill->duration(), 0.25);
        EXPECT_TRUE(text(*root, "spectrum-code").animation(u"string"_s));
        EXPECT_TRUE(text(*root, "spectrum-time").animationKeys().isEmpty());
        clock.advance(1);
    }
}

TEST_F(SpectrumFaceTest, ShadowsFollowTheTransparency)
{
    for (const BackgroundPreset background : { BackgroundPreset::transparent, BackgroundPreset::black }) {
        const bool transparent = background == BackgroundPreset::transparent;
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        // Twelve hours, so that the period is shown and not hidden while its shadow is checked.
        const Settings settings(clock, choice(true, TimeFormatPreference::twelveHour, background));
        SpectrumFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        // Read straight after the build, without an update: makeLayer alone has to set the
        // shadows.
        for (const char *name : { "spectrum-time", "spectrum-period", "spectrum-seconds", "spectrum-code" })
            EXPECT_EQ(text(*root, name).shadowOpacity() > 0, transparent) << name;
        EXPECT_EQ(layer(*root, "spectrum-swatch").shadowOpacity(), 0);
    }
}

TEST_F(SpectrumFaceTest, SnapshotsMatchTheApprovedImages)
{
    expectSnapshotsMatchApproved([] { return std::make_unique<SpectrumFace>(); }, u"hex-matrix"_s,
        BackgroundPreset::black, choice(true), at(9, 41, 7), clock);
}

} // namespace
