/*
 * Checks the moon-phase clock face by driving it with fixed moments and reading back its phase
 * angle, published state, layer geometry and text overlay. The fixture holds a test clock, the
 * settings, the Reduce Motion switch and the date slot's choice. makeView builds a laid-out view
 * from them, and a test then changes a setting, calls update, drains the clock's queue for the
 * labels and lays out for the overlay. That order matters, because state fields, labels and views
 * catch up at different steps. Other tests skip the view and call the snapshot, path and layout
 * functions directly with worked-out numbers.
 */
#include "faces/phase/phase_face.h"

#include "complications/complication_editing_state.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_registry.h"
#include "faces/core/inline_date_slot.h"
#include "faces/phase/phase_face_overlay.h"
#include "faces/phase/phase_moon.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/test_clock.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace FaceTestSupport;
using Overlay = PhaseFaceTextOverlay;

constexpr double pi = std::numbers::pi;

// A moment in Berlin time. The default day lies in winter time, one hour ahead of UTC, so at(10,
// 30) is 09:30 UTC. The phase on that day is waning, at about 5.4 rad.
QDateTime at(int hour, int minute, int second = 0, QDate day = QDate(2026, 3, 14))
{
    return QDateTime(day, QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The phase angle worked out from the reference new moon as a moment, 2000-01-06 14:24 UTC (Julian day
// 2451550.1).
double expectedAngle(const QDateTime &date)
{
    // The zone has to be given: the dates under test are in Berlin time, and msecsTo measures
    // between instants, so the offset is taken up there and not by hand.
    const QDateTime reference(QDate(2000, 1, 6), QTime(14, 24), QTimeZone::utc());
    const double days = double(reference.msecsTo(date)) / 86'400'000.0;
    // fmod keeps the sign of its first operand, so dates before the reference need a month added.
    // 1999-12-25 03:00 UTC is 12.475 days before it: -12.475 + 29.53059 = 17.05559 days, or about
    // 3.629 rad.
    double x = std::fmod(days, 29.53059);
    if (x < 0)
        x += 29.53059;
    return x / 29.53059 * 2 * pi;
}

// Each test gets its own clock, settings and slot choice, so a choice made in one test body does
// not have to be undone for the next through these members.
class PhaseFaceTest : public testing::Test
{
protected:
    // Changes the stored choice for the date slot. A face already built takes it up at its next
    // update, and its label texts follow once the clock is drained.
    void setDateKind(std::optional<ComplicationType> kind) { dateKind.set(kind); }

    // Starts from a newly built SettingsChoice on each call, so a flag or background passed
    // earlier does not carry over: leaving out the background asks for charcoal again.
    void choose(bool showsSeconds, bool twentyFour, BackgroundPreset background = BackgroundPreset::charcoal)
    {
        SettingsChoice choice;
        choice.showsSeconds = showsSeconds;
        choice.timeFormat = twentyFour ? TimeFormatPreference::twentyFourHour : TimeFormatPreference::twelveHour;
        choice.background = background;
        settings.apply(choice);
    }

    // Gives a view that is ready to inspect: the face's first state is that of `date`, its
    // deferred labels have arrived and its layers have their geometry. Tests that count or compare
    // later changes rely on nothing being left pending here.
    std::unique_ptr<kit::View> makeView(PhaseFace &face, QSizeF size, const QDateTime &date)
    {
        // Set before the face is built, so that the first phase angle and the first minute belong
        // to `date`.
        clock.setNow(date);
        auto view = face.makeView(size);
        // The labels are posted to the main queue; without this turn of it they would still be
        // empty at the layout below.
        clock.drain();
        view->layoutSubtreeIfNeeded();
        return view;
    }

    // The overlay is the container's last subview. The cast is unchecked, so this must be given a
    // container made by PhaseFace::makeView and nothing else.
    static Overlay &overlayOf(const kit::View &container)
    {
        return *static_cast<Overlay *>(container.subviews().back().get());
    }

    // Declared first because settings and dateKind are constructed with it. Members are destroyed
    // in reverse order, so the clock also outlives both of them.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion motion { false };
    // The slot id has to be the one the face declares in complicationSlots, or setDateKind would
    // set a choice for some other slot.
    SlotChoice dateKind { clock, PhaseFace::faceId(), QStringLiteral("dateLabel") };
};

TEST_F(PhaseFaceTest, IsRegisteredWithItsDescriptorAndDateSlot)
{
    const std::unique_ptr<ClockFace> made = FaceRegistry::shared().makeFace(QStringLiteral("lunar-phase"));
    // The cast leaves ownership with `made`, which must stay alive while `face` is used. The
    // assertion stops the test before a null pointer is read.
    auto *face = dynamic_cast<PhaseFace *>(made.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), QStringLiteral("Phase"));
    EXPECT_EQ(face->category(), FaceCategory::data);
    EXPECT_EQ(face->tagline(), QStringLiteral("Real-time moon phase with date and time"));
    EXPECT_EQ(face->galleryBadges(), QStringList { QStringLiteral("Lunar") });
    EXPECT_EQ(face->preferredPreviewBackground(), BackgroundPreset::black);
    // One wide and one tall canvas: the slot's frame is given in fractions of the canvas and is
    // the same for both.
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(300, 900) }) {
        const QList<ComplicationSlot> declared = face->complicationSlots(size);
        ASSERT_EQ(declared.size(), 1);
        EXPECT_EQ(declared[0].id, QStringLiteral("dateLabel"));
        EXPECT_EQ(declared[0].normalizedFrame, QRectF(0.3, 0.35, 0.5, 0.1));
        EXPECT_EQ(declared[0].defaultComplication, ComplicationType::dateCompact);
        EXPECT_EQ(declared[0].availableComplications, dateSlotComplicationKinds());
    }
    // The layer made without a view is an empty one of the right size. The moon's layers are found
    // under the layer of the view instead.
    const std::shared_ptr<kit::Layer> layer = face->makeLayer(QSizeF(800, 600));
    EXPECT_EQ(layer->frame(), QRectF(0, 0, 800, 600));
    EXPECT_TRUE(layer->sublayers().empty());
}

