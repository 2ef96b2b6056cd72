/*
 * Checks an LCD-style clock face by building its layer tree, updating it to chosen times and
 * settings, and reading the named layers back. The fixture supplies the test clock, settings,
 * motion and language; build() makes the root layer and text() finds a layer in it by name.
 * Geometry and text helpers are also called directly, without a build. Slot assignments and the
 * editing state live in process-wide singletons, so tests write them before the update or build
 * that should see them, drain the clock after the write, and put them back at the end.
 */
#include "faces/quartz/quartz_face.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_layer_border_engine.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "kit/text/text_line.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

QDateTime on(QDate day, int hour, int minute, int second = 0)
{
    // The zone is explicit, so the expected hours and dates do not depend on the zone of the
    // machine that runs the tests.
    return QDateTime(day, QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// Friday 26 June 2026.
QDateTime at(int hour, int minute, int second = 0)
{
    return on(QDate(2026, 6, 26), hour, minute, second);
}

// Layer and layout rectangles here are y-up, so y + height is the top edge. QRectF::bottom()
// returns the same number under a name that would mislead.
qreal maxY(const QRectF &r)
{
    return r.y() + r.height();
}

kit::TextLayer &text(const kit::Layer &root, const char *name)
{
    auto *layer = dynamic_cast<kit::TextLayer *>(findLayer(root, QString::fromLatin1(name)));
    // A missing layer, or one that is not a text layer, throws with its name. The test then fails
    // with that name instead of dereferencing null.
    if (!layer)
        throw std::runtime_error(name);
    return *layer;
}

class QuartzFaceTest : public testing::Test
{
protected:
    // The stored config outlives each test, so it is emptied here; otherwise a slot kind set by
    // one test would replace the default in the next. The body runs before the members are
    // destroyed, so the clock still exists for the drain.
    ~QuartzFaceTest() override
    {
        UserSettings::shared().persistComplicationConfig(ComplicationConfig::empty(), QuartzFace::faceId(), {});
        clock.drain();
    }

    // Replaces the whole stored config of the face with this one assignment. Call update() or
    // build afterwards to see the new kind in the layers.
    void setSlotKind(ComplicationType kind)
    {
        ComplicationConfig config;
        config.slotAssignments.insert(QuartzFace::dateSlotId(), kind);
        UserSettings::shared().persistComplicationConfig(config, QuartzFace::faceId(), {});
        clock.drain();
    }

    // Starts from a fresh SettingsChoice, so the fields not set here carry that type's defaults
    // and not the values of an earlier call.
    void choose(TimeFormatPreference format, bool showsSeconds)
    {
        SettingsChoice choice;
        choice.timeFormat = format;
        choice.showsSeconds = showsSeconds;
        settings.apply(choice);
    }

    // A built face at `date`, drawn for no display.
    std::shared_ptr<kit::Layer> build(QuartzFace &face, const QDateTime &date, QSizeF size = { 1920, 1080 })
    {
        clock.setNow(date);
        // The context is not handed to the face; it acts through its lifetime and therefore has to
        // stay in scope while makeLayer() runs.
        const RenderContext context(std::nullopt, date);
        return face.makeLayer(size);
    }

    // Has to be declared before settings, which takes it: members are built in this order and
    // destroyed in reverse, so the clock outlives its user.
    kit::TestClock clock { at(10, 0) };
    Settings settings { clock };
    // With reduced motion a changed text carries no cross-fade, so tests read final states.
    // OnlyChangedTextsRepaintAndCrossFade switches this to cover both modes.
    ReduceMotion motion { true };
    ClockLanguageChoice language { ClockLanguage::en };
};

TEST_F(QuartzFaceTest, IsRegisteredWithItsDescriptor)
{
    // The registry knows the face by its id, which differs from the displayed name checked below.
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"classic-lcd"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Quartz"_s);
    EXPECT_EQ(face->category(), FaceCategory::numeric);
    EXPECT_EQ(face->tagline(), u"Retro seven-segment LCD display"_s);
    QuartzFace quartz;
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(quartz.galleryBadges(), (QStringList { u"LCD"_s, u"Retro"_s }));
    EXPECT_EQ(quartz.preferredPreviewBackground(), BackgroundPreset::black);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(u"classic-lcd"_s), ScreenSaverCadence::seconds);
}

TEST_F(QuartzFaceTest, LayoutCentresThePanelAndSplitsItsRows)
{
    struct Case
    {
        const char *name;
        QSizeF canvas;
        std::optional<QRectF> panel; // where the value is known exactly
    };
    // The first canvas is limited by its height and the second by its width: 0.78 * 400 = 312,
    // centred from 44 to 356. The last two have no exact expectation and go through the general
    // rules alone.
    const Case cases[] = {
        { "wide", { 1920, 1080 }, QRectF(258, 237, 1404, 606) },
        { "tall, limited by its width", { 400, 1000 }, QRectF(44, 407, 312, 186) },
        { "4K", { 3840, 2160 }, std::nullopt },
        { "tiny", { 40, 30 }, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QuartzLayout l = QuartzFace::computeLayout(c.canvas.width(), c.canvas.height());
        if (c.panel) {
            EXPECT_EQ(l.panel, *c.panel);
        }
        EXPECT_NEAR(l.panel.center().x(), c.canvas.width() / 2, 1);
        EXPECT_NEAR(l.panel.center().y(), c.canvas.height() / 2, 1);
        // The slack of 2 covers rounding to whole points: on the wide canvas 0.56 * 1080 is 604.8,
        // while the panel is 606 high.
        EXPECT_LE(l.panel.width(), c.canvas.width() * 0.78 + 2);
        EXPECT_LE(l.panel.height(), c.canvas.height() * 0.56 + 2);
        const qreal p = l.panel.height();
        // Top row of 0.2 P at the top, then a gap of 0.09 P, then the main row down to the panel's bottom.
        EXPECT_EQ(l.timeRowMinY, l.panel.y());
        // The time row gets what the top row and the gap leave, 1 - 0.2 - 0.09 = 0.71 of the
        // panel. It starts at the panel's y, which is the bottom edge in y-up coordinates.
        EXPECT_NEAR(l.timeRowHeight, 0.71 * p, 1e-9);
        // Status and date share the panel's top edge. On the wide canvas both end at 721 + 122 =
        // 843, as the panel does at 237 + 606.
        EXPECT_EQ(maxY(l.statusRect), maxY(l.panel));
        EXPECT_EQ(maxY(l.dateRect), maxY(l.panel));
        EXPECT_NEAR(l.dateRect.height(), 0.2 * p, 1);
        EXPECT_EQ(l.statusRect.x(), l.panel.x());
        EXPECT_EQ(l.dateRect.x() + l.dateRect.width(), l.panel.x() + l.panel.width());
        // The two texts of the top row must not overlap; on the wide canvas the status ends at 722
        // and the date starts at 1016.
        EXPECT_LT(l.statusRect.x() + l.statusRect.width(), l.dateRect.x());
    }
    const QuartzLayout hd = QuartzFace::computeLayout(1920, 1080);
    EXPECT_EQ(hd.statusRect, QRectF(258, 721, 464, 122));
    EXPECT_EQ(hd.dateRect, QRectF(1016, 721, 646, 122));
    EXPECT_NEAR(hd.timeRowHeight, 430.26, 1e-9);

    // With no room at all the layout still returns, and its panel has no area.
    const QuartzLayout empty = QuartzFace::computeLayout(0, 0);
    EXPECT_TRUE(empty.panel.isEmpty());
}

TEST_F(QuartzFaceTest, FittedFontsFitOrStopAtTheirMinimum)
{
    struct Case
    {
        const char *name;
        const char *sample;
        qreal maxWidth;
        qreal minSize;
        qreal startSize;
        qreal kernFactor;
    };
    // The rows cover each way the search can end: the start size fits, a smaller size fits with or
    // without noticeable kern, nothing fits above the minimum, and a room of one point where start
    // and minimum coincide.
    const Case cases[] = {
        { "fits at the start", "88", 1000, 10, 40, 0 },
        { "shrinks to fit", "88:88", 300, 10, 400, 0.01 },
        { "shrinks with kern", "88-88-8888", 640, 58, 92, 0.012 },
        { "stops at the minimum", "88-88-8888", 20, 12, 40, 0.012 },
        { "degenerate room", "88", 1, 1, 1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sample = QString::fromLatin1(c.sample);
        const kit::Font font = QuartzFace::fitLCDFont(sample, c.maxWidth, c.minSize, c.startSize, c.kernFactor);
        const qreal size = font.pointSize();
        // The kern grows with the font, so the factor is multiplied by the size that was found,
        // not by the start size.
        const qreal width = QuartzFace::measureTextWidth(sample, font, c.kernFactor * size);
        EXPECT_LE(size, c.startSize);
        // The last step down may land below the minimum, but by less than one point.
        EXPECT_GT(size, c.minSize - 1);
        // Either the sample fits or the search has reached its floor; a text that is too wide at a
        // size above the minimum is an error.
        EXPECT_TRUE(width <= c.maxWidth || size <= c.minSize) << "width " << width << " size " << size;
        // Tightness is checked where the search shrank the font and succeeded. A font still at its
        // start size, or one stopped at the floor while too wide, says nothing about it.
        if (width <= c.maxWidth && size < c.startSize) {
            // No whole point larger would have fitted after the jump's undershoot of at most 2 %.
            const kit::Font larger = QuartzFace::lcdFont(std::floor(size * 1.03) + 1);
            EXPECT_GT(QuartzFace::measureTextWidth(sample, larger, c.kernFactor * larger.pointSize()),
                c.maxWidth * 0.98);
        }
    }
    // The kern is part of the measurement: 10 characters at 1 point each.
    const kit::Font font = QuartzFace::lcdFont(40);
    // The ten kerns are added before rounding up, so the expected width is the ceiling of the sum
    // and not a rounded advance plus 10.
    EXPECT_EQ(QuartzFace::measureTextWidth(u"88-88-8888"_s, font, 1),
        std::ceil(kit::TextLine(kit::AttributedString(u"88-88-8888"_s, { font })).advanceWidth() + 10));
}

TEST_F(QuartzFaceTest, BuildUsesTheSegmentFaceAndFitsEveryRow)
{
    QuartzFace face;
    const auto root = build(face, at(10, 8));
    EXPECT_EQ(face.timeFont().postScriptName(), u"DSEG14ClassicMini-Italic"_s);
    EXPECT_EQ(face.statusFont(), face.dateFont());
    const QuartzLayout l = QuartzFace::computeLayout(1920, 1080);
    // The widest date sample must fit at the size the build chose, measured with the same kern
    // factor of 0.012 that belongs to the date row. The seconds below have 0.17 of the panel, 0.17
    // * 1404 = 238.68 points, and no kern.
    EXPECT_LE(QuartzFace::measureTextWidth(u"88-88-8888"_s, face.dateFont(), 0.012 * face.dateFont().pointSize()),
        l.dateRect.width());
    EXPECT_LE(QuartzFace::measureTextWidth(u"88"_s, face.secondsFont(), 0), 0.17 * l.panel.width());

    // The time row with its seconds stays in the panel, the seconds on the time's baseline.
    const QRectF time = text(*root, "classic-lcd-time-on").frame();
    const QRectF seconds = text(*root, "classic-lcd-seconds-on").frame();
    EXPECT_GE(time.x(), l.panel.x());
    EXPECT_LE(seconds.x() + seconds.width(), l.panel.x() + l.panel.width() + 1);
    // In y-up coordinates a text's baseline lies one ascender below its frame's top. The two fonts
    // differ in size, so equal baselines mean different frame tops.
    EXPECT_NEAR(maxY(time) - face.timeFont().ascender(), maxY(seconds) - face.secondsFont().ascender(), 1);
    // Ghost and lit text must have identical frames, or the unlit segments would show beside the
    // lit ones.
    EXPECT_EQ(text(*root, "classic-lcd-time-off").frame(), time);
    EXPECT_EQ(text(*root, "classic-lcd-seconds-off").frame(), seconds);

    // The content (status row top to the time's line bottom) is centred on the canvas.
    const qreal top = maxY(text(*root, "classic-lcd-status").frame());
    // The lower edge is derived from the line height, ascender minus the negative descender, and
    // not from the frame's own bottom.
    const qreal bottom = maxY(time) - (face.timeFont().ascender() - face.timeFont().descender());
    EXPECT_NEAR((top + bottom) / 2, 540, 1);

    // Layer order: each ghost directly under its lit text, the engine's layers on top.
    const char *const order[] = { "classic-lcd-status-off", "classic-lcd-status", "classic-lcd-date-off",
        "classic-lcd-date-on", "classic-lcd-time-off", "classic-lcd-time-on", "classic-lcd-seconds-off",
        "classic-lcd-seconds-on" };
    // Sublayers are drawn in list order, so a later one covers an earlier one. The face's own
    // eight come first, and whatever follows them belongs to the border engine.
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(root->sublayers()[i]->name(), QString::fromLatin1(order[i]));
    EXPECT_GT(root->sublayers().size(), std::size(order));
}

TEST_F(QuartzFaceTest, InkLinesUpWithTheTimeAndThePanelEdge)
{
    QuartzFace face;
    const auto root = build(face, at(10, 8));
    const kit::TextLayer &status = text(*root, "classic-lcd-status");
    const kit::TextLayer &time = text(*root, "classic-lcd-time-on");
    // A glyph's ink starts some way inside its advance box. Adding that left bearing compares what
    // is seen, which matters as the two fonts have different sizes and bearings.
    const qreal statusInk = status.frame().x() + face.statusFont().glyphBounds(U'8').x();
    const qreal timeInk = time.frame().x() + face.timeFont().glyphBounds(U'8').x();
    EXPECT_NEAR(statusInk, timeInk, 1);

    // The ghost's last digit ends its ink at the panel's right edge. Kern follows the last character
    // too, so the ink sits that much further left.
    const kit::TextLayer &ghost = text(*root, "classic-lcd-date-off");
    const kit::AttributedString drawn = *ghost.attributedString();
    const kit::TextLine line(drawn);
    // The text is right-aligned, so its line starts at the frame's right edge minus the advance
    // width; the ink's right end is measured from that start. A frame ending at 1700 with an
    // advance of 500 and ink up to 495 would give 1695.
    const qreal inkRight = ghost.frame().x() + ghost.frame().width() - line.advanceWidth() + line.inkBounds().right();
    const qreal kern = drawn.attributesAt(0).kern;
    const QuartzLayout l = QuartzFace::computeLayout(1920, 1080);
    EXPECT_NEAR(inkRight + kern, l.panel.x() + l.panel.width(), 1);

    // Whitespace at the end is skipped; a text of blanks measures "8".
    const kit::Font font = face.dateFont();
    const QRectF rect(100, 50, 300, 40);
    // The last visible character alone decides the alignment, so "12-34" followed by blanks gets
    // the same frame as "4".
    EXPECT_EQ(QuartzFace::inkAlignedFrame(u"12-34 \n"_s, font, rect), QuartzFace::inkAlignedFrame(u"4"_s, font, rect));
    EXPECT_EQ(QuartzFace::inkAlignedFrame(u"  "_s, font, rect), QuartzFace::inkAlignedFrame(u"8"_s, font, rect));
    EXPECT_EQ(QuartzFace::glyphRightBearing(U'\U0001F600', font), 0) << "a character the face lacks";
}

// One built face is updated through every row in both formats, so each text must also replace that
// of the row before. The ghosts keep their full pattern throughout.
TEST_F(QuartzFaceTest, TimeAndStatusTextsAsDrawn)
{
    struct Case
    {
        const char *name;
        int hour;
        int minute;
        // Zeros are drawn as the letter O, hence "O9:O7" for 9:07. The 12-hour text keeps two hour
        // digits as well.
        const char *time24;
        const char *time12;
        const char *status12;
    };
    // Midnight and noon are the turning points of the 12-hour clock: hour 0 reads 12 with AM, hour
    // 12 reads 12 with PM, and 23 reads 11.
    const Case cases[] = {
        { "midnight", 0, 0, "OO:OO", "12:OO", "AM" },
        { "just after midnight", 0, 5, "OO:O5", "12:O5", "AM" },
        { "morning", 9, 7, "O9:O7", "O9:O7", "AM" },
        { "noon", 12, 30, "12:3O", "12:3O", "PM" },
        { "evening", 23, 10, "23:1O", "11:1O", "PM" },
    };
    QuartzFace face;
    const auto root = build(face, at(10, 0));
    for (const bool twelve : { false, true }) {
        choose(twelve ? TimeFormatPreference::twelveHour : TimeFormatPreference::twentyFourHour, false);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (twelve ? ", 12-hour" : ", 24-hour"));
            face.update(at(c.hour, c.minute));
            EXPECT_EQ(text(*root, "classic-lcd-time-on").text(), QString::fromLatin1(twelve ? c.time12 : c.time24));
            // The status row names the format in 24-hour mode and the half of the day in 12-hour
            // mode.
            EXPECT_EQ(text(*root, "classic-lcd-status").text(), twelve ? QString::fromLatin1(c.status12) : u"24H"_s);
            EXPECT_EQ(text(*root, "classic-lcd-status-off").text(), u"88H"_s);
            EXPECT_EQ(text(*root, "classic-lcd-time-off").text(), u"88:88"_s);
        }
    }
}

TEST_F(QuartzFaceTest, SecondsAndTheBlinkingColon)
{
    struct Case
    {
        const char *name;
        bool showsSeconds;
        int second;
        const char *seconds; // the lit seconds' text; empty while hidden
        qreal colonAlpha;
    };
    // The colon blinks with the seconds' parity, and only while seconds are shown: 10 is even and
    // lit, 7 is odd and falls to the ghost's alpha. With seconds hidden the same second 7 leaves
    // it lit.
    const Case cases[] = {
        { "even second", true, 10, "1O", QuartzFace::colonOnAlpha },
        { "odd second", true, 7, "O7", QuartzFace::ghostAlpha },
        { "second zero", true, 0, "OO", QuartzFace::colonOnAlpha },
        { "hidden, odd second", false, 7, "", QuartzFace::colonOnAlpha },
    };
    QuartzFace face;
    const auto root = build(face, at(10, 0));
    const QRectF timeFrame = text(*root, "classic-lcd-time-on").frame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(TimeFormatPreference::twentyFourHour, c.showsSeconds);
        face.update(at(10, 42, c.second));
        const kit::TextLayer &time = text(*root, "classic-lcd-time-on");
        const kit::TextLayer &seconds = text(*root, "classic-lcd-seconds-on");
        const kit::TextLayer &ghost = text(*root, "classic-lcd-seconds-off");
        const kit::AttributedString string = *time.attributedString();
        // Character 2 of "1O:42" is the colon and character 1 a digit. The digit keeps its alpha
        // in each row, so the blink must not spread beyond the colon's own attribute range.
        EXPECT_NEAR(string.attributesAt(2).foregroundColor.alphaF(), c.colonAlpha, 1e-3);
        EXPECT_NEAR(string.attributesAt(1).foregroundColor.alphaF(), QuartzFace::litAlpha, 1e-3);
        EXPECT_EQ(seconds.text(), QString::fromLatin1(c.seconds));
        EXPECT_EQ(seconds.isHidden(), !c.showsSeconds);
        if (c.showsSeconds) {
            EXPECT_NEAR(seconds.attributedString()->attributesAt(0).foregroundColor.alphaF(), QuartzFace::secondsAlpha,
                1e-3);
        }
        // Hiding the seconds clears the lit text but leaves the unlit 88 in place.
        EXPECT_FALSE(ghost.isHidden());
        EXPECT_EQ(ghost.text(), u"88"_s);
        EXPECT_NEAR(ghost.attributedString()->attributesAt(0).foregroundColor.alphaF(), QuartzFace::ghostAlpha, 1e-3);
        // Switching the seconds never moves the time.
        EXPECT_EQ(time.frame(), timeFrame);
    }
}

