/*
 * Drives a ClimaView through its face as a window would and checks what ends up on the canvas. The
 * fixture makes the view with show, moves time with tick, and draws a frame with repaint, which
 * returns the region that needed drawing. Slot assignments and the editing state live in shared
 * objects, so a test changes them through assign and setEditing, and the fixture puts them back
 * afterwards. Because show already draws one frame, a later repaint reports just what changed
 * since then.
 */
#include "faces/clima/clima_view.h"

#include "clima_test_support.h"
#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "kit/text/text_line.h"
#include "kit/views/text_view.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace ClimaTestSupport;
using Glyph = ClimaTimeDisplay::Glyph;

const QSizeF canvas(1280, 800);

class ClimaViewTest : public testing::Test
{
protected:
    // The view goes first, so it does not react to the resets that follow. The assignments and
    // editing state are process-wide and would otherwise leak into the next test. The clock is
    // still alive here, since members are destroyed after this body has run.
    ~ClimaViewTest() override
    {
        view.reset();
        assign({});
        setEditing(false, std::nullopt);
    }

    // Replaces the whole set of assignments, so a slot left out of the hash is unassigned rather
    // than unchanged. Draining the clock lets queued work run before the test goes on.
    void assign(const QHash<QString, ComplicationType> &assignments)
    {
        ComplicationConfig config;
        config.slotAssignments = assignments;
        UserSettings::shared().persistComplicationConfig(config, ClimaFace::faceId(), std::nullopt);
        clock.drain();
    }

    // The flag and the face id are separate values. Lines react only if editing is on and the id
    // is this face's, so both are set before the clock is drained.
    void setEditing(bool editing, const std::optional<QString> &faceId)
    {
        ComplicationEditingState::shared().isEditing().set(editing);
        ComplicationEditingState::shared().faceId().set(faceId);
        clock.drain();
    }

    // The face's view at `date`, laid out and drawn once as a window draws it.
    ClimaView &show(const QDateTime &date)
    {
        clock.setNow(date);
        const RenderContext context(std::nullopt, date);
        // The face hands over ownership through a base pointer. The static cast relies on
        // ClimaFace making a ClimaView.
        view.reset(static_cast<ClimaView *>(face.makeView(canvas).release()));
        renderer = std::make_unique<kit::LayerRenderer>(view->outerLayer(), canvas);
        // Uses up the dirty region of the first full draw; without this, the next repaint would
        // report the whole view instead of a change.
        repaint();
        return *view;
    }