TEST_F(PhaseFaceTest, PhaseAngleFollowsTheSynodicMonth)
{
    const QDateTime newMoon(QDate(2000, 1, 6), QTime(14, 24), QTimeZone::utc());
    struct Case
    {
        const char *name;
        QDateTime date;
        double angle; // NaN: compare with the worked-out angle only
    };
    // The added fractions of a month are cut to whole milliseconds. One millisecond is about
    // 2.5e-9 rad, far inside the 1e-5 allowed below.
    const Case cases[] = {
        { "the reference new moon", newMoon, 0 },
        { "half a month later, full", newMoon.addMSecs(qint64(29.53059 / 2 * 86'400'000)), pi },
        { "a quarter later", newMoon.addMSecs(qint64(29.53059 / 4 * 86'400'000)), pi / 2 },
        { "before the reference", QDateTime(QDate(1999, 12, 25), QTime(3, 0), QTimeZone::utc()), NAN },
        { "long before", QDateTime(QDate(1969, 7, 20), QTime(20, 17), QTimeZone::utc()), NAN },
        { "a waning moon", at(9, 41), NAN },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = PhaseMoon::phaseAngle(c.date);
        // The range is half open: a full turn has to come back as 0, and a date before the
        // reference must not give a negative angle.
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 2 * pi);
        // A tolerance of 1e-6 rad is about 0.4 s of the moon's month, so a mistake of one second
        // in the reference or of an hour in the zone fails here.
        EXPECT_NEAR(angle, expectedAngle(c.date), 1e-6);
        // NaN compares unequal even to itself, so an ordinary comparison could not pick out the
        // cases that have no fixed angle.
        if (!std::isnan(c.angle)) {
            EXPECT_NEAR(angle, c.angle, 1e-5);
        }
    }
}

TEST_F(PhaseFaceTest, ThePhaseIsTakenOncePerMinute)
{
    PhaseFace face;
    const auto view = makeView(face, QSizeF(800, 600), at(10, 30, 0));
    EXPECT_EQ(face.lastMinute(), 30);
    const double first = face.cachedPhaseAngle();
    EXPECT_DOUBLE_EQ(first, PhaseMoon::phaseAngle(at(10, 30, 0)));

    // Forty seconds move the true phase by about 1e-4 rad, far more than EXPECT_DOUBLE_EQ lets
    // through, so equality here means the cached angle was kept.
    face.update(at(10, 30, 40));
    EXPECT_DOUBLE_EQ(face.cachedPhaseAngle(), first);
    // The same minute number an hour later, with no update between: the angle stays.
    face.update(at(11, 30, 10));
    EXPECT_DOUBLE_EQ(face.cachedPhaseAngle(), first);
    // The minute number now differs from the remembered 30, so the angle is taken anew and 31 is
    // remembered.
    face.update(at(11, 31, 0));
    EXPECT_EQ(face.lastMinute(), 31);
    EXPECT_DOUBLE_EQ(face.cachedPhaseAngle(), PhaseMoon::phaseAngle(at(11, 31, 0)));

    using PhaseFaceUpdateCoordinator::makeSnapshot;
    // The last argument is the minute the angle was last taken in. Equal to the date's minute, it
    // leaves the snapshot without an angle; -1 matches no minute and so forces one.
    EXPECT_FALSE(makeSnapshot(at(12, 31, 5), std::nullopt, PhaseFace::faceId(), 31).phaseAngle);
    EXPECT_TRUE(makeSnapshot(at(12, 31, 5), std::nullopt, PhaseFace::faceId(), -1).phaseAngle);
}