// The weekday is cut to two capitals, S is written as 5, and "!" separates it from the day, which
// has no leading zero: Sunday the 3rd becomes "5U!3". These helpers still return the digit 0; the
// letter O shows up in the layer's text, as SlotKindChoosesTheDateText expects.
TEST_F(QuartzFaceTest, WeekdayAndMonthDayInClockLanguages)
{
    struct Case
    {
        const char *name;
        ClockLanguage language;
        QDate day;
        const char *weekdayDay;
        const char *monthDay;
    };
    // ICU 72 (Debian 12): "EEE" gives "Fri", "ven.", "Fr.", "vie", "sex.", "dom."; "MMdd" puts the day first
    // everywhere but en_US and ja_JP.
    const Case cases[] = {
        { "English Friday", ClockLanguage::en, QDate(2026, 6, 26), "FR!26", "06-26" },
        { "English Sunday", ClockLanguage::en, QDate(2026, 5, 3), "5U!3", "05-03" },
        { "French", ClockLanguage::fr, QDate(2026, 6, 26), "VE!26", "26-06" },
        { "German", ClockLanguage::de, QDate(2026, 6, 26), "FR!26", "26-06" },
        { "Spanish", ClockLanguage::es, QDate(2026, 6, 26), "VI!26", "26-06" },
        { "Brazilian", ClockLanguage::ptBR, QDate(2026, 6, 26), "5E!26", "26-06" },
        { "Portuguese Sunday", ClockLanguage::pt, QDate(2026, 5, 3), "DO!3", "03-05" },
        { "Japanese takes English weekdays", ClockLanguage::ja, QDate(2026, 6, 26), "FR!26", "06-26" },
        { "Korean takes English weekdays", ClockLanguage::ko, QDate(2026, 6, 26), "FR!26", "06-26" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The language is changed before the texts are made, since the helpers take just a date
        // and find the language themselves.
        language.set(c.language);
        const QDateTime date = on(c.day, 12, 0);
        EXPECT_EQ(QuartzFace::weekdayDayText(date), QString::fromLatin1(c.weekdayDay));
        EXPECT_EQ(QuartzFace::monthDayText(date), QString::fromLatin1(c.monthDay));
    }
}

TEST_F(QuartzFaceTest, SlotKindChoosesTheDateText)
{
    struct Case
    {
        const char *name;
        // No value means that nothing is stored for the slot, which gives the default kind. That
        // differs from storing none, which hides the date.
        std::optional<ComplicationType> assigned;
        ClockLanguage language;
        const char *text; // empty: hidden
    };
    using enum ComplicationType;
    // The 5th of December tells the orders apart and shows the padding: month first gives "12-O5",
    // day first "O5-12". A kind outside the slot's offer falls back to the default full date.
    const Case cases[] = {
        { "default", std::nullopt, ClockLanguage::en, "12-O5-2O26" },
        { "full date, day first", dateNumericFull, ClockLanguage::de, "O5-12-2O26" },
        { "short date", dateNumericShort, ClockLanguage::en, "12-O5" },
        { "weekday and day", dateDayNumber, ClockLanguage::en, "5A!5" },
        { "temperature before any weather", weatherTemperature, ClockLanguage::en, "--°C" },
        { "a kind the slot does not offer", batteryLevel, ClockLanguage::en, "12-O5-2O26" },
        { "none", none, ClockLanguage::en, "" },
    };
    QuartzFace face;
    const auto root = build(face, at(10, 0));
    const QDateTime saturday = on(QDate(2026, 12, 5), 10, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        language.set(c.language);
        if (c.assigned)
            setSlotKind(*c.assigned);
        else
            UserSettings::shared().persistComplicationConfig(ComplicationConfig::empty(), QuartzFace::faceId(), {});
        // setSlotKind() drains by itself; this call covers the branch that empties the config.
        clock.drain();
        face.update(saturday);
        const kit::TextLayer &date = text(*root, "classic-lcd-date-on");
        // The first character is the terminator when the expected text is empty, so this asks for
        // a hidden layer in the "none" row and a visible one elsewhere.
        EXPECT_EQ(date.isHidden(), *c.text == 0);
        if (*c.text) {
            EXPECT_EQ(date.text(), QString::fromUtf8(c.text));
            EXPECT_TRUE(face.complicationBorderEngine()->slotFrames().contains(u"topDate"_s));
        }
        // The ghost has one fixed pattern for all kinds, and stays visible even when the slot
        // shows nothing.
        EXPECT_EQ(text(*root, "classic-lcd-date-off").text(), u"88888~~~88"_s);
        EXPECT_FALSE(text(*root, "classic-lcd-date-off").isHidden());
    }
}

TEST_F(QuartzFaceTest, SlotDeclarationDependsOnlyOnTheCanvas)
{
    QuartzFace face;
    // Asked before any layer exists: the declaration must be available without a build.
    const QList<ComplicationSlot> before = face.complicationSlots({ 1920, 1080 });
    ASSERT_EQ(before.size(), 1);
    const ComplicationSlot &slot = before.first();
    EXPECT_EQ(slot.id, u"topDate"_s);
    EXPECT_EQ(slot.displayName, u"Date"_s);
    EXPECT_EQ(slot.defaultComplication, ComplicationType::dateNumericFull);
    using enum ComplicationType;
    const QList<ComplicationType> kinds { dateDayNumber, dateNumericShort, dateNumericFull, weatherTemperature };
    EXPECT_EQ(slot.suggestedComplications, kinds);
    EXPECT_EQ(slot.availableComplications, kinds);
    EXPECT_EQ(slot.supportedFamilies,
        (QSet<ComplicationFamily> { ComplicationFamily::smallText, ComplicationFamily::mediumText,
            ComplicationFamily::largeText }));
    EXPECT_FALSE(slot.renderedInline);
    EXPECT_EQ(slot.highlightRendering, ComplicationHighlightRendering::selfRendered);
    // Normalized from the y-up date row: origin top-left.
    const QRectF row = QuartzFace::dateTextFrame(1920, 1080);
    // Flipping to a top-left origin turns the row's top edge into its y: a top at 843 on a canvas
    // 1080 high gives (1080 - 843) / 1080, about 0.22. Width and height are just scaled.
    EXPECT_EQ(slot.normalizedFrame,
        QRectF(row.x() / 1920, (1080 - maxY(row)) / 1080, row.width() / 1920, row.height() / 1080));

    build(face, at(10, 0));
    setSlotKind(ComplicationType::dateDayNumber);
    face.update(at(10, 1));
    // Neither the stored kind nor an earlier build and update may change the declaration, so both
    // an untouched face and the used one are compared with the first answer.
    EXPECT_EQ(QuartzFace().complicationSlots({ 1920, 1080 }), before);
    EXPECT_EQ(face.complicationSlots({ 1920, 1080 }), before);
}

TEST_F(QuartzFaceTest, OverlayFrameStaysInsideTheCanvas)
{
    const QSizeF canvases[] = { { 1920, 1080 }, { 3840, 2160 }, { 400, 1000 }, { 300, 120 }, { 60, 40 }, { 8, 8 } };
    for (const QSizeF &canvas : canvases) {
        SCOPED_TRACE(testing::Message() << canvas.width() << "x" << canvas.height());
        const qreal w = canvas.width();
        const qreal h = canvas.height();
        const QRectF overlay = QuartzFace::dateOverlayFrame(w, h);
        EXPECT_GE(overlay.x(), 0);
        EXPECT_GE(overlay.y(), 0);
        EXPECT_LE(overlay.width(), w);
        EXPECT_LE(overlay.height(), h);
        // Small canvases are held to the bounds alone; the margin checks below apply from a width
        // of 1000 on.
        if (w < 1000)
            continue;
        // Room around the widest text: at least 6 points at the sides, 4 above and below; hugging the
        // row's right edge.
        const QRectF row = QuartzFace::dateTextFrame(w, h);
        // The side margin is 0.006 of the width but at least 6 points. On 1920 that is 11.52, so
        // the overlay extends past the row by about that much.
        EXPECT_NEAR(overlay.x() + overlay.width(), row.x() + row.width() + std::max(0.006 * w, 6.0), 1);
        // Repeats the date row's own fit to get the size the overlay has to allow for. A row 122
        // high would be tried from 92.72 points down to 58.56.
        const kit::Font font = QuartzFace::fitLCDFont(u"88-88-8888"_s, row.width(), 0.48 * row.height(),
            0.76 * row.height(), 0.012);
        // The font is fitted to the digit sample, but the room is measured with the ghost's
        // pattern in that font, so the overlay encloses the unlit segments too.
        const qreal widest
            = QuartzFace::measureTextWidth(u"88888~~~88"_s, font, 0.012 * font.pointSize());
        // Twice the margin of 6 at the sides, and below twice the 4 above and under the line.
        EXPECT_GE(overlay.width(), widest + 12);
        EXPECT_GE(overlay.height(), std::ceil(font.ascender() - font.descender()) + 8);
    }
}

TEST_F(QuartzFaceTest, BorderFollowsTheLitDateText)
{
    QuartzFace face;
    // Set before the build, so the engine's first frame belongs to the short weekday text.
    setSlotKind(ComplicationType::dateDayNumber);
    std::shared_ptr<kit::Layer> root;
    {
        clock.setNow(at(10, 0));
        const RenderContext context(u"display-1"_s, at(10, 0));
        root = face.makeLayer({ 1920, 1080 });
    }
    const ComplicationLayerBorderEngine *engine = face.complicationBorderEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->faceId(), u"classic-lcd"_s);
    EXPECT_EQ(engine->parentLayer(), root);
    ASSERT_TRUE(engine->borderLayersBySlotId().contains(u"topDate"_s));
    // Kept as a copy, because the update below changes the engine's frame for this slot.
    const QRectF narrow = engine->slotFrames().value(u"topDate"_s);

    setSlotKind(ComplicationType::dateNumericFull);
    {
        const RenderContext context(u"display-1"_s, at(10, 1));
        face.update(at(10, 1));
    }
    const QRectF wide = engine->slotFrames().value(u"topDate"_s);
    EXPECT_GT(wide.width(), narrow.width());
    // The frame hugs the lit text, right-aligned, with its margins.
    const QRectF date = text(*root, "classic-lcd-date-on").frame();
    // Six points of margin are added to the text's right edge before rounding up: an edge at
    // 1640.3 would give 1647.
    EXPECT_EQ(wide.x() + wide.width(), std::ceil(date.x() + date.width() + 6));

    // A second build brings a new engine; the display stays.
    {
        const RenderContext context(u"display-2"_s, at(10, 2));
        face.makeLayer({ 800, 600 });
    }
    // The pointer from the first build is compared, not followed, since the face has replaced that
    // engine by now.
    EXPECT_NE(face.complicationBorderEngine(), engine);
    // The second build ran under another display's context, yet the face keeps the id it took from
    // the first.
    EXPECT_EQ(face.displayId(), u"display-1"_s);
    // The test's own reference keeps the first root alive, so it can be seen to hold just the
    // face's eight text layers again.
    EXPECT_EQ(root->sublayers().size(), 8u) << "the old engine took its layers away";
}