    // The next frame's dirty region.
    QRegion repaint()
    {
        // Layout comes first because it can move or change layers, and those changes must be part
        // of the region read next.
        view->layoutSubtreeIfNeeded();
        const QRegion dirty = renderer->dirtyRegion();
        // The picture is thrown away. Drawing into it serves to complete the frame, so that the
        // next dirty region starts from this one.
        QImage image(canvas.toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        renderer->render(painter, dirty);
        return dirty;
    }

    // Moves the clock and the face to `date` and lays the view out, but draws nothing, so the
    // resulting damage waits for the next repaint and running animations can be inspected.
    void tick(const QDateTime &date)
    {
        clock.setNow(date);
        const RenderContext context(std::nullopt, date);
        face.update(date);
        view->layoutSubtreeIfNeeded();
    }

    // Window coordinates make views from different levels of the tree comparable.
    QRectF canvasFrame(const kit::View &subview) const
    {
        return subview.convertRectToWindowContent(subview.bounds());
    }

    // Declared first because settings is built on it, and so destroyed last. In the same way
    // weather precedes face, which takes a reference to its provider.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion reduceMotion { false };
    FixedLiveData live;
    TestWeather weather;
    ClimaFace face { *weather.provider };
    std::unique_ptr<ClimaView> view;
    std::unique_ptr<kit::LayerRenderer> renderer;
};

TEST_F(ClimaViewTest, TheTimeSitsInTheMiddleWithALineAboveAndBelow)
{
    ClimaView &v = show(at(9, 41));
    const ClimaLayout layout(false, canvas.width(), canvas.height());
    EXPECT_EQ(v.currentLayout(), layout);
    const QRectF time = canvasFrame(*v.timeDisplay());
    EXPECT_DOUBLE_EQ(time.width(), layout.timeWidth);
    EXPECT_DOUBLE_EQ(time.center().x(), canvas.width() / 2);
    // The row is centred between the insets, not on the canvas: (38 + 800 - 80) / 2 = 379 rather
    // than 400.
    EXPECT_DOUBLE_EQ(time.center().y(), (layout.watchFrameTopInset + canvas.height() - layout.watchFrameBottomInset) / 2);

    const ClimaTimeDisplay &row = *v.timeDisplay();
    EXPECT_EQ(row.glyphLayer(ClimaTimeDisplay::hourTens).text(), QStringLiteral("0"));
    EXPECT_EQ(row.glyphLayer(ClimaTimeDisplay::hourUnits).text(), QStringLiteral("9"));
    EXPECT_EQ(row.glyphLayer(ClimaTimeDisplay::colon).text(), QStringLiteral(":"));
    EXPECT_EQ(row.glyphLayer(ClimaTimeDisplay::minuteTens).text(), QStringLiteral("4"));
    EXPECT_EQ(row.glyphLayer(ClimaTimeDisplay::minuteUnits).text(), QStringLiteral("1"));
    // Hidden seconds glyphs still exist as layers; only their shadow views are hidden.
    for (const Glyph g : { ClimaTimeDisplay::secondsColon, ClimaTimeDisplay::secondTens, ClimaTimeDisplay::secondUnits })
        EXPECT_TRUE(row.glyphShadow(g)->isHidden());
    // Every glyph stands on one baseline.
    const kit::TextLayer &hour = row.glyphLayer(ClimaTimeDisplay::hourTens);
    const kit::TextLayer &colon = row.glyphLayer(ClimaTimeDisplay::colon);
    // The colon has a font of its own, so equal tops would prove nothing. Adding each line's
    // ascent to its top gives the baseline.
    EXPECT_NEAR(canvasFrame(*row.glyphShadow(ClimaTimeDisplay::hourTens)).top() + kit::TextLine(hour.drawnString()).ascent(),
        canvasFrame(*row.glyphShadow(ClimaTimeDisplay::colon)).top() + kit::TextLine(colon.drawnString()).ascent(), 1e-6);

    ASSERT_NE(v.topLine(), nullptr);
    ASSERT_NE(v.bottomLine(), nullptr);
    const QRectF top = canvasFrame(*v.topLine());
    const QRectF bottom = canvasFrame(*v.bottomLine());
    EXPECT_DOUBLE_EQ(top.left(), time.left());
    EXPECT_DOUBLE_EQ(top.width(), layout.summaryWidth);
    EXPECT_NEAR(top.height(), layout.summaryLineHeight, 1e-9);
    // Both gaps are zero or negative, so their magnitude is how far a line's box reaches into the
    // box of the time row.
    EXPECT_NEAR(top.bottom(), time.top() + std::abs(layout.weatherTimeGap), 1e-9);
    EXPECT_NEAR(bottom.top(), time.bottom() - std::abs(layout.dateTimeGap), 1e-9);
    EXPECT_EQ(v.layoutBuildCount(), 1);
}

TEST_F(ClimaViewTest, LinesShowTheirKinds)
{
    struct Case
    {
        const char *name;
        ComplicationType top;
        ComplicationType bottom;
        bool topInline;
        bool bottomInline;
    };
    const Case cases[] = {
        { "weather over the date", ComplicationType::weatherSummary, ComplicationType::dateCompact, true, false },
        { "battery over the weekday", ComplicationType::batteryLevel, ComplicationType::weekday, true, false },
        { "date over the media playing", ComplicationType::dateFull, ComplicationType::playingNow, false, true },
        { "moon over the sun", ComplicationType::moonPhase, ComplicationType::sunriseSunset, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        assign({ { QStringLiteral("topSummary"), c.top }, { QStringLiteral("bottomDate"), c.bottom } });
        ClimaView &v = show(at(10, 30));
        for (const auto &[line, type, isInline] : { std::tuple(v.topLine(), c.top, c.topInline),
                 std::tuple(v.bottomLine(), c.bottom, c.bottomInline) }) {
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->type(), type);
            ASSERT_NE(line->host(), nullptr);
            // A line holds one of the two forms, not both: date kinds are a plain text line, the
            // other kinds here an inline row with an icon or live values.
            EXPECT_EQ(line->inlineText() != nullptr, isInline);
            EXPECT_EQ(line->textLine() != nullptr, !isInline);
            if (line->textLine()) {
                EXPECT_EQ(line->textLine()->text(), ClimaComplicationLine::dateLineText(type, at(10, 30)));
                // Comparing the text with its own upper-case form shows that date lines are in
                // capitals.
                EXPECT_EQ(line->textLine()->text(), line->textLine()->text().toUpper());
            } else {
                EXPECT_EQ(line->inlineText()->fields().type, type);
                EXPECT_EQ(line->inlineText()->fields().maxWidth, v.currentLayout().summaryWidth);
            }
        }
        // Colour follows the position, not the kind: a date placed on top takes the primary colour
        // too.
        EXPECT_EQ(v.topLine()->lineColor(), face.state()->primaryColor.get());
        EXPECT_EQ(v.bottomLine()->lineColor(), face.state()->dateColor.get());
    }
}

TEST_F(ClimaViewTest, AnEmptySlotHasNoLineUnlessThisFaceIsEdited)
{
    // An explicit none leaves the slot empty, whereas a slot without an assignment still shows a
    // line.
    assign({ { QStringLiteral("topSummary"), ComplicationType::none }, { QStringLiteral("bottomDate"), ComplicationType::none } });
    ClimaView &v = show(at(10, 30));
    EXPECT_EQ(v.topLine(), nullptr);
    EXPECT_EQ(v.bottomLine(), nullptr);

    setEditing(true, QStringLiteral("flip-type"));
    repaint();
    EXPECT_EQ(v.topLine(), nullptr) << "another face is being edited";

    setEditing(true, ClimaFace::faceId());
    repaint();
    ASSERT_NE(v.topLine(), nullptr);
    ASSERT_NE(v.bottomLine(), nullptr);
    const qreal s = v.currentLayout().summaryFont.pointSize();
    for (ClimaComplicationLine *line : { v.topLine(), v.bottomLine() }) {
        EXPECT_TRUE(line->isPlaceholder());
        EXPECT_EQ(line->inlineText(), nullptr);
        EXPECT_EQ(line->textLine(), nullptr);
        // The box scales with the summary font but keeps a minimum of 44 by 14. A font of 8 points
        // would give 25.6 by 7.6, so both minimums would apply.
        EXPECT_EQ(line->host()->content()->frame().size(), QSizeF(std::max(3.2 * s, 44.0), std::max(0.95 * s, 14.0)));
    }

    setEditing(false, std::nullopt);
    repaint();
    EXPECT_EQ(v.topLine(), nullptr);
    EXPECT_EQ(v.bottomLine(), nullptr);
}

TEST_F(ClimaViewTest, TheMediaLineGrowsWhileThisFaceIsEdited)
{
    assign({ { QStringLiteral("bottomDate"), ComplicationType::playingNow } });
    ClimaView &v = show(at(10, 30));
    const qreal regular = v.currentLayout().summaryLineHeight;
    EXPECT_DOUBLE_EQ(v.bottomLine()->frame().height(), regular);
    setEditing(true, ClimaFace::faceId());
    repaint();
    // The floor of 32 takes over when the regular line is lower than about 16.8. The top line,
    // which is not a media line, keeps its height.
    EXPECT_DOUBLE_EQ(v.bottomLine()->frame().height(), std::max(1.9 * regular, 32.0));
    EXPECT_DOUBLE_EQ(v.topLine()->frame().height(), regular);
}

TEST_F(ClimaViewTest, DigitsFadeUnlessReduceMotionIsOn)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "Reduce Motion" : "motion");
        reduceMotion.set(reduce);
        ClimaView &v = show(at(10, 29, 59));
        // Crossing the minute turns 29 into 30, so both minute digits change while the hour stays
        // 10. That gives one changed and one kept glyph to compare.
        tick(at(10, 30));
        const kit::TextLayer &changed = v.timeDisplay()->glyphLayer(ClimaTimeDisplay::minuteUnits);
        const kit::TextLayer &kept = v.timeDisplay()->glyphLayer(ClimaTimeDisplay::hourUnits);
        EXPECT_EQ(changed.text(), QStringLiteral("0"));
        EXPECT_EQ(v.timeDisplay()->glyphLayer(ClimaTimeDisplay::minuteTens).text(), QStringLiteral("3"));
        EXPECT_TRUE(kept.animationKeys().isEmpty());
        if (reduce) {
            EXPECT_TRUE(changed.animationKeys().isEmpty());
        } else {
            ASSERT_EQ(changed.animationKeys(), QStringList { QStringLiteral("string") });
            EXPECT_DOUBLE_EQ(changed.animation(QStringLiteral("string"))->duration(), ClimaTimeDisplay::digitTransitionDuration);
        }
    }
}