TEST_F(PhaseFaceTest, HourPeriodAndColonFollowTheSettings)
{
    struct Case
    {
        const char *name;
        bool twentyFour;
        bool seconds;
        QDateTime date;
        int hour;
        std::optional<QString> period;
        bool colonOn;
        double colonAlpha;
    };
    const QString am = QStringLiteral("AM");
    const QString pm = QStringLiteral("PM");
    // The colon is dimmed when seconds are shown and the second is odd; with seconds hidden it
    // stays on, as at second 59. In 12-hour time both 0 and 12 show as 12, while 13 shows as 1; in
    // 24-hour time there is no period.
    const Case cases[] = {
        { "12h midnight", false, false, at(0, 5, 1), 12, am, true, 0.8 },
        { "12h noon", false, true, at(12, 5, 2), 12, pm, true, 0.8 },
        { "12h afternoon, odd second", false, true, at(13, 5, 3), 1, pm, false, 0.22 },
        { "24h midnight", true, false, at(0, 5, 3), 0, std::nullopt, true, 0.8 },
        { "24h odd second hidden", true, false, at(23, 59, 59), 23, std::nullopt, true, 0.8 },
        { "24h odd second shown", true, true, at(23, 59, 59), 23, std::nullopt, false, 0.22 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.seconds, c.twentyFour);
        const auto s = PhaseFaceUpdateCoordinator::makeSnapshot(c.date, std::nullopt, PhaseFace::faceId(), -1);
        EXPECT_EQ(s.displayHour, c.hour);
        EXPECT_EQ(s.period, c.period);
        EXPECT_EQ(s.minute, c.date.time().minute());
        EXPECT_EQ(s.colonOn, c.colonOn);
        // The tolerance leaves room for the colour's alpha being stored as an integer and not as
        // the exact fraction.
        EXPECT_NEAR(s.colonColor.alphaF(), c.colonAlpha, 0.005);
        EXPECT_NEAR(s.timeColor.alphaF(), 0.8, 0.005);
        EXPECT_NEAR(s.periodColor.alphaF(), 0.8, 0.005);
        EXPECT_NEAR(s.dateLabelColor.alphaF(), 0.8, 0.005);
    }
}

// Going from second 10 to second 11 turns the colon off when seconds are shown and changes nothing
// when they are hidden. Watching the fields one by one shows that an unchanged value is not
// published again.
TEST_F(PhaseFaceTest, ATickPublishesOnlyWhatChanged)
{
    for (const bool seconds : { false, true }) {
        SCOPED_TRACE(seconds);
        choose(seconds, true);
        PhaseFace face;
        const auto view = makeView(face, QSizeF(800, 600), at(10, 30, 10));
        // Updates once more for the same second and drains, so that anything still settling after
        // the first layout is over before the subscriptions begin.
        face.update(at(10, 30, 10));
        clock.drain();
        // Declared before `watches`, so it is destroyed after the subscriptions whose callbacks
        // write to it.
        std::vector<QString> published;
        const PhaseFaceState &s = *face.state();
        std::vector<kit::Subscription> watches;
        const auto watch = [&](const auto &field, const char *name) {
            // `name` is captured by value because it is a parameter of `watch`, gone once that
            // call returns, while the callback lives on in the subscription.
            watches.push_back(field.subscribe([&published, name](const auto &) { published.push_back(QString::fromLatin1(name)); }));
        };
        watch(s.displayHour, "displayHour");
        watch(s.minute, "minute");
        watch(s.colonOn, "colonOn");
        watch(s.period, "period");
        watch(s.timeColor, "timeColor");
        watch(s.colonColor, "colonColor");
        watch(s.dateLabelColor, "dateLabelColor");
        watch(s.periodColor, "periodColor");
        watch(s.isTransparent, "isTransparent");
        watch(s.dateLabelType, "dateLabelType");
        watch(s.weekdayLabel, "weekdayLabel");
        watch(s.shortDateLabel, "shortDateLabel");
        face.update(at(10, 30, 11));
        clock.drain();
        // The comparison is of ordered lists, so colonOn has to be published before colonColor.
        const std::vector<QString> colon { QStringLiteral("colonOn"), QStringLiteral("colonColor") };
        EXPECT_EQ(published, seconds ? colon : std::vector<QString>());
        // Two fields have changed, yet the layout may evaluate the overlay just once for both;
        // with seconds hidden it may not evaluate it at all.
        const int evaluations = overlayOf(*view).evaluationCount();
        view->layoutSubtreeIfNeeded();
        EXPECT_EQ(overlayOf(*view).evaluationCount(), evaluations + (seconds ? 1 : 0));
    }
}