TEST_F(QuartzFaceTest, ShadowsOnlyOnLitLayersOverTheWallpaper)
{
    QuartzFace face;
    const auto root = build(face, at(10, 0));
    const char *const lit[] = { "classic-lcd-status", "classic-lcd-date-on", "classic-lcd-time-on",
        "classic-lcd-seconds-on" };
    const char *const ghosts[] = { "classic-lcd-status-off", "classic-lcd-date-off", "classic-lcd-time-off",
        "classic-lcd-seconds-off" };
    // Going back to transparent at the end checks that shadows are restored after having been
    // removed, not merely set up once.
    for (const bool transparent : { true, false, true }) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        SettingsChoice choice;
        choice.background = transparent ? BackgroundPreset::transparent : BackgroundPreset::black;
        settings.apply(choice);
        face.update(at(10, 1));
        for (const char *name : lit)
            EXPECT_EQ(text(*root, name).shadowOpacity() > 0, transparent) << name;
        for (const char *name : ghosts)
            EXPECT_EQ(text(*root, name).shadowOpacity(), 0) << name;
    }
}

TEST_F(QuartzFaceTest, NewContentColourRecoloursEveryText)
{
    QuartzFace face;
    const auto root = build(face, at(10, 0));
    SettingsChoice choice;
    choice.contentColorMode = ContentColorMode::custom;
    choice.customContentColor = QColor(255, 64, 0);
    settings.apply(choice);
    face.update(at(10, 1));
    for (const char *name : { "classic-lcd-status-off", "classic-lcd-status", "classic-lcd-date-on",
             "classic-lcd-time-off", "classic-lcd-time-on" }) {
        const QColor color = text(*root, name).attributedString()->attributesAt(0).foregroundColor;
        // rgb() leaves the alpha out, so lit and ghost texts can be compared with one colour
        // although their alphas differ.
        EXPECT_EQ(color.rgb(), QColor(255, 64, 0).rgb()) << name;
    }
}

