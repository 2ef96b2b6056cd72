/*
 * Tests the departure clock face through its view: where panels and colon sit, what gets
 * repainted, and how the date slot reacts to its settings. A test sets the fixture's clock and
 * settings, builds a face, then wraps it in a Screen, which draws it as a window would. Changes go
 * in through the face, the shared settings or the shared editing state, and the results are read
 * back from the view or from the repainted regions. Time moves when a test advances the clock, so
 * flips and blinks run without real waiting.
 */
#include "faces/departure/departure_view.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/departure/departure_face.h"
#include "faces/departure/departure_state.h"
#include "faces/departure/flip_digit_view.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/views/scale_to_fit_view.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QRegion>

#include <QTimeZone>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

const QSizeF canvas(1000, 600);

// The zone is named, so the result does not depend on the machine's own. The day is also free of a
// daylight saving change in that zone.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// A face's view drawn as a window draws it: a renderer that repaints what changed, paced by a frame
// clock that asks for frames only while something changed or animates.
class Screen
{
public:
    // The clock is kept by reference and must outlive the Screen. The tests get this by using the
    // fixture's clock and a local Screen.
    Screen(DepartureFace &face, kit::TestClock &clock, QSizeF size = canvas)
        : m_clock(clock)
    {
        const RenderContext context(std::nullopt, at(10, 30));
        // Ownership passes from the pointer makeView returns to view. The cast is unchecked, so it
        // relies on a DepartureFace making a DepartureView.
        view.reset(static_cast<DepartureView *>(face.makeView(size).release()));
        view->setDisplayScale(1);
        view->layoutSubtreeIfNeeded();
        renderer = std::make_unique<kit::LayerRenderer>(view->outerLayer(), size);
        // As a window does: each frame the clock asks for repaints what changed.
        frames = std::make_unique<kit::FrameClock>(view->outerLayer(), [this] {
            ++m_requests;
            m_painted += frame();
        });
        // Takes the first, full repaint and discards it, so that later regions hold just what
        // changed after construction.
        frame();
    }

    // The region the next frame repaints.
    QRegion frame()
    {
        // Layout comes first because it can move or resize layers, and those changes belong in the
        // region read next.
        view->layoutSubtreeIfNeeded();
        return renderer->dirtyRegion();
    }
    int frameRequests() const { return m_requests; }
    // Runs the frames a window would draw over `seconds`, and returns everything they repainted.
    QRegion runFrames(double seconds)
    {
        // Advancing the clock runs the frame callback, which adds to m_painted. It must be emptied
        // beforehand, or the result would include what earlier calls repainted.
        m_painted = QRegion();
        m_clock.advance(seconds);
        return m_painted;
    }
    QRectF canvasFrame(const kit::View &subview) const
    {
        return subview.convertRectToWindowContent(subview.bounds());
    }

    // Declared before the renderer and the frame clock, which are both built on this view's outer
    // layer. Members are destroyed in reverse order, so those two go before the view does.
    std::unique_ptr<DepartureView> view;
    std::unique_ptr<kit::LayerRenderer> renderer;
    std::unique_ptr<kit::FrameClock> frames;

private:
    kit::TestClock &m_clock;
    int m_requests = 0;
    QRegion m_painted;
};

class DepartureViewTest : public testing::Test
{
protected:
    ~DepartureViewTest() override
    {
        // The configuration and the editing state are shared by the whole process, so they are put
        // back here to keep one test from leaking into the next. This body runs before the members
        // are destroyed, so the clock can still drain the work these resets queue.
        UserSettings::shared().persistComplicationConfig(ComplicationConfig::empty(), DepartureFace::faceId(), {});
        ComplicationEditingState::shared().isEditing().set(false);
        ComplicationEditingState::shared().faceId().set(std::nullopt);
        clock.drain();
    }

    // Must stay ahead of settings, which is constructed from it.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion reduceMotion { false };
};

TEST_F(DepartureViewTest, PanelsAndColonSitWhereTheLayoutPutsThem)
{
    clock.setNow(at(9, 41));
    DepartureFace face;
    Screen screen(face, clock);
    const DepartureLayout layout = DepartureLayout::make(true, canvas.width(), canvas.height(), 1);
    EXPECT_EQ(screen.view->currentLayout(), layout);
    // Walks from left to right the way the layout does: panel, gap, panel, gap, colon, gap, panel,
    // gap, panel. The colon is therefore handled after the second panel, at i == 1, and adds its
    // own width plus one more gap.
    qreal x = layout.digitsRect.x();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen.canvasFrame(*screen.view->panel(i)),
            QRectF(x, layout.digitsRect.y(), layout.panelWidth, layout.panelHeight));
        x += layout.panelWidth + layout.digitSpacing;
        if (i == 1) {
            const QRectF colon = screen.canvasFrame(*screen.view->colon());
            EXPECT_EQ(colon.x(), x);
            EXPECT_EQ(colon.width(), 2 * layout.colonDotRadius);
            EXPECT_NEAR(colon.center().y(), layout.digitsRect.center().y(), 0.5);
            x += 2 * layout.colonDotRadius + layout.digitSpacing;
        }
    }
    // The clock stood at 09:41 when the face was built, so the panels read 0, 9, 4, 1.
    EXPECT_EQ(screen.view->panel(0)->digit(), 0);
    EXPECT_EQ(screen.view->panel(3)->digit(), 1);
}