TEST_F(PhaseFaceTest, LabelsOfAHostTickArriveAfterTheMainQueueTurns)
{
    PhaseFace face;
    const auto view = makeView(face, QSizeF(800, 600), at(10, 30));
    const PhaseFaceState &state = *face.state();
    EXPECT_EQ(state.dateLabelType.get(), ComplicationType::dateCompact);
    // Joining the two labels lets a single comparison cover both, whichever of them a kind fills.
    const QString compact = state.shortDateLabel.get() + state.weekdayLabel.get();
    EXPECT_FALSE(compact.isEmpty());

    const ComplicationValueText weekday = InlineDateSlot::casedTexts(ComplicationType::weekday, at(10, 30));
    const QString weekdayText = weekday.main + weekday.leading;
    // If the two texts were equal, the checks below could not tell a label that waited from one
    // that changed at once.
    ASSERT_NE(weekdayText, compact);
    setDateKind(ComplicationType::weekday);
    face.update(at(10, 30, 1));
    // The kind changes within update while the texts still belong to the old kind; they catch up
    // when the queue turns. Code reading both must allow for that gap.
    EXPECT_EQ(state.dateLabelType.get(), ComplicationType::weekday);
    EXPECT_EQ(state.shortDateLabel.get() + state.weekdayLabel.get(), compact);
    clock.drain();
    EXPECT_EQ(state.shortDateLabel.get() + state.weekdayLabel.get(), weekdayText);

    // A state gone before the queue turns is left alone.
    auto orphan = std::make_shared<PhaseFaceState>();
    // With true as the last argument the texts are posted to the queue, so both labels are still
    // empty on the next line.
    orphan->apply(at(10, 30), ComplicationType::weekday, true);
    EXPECT_TRUE(orphan->weekdayLabel.get().isEmpty() && orphan->shortDateLabel.get().isEmpty());
    orphan.reset();
    // Runs the posted work after its state has been destroyed. No expectation follows: the check
    // is that the work ends without using the state.
    clock.drain();

    // At once without deferring; an assignment outside the slot's kinds falls back to dateCompact.
    auto direct = std::make_shared<PhaseFaceState>();
    direct->apply(at(10, 30), ComplicationType::weekday, false);
    EXPECT_EQ(direct->shortDateLabel.get() + direct->weekdayLabel.get(), weekdayText);
    setDateKind(ComplicationType::dateNumericFull);
    EXPECT_EQ(PhaseFaceUpdateCoordinator::makeSnapshot(at(10, 30), std::nullopt, PhaseFace::faceId(), -1).dateLabelType,
        ComplicationType::dateCompact);
}

TEST_F(PhaseFaceTest, TheContainerReportsOnlyNewPositiveSizes)
{
    PhaseFaceContainerView container;
    std::vector<QSizeF> reported;
    container.onLayout = [&](QSizeF size) { reported.push_back(size); };
    // Traced through: 0 x 300 has no width and is not reported, 400 x 300 is, its repeat is not,
    // 400 x 0 has no height, and 500 x 300 is reported as new.
    const QSizeF sizes[] = { { 0, 300 }, { 400, 300 }, { 400, 300 }, { 400, 0 }, { 500, 300 } };
    for (const QSizeF size : sizes) {
        container.setFrame(QRectF(QPointF(), size));
        // Asks for a layout even when the frame is unchanged, so that the repeated 400 x 300
        // really reaches the container's own comparison of sizes.
        container.setNeedsLayout();
        container.layoutSubtreeIfNeeded();
    }
    EXPECT_EQ(reported, (std::vector<QSizeF> { { 400, 300 }, { 500, 300 } }));
    EXPECT_EQ(container.lastLayoutSize(), QSizeF(500, 300));

    // A face released while its container lives is not called.
    auto face = std::make_unique<PhaseFace>();
    const auto view = makeView(*face, QSizeF(800, 600), at(10, 30));
    // Held by a shared pointer, so the layer can still be read after the face is released.
    const std::shared_ptr<kit::ShapeLayer> disc = face->moonDiscLayer();
    face->update(at(10, 31));
    const QPainterPath before = disc->path();
    face.reset();
    // A size not seen before, which would normally be reported and lead to new moon geometry. The
    // disc's path staying equal shows that the callback no longer reaches the face.
    view->setFrame(QRectF(0, 0, 1000, 700));
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(disc->path(), before);
}