TEST_F(QuartzFaceTest, OnlyChangedTextsRepaintAndCrossFade)
{
    for (const bool reduce : { true, false }) {
        SCOPED_TRACE(reduce ? "reduced" : "full motion");
        motion.set(reduce);
        // A new face for each pass, built after the motion setting has changed, so no layer or
        // animation carries over.
        QuartzFace face;
        const auto root = build(face, at(10, 0, 5));
        kit::LayerRenderer renderer(root, QSizeF(1920, 1080));
        // The result is dropped on purpose: the call takes in the build's own painting, and the
        // next one reports what changed since.
        renderer.dirtyRegion(); // on screen from here on

        // Seconds hidden: the next seconds of the minute change nothing.
        face.update(at(10, 0, 6));
        face.update(at(10, 0, 7));
        EXPECT_TRUE(renderer.dirtyRegion().isEmpty());

        face.update(at(10, 1, 0));
        // The text goes from "1O:OO" to "1O:O1", which fades under full motion and switches at
        // once under reduced motion.
        EXPECT_EQ(text(*root, "classic-lcd-time-on").animationKeys().isEmpty(), reduce);
        // Only the time repaints; the ghosts never animate.
        EXPECT_TRUE(text(*root, "classic-lcd-time-off").animationKeys().isEmpty());
        EXPECT_TRUE(text(*root, "classic-lcd-status").animationKeys().isEmpty());
        // The bounding box spans everything that was repainted, so a second row repainting along
        // with the time would stretch it past these limits.
        const QRect dirty = renderer.dirtyRegion().boundingRect();
        const QRectF time = text(*root, "classic-lcd-time-on").frame();
        EXPECT_LE(dirty.height(), time.height() + 40);
        EXPECT_LE(dirty.width(), time.width() + 40);
    }
}