TEST_F(ClimaViewTest, HiddenSecondsRepaintNothingBetweenMinutes)
{
    ClimaView &v = show(at(10, 30, 5));
    // Stops at 59, because the next second would change the minute and rightly repaint.
    for (int second = 6; second < 60; ++second) {
        tick(at(10, 30, second));
        ASSERT_TRUE(repaint().isEmpty()) << second;
    }
    EXPECT_EQ(v.layoutBuildCount(), 1);

    // Shown, a new second repaints the seconds digits alone.
    SettingsChoice choice;
    choice.showsSeconds = true;
    settings.apply(choice);
    tick(at(10, 31, 10));
    repaint();
    // Lets time pass and draws again, so that leftovers of the switch to visible seconds do not
    // count towards the region measured below.
    clock.advance(1);
    repaint();
    EXPECT_EQ(v.layoutBuildCount(), 2);
    // From 10 to 11 only the units digit changes, so the tens digit must stay out of the dirty
    // region.
    tick(at(10, 31, 11));
    const QRegion dirty = repaint();
    const QRectF units = canvasFrame(*v.timeDisplay()->glyphShadow(ClimaTimeDisplay::secondUnits));
    EXPECT_FALSE(dirty.isEmpty());
    // Two points of slack on each side allow for drawing that spills over the glyph's box. Testing
    // the bounding rectangle covers the whole region.
    EXPECT_TRUE(QRegion(units.toAlignedRect().adjusted(-2, -2, 2, 2)).contains(dirty.boundingRect()));
}

TEST_F(ClimaViewTest, TransparencyTurnsOnTheShadows)
{
    ClimaView &v = show(at(10, 30));
    const auto shadowed = [&v] {
        return v.timeDisplay()->glyphShadow(ClimaTimeDisplay::hourTens)->alternative()
            != FaceLegibilityShadowView::Alternative::disabled;
    };
    EXPECT_FALSE(shadowed());
    SettingsChoice choice;
    choice.background = BackgroundPreset::transparent;
    settings.apply(choice);
    // The new background reaches the view with the next face update, hence a tick before the
    // checks.
    tick(at(10, 30, 1));
    EXPECT_TRUE(face.state()->isTransparent.get());
    EXPECT_TRUE(shadowed());
    EXPECT_TRUE(v.bottomLine()->inlineText() || v.bottomLine()->textLine());
    EXPECT_TRUE(v.topLine()->inlineText()->fields().transparent);
}

} // namespace