TEST_F(PhaseFaceTest, TheMoonLayersTakeTheirGeometryFromTheCanvas)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        qreal radius;
        QPointF center; // y up
        qreal lineWidth;
    };
    // The radius is a quarter of the shorter side, and the centre lies a thirtieth of that side
    // below the middle: for 1920 x 1080 that is 270 and 540 - 36. The line is 0.016 of the radius
    // but at least 1, so the tiny canvas gets 1 and not 0.24.
    const Case cases[] = {
        { "wide", { 1920, 1080 }, 270, { 960, 540 - 36 }, 4.32 },
        { "tall", { 600, 1200 }, 150, { 300, 600 - 20 }, 2.4 },
        { "tiny", { 90, 60 }, 15, { 45, 30 - 2 }, 1.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PhaseFace face;
        const auto view = makeView(face, c.size, at(10, 30));
        EXPECT_DOUBLE_EQ(face.moonRadius(), c.radius);
        EXPECT_DOUBLE_EQ(face.orbitRadius(), 1.1 * c.radius);
        EXPECT_NEAR(face.moonCenterX(), c.center.x(), 1e-9);
        EXPECT_NEAR(face.moonCenterY(), c.center.y(), 1e-9);
        EXPECT_NEAR(face.orbitLayer()->lineWidth(), c.lineWidth, 1e-9);
        // The orbit's radius is 1.1 times the moon's, so its path is 2.2 moon radii across. The
        // stroke's width is not part of the path's bounds.
        EXPECT_NEAR(face.orbitLayer()->path().boundingRect().width(), 2.2 * c.radius, 1e-6);
        EXPECT_NEAR(face.moonDiscLayer()->path().boundingRect().width(), 2 * c.radius, 1e-6);
        // An invalid colour stands for no fill, which leaves the orbit a bare line.
        EXPECT_FALSE(face.orbitLayer()->fillColor().isValid());
        EXPECT_NEAR(face.orbitLayer()->strokeColor().alphaF(), 0.12, 0.005);
        EXPECT_NEAR(face.moonDiscLayer()->fillColor().alphaF(), 0.06, 0.005);
        // A layout leaves the lit shape at 0.85, the next update at 0.88.
        EXPECT_NEAR(face.terminatorLayer()->fillColor().alphaF(), 0.85, 0.005);
        // The minute is still 30, so the phase angle is not retaken; the alpha changes all the
        // same.
        face.update(at(10, 30, 1));
        EXPECT_NEAR(face.terminatorLayer()->fillColor().alphaF(), 0.88, 0.005);
        EXPECT_EQ(face.terminatorLayer()->path().elementCount(), PhaseMoon::pathElements);
        const auto &layers = view->layer()->sublayers();
        // Stops before the indexing below if a layer is missing. More than three are allowed,
        // since the overlay is in this view too.
        ASSERT_GE(layers.size(), 3u);
        EXPECT_EQ(layers[0], face.orbitLayer());
        EXPECT_EQ(layers[1], face.moonDiscLayer());
        EXPECT_EQ(layers[2], face.terminatorLayer());
    }
}

TEST_F(PhaseFaceTest, TheLitShapeFollowsThePhase)
{
    const QPointF c(100, 100);
    const qreal r = 50;
    struct Case
    {
        const char *name;
        double angle;
        QPointF start; // y up
        qreal terminatorX; // of the terminator's middle point
        qreal area; // as a fraction of the disc
    };
    // Up to and including pi the path starts at the bottom of the disc and its rim is the right
    // half, with the terminator's middle at 100 + 50 cos(angle): 150 at new, 50 at full. Past pi
    // it starts at the top, the rim is the left half and the sign turns, so just after full the
    // middle is at 150.
    const Case cases[] = {
        { "new", 0, { 100, 50 }, 150, 0 },
        { "first quarter", pi / 2, { 100, 50 }, 100, 0.5 },
        { "full, the waxing branch", pi, { 100, 50 }, 50, 1 },
        { "last quarter", 3 * pi / 2, { 100, 150 }, 100, 0.5 },
        { "just past full", pi + 1e-3, { 100, 150 }, 150, 1 },
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        const QPainterPath path = PhaseMoon::litPath(c, r, t.angle, false);
        ASSERT_EQ(path.elementCount(), PhaseMoon::pathElements);
        EXPECT_NEAR(path.elementAt(0).x, t.start.x(), 1e-9);
        EXPECT_NEAR(path.elementAt(0).y, t.start.y(), 1e-9);
        // Elements 0 to 64 are the rim; the terminator runs back from 65 (i = 63) to 128 (i = 0), its
        // middle (i = 32) at 96.
        EXPECT_NEAR(path.elementAt(96).x, t.terminatorX, 1e-3);
        // Sums the cross products of neighbouring points, which gives twice the polygon's area.
        // The index wraps round to close the outline, and the sign depends on the direction of
        // travel, hence the absolute value below.
        double twiceArea = 0;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPointF a = path.elementAt(i);
            const QPointF b = path.elementAt((i + 1) % path.elementCount());
            twiceArea += a.x() * b.y() - b.x() * a.y();
        }
        // Straight pieces between points on a circle cover slightly less than the disc, which the
        // tolerance of 0.01 takes up.
        EXPECT_NEAR(std::abs(twiceArea) / 2 / (pi * r * r), t.area, 0.01);
        // Mirrored for a canvas, y down.
        const QPainterPath down = PhaseMoon::litPath(c, r, t.angle, true);
        ASSERT_EQ(down.elementCount(), PhaseMoon::pathElements);
        // The mirror line is the centre's height, so a point at y goes to 2 * 100 - y. Element 40
        // is on the rim and, unlike the middle element 32, is not level with the centre.
        EXPECT_NEAR(down.elementAt(40).y, 200 - path.elementAt(40).y, 1e-9);
    }
}