TEST_F(QuartzFaceTest, UpdateBeforeBuildDrawsNothing)
{
    QuartzFace face;
    // Without layers the update must simply return; root and engine stay null, and the fonts keep
    // the size they had at construction.
    face.update(at(10, 0));
    EXPECT_EQ(face.rootLayer(), nullptr);
    EXPECT_EQ(face.complicationBorderEngine(), nullptr);
    EXPECT_EQ(face.timeFont().pointSize(), 42);
    // A zero canvas builds without failing; every size falls to its floor.
    const auto root = build(face, at(10, 0), { 0, 0 });
    EXPECT_GE(face.timeFont().pointSize(), 0.0);
    EXPECT_EQ(text(*root, "classic-lcd-time-on").text(), u"1O:OO"_s);
}

TEST_F(QuartzFaceTest, SnapshotsMatchApproved)
{
    motion.set(true);
    for (const bool twelve : { false, true }) {
        SettingsChoice choice;
        choice.showsSeconds = true;
        choice.timeFormat = twelve ? TimeFormatPreference::twelveHour : TimeFormatPreference::twentyFourHour;
        // At 21:07 the two formats differ in both hour and status, so each image covers its own
        // texts. Second 42 is even, which shows the colon lit.
        expectSnapshotsMatchApproved([] { return std::make_unique<QuartzFace>(); },
            twelve ? u"quartz-12h"_s : u"quartz-24h"_s, BackgroundPreset::black, choice, at(21, 7, 42), clock);
    }
}

TEST_F(QuartzFaceTest, SnapshotWithTheSlotHighlightedWhileEditing)
{
    ComplicationEditingState &editing = ComplicationEditingState::shared();
    // All three values and the drain come before the face is built, so that its first drawing
    // already shows the selected slot.
    editing.faceId().set(QuartzFace::faceId());
    editing.isEditing().set(true);
    editing.selectedSlotId().set(QuartzFace::dateSlotId());
    clock.drain();
    SettingsChoice choice;
    choice.background = BackgroundPreset::black;
    settings.apply(choice);
    clock.setNow(at(9, 41, 23));
    QuartzFace face;
    // A non-fatal check: if the image differs, the lines below still run and the shared editing
    // state does not leak into later tests.
    EXPECT_TRUE(snapshotMatchesApproved(face, at(9, 41, 23), { 1920, 1080 }, 1, u"quartz-editing-1920x1080@1"_s));
    editing.selectedSlotId().set(std::nullopt);
    editing.isEditing().set(false);
    editing.faceId().set(std::nullopt);
    clock.drain();
}

} // namespace