TEST_F(DepartureViewTest, OnlyWhatChangedRedraws)
{
    SettingsChoice choice;
    choice.showsSeconds = true;
    settings.apply(choice);
    clock.setNow(at(10, 30, 0));
    DepartureFace face;
    Screen screen(face, clock);
    screen.runFrames(1);
    const int settledRequests = screen.frameRequests();

    // A tick that changes nothing (seconds hidden) redraws nothing and asks for no frame.
    choice.showsSeconds = false;
    settings.apply(choice);
    face.update(at(10, 30, 2));
    // Absorbs the repaint caused by hiding the seconds, so that the next tick is measured on its
    // own.
    screen.runFrames(0.5);
    face.update(at(10, 30, 3));
    EXPECT_TRUE(screen.runFrames(1).isEmpty());
    EXPECT_FALSE(screen.frames->isFramePending());
    const int idleRequests = screen.frameRequests();
    EXPECT_GE(idleRequests, settledRequests);

    // A blink redraws the colon alone.
    choice.showsSeconds = true;
    settings.apply(choice);
    face.update(at(10, 30, 5));
    const QRegion blink = screen.runFrames(1);
    EXPECT_FALSE(blink.isEmpty());
    const QRectF colon = screen.canvasFrame(*screen.view->colon()).adjusted(-12, -12, 12, 12);
    EXPECT_TRUE(QRegion(colon.toAlignedRect()).contains(blink.boundingRect())) << "the colon's neighbourhood";

    // A new minute redraws the flipping panel, and only while it flips. A flap turned toward the viewer
    // is drawn larger than its panel (and clipped to it), so the repaint may reach into the next panel,
    // never further.
    face.update(at(10, 31, 6));
    const QRegion flip = screen.runFrames(1);
    const QRectF lastPanel = screen.canvasFrame(*screen.view->panel(3));
    EXPECT_TRUE(flip.boundingRect().intersects(lastPanel.toAlignedRect()));
    // From 10:30 to 10:31 the last digit alone changes, so the two hour panels must stay
    // untouched. Panel 2 is not checked, because the enlarged flap may reach into it.
    EXPECT_FALSE(flip.intersects(screen.canvasFrame(*screen.view->panel(0)).toAlignedRect()));
    EXPECT_FALSE(flip.intersects(screen.canvasFrame(*screen.view->panel(1)).toAlignedRect()));
    // The settling step at 0.9 s repaints once more; after that nothing is scheduled until the next tick.
    screen.runFrames(0.05);
    EXPECT_FALSE(screen.frames->isFramePending());
    const int settled = screen.frameRequests();
    // Five seconds pass without a face update, so a frame requested here would have to come from a
    // leftover animation or timer.
    EXPECT_TRUE(screen.runFrames(5).isEmpty());
    EXPECT_EQ(screen.frameRequests(), settled) << "no wake-up between ticks";
}

TEST_F(DepartureViewTest, TheDateSlotSetToNoneKeepsItsBoxOnlyWhileEditing)
{
    DepartureFace face;
    Screen screen(face, clock);
    EXPECT_TRUE(screen.view->hasDateLabel());
    EXPECT_FALSE(screen.view->currentLayout().dateRectAbsent);
    ASSERT_TRUE(screen.view->dateText());
    EXPECT_EQ(screen.view->dateText()->fields().text, face.state()->dateString.get());

    ComplicationConfig config;
    config.slotAssignments.insert(QStringLiteral("dateLabel"), ComplicationType::none);
    UserSettings::shared().persistComplicationConfig(config, DepartureFace::faceId(), {});
    // Runs the work queued by the configuration change before the frame is laid out. The editing
    // flags further down need no such step: the next frame already reflects them.
    clock.drain();
    screen.frame();
    EXPECT_EQ(screen.view->dateKind(), ComplicationType::none);
    EXPECT_TRUE(screen.view->currentLayout().dateRectAbsent) << "outside editing: no label";
    EXPECT_FALSE(screen.view->dateLabel());

    ComplicationEditingState &editing = ComplicationEditingState::shared();
    editing.faceId().set(DepartureFace::faceId());
    editing.isEditing().set(true);
    screen.frame();
    EXPECT_FALSE(screen.view->currentLayout().dateRectAbsent) << "editing this face: the empty box stays";
    ASSERT_TRUE(screen.view->dateLabel());
    EXPECT_FALSE(screen.view->dateText()) << "a clear placeholder";
    const QSizeF box = screen.view->dateLabel()->frame().size();
    EXPECT_GE(box.width(), 44);
    EXPECT_GE(box.height(), 14);
    // isEditing stays true here and just the face id changes, which shows that the box needs both:
    // editing is on, and it is for this face.
    editing.faceId().set(QStringLiteral("bauhaus"));
    screen.frame();
    EXPECT_TRUE(screen.view->currentLayout().dateRectAbsent) << "editing another face";
}