// A minute's step of the lit shape is too small to see and changes at once; a visible one animates.
TEST_F(PhaseFaceTest, OnlyAVisibleChangeOfTheLitShapeAnimates)
{
    PhaseFace face;
    const QSizeF size(800, 600);
    const auto view = makeView(face, size, at(10, 30));
    // On screen from the first frame on.
    kit::LayerRenderer renderer(view->outerLayer(), size);
    // Called for its effect on the renderer's record of what has been shown; the region it returns
    // is not needed.
    const auto drawn = [&] { renderer.dirtyRegion(); };
    drawn();
    const QPainterPath before = face.terminatorLayer()->path();
    // One minute is about 1.5e-4 rad. At this canvas's radius of 150 no point of the terminator
    // moves by more than about 0.02 points.
    face.update(at(10, 31));
    EXPECT_NE(face.terminatorLayer()->path(), before);
    EXPECT_FALSE(face.terminatorLayer()->animationKeys().contains(QStringLiteral("path")));
    drawn();
    // Two days on, the terminator's middle moves by about 39 points, which is enough to animate.
    face.update(at(10, 32, 0, QDate(2026, 3, 16)));
    EXPECT_TRUE(face.terminatorLayer()->animationKeys().contains(QStringLiteral("path")));
}

// At full moon the lit side changes: its points would cross the disc, so the change is made at once.
TEST_F(PhaseFaceTest, TheLitSideChangesAtOnceAtFullMoon)
{
    PhaseFace face;
    const QSizeF size(800, 600);
    // The full moon of 2026-03-03 falls at 18:54:03 in Berlin.
    const QDate fullMoon(2026, 3, 3);
    // One minute before the full moon and, below, one minute after it, so that the two angles lie
    // on either side of pi.
    const auto view = makeView(face, size, at(18, 53, 0, fullMoon));
    kit::LayerRenderer renderer(view->outerLayer(), size);
    renderer.dirtyRegion();
    // Checks the premise: if the angle were already past pi, the lit side would not change and the
    // test would show nothing.
    ASSERT_LT(face.cachedPhaseAngle(), std::numbers::pi);
    const QPainterPath before = face.terminatorLayer()->path();
    face.update(at(18, 55, 0, fullMoon));
    ASSERT_GT(face.cachedPhaseAngle(), std::numbers::pi);
    // Points are compared by index. The start alone jumps from one end of the disc to the other,
    // twice the radius of 150, so the step is large and it is not its smallness that prevents the
    // animation.
    EXPECT_GT(PhaseMoon::largestStep(before, face.terminatorLayer()->path()), 100);
    EXPECT_FALSE(face.terminatorLayer()->animationKeys().contains(QStringLiteral("path")));
}

TEST_F(PhaseFaceTest, ShadowsFollowTheTransparency)
{
    choose(false, true, BackgroundPreset::transparent);
    PhaseFace face;
    const auto view = makeView(face, QSizeF(800, 600), at(10, 30));
    EXPECT_GT(face.moonDiscLayer()->shadowOpacity(), 0);
    EXPECT_GT(face.terminatorLayer()->shadowOpacity(), 0);
    EXPECT_EQ(face.orbitLayer()->shadowOpacity(), 0);
    choose(false, true, BackgroundPreset::charcoal);
    // Still the same minute: the shadows follow the background at the next update and do not wait
    // for a new phase angle.
    face.update(at(10, 30, 1));
    EXPECT_EQ(face.moonDiscLayer()->shadowOpacity(), 0);
    EXPECT_EQ(face.terminatorLayer()->shadowOpacity(), 0);
}

