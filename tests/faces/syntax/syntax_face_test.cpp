/*
 * Tests a clock face that writes the time, battery and weather as a braced block of key and value
 * lines. Most tests apply a choice() through Settings, build a face on the fixture's two
 * providers, call makeLayer() for the first text and then update() for later ones. The results
 * come back as targetText(), the text aimed at, displayedText(), what has been typed so far, and
 * the code layer's text, which adds the cursor. Typing and blinking run on timers driven by the
 * test clock, so a test steps them with clock.advance().
 */
#include "faces/syntax/syntax_face.h"

#include "faces/clima/clima_test_support.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "kit/timer.h"
#include "providers/power_state_provider.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;
using ClimaTestSupport::at;

// A machine with one internal battery, read from a power-supply folder of its own; no bus.
class TestBattery
{
public:
    TestBattery(int percentage, bool charging)
    {
        set(percentage, charging);
        // The files are written before the provider exists, so any read it makes from here on
        // finds a complete BAT0 folder.
        provider = std::make_unique<PowerStateProvider>(
            PowerStateProvider::Environment { dir.path(), QDBusConnection(u"tovira-no-bus"_s) });
    }

    // Changes only the files; the provider is not told. A test sees the new values after a
    // refresh, either its own, as in store(refresh()), or one that the face makes while building
    // or updating.
    void set(int percentage, bool charging)
    {
        // mkpath also succeeds when the folder is already there, so set() can be called again for
        // a new reading.
        QDir(dir.path()).mkpath(u"BAT0"_s);
        const std::pair<const char *, QByteArray> attributes[]
            = { { "type", "Battery" }, { "capacity", QByteArray::number(percentage) },
                  { "status", charging ? "Charging" : "Discharging" } };
        for (const auto &[name, value] : attributes) {
            // The file is closed at the end of each pass, which flushes it before the provider can
            // read. Truncating matters when a value gets shorter, as from "Discharging" to
            // "Charging": the old tail would otherwise remain.
            QFile file(dir.filePath(u"BAT0/"_s + QLatin1StringView(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(value + '\n');
        }
    }

    // Declared before the provider, so it is destroyed after it: the folder is removed from disk
    // only once its reader is gone.
    QTemporaryDir dir;
    std::unique_ptr<PowerStateProvider> provider;
};

// Pushes the screen-saver flag on the render context while it lives.
class InScreenSaver
{
public:
    // The stack belongs to the shared settings, so a push without its pop would leave later tests
    // in the same process running as a screen saver. Tying the pair to a scope also covers a test
    // that returns early from a failed ASSERT.
    InScreenSaver()
    {
        UserSettings::shared().renderContextState().screenSaverRenderingContextStack().push(true);
    }
    ~InScreenSaver() { UserSettings::shared().renderContextState().screenSaverRenderingContextStack().pop(); }
};

// Commas go between the lines only, so the last one has none: two lines a and b give "{", "a,",
// "b", "}". The two-space indent is part of the lines passed in.
QString block(const QStringList &lines)
{
    return u"{\n"_s + lines.join(u",\n"_s) + u"\n}"_s;
}

class SyntaxFaceTest : public testing::Test
{
protected:
    // Sets the hour format explicitly, so that expected texts do not hang on the default
    // preference. The midnight background counts as opaque here: the shadow test starts from it
    // and expects no shadow.
    static SettingsChoice choice(
        bool showsSeconds, TimeFormatPreference format = TimeFormatPreference::twentyFourHour)
    {
        SettingsChoice c;
        c.background = BackgroundPreset::midnight;
        c.showsSeconds = showsSeconds;
        c.timeFormat = format;
        return c;
    }

    // The face works on the fixture's own providers, so a result stored or a tick count set on
    // them later reaches a face already built. Fixture members outlive the locals of a test body,
    // so the face goes first.
    std::unique_ptr<SyntaxFace> makeFace()
    {
        return std::make_unique<SyntaxFace>(*weather.provider, *battery.provider);
    }

    // First member, so the test clock is made before the weather and battery providers and
    // destroyed after them.
    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
    ClockLanguageChoice language { ClockLanguage::en };
    ClimaTestSupport::TestWeather weather;
    TestBattery battery { 80, false };
};

TEST_F(SyntaxFaceTest, IsRegisteredWithItsDescriptor)
{
    // The registry key is "code" while the face calls itself "Syntax"; lookups need the key.
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"code"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Syntax"_s);
    EXPECT_EQ(face->category(), FaceCategory::data);
    EXPECT_EQ(face->tagline(), u"Time, weather, and battery as a live code block"_s);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(u"code"_s), ScreenSaverCadence::seconds);
    const SyntaxFace syntax;
    EXPECT_TRUE(syntax.needsLocation());
    EXPECT_EQ(syntax.galleryBadges(), (QStringList { u"Live data"_s, u"Code"_s }));
    EXPECT_EQ(syntax.preferredPreviewBackground(), BackgroundPreset::midnight);
}

// Calls codeText() on faces without a layer, since the text depends on the settings, the providers
// and the date passed in. The clock stays at 10:00 throughout, while the rows expect 09:05, 00:30
// or 13:05 from their own dates.
TEST_F(SyntaxFaceTest, CodeText)
{
    // Stored once for all rows, so a missing weather line in the last row can come only from the
    // screen-saver flag and not from a lack of data.
    weather.provider->storeResult(21, {});
    using enum TimeFormatPreference;
    struct Case
    {
        const char *name;
        ClockLanguage language;
        TimeFormatPreference format;
        bool showsSeconds;
        bool charging;
        bool screenSaver;
        QDateTime date;
        QString text;
    };
    // The rows pin the less obvious choices. The key is "second" for 01 but "seconds" for 42, and
    // the line is dropped when seconds are off. Half past midnight gives hour 12 in the 12-hour
    // format and 00 in the 24-hour one. German changes the values, such as "Lädt 80%", but leaves
    // the keys in English.
    const Case cases[] = {
        { "English, 24 hours, seconds", ClockLanguage::en, twentyFourHour, true, false, false, at(9, 5, 42),
            block({ uR"(  "weekday": "Sat")"_s, uR"(  "date": "Mar 14")"_s, uR"(  "hour": "09")"_s,
                uR"(  "minute": "05")"_s, uR"(  "seconds": "42")"_s, uR"(  "battery": "80%")"_s,
                uR"(  "weather": "21°C")"_s }) },
        { "one second", ClockLanguage::en, twentyFourHour, true, false, false, at(9, 5, 1),
            block({ uR"(  "weekday": "Sat")"_s, uR"(  "date": "Mar 14")"_s, uR"(  "hour": "09")"_s,
                uR"(  "minute": "05")"_s, uR"(  "second": "01")"_s, uR"(  "battery": "80%")"_s,
                uR"(  "weather": "21°C")"_s }) },
        { "12 hours at midnight, charging, no seconds", ClockLanguage::en, twelveHour, false, true, false,
            at(0, 30),
            block({ uR"(  "weekday": "Sat")"_s, uR"(  "date": "Mar 14")"_s, uR"(  "hour": "12")"_s,
                uR"(  "minute": "30")"_s, uR"(  "battery": "Charging 80%")"_s,
                uR"(  "weather": "21°C")"_s }) },
        { "24 hours at midnight", ClockLanguage::en, twentyFourHour, false, false, false, at(0, 30),
            block({ uR"(  "weekday": "Sat")"_s, uR"(  "date": "Mar 14")"_s, uR"(  "hour": "00")"_s,
                uR"(  "minute": "30")"_s, uR"(  "battery": "80%")"_s, uR"(  "weather": "21°C")"_s }) },
        { "German, charging", ClockLanguage::de, twentyFourHour, false, true, false, at(13, 5),
            block({ uR"(  "weekday": "Sa")"_s, uR"(  "date": "14. März")"_s, uR"(  "hour": "13")"_s,
                uR"(  "minute": "05")"_s, uR"(  "battery": "Lädt 80%")"_s, uR"(  "weather": "21°C")"_s }) },
        { "screen saver: no weather", ClockLanguage::en, twentyFourHour, false, false, true, at(13, 5),
            block({ uR"(  "weekday": "Sat")"_s, uR"(  "date": "Mar 14")"_s, uR"(  "hour": "13")"_s,
                uR"(  "minute": "05")"_s, uR"(  "battery": "80%")"_s }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(c.showsSeconds, c.format));
        language.set(c.language);
        // Writing the files is not enough: refresh() reads them and store() puts the reading into
        // the provider, from which codeText() takes it.
        battery.set(80, c.charging);
        battery.provider->store(battery.provider->refresh());
        // An optional lets a row raise the flag conditionally and still have it popped at the end
        // of the pass, before the next row runs.
        std::optional<InScreenSaver> screenSaver;
        if (c.screenSaver)
            screenSaver.emplace();
        EXPECT_EQ(makeFace()->codeText(c.date), c.text);
    }
}

// Runs the same steps on one provider twice, first with the screen-saver flag and then without it,
// so that the flag is the only cause of the missing fetch.
TEST_F(SyntaxFaceTest, TheScreenSaverNeitherShowsNorFetchesWeather)
{
    const Settings settings(clock, choice(false));
    // A provider of its own, made after the settings' drain: nothing but the face can start a fetch.
    ClimaTestSupport::TestWeather fresh;
    {
        const InScreenSaver screenSaver;
        SyntaxFace face(*fresh.provider, *battery.provider);
        face.makeLayer(QSizeF(1000, 500));
        face.update(at(10, 1));
        // Not drained: the provider's own refresh timer would fetch.
        EXPECT_FALSE(fresh.provider->isFetching());
        // Counts requests that reached the fetcher, beside the provider's own isFetching(), so
        // neither a pending nor a finished fetch goes unnoticed.
        EXPECT_EQ(fresh.fetcher->requests, 0);
        EXPECT_FALSE(face.targetText().contains(u"weather"_s));
    }
    SyntaxFace face(*fresh.provider, *battery.provider);
    face.makeLayer(QSizeF(1000, 500));
    EXPECT_TRUE(fresh.provider->isFetching()); // the build's forced refresh
    // makeLayer() only starts the fetch; draining the clock lets the queued work run, after which
    // exactly one request has been made.
    clock.drain();
    EXPECT_EQ(fresh.fetcher->requests, 1);
    // Outside the screen saver the weather line is present even without a temperature, with "--"
    // in its place.
    EXPECT_TRUE(face.targetText().contains(uR"("weather": "--°C")"_s));
}

// Follows the count of pending refreshes down from 3: makeLayer() uses two and leaves 1, the next
// update uses the last, and the one after that finds 0 and keeps the old reading. The files change
// before each step, so a text that still shows the earlier value proves that no read took place.
TEST_F(SyntaxFaceTest, BatteryReadingsFollowThePendingRefreshes)
{
    const Settings settings(clock, choice(false));
    const std::unique_ptr<SyntaxFace> face = makeFace();
    // Changed after the face was constructed, so the 55% below shows that makeLayer() reads again.
    battery.set(55, false);
    battery.provider->setPendingRefreshTicks(3);
    // The forced read of the build and its first update's each use one refresh up.
    face->makeLayer(QSizeF(1000, 500));
    EXPECT_TRUE(face->targetText().contains(uR"("battery": "55%")"_s));
    EXPECT_EQ(battery.provider->pendingRefreshTicks(), 1);
    battery.set(54, true);
    face->update(at(10, 0, 1)); // the last pending refresh reads again
    EXPECT_TRUE(face->targetText().contains(uR"("battery": "Charging 54%")"_s));
    battery.set(53, true);
    // The files now say 53, but the expected text keeps 54.
    face->update(at(10, 0, 2)); // none pending: the fields stay
    EXPECT_EQ(battery.provider->pendingRefreshTicks(), 0);
    EXPECT_TRUE(face->targetText().contains(uR"("battery": "Charging 54%")"_s));
}

// Typing replaces one visible character per step, so positions are counted in whole characters; a
// split flag or accent would show broken glyphs on the way.
TEST_F(SyntaxFaceTest, ChangedIndicesCountWholeCharacters)
{
    struct Case
    {
        const char *name;
        QString oldText;
        QString newText;
        QList<int> indices;
    };
    // In the first flag row the changed digit has index 3, although seven UTF-16 units come before
    // it: four for the flag, two for the accented letter and one for the degree sign. In "09:59"
    // to "10:00" index 2 is missing because the colon stays.
    const Case cases[] = {
        { "digits", u"09:59"_s, u"10:00"_s, { 0, 1, 3, 4 } },
        { "nothing changed", u"abc"_s, u"abc"_s, {} },
        { "empty", QString(), QString(), {} },
        // "°" is one code unit, the flag two pairs and the accented e a letter and a combining mark: each is
        // one character.
        { "multi-unit characters before the change", u"🇩🇪é°9"_s, u"🇩🇪é°8"_s, { 3 } },
        { "a multi-unit character that changes", u"a🇩🇪b"_s, u"a🇫🇷b"_s, { 1 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SyntaxFace::changedIndices(c.oldText, c.newText), c.indices);
    }
}

TEST_F(SyntaxFaceTest, TypesTheChangedCharactersOneByOne)
{
    const Settings settings(clock, choice(true));
    // Set before the face is built, because makeLayer() takes no date and the first text has to be
    // the one for 09:59:59.
    clock.setNow(at(9, 59, 59));
    const std::unique_ptr<SyntaxFace> face = makeFace();
    face->makeLayer(QSizeF(1000, 500));
    const QString before = face->targetText();
    EXPECT_EQ(face->displayedText(), before); // the first text at once
    EXPECT_EQ(face->typingTimer(), nullptr);
    // codeText() only computes a text and leaves the face as it was, so the expected end state can
    // be taken before the update.
    const QString after = face->codeText(at(10, 0, 0));

    face->update(at(10, 0, 0));
    ASSERT_NE(face->typingTimer(), nullptr);
    EXPECT_DOUBLE_EQ(face->typingTimer()->interval(), 0.1); // six characters: 0.1 s each
    EXPECT_DOUBLE_EQ(face->typingTimer()->tolerance(), 0.02);
    // The update starts the timer but types nothing itself: the first character changes on the
    // first fire. The layer already differs from displayedText() by the cursor at its end.
    EXPECT_EQ(face->displayedText(), before);
    EXPECT_EQ(face->codeLayer()->text(), before + u"|"_s);

    // "09" to "10", then "59" to "00" twice: one character per fire, the seventh fire ends the typing.
    int fires = 0;
    QString shown = face->displayedText();
    // The limit of 20 ends the loop if the timer were never cleared, so a failure shows as a wrong
    // count and not as a hang.
    while (face->typingTimer() && fires < 20) {
        clock.advance(0.1);
        ++fires;
        if (fires <= 6) {
            // Compares with the text of the previous fire, so a fire that types nothing or two
            // characters at once fails at its own number.
            EXPECT_EQ(SyntaxFace::changedIndices(shown, face->displayedText()).size(), 1) << fires;
            shown = face->displayedText();
        }
    }
    EXPECT_EQ(fires, 7);
    EXPECT_EQ(face->displayedText(), after);
    // Only the start is compared, because the cursor after it may be on or off by now: it has a
    // blink of its own.
    EXPECT_TRUE(face->codeLayer()->text().startsWith(after));

    // Two changed characters type 0.1 s apart.
    face->update(at(10, 0, 10));
    ASSERT_NE(face->typingTimer(), nullptr);
    EXPECT_DOUBLE_EQ(face->typingTimer()->interval(), 0.1);
}

// Typing goes position by position, which needs two texts of equal length. The steps here first
// change the length, by a key and then by a temperature, and then keep it while motion is reduced;
// each time the whole text is replaced with no timer left.
TEST_F(SyntaxFaceTest, AChangeOfLengthOrReduceMotionReplacesTheTextAtOnce)
{
    const Settings settings(clock, choice(true));
    clock.setNow(at(10, 0, 0));
    const std::unique_ptr<SyntaxFace> face = makeFace();
    face->makeLayer(QSizeF(1000, 500));
    // "seconds" to "second": the text gets shorter.
    face->update(at(10, 0, 1));
    EXPECT_EQ(face->typingTimer(), nullptr);
    EXPECT_EQ(face->displayedText(), face->codeText(at(10, 0, 1)));
    // 9 °C to 10 °C: one character longer.
    weather.provider->storeResult(9, {});
    face->update(at(10, 0, 2));
    clock.advance(1);
    weather.provider->storeResult(10, {});
    // The same second as the update before, so the temperature is all that differs.
    face->update(at(10, 0, 2));
    EXPECT_EQ(face->typingTimer(), nullptr);
    EXPECT_TRUE(face->displayedText().contains(uR"("weather": "10°C")"_s));

    motion.set(true);
    // From second 02 to 04 the length stays the same and one digit changes, which would be typed
    // if motion were allowed.
    face->update(at(10, 0, 4));
    EXPECT_EQ(face->typingTimer(), nullptr);
    EXPECT_EQ(face->displayedText(), face->codeText(at(10, 0, 4)));
}

// A second update during typing completes the earlier target at once and types the new one from
// there. No time passes between the two updates, so the 59 on display cannot come from the timer.
TEST_F(SyntaxFaceTest, ANewTextWhileTypingRestartsFromTheTarget)
{
    const Settings settings(clock, choice(true));
    clock.setNow(at(9, 59, 58));
    const std::unique_ptr<SyntaxFace> face = makeFace();
    face->makeLayer(QSizeF(1000, 500));
    face->update(at(9, 59, 59)); // "58" to "59": one character
    face->update(at(10, 0, 0)); // before it is typed: six characters from the 59 text
    EXPECT_EQ(face->displayedText(), face->codeText(at(9, 59, 59)));
    // Six characters need 0.6 s and the fire that ends the typing comes at 0.7 s, so 0.75 s covers
    // all seven without resting on the exact moment of the last.
    clock.advance(0.75);
    EXPECT_EQ(face->typingTimer(), nullptr);
    EXPECT_EQ(face->displayedText(), face->codeText(at(10, 0, 0)));
}

TEST_F(SyntaxFaceTest, TheCursorBlinksUnlessMotionIsReduced)
{
    const Settings settings(clock, choice(false));
    {
        const std::unique_ptr<SyntaxFace> face = makeFace();
        face->makeLayer(QSizeF(1000, 500));
        ASSERT_NE(face->cursorTimer(), nullptr);
        EXPECT_DOUBLE_EQ(face->cursorTimer()->interval(), 0.45);
        EXPECT_DOUBLE_EQ(face->cursorTimer()->tolerance(), 0.1);
        EXPECT_TRUE(face->codeLayer()->text().endsWith(u"|"_s));
        clock.advance(0.45);
        EXPECT_FALSE(face->isCursorVisible());
        // A hidden cursor is written as a space, so the text keeps its length through the blink.
        EXPECT_TRUE(face->codeLayer()->text().endsWith(u"} "_s));
        clock.advance(0.45);
        EXPECT_TRUE(face->codeLayer()->text().endsWith(u"}|"_s));
    }
    clock.advance(1); // a destroyed face's timers are gone: nothing fires into it

    // Set before the build this time: the face then makes no blink timer at all and the cursor
    // stays visible.
    motion.set(true);
    const std::unique_ptr<SyntaxFace> face = makeFace();
    face->makeLayer(QSizeF(1000, 500));
    EXPECT_EQ(face->cursorTimer(), nullptr);
    clock.advance(2);
    EXPECT_TRUE(face->codeLayer()->text().endsWith(u"}|"_s));
}

TEST_F(SyntaxFaceTest, ReduceMotionStopsAndRestartsTheBlinkWithoutARebuild)
{
    const Settings settings(clock, choice(false));
    const std::unique_ptr<SyntaxFace> face = makeFace();
    face->makeLayer(QSizeF(1000, 500));
    // One interval hides the cursor, the state in which stopping the blink could leave it
    // invisible.
    clock.advance(0.45);
    ASSERT_TRUE(face->codeLayer()->text().endsWith(u"} "_s));

    // No update() or makeLayer() follows before the checks, so the face has to react to the change
    // of preference itself.
    motion.set(true);
    EXPECT_EQ(face->cursorTimer(), nullptr);
    EXPECT_TRUE(face->codeLayer()->text().endsWith(u"}|"_s)) << "shown at once";
    // Three seconds are more than six blink intervals, so a timer still running would have hidden
    // the cursor at one of the checks or shown itself in the text.
    for (int second = 1; second <= 3; ++second) {
        clock.advance(1);
        face->update(at(10, 0, second));
        EXPECT_TRUE(face->codeLayer()->text().endsWith(u"}|"_s)) << second;
    }

    motion.set(false);
    ASSERT_NE(face->cursorTimer(), nullptr);
    // The blink starts over from a visible cursor, so one full interval hides it.
    clock.advance(0.45);
    EXPECT_TRUE(face->codeLayer()->text().endsWith(u"} "_s)) << "blinks again";
}

// The size is 0.066 of the height, held between 14 and 56: 400 gives 26.4, 150 would give 9.9 and
// is raised to 14, and 1200 would give 79.2 and is cut to 56.
TEST_F(SyntaxFaceTest, FontSizeIsClampedAndTheBlockCentred)
{
    EXPECT_NEAR(SyntaxFace::fontSize(400), 26.4, 1e-9);
    EXPECT_EQ(SyntaxFace::fontSize(150), 14);
    EXPECT_EQ(SyntaxFace::fontSize(1200), 56);

    const Settings settings(clock, choice(false));
    // One size for each branch of the font size: unclamped, at the lower limit and at the upper
    // one. For 300 by 150 the block must still fit into 270 by 135.
    for (const QSizeF size : { QSizeF(1000, 400), QSizeF(300, 150), QSizeF(1920, 1200) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const std::unique_ptr<SyntaxFace> face = makeFace();
        face->makeLayer(size);
        const kit::TextLayer &code = *face->codeLayer();
        EXPECT_EQ(code.fontSize(), SyntaxFace::fontSize(size.height()));
        EXPECT_EQ(code.alignmentMode(), kit::TextAlignment::left);
        EXPECT_NEAR(code.frame().center().x(), size.width() / 2, 1e-9);
        EXPECT_NEAR(code.frame().center().y(), size.height() / 2, 1e-9);
        EXPECT_LE(code.frame().width(), 0.9 * size.width() + 1e-9);
        EXPECT_LE(code.frame().height(), 0.9 * size.height() + 1e-9);
    }
}

TEST_F(SyntaxFaceTest, ShadowFollowsTransparency)
{
    SettingsChoice c = choice(false);
    Settings settings(clock, c);
    const std::unique_ptr<SyntaxFace> face = makeFace();
    face->makeLayer(QSizeF(1000, 500));
    EXPECT_EQ(face->codeLayer()->shadowOpacity(), 0);
    c.background = BackgroundPreset::transparent;
    settings.apply(c);
    // The existing layer is checked after an update, without a new makeLayer(), so a settings
    // change has to reach a face that is already on screen.
    face->update(at(10, 1));
    EXPECT_GT(face->codeLayer()->shadowOpacity(), 0);
    c.contentColorMode = ContentColorMode::custom;
    c.customContentColor = QColor(255, 0, 0);
    settings.apply(c);
    face->update(at(10, 2));
    // rgb() leaves the alpha out, so the check is on the hue alone and holds for a translucent
    // text too.
    EXPECT_EQ(face->codeLayer()->foregroundColor().rgb(), QColor(255, 0, 0).rgb());
}

TEST_F(SyntaxFaceTest, SnapshotsMatchTheApprovedImages)
{
    // Stored before any face is made, so the images show 21°C and not the "--" of a provider
    // without data.
    weather.provider->storeResult(21, {});
    expectSnapshotsMatchApproved([this] { return makeFace(); }, u"syntax"_s, BackgroundPreset::midnight,
        choice(true), at(9, 41, 23), clock);
}

} // namespace