// The date label keeps to one line: where even the fitted font leaves it wider than its box (a long
// value on a narrow canvas), it shrinks as a whole, down to half its size.
TEST_F(DepartureViewTest, ALongDateOnANarrowCanvasShrinksToItsBoxDownToHalf)
{
    const QString longDate = QStringLiteral("Wednesday 30 September 2026 • week 40 • day 273 of 365");
    struct Case
    {
        const char *name;
        QSizeF canvas;
        // Empty keeps the date the face supplies itself.
        QString text;
        bool shrinks;
    };
    const Case cases[] = {
        { "the usual date", canvas, QString(), false },
        { "a long value on a narrow canvas", QSizeF(400, 240), longDate, true },
        { "a long value on a very narrow canvas", QSizeF(160, 100), longDate, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DepartureFace face;
        Screen screen(face, clock, c.canvas);
        if (!c.text.isEmpty())
            face.state()->dateString.set(c.text);
        clock.drain();
        screen.frame();
        const kit::ScaleToFitView *line = screen.view->dateLine();
        ASSERT_TRUE(line);
        ASSERT_TRUE(screen.view->dateText());
        EXPECT_EQ(screen.view->dateText()->fields().text, face.state()->dateString.get());
        // The width the text would take with no limit proposed, which is compared with the box the
        // layout grants.
        const qreal ideal = line->content().dimensions({}).width();
        const qreal box = screen.view->currentLayout().dateRect.width();
        EXPECT_EQ(ideal > box, c.shrinks) << ideal << " in " << box;
        // The scale is box over ideal, held between 0.5 and 1. An ideal width of 300 in a box of
        // 240 gives 0.8; in a box of 100 it gives 0.33, which is raised to 0.5. A box wider than
        // the text gives 1, so text is never enlarged.
        EXPECT_NEAR(line->scaleFactor(), std::clamp(box / ideal, 0.5, 1.0), 1e-6);
        EXPECT_NEAR(screen.canvasFrame(*line).width(), ideal * line->scaleFactor(), 1e-6);
        // Once the scale has reached one half, the line may be wider than its box. The bound is
        // therefore the larger of the box and half the ideal width.
        if (c.shrinks) {
            EXPECT_LE(screen.canvasFrame(*line).width(), std::max(box, ideal / 2) + 1e-6);
        }
    }
}

TEST_F(DepartureViewTest, KindsWithAnIconShowAnInlineRow)
{
    DepartureFace face;
    Screen screen(face, clock);
    ASSERT_TRUE(screen.view->dateText()) << "the compact date: a rolling text";
    ComplicationConfig config;
    config.slotAssignments.insert(QStringLiteral("dateLabel"), ComplicationType::batteryLevel);
    UserSettings::shared().persistComplicationConfig(config, DepartureFace::faceId(), {});
    clock.drain();
    face.update(at(10, 30));
    clock.drain();
    screen.frame();
    // The slot shows either the rolling text or the icon row, so switching the kind must remove
    // the one and create the other. Both take their words from the same dateString.
    EXPECT_FALSE(screen.view->dateText());
    ASSERT_TRUE(screen.view->dateRow());
    EXPECT_EQ(screen.view->dateRow()->fields().type, ComplicationType::batteryLevel);
    EXPECT_EQ(screen.view->dateRow()->fields().secondaryText, face.state()->dateString.get());
    EXPECT_EQ(screen.view->dateRow()->fields().maxWidth, screen.view->currentLayout().digitsWidth);
}

TEST_F(DepartureViewTest, TransparencyRestylesThePanelsAndShadowsTheColon)
{
    DepartureFace face;
    Screen screen(face, clock);
    // The shadow is set on the view that holds the colon, not on the colon itself, hence the step
    // up to the superview.
    EXPECT_TRUE(screen.view->colon()->superview()->shadows().isEmpty()) << "opaque: no legibility shadow";
    SettingsChoice choice;
    choice.background = BackgroundPreset::transparent;
    settings.apply(choice);
    face.update(at(10, 30));
    EXPECT_TRUE(face.state()->isTransparent.get());
    EXPECT_FALSE(screen.view->colon()->superview()->shadows().isEmpty()) << "transparent: the colon is shadowed";
    // No frame is drawn after the update, so the panel's layer must already carry its new, fully
    // clear background when update returns.
    EXPECT_EQ(findLayer(*screen.view->panel(0)->layer(), QStringLiteral("departure-panel-clip"))->backgroundColor().alpha(), 0);
}

} // namespace