TEST_F(PhaseFaceTest, OverlayGeometryComesFromTheCanvas)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        qreal timeSize;
        qreal dateSize;
        qreal columnWidth;
        QPointF center;
    };
    // Sizes follow the shorter side: 0.1008 of it for the time, 0.0468 for the date. The column is
    // half the width less 0.33 of that side, so 960 - 356.4 = 603.6, and never under 1: for 4 x 4
    // the result of 0.68 is raised. The centre is y down, so the moon's line is at 540 + 36.
    const Case cases[] = {
        { "wide", { 1920, 1080 }, 108.864, 50.544, 603.6, { 301.8, 576 } },
        { "square", { 1000, 1000 }, 100.8, 46.8, 170, { 85, 500 + 100.0 / 3 } },
        { "tiny", { 4, 4 }, 0.4032, 0.1872, 1, { 0.5, 2 + 0.4 / 3 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Overlay::Layout l = Overlay::layoutFor(c.size);
        EXPECT_NEAR(l.timeSize, c.timeSize, 1e-9);
        EXPECT_NEAR(l.dateSize, c.dateSize, 1e-9);
        EXPECT_NEAR(l.columnWidth, c.columnWidth, 1e-9);
        EXPECT_NEAR(l.columnCenter.x(), c.center.x(), 1e-9);
        EXPECT_NEAR(l.columnCenter.y(), c.center.y(), 1e-9);
        EXPECT_NEAR(l.colonRaise, 0.2016 * c.timeSize, 1e-9);
        EXPECT_NEAR(l.timeTopPadding, -0.24 * c.dateSize, 1e-9);
        EXPECT_NEAR(l.iconSpacing, 0.22 * c.dateSize, 1e-9);
    }

    // The live column: its right edge at the column width, centred on the moon's line.
    PhaseFace face;
    const auto view = makeView(face, QSizeF(1920, 1080), at(10, 30));
    const Overlay &overlay = overlayOf(*view);
    const QRectF column = overlay.column()->frame();
    EXPECT_NEAR(column.right(), 603.6, 0.5);
    EXPECT_NEAR(column.center().y(), 576, 0.5);
    EXPECT_NEAR(overlay.hourDigits()->fields().font.pointSize(), 108.864, 1e-6);
    EXPECT_EQ(overlay.colon()->string().attributesAt(0).baselineOffset, 0.2016 * 108.864);
}

TEST_F(PhaseFaceTest, EachKindHasItsSlotView)
{
    using enum ComplicationType;
    using View = Overlay::SlotView;
    const std::pair<ComplicationType, View> cases[] = {
        { dateShort, View::rollingText },
        { dateCompact, View::rollingText },
        { weekNumber, View::rollingText },
        { dateNumericFull, View::rollingText },
        { none, View::rollingText },
        { weatherConditionText, View::phaseInline },
        { weatherConditionIcon, View::phaseInline },
        { weatherSummary, View::phaseInline },
        { weatherTemperatureCondition, View::phaseInline },
        { weatherTemperature, View::inlineComplication },
        { weatherWind, View::inlineComplication },
        { weatherFull, View::inlineComplication },
        { batteryLevel, View::inlineComplication },
        { playingNow, View::inlineComplication },
        { moonPhase, View::inlineComplication },
        { sunset, View::inlineComplication },
    };
    for (const auto &[kind, view] : cases) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(Overlay::slotView(kind), view);
    }

    // In a view: the date kinds roll, the summary draws its three symbols, the battery the shared view.
    PhaseFace face;
    const auto container = makeView(face, QSizeF(1200, 800), at(10, 30));
    Overlay &overlay = overlayOf(*container);
    EXPECT_NE(dynamic_cast<ClockFaceRollingTokenText *>(overlay.slotContent()), nullptr);
    // Changing the kind in a live view takes all four steps: update publishes the new kind, drain
    // delivers its texts, and layout puts the matching slot view in place.
    setDateKind(weatherSummary);
    face.update(at(10, 30, 1));
    clock.drain();
    container->layoutSubtreeIfNeeded();
    auto *summary = dynamic_cast<PhaseFaceInlineComplicationText *>(overlay.slotContent());
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->shownSegments().size(), 3);
    EXPECT_EQ(summary->shownSegments()[1].icon, QStringLiteral("thermometer.medium"));
    EXPECT_EQ(summary->shownSegments()[2].icon, QStringLiteral("wind"));
    setDateKind(batteryLevel);
    face.update(at(10, 30, 2));
    clock.drain();
    container->layoutSubtreeIfNeeded();
    auto *battery = dynamic_cast<ClockFaceInlineComplicationText *>(overlay.slotContent());
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->fields().alignment, kit::TextAlignment::right);
    // The shared view gets the column's whole width and right alignment, which keeps its text
    // against the same edge as the time.
    EXPECT_DOUBLE_EQ(battery->fields().maxWidth, overlay.currentLayout().columnWidth);

    // None: no slot outside editing, a placeholder while this face is edited.
    setDateKind(none);
    face.update(at(10, 30, 3));
    clock.drain();
    container->layoutSubtreeIfNeeded();
    EXPECT_EQ(overlay.slot(), nullptr);
    // The time row is the one subview left; the slot is taken out of the column and not merely
    // hidden.
    EXPECT_EQ(overlay.column()->subviews().size(), 1u);
    // No update or drain follows these two settings: the layout alone has to pick up the editing
    // state.
    ComplicationEditingState::shared().isEditing().set(true);
    ComplicationEditingState::shared().faceId().set(PhaseFace::faceId());
    container->layoutSubtreeIfNeeded();
    EXPECT_TRUE(overlay.showsPlaceholder());
    EXPECT_EQ(overlay.column()->subviews().size(), 2u);
}

// Live, the colon shows its colour's alpha over its full colour, fading 0.2 s unless Reduce Motion is
// on; in a snapshot it shows at 0.84 whatever the second.
TEST_F(PhaseFaceTest, TheColonFadesWithTheSecondsAndShowsInSnapshots)
{
    choose(true, true);
    PhaseFace face;
    const QSizeF size(800, 600);
    const auto view = makeView(face, size, at(10, 30, 10));
    kit::LayerRenderer renderer(view->outerLayer(), size);
    renderer.dirtyRegion();
    Overlay &overlay = overlayOf(*view);
    EXPECT_NEAR(overlay.colonFade()->alphaValue(), 0.8, 0.005);
    // The fade view carries the alpha, so the text's own colour must be opaque. With 0.8 in both,
    // the colon would show at 0.64.
    EXPECT_EQ(overlay.colon()->string().attributesAt(0).foregroundColor.alphaF(), 1.0);

    face.update(at(10, 30, 11));
    view->layoutSubtreeIfNeeded();
    EXPECT_NEAR(overlay.colonFade()->alphaValue(), 0.22, 0.005);
    EXPECT_TRUE(overlay.colonFade()->outerLayer()->animationKeys().contains(QStringLiteral("opacity")));

    motion.set(true);
    renderer.dirtyRegion();
    // Removes the fade left by the step before, so that an empty list of keys further down means
    // the new change added none.
    overlay.colonFade()->outerLayer()->removeAllAnimations();
    face.update(at(10, 30, 12));
    view->layoutSubtreeIfNeeded();
    EXPECT_NEAR(overlay.colonFade()->alphaValue(), 0.8, 0.005);
    EXPECT_TRUE(overlay.colonFade()->outerLayer()->animationKeys().isEmpty());

    // An odd second on purpose: the live colon is dimmed to 0.22 here, so the 0.84 below cannot
    // come from the published colour.
    face.update(at(10, 30, 13));
    PhaseFaceSnapshotView snapshot(face.state(), std::nullopt, face.cachedPhaseAngle(), false);
    snapshot.setFrame(QRectF(QPointF(), size));
    snapshot.layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(snapshot.overlay()->colonFade()->alphaValue(), 0.84);
    ASSERT_TRUE(snapshot.moon());
    EXPECT_EQ(snapshot.moon()->phaseAngle, face.cachedPhaseAngle());
}

TEST_F(PhaseFaceTest, IconsWidthCountsSymbolsAndGaps)
{
    const kit::Font font = kit::Font::systemFont(20);
    struct Case
    {
        ComplicationType kind;
        qreal points; // in units of the point size
    };
    // A symbol counts 0.84 of the point size, and each further one adds gaps of 0.42 and 0.18. At
    // 20 points the summary is (2.52 + 0.84 + 0.36) * 20 = 74.4. The battery gives 0 because
    // another view draws it.
    const Case cases[] = {
        { ComplicationType::weatherConditionText, 0.84 },
        { ComplicationType::weatherConditionIcon, 0.84 },
        { ComplicationType::weatherTemperatureCondition, 0.84 * 2 + 0.42 + 0.18 },
        { ComplicationType::weatherSummary, 0.84 * 3 + 0.42 * 2 + 0.18 * 2 },
        { ComplicationType::dateShort, 0 },
        { ComplicationType::batteryLevel, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_NEAR(PhaseFaceInlineComplicationText::iconsWidth(c.kind, font), c.points * 20, 1e-9);
    }
    // The date text is fitted into the column less the gap and the icons.
    const Overlay::Layout l = Overlay::layoutFor(QSizeF(1000, 1000));
    const Overlay::SlotText both = Overlay::slotText(ComplicationType::dateCompact, "SAT", "14 MAR", l);
    EXPECT_EQ(both.text, QStringLiteral("SAT 14 MAR"));
    // The gap between weekday and date is 0.18 * 46.8 = 8.424, which leaves 161.576 of 170. With
    // one label empty there is neither a space nor a gap to take off.
    EXPECT_NEAR(both.textWidth, 170 - 0.18 * l.dateSize, 1e-9);
    const Overlay::SlotText one = Overlay::slotText(ComplicationType::weekday, "", "SATURDAY", l);
    EXPECT_EQ(one.text, QStringLiteral("SATURDAY"));
    EXPECT_NEAR(one.textWidth, 170, 1e-9);
}

TEST_F(PhaseFaceTest, SnapshotsMatchTheApprovedImages)
{
    SettingsChoice choice;
    choice.showsSeconds = true;
    choice.timeFormat = TimeFormatPreference::twelveHour;
    // Hands over a way to make faces and not one face, so both calls below start from a newly
    // built one.
    const auto make = [] { return std::make_unique<PhaseFace>(); };
    // A waxing gibbous moon, and a waning crescent on an odd second (the colon shows all the same).
    expectSnapshotsMatchApproved(make, QStringLiteral("phase-waxing"), BackgroundPreset::black, choice,
        at(21, 41, 20, QDate(2026, 3, 28)), clock);
    // The same choice is used again with just the time format changed, so seconds stay shown in
    // the second set.
    choice.timeFormat = TimeFormatPreference::twentyFourHour;
    expectSnapshotsMatchApproved(make, QStringLiteral("phase-waning"), BackgroundPreset::midnight, choice, at(9, 41, 21), clock);
}

} // namespace
