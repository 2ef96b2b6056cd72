// The interaction overlay: its handlers per tab and notification, the move with its guides, haptic tap,
// snap, landing and single store, the resize commit, the content bounds with their measurements and slot
// frames, and the canvas frame it publishes.
#include "editor/desktop_interaction_overlay.h"

#include "complications/complication_editing_state.h"
#include "desktop/face_preview_content_bounds_resolver.h"
#include "editor/complication_slot_overlay.h"
#include "editor/desktop_face_geometry.h"
#include "faces/core/clock_face.h"
#include "kit/accessibility_settings.h"
#include "kit/defaults.h"
#include "kit/haptic_feedback.h"
#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString display = QStringLiteral("overlay-display");
// The two sides differ so that mixing up width and height shows: one point is 0.001 of the screen
// in x and 0.002 in y.
const QSizeF screen(1000, 500);

// A face that draws nothing, as makeLayer() returns null. The bounds in these tests come from the
// fake geometry and from the slot list given here, which is the same for any canvas size.
class OverlayTestFace : public ClockFace
{
public:
    OverlayTestFace(QString id, QList<ComplicationSlot> slotList = {})
        : m_id(std::move(id))
        , m_slots(std::move(slotList))
    {
    }
    QString id() const override { return m_id; }
    QString name() const override { return m_id; }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF) override { return nullptr; }
    void update(const QDateTime &) override { }
    QList<ComplicationSlot> complicationSlots(QSizeF) const override { return m_slots; }

private:
    QString m_id;
    QList<ComplicationSlot> m_slots;
};

// The default kind is one that shows something, so a slot counts as active unless a test passes
// ComplicationType::none.
ComplicationSlot makeSlot(const QString &id, const QRectF &frame, ComplicationType kind = ComplicationType::weekday,
    bool inline_ = false)
{
    ComplicationSlot slot;
    slot.id = id;
    slot.normalizedFrame = frame;
    slot.defaultComplication = kind;
    slot.renderedInline = inline_;
    return slot;
}

// Answers fixed rects and frames, remembers the render context of each question and stores each
// measurement in the shared cache under the signature the desktop windows would use.
class FakeFaceGeometry : public DesktopFaceGeometry
{
public:
    explicit FakeFaceGeometry(UserSettings &settings)
        : m_settings(settings)
    {
    }

    // The tops of the two context stacks at the moment of a question, with plain defaults when a
    // stack is empty, and the number of display contexts on the stack.
    struct Context
    {
        std::optional<QString> display;
        bool suppressed = false;
        int depth = 0;
    };

    // Looks in the shared cache first and falls back to the fixed rect. Both give the same rect in
    // this fake, so tests tell a cache hit from a miss by the number of measurements, not by the
    // answer.
    QRectF cachedFaceContentRect(const ClockFace &face, QSizeF size, const QString &displayId,
        bool includesComplications) const override
    {
        record();
        ++contentQueries;
        const auto signature = this->signature(face.id(), size, displayId, includesComplications);
        if (const auto cached = FacePreviewContentBoundsResolver::cachedContentRect(face.id(), signature))
            return *cached;
        return includesComplications ? contentWithComplications : content;
    }
    QRectF faceFrame(const ClockFace &, const QString &, QSizeF) const override
    {
        record();
        return frame;
    }
    // Stores under the same signature that cachedFaceContentRect() looks up, so the next question
    // with unchanged conditions is answered from the cache. It counts itself but records no
    // context.
    void measureFaceContentRect(const ClockFace &face, QSizeF size, const QString &displayId, const QDateTime &,
        bool includesComplications) override
    {
        ++measurements;
        FacePreviewContentBoundsResolver::storeContentRect(includesComplications ? contentWithComplications : content,
            face.id(), signature(face.id(), size, displayId, includesComplications));
    }

    QRectF content = QRectF(0.25, 0.25, 0.5, 0.5);
    QRectF contentWithComplications = QRectF(0.2, 0.2, 0.6, 0.6);
    // y up, points.
    QRectF frame = QRectF(100, 50, 400, 200);
    int measurements = 0;
    mutable int contentQueries = 0;
    mutable QList<Context> contexts;

private:
    void record() const
    {
        auto &state = m_settings.renderContextState();
        Context context;
        // top() is empty when nothing is on the stack, and the entry itself is an optional too;
        // value_or() folds both cases into "no display".
        context.display = state.renderingDisplayContextStack().top().value_or(std::nullopt);
        context.suppressed = state.complicationSuppressionRenderingContextStack().top().value_or(false);
        context.depth = int(state.renderingDisplayContextStack().size());
        contexts.append(context);
    }
    FacePreviewContentBoundsResolver::MeasurementSignature signature(
        const QString &faceId, QSizeF size, const QString &displayId, bool includesComplications) const
    {
        // The size goes into the key by bucket and not by its exact value, so sizes that share a
        // bucket share a measurement.
        const auto [w, h] = FacePreviewContentBoundsResolver::renderBuckets(size.width(), size.height(), 64);
        // The complication revision counts only for bounds that include complications. For the
        // others it is fixed at 0, so a changed complication leaves the plain measurement valid.
        return { displayId, w, h, m_settings.showsSecondsForFace(faceId, displayId), uses24HourClock(),
            rawValue(m_settings.clockLanguage()),
            includesComplications ? m_settings.complicationConfigRevision() : 0, includesComplications };
    }

    UserSettings &m_settings;
};

// Counts alignment taps that are performed now and ignores other patterns and times. It writes
// into the fixture's counter by reference, so it has to be removed before the fixture goes.
class CountingHapticPerformer : public kit::HapticFeedbackPerformer
{
public:
    explicit CountingHapticPerformer(int &count)
        : m_count(count)
    {
    }
    void perform(Pattern pattern, PerformanceTime time) override
    {
        if (pattern == Pattern::alignment && time == PerformanceTime::now)
            ++m_count;
    }

private:
    int &m_count;
};

int g_faceNumber = 0;

class DesktopInteractionOverlayTest : public testing::Test
{
protected:
    DesktopInteractionOverlayTest()
    {
        kit::HapticFeedback::setDefaultPerformer(std::make_unique<CountingHapticPerformer>(haptics));
        // The measurement cache lives for the process: every test has faces of its own.
        faceId = QStringLiteral("overlay-face-%1").arg(++g_faceNumber);
    }
    // The order matters: the overlay goes while the state, settings and geometry it uses are still
    // alive, then the objects waiting in deleteLater() go. Last, the process-wide performer and
    // motion source are taken out so that nothing of this test reaches the next.
    ~DesktopInteractionOverlayTest() override
    {
        overlay.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kit::HapticFeedback::setDefaultPerformer(nullptr);
        kit::AccessibilitySettings::setSource(nullptr);
    }

    // Starts editing before the overlay is built, so the overlay finds a face and an active
    // display. It does not call handleAppear(); the tests do that when they want the first
    // measurement. The screen starts at (0, 0), which makes overlay and global points equal.
    DesktopInteractionOverlay &make(std::shared_ptr<ClockFace> face = nullptr, QSizeF size = screen)
    {
        if (!face)
            face = std::make_shared<OverlayTestFace>(faceId);
        state.begin(face, display);
        DesktopInteractionOverlay::Inputs inputs;
        inputs.state = &state;
        inputs.settings = &settings;
        inputs.displayId = display;
        inputs.screenSize = size;
        inputs.screenFrameInGlobal = QRectF(QPointF(0, 0), size);
        inputs.complicationEditing = &editing;
        overlay = std::make_unique<DesktopInteractionOverlay>(inputs, &geometry);
        return *overlay;
    }
    // Drains the clock so that the overlay's reaction to the tab has run by the time this returns.
    void selectTab(EditorTab tab)
    {
        state.setActiveTab(tab);
        clock.drain();
    }
    // A move by `points` from the start, as the chrome reports it.
    void dragBy(QPointF points)
    {
        // The translation is counted from the start of the move and not from the last call:
        // dragBy(100) followed by dragBy(150) is a move by 150, not by 250.
        overlay->handleClockDragChanged({ QPointF(500, 250), QPointF(500, 250) + points });
    }
    void release() { overlay->handleClockDragEnded({}); }
    // Looks up the entry for this display and face alone. An absent entry gives nullopt, which the
    // tests read as "nothing was stored".
    std::optional<FacePlacement> stored() const
    {
        const QString key = display + QLatin1Char('|') + faceId;
        const auto &placements = settings.facePlacementsByDisplayFaceId();
        return placements.contains(key) ? std::optional(placements.value(key)) : std::nullopt;
    }

    // Members are destroyed in reverse order, so the clock outlives the rest. `defaults` precedes
    // `settings` and `editing` precedes `state`, because the later one is built from the earlier.
    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState editing;
    DesktopEditorState state { &editing };
    FakeFaceGeometry geometry { settings };
    int haptics = 0;
    QString faceId;
    std::unique_ptr<DesktopInteractionOverlay> overlay;
};

// ---- Handlers ------------------------------------------------------------------------------------------------

TEST_F(DesktopInteractionOverlayTest, TabsRefreshBoundsOnlyForMoveAndResizeAndAlwaysReloadThePlacement)
{
    DesktopInteractionOverlay &view = make();
    view.handleAppear();
    EXPECT_EQ(geometry.measurements, 2) << "with and without complications, once each";
    EXPECT_EQ(view.resolvedContentBounds(), QRectF(0.25, 0.25, 0.5, 0.5));

    struct Case
    {
        const char *name;
        EditorTab tab;
        bool refreshes;
        bool showsChrome;
        bool showsSlots;
    };
    const Case cases[] = {
        { "move and resize", EditorTab::moveResize, true, true, false },
        { "clock colour", EditorTab::watchColor, false, false, false },
        { "complications", EditorTab::complication, false, false, true },
        { "settings", EditorTab::settings, false, false, false },
    };
    for (const Case &c : cases) {
        // What the tab change must bring back from the settings.
        settings.setClockScale(0.5);
        settings.setClockOffsetX(0.05);
        clock.drain();
        // Taken right before the tab change, so the comparison below covers the questions caused
        // by that change and not those of the settings changes above.
        const int queries = geometry.contentQueries;
        selectTab(c.tab);
        EXPECT_DOUBLE_EQ(view.liveClockScale(), 0.5) << c.name;
        EXPECT_DOUBLE_EQ(view.dragOffset().x(), 0.05) << c.name;
        EXPECT_EQ(geometry.contentQueries > queries, c.refreshes) << c.name;
        EXPECT_EQ(view.chrome() != nullptr, c.showsChrome) << c.name;
        EXPECT_EQ(view.slotOverlay() != nullptr, c.showsSlots) << c.name;
        // Back to the neutral values, so the next row again starts from a placement that differs
        // from the one it has to load.
        settings.setClockScale(1.0);
        settings.setClockOffsetX(0);
        clock.drain();
    }
    EXPECT_EQ(geometry.measurements, 2) << "the cache answers every later refresh";
}

TEST_F(DesktopInteractionOverlayTest, SelectingComplicationsClearsTheFacesSlotGeometryAndRepublishes)
{
    make();
    overlay->handleAppear();
    editing.isEditing().set(true);
    editing.faceId().set(faceId);
    editing.activeDisplayId().set(display);
    editing.setLayerSlotFrames(faceId, { { QStringLiteral("a"), QRectF(10, 10, 20, 20) } }, display, true, 100, 100, 0);
    // Proves that the setup registers a frame at all; without it the check after the tab change
    // could pass on an empty table.
    ASSERT_TRUE(editing.runtimeVisualFramesByFaceId().contains(faceId));
    // Empties all runtime geometry, canvas frames included, so the canvas frame found at the end
    // must have been published by the tab change. The slot frame is then put back to give that
    // change something to clear.
    editing.clearRuntimeGeometry(std::nullopt);
    editing.setLayerSlotFrames(faceId, { { QStringLiteral("a"), QRectF(10, 10, 20, 20) } }, display, true, 100, 100, 0);
    selectTab(EditorTab::complication);
    EXPECT_FALSE(editing.runtimeVisualFramesByFaceId().contains(faceId));
    // The frame published after the clearing: the face frame (y up) in the window's content space.
    EXPECT_EQ(editing.runtimeCanvasFramesByFaceId().value(faceId), QRectF(100, 250, 400, 200));
}

TEST_F(DesktopInteractionOverlayTest, OverlaysOnOtherDisplaysShowOnlyTheHitSurface)
{
    make();
    state.setActiveDisplayId(QStringLiteral("another"));
    selectTab(EditorTab::moveResize);
    EXPECT_FALSE(overlay->chrome());
    // Asked for directly, the overlay still publishes nothing, because another display is the one
    // being edited.
    overlay->publishCanvasFrame();
    EXPECT_TRUE(editing.runtimeCanvasFramesByFaceId().isEmpty());
    // Coming back to this display starts the measurements anew.
    const int measured = geometry.measurements;
    state.setActiveDisplayId(display);
    clock.drain();
    EXPECT_TRUE(overlay->chrome());
    // Two more: one measurement with complications and one without.
    EXPECT_EQ(geometry.measurements, measured + 2);
}

TEST_F(DesktopInteractionOverlayTest, CancelDropsTheMoveAndReplacesTheChromeWithoutStoring)
{
    make();
    overlay->handleAppear();
    selectTab(EditorTab::moveResize);
    // Gives the cancel a place to return to that is not zero, so falling back to the effective
    // offset can be told from resetting to (0, 0).
    settings.setClockOffsetY(0.1);
    clock.drain();
    ClockMoveResizeOverlay *chrome = overlay->chrome();
    ASSERT_TRUE(chrome);
    dragBy(QPointF(100, 0));
    ASSERT_TRUE(overlay->isDragging());
    kit::NotificationCenter::defaultCenter().post(QStringLiteral("desktopEditorCancelActiveInteraction"));
    EXPECT_FALSE(overlay->isDragging());
    EXPECT_EQ(overlay->dragOffset(), QPointF(0, 0.1));
    EXPECT_EQ(overlay->dragStartOffset(), QPointF(0, 0.1));
    EXPECT_FALSE(overlay->isSnapAlignedHorizontally() || overlay->isScreenCenterAlignedVertically());
    EXPECT_NE(overlay->chrome(), chrome) << "a new chrome with fresh state";
    EXPECT_FALSE(stored());
    // The pointer's release can still arrive after the cancel. It has to find no move to finish.
    release();
    EXPECT_FALSE(stored()) << "the dropped move's end stores nothing";
}

TEST_F(DesktopInteractionOverlayTest, ResetMovesTheChromeToTheNewOffsetOnTheEditedDisplayOnly)
{
    make();
    overlay->handleAppear();
    selectTab(EditorTab::moveResize);
    const QUuid token = overlay->interactionResetToken();
    state.setActiveDisplayId(QStringLiteral("another"));
    clock.drain();
    kit::NotificationCenter::defaultCenter().post(QStringLiteral("desktopEditorPlacementDidReset"));
    // The token stands for the interaction's state: it stays the same when a notification is
    // ignored and changes when the overlay takes the reset.
    EXPECT_EQ(overlay->interactionResetToken(), token) << "ignored away from the edited display";
    state.setActiveDisplayId(display);
    clock.drain();
    // Read again after the way back to this display, so the comparison below is with the chrome in
    // place just before the second notification.
    ClockMoveResizeOverlay *chrome = overlay->chrome();

    // The new offset goes in before the notification, as the overlay loads the placement when it
    // handles it.
    settings.setClockOffsetX(0.15);
    kit::NotificationCenter::defaultCenter().post(QStringLiteral("desktopEditorPlacementDidReset"));
    EXPECT_NE(overlay->interactionResetToken(), token);
    EXPECT_EQ(overlay->dragOffset(), QPointF(0.15, 0));
    ASSERT_TRUE(overlay->chrome());
    EXPECT_NE(overlay->chrome(), chrome);
}

// ---- Move, snap and landing ----------------------------------------------------------------------------------

TEST_F(DesktopInteractionOverlayTest, AMoveStartsFromTheEffectiveOffsetAndStoresOnceAtTheEnd)
{
    make();
    overlay->handleAppear();
    // No stored placement: the preview override is what the display shows.
    settings.setPreviewPlacementOverride(FacePlacement { std::nullopt, 0.1, -0.05 });
    clock.drain();
    const quint64 revision = settings.faceColorConfigRevision();
    dragBy(QPointF(100, 0));
    EXPECT_EQ(overlay->dragStartOffset(), QPointF(0.1, -0.05));
    EXPECT_NEAR(overlay->dragOffset().x(), 0.2, 1e-12) << "W / 10 is 0.1";
    EXPECT_NEAR(overlay->dragOffset().y(), -0.05, 1e-12);
    // From the start offset (0.1, -0.05), 150 / 1000 adds 0.15 in x and 25 / 500 adds 0.05 in y,
    // which gives (0.25, 0). Had the first drag been added as well, x would be 0.35 before
    // clamping.
    dragBy(QPointF(150, 25));
    EXPECT_NEAR(overlay->dragOffset().x(), 0.25, 1e-12);
    EXPECT_NEAR(overlay->dragOffset().y(), 0.0, 1e-12);
    EXPECT_FALSE(stored()) << "nothing is written while the move runs";
    EXPECT_EQ(settings.faceColorConfigRevision(), revision);
    release();
    ASSERT_TRUE(stored());
    EXPECT_NEAR(*stored()->clockOffsetX, 0.25, 1e-12);
    // A move stores offsets and leaves the scale absent, so it does not pin a scale that was not
    // chosen.
    EXPECT_FALSE(stored()->clockScale);
    // A second end without a move does nothing.
    settings.setFacePlacement({}, faceId, display);
    release();
    EXPECT_FALSE(stored());
}

TEST_F(DesktopInteractionOverlayTest, OnAScreenWithoutAreaTheOffsetStays)
{
    // A width of zero would make the division by the screen size meaningless. The offset has to
    // stay where it is and stay finite, even with a second, different move.
    make(nullptr, QSizeF(0, 500));
    dragBy(QPointF(300, 40));
    const QPointF offset = overlay->dragOffset();
    dragBy(QPointF(-200, 10));
    EXPECT_EQ(overlay->dragOffset(), offset);
    EXPECT_TRUE(std::isfinite(offset.x()) && std::isfinite(offset.y()));
}

TEST_F(DesktopInteractionOverlayTest, DragsPastTheEdgesAreHeldAndTheClampedOffsetIsStored)
{
    make();
    overlay->handleAppear();
    // Content (0.25, 0.25, 0.5, 0.5) at scale 1: x within ±0.25, y within ±0.25.
    struct Case
    {
        const char *name;
        QPointF points;
        QPointF expected;
    };
    // The content spans 0.25 to 0.75, so 0.25 is free on each side. A drag of 5000 points asks for
    // 5 in x and is held at 0.25; 100 points ask for 0.1 and pass unchanged.
    const Case cases[] = {
        { "far right", QPointF(5000, 0), QPointF(0.25, 0) },
        { "far left and up", QPointF(-5000, -5000), QPointF(-0.25, -0.25) },
        { "far down", QPointF(100, 5000), QPointF(0.1, 0.25) },
    };
    for (const Case &c : cases) {
        dragBy(c.points);
        release();
        ASSERT_TRUE(stored()) << c.name;
        EXPECT_NEAR(stored()->clockOffsetX.value_or(0), c.expected.x(), 1e-12) << c.name;
        EXPECT_NEAR(stored()->clockOffsetY.value_or(0), c.expected.y(), 1e-12) << c.name;
        // Removing the entry makes the next row start from zero again; otherwise its move would
        // begin at the edge where this one ended.
        settings.setFacePlacement({}, faceId, display);
    }
}

TEST_F(DesktopInteractionOverlayTest, ReleaseSnapsAnAxisStrictlyWithinTheSnapDistance)
{
    make();
    overlay->handleAppear();
    struct Case
    {
        const char *name;
        double x;
        double y;
        std::optional<double> storedX;
        std::optional<double> storedY;
    };
    // The limit is 0.03 and does not belong to the zone. When one axis snaps and the other does
    // not, the snapped one is stored as 0; when both are on the reference, both offsets are left
    // out.
    const Case cases[] = {
        { "x at 0.029 snaps, y far", 0.029, 0.2, 0.0, 0.2 },
        { "x at 0.03 stays", 0.03, 0.2, 0.03, 0.2 },
        { "both within: absent offsets", -0.02, 0.029, std::nullopt, std::nullopt },
        { "exactly on the reference", 0, 0, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        // Turns shares of the screen into points: 0.029 becomes 29 points in x and 0.2 becomes 100
        // points in y.
        dragBy(QPointF(c.x * screen.width(), c.y * screen.height()));
        release();
        const std::optional<FacePlacement> placement = stored();
        if (!c.storedX) {
            EXPECT_FALSE(placement) << c.name << ": an all-absent placement removes the entry";
        } else {
            ASSERT_TRUE(placement) << c.name;
            // NaN stands in for an absent offset, and a comparison with it fails, so an offset
            // that is missing by mistake does not pass as 0.
            EXPECT_NEAR(placement->clockOffsetX.value_or(NAN), *c.storedX, 1e-12) << c.name;
            EXPECT_NEAR(placement->clockOffsetY.value_or(NAN), *c.storedY, 1e-12) << c.name;
        }
        settings.setFacePlacement({}, faceId, display);
    }
}

TEST_F(DesktopInteractionOverlayTest, FacesPlacedFromTheDisplayOffsetSnapToIt)
{
    // This id is treated differently: its reference is the offset set for the display, not (0, 0).
    // It is set before make() so that stored() looks under the same key.
    faceId = QStringLiteral("kilo-time");
    make(std::make_shared<OverlayTestFace>(faceId));
    overlay->handleAppear();
    settings.setClockOffsetX(0.1);
    settings.setClockOffsetY(0.05);
    // From the display's offset (0.1, 0.05), a move ending 0.02 away in x lands on it: absent offsets.
    dragBy(QPointF(20, 0));
    EXPECT_TRUE(overlay->isSnapAlignedHorizontally());
    EXPECT_EQ(overlay->placementGeometry().referenceOffset(), QPointF(0.1, 0.05));
    release();
    EXPECT_FALSE(stored());
}

TEST_F(DesktopInteractionOverlayTest, AHapticTapMarksEachEntryIntoAReferenceZone)
{
    make();
    overlay->handleAppear();
    settings.setClockOffsetX(0.2);
    settings.setClockOffsetY(0.02);
    struct Step
    {
        const char *name;
        QPointF points; // from the start offset (0.2, 0.02)
        int taps;
        bool guideX;
        bool guideY;
    };
    // The zone for taps and guides reaches further than the snap distance: x at 0.2 - 0.145 =
    // 0.055 is inside, while 0.2 - 0.13 = 0.07 is outside. The first row gives a tap because y
    // begins at 0.02, already in its zone. Staying inside adds none, and neither does leaving.
    const Step steps[] = {
        { "y starts inside its zone", QPointF(10, 0), 1, false, true },
        { "staying inside", QPointF(20, 0), 1, false, true },
        { "x enters while y stays", QPointF(-150, 0), 2, true, true },
        { "x leaves", QPointF(-130, 0), 2, false, true },
        { "x enters again", QPointF(-145, 0), 3, true, true },
        { "both leave", QPointF(0, 100), 3, false, false },
        { "y comes back", QPointF(0, 0), 4, false, true },
    };
    // The steps are one continuous move without a release between them, so the count in each row
    // builds on the rows before.
    for (const Step &step : steps) {
        dragBy(step.points);
        EXPECT_EQ(haptics, step.taps) << step.name;
        EXPECT_EQ(overlay->isSnapAlignedHorizontally(), step.guideX) << step.name;
        EXPECT_EQ(overlay->isSnapAlignedVertically(), step.guideY) << step.name;
    }
    // Near the screen centre only the guides follow, without a tap.
    EXPECT_TRUE(overlay->isScreenCenterAlignedVertically());
}

TEST_F(DesktopInteractionOverlayTest, GuidesAndTheReferenceOutlineShowOnlyWhileDragging)
{
    make();
    overlay->handleAppear();
    selectTab(EditorTab::moveResize);
    struct Case
    {
        const char *name;
        QPointF points;
        bool outline;
        bool vertical;
        bool horizontal;
    };
    // The content's centre is the screen's at offset (0, 0).
    const Case cases[] = {
        { "at the centre", QPointF(10, 5), true, true, true },
        { "off in x only", QPointF(100, 5), false, false, true },
        { "off in y only", QPointF(10, 60), false, true, false },
    };
    for (const Case &c : cases) {
        dragBy(c.points);
        EXPECT_EQ(overlay->showsReferenceOutline(), c.outline) << c.name;
        EXPECT_EQ(overlay->showsVerticalGuide(), c.vertical) << c.name;
        EXPECT_EQ(overlay->showsHorizontalGuide(), c.horizontal) << c.name;
    }
    release();
    EXPECT_FALSE(overlay->showsReferenceOutline() || overlay->showsVerticalGuide() || overlay->showsHorizontalGuide());
}

TEST_F(DesktopInteractionOverlayTest, TheLandingSpringsUnlessMotionIsReduced)
{
    // The raw pointer is kept to switch the setting later in the test. Ownership passes to
    // AccessibilitySettings in the next line, so it must not be deleted here.
    auto *reduce = new kit::FakeReduceMotionSource(false);
    kit::AccessibilitySettings::setSource(std::unique_ptr<kit::ReduceMotionSource>(reduce));
    make();
    overlay->handleAppear();
    selectTab(EditorTab::moveResize);
    // Released 0.02 from the centre: it snaps there, springing from where the drag left it.
    dragBy(QPointF(20, 0));
    release();
    EXPECT_TRUE(overlay->isLanding());
    // The stored result is already the snapped one, but the drawn offset starts near 0.02 and has
    // moved little or not at all, so it is still above 0.01.
    EXPECT_GT(overlay->displayedOffset().x(), 0.01);
    // Two seconds on the test clock are enough for the spring to settle, and it has to end exactly
    // on the target.
    clock.advance(2);
    EXPECT_FALSE(overlay->isLanding());
    EXPECT_EQ(overlay->displayedOffset(), QPointF(0, 0));

    reduce->setReduceMotion(true);
    // The earlier landing left the offset at zero, so this ends at 0.025, again within the snap
    // distance. With reduced motion the drawn offset is at the target as soon as the release
    // returns.
    dragBy(QPointF(25, 0));
    release();
    EXPECT_FALSE(overlay->isLanding());
    EXPECT_EQ(overlay->displayedOffset(), QPointF(0, 0));
}

// Paint events of a widget and of every widget in it.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *root)
        : m_root(root)
    {
        // Installed on the application and not on the widget, so paint events of child widgets are
        // seen too, including children created later.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && (widget == m_root || m_root->isAncestorOf(widget)))
            ++paints;
        // Returning false passes the event on, so counting does not change what is painted.
        return false;
    }

private:
    QWidget *m_root;
};

// Some faces report their slot frames at every tick while the editor runs; frames that did not move
// must not repaint the chrome (its window repaints the desktop beneath it as well), a stored move must.
TEST_F(DesktopInteractionOverlayTest, SlotReportsThatMoveNothingRepaintNothing)
{
    DesktopInteractionOverlay &view = make();
    view.handleAppear();
    editing.isEditing().set(true);
    selectTab(EditorTab::moveResize);
    ASSERT_TRUE(view.chrome());
    view.show();
    // A window that is not exposed gets no paint events, and the count of zero below would then
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Runs half a second in 30 frames. The clock is advanced first and the event loop second, so
    // repaints requested by a frame are delivered within it.
    const auto settle = [&] {
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
    };
    const auto report = [&] {
        editing.setLayerSlotFrames(faceId, { { QStringLiteral("slot"), QRectF(100, 100, 200, 50) } }, display,
            true, screen.width(), screen.height(), 4);
    };
    // The first report may repaint, since the frame is new to the overlay. It is settled before
    // the counter starts, so the three later reports bring nothing new.
    report();
    settle();
    const quint64 revision = editing.runtimeGeometryRevision().get();
    PaintCounter counter(&view);
    for (int tick = 0; tick < 3; ++tick) {
        report();
        settle();
    }
    // The revision grew, so the repeated reports did reach the shared state. The missing repaints
    // are then the overlay's doing and not the result of reports being dropped on the way.
    ASSERT_GT(editing.runtimeGeometryRevision().get(), revision);
    EXPECT_EQ(counter.paints, 0);

    // The counterpart to the zero above: with a real change the same counter has to go up, which
    // shows that it works.
    settings.setFacePlacement({ std::nullopt, 0.1, std::nullopt }, faceId, display);
    settle();
    EXPECT_GT(counter.paints, 0) << "the chrome follows the stored offset";
}

// ---- Resize commit -------------------------------------------------------------------------------------------

TEST_F(DesktopInteractionOverlayTest, ACommitStoresTheHeldScaleEveryTimeWithTheStoredOffsets)
{
    make();
    overlay->handleAppear();
    settings.setFacePlacement({ std::nullopt, 0.1, std::nullopt }, faceId, display);
    clock.drain();
    overlay->commitScale();
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->clockScale, 1.0) << "an unchanged scale is stored too";
    EXPECT_EQ(stored()->clockOffsetX, 0.1);
    // The y offset stays absent and is not turned into 0, since the commit takes over the stored
    // offsets as they are.
    EXPECT_FALSE(stored()->clockOffsetY);

    // A scale the chrome wrote beyond the limits is held and written back.
    selectTab(EditorTab::moveResize);
    ASSERT_TRUE(overlay->chrome());
    // Writes through the binding as the chrome does during a resize. The live scale takes the
    // value unchecked; the limits come in at commitScale().
    overlay->chrome()->configuration().clockScale.set(5.0);
    EXPECT_EQ(overlay->liveClockScale(), 5.0);
    EXPECT_EQ(stored()->clockScale, 1.0) << "nothing is written during the resize";
    overlay->commitScale();
    EXPECT_EQ(overlay->liveClockScale(), 1.0);
    EXPECT_EQ(stored()->clockScale, 1.0);
    // NaN fails every comparison, so it could slip through a simple range check. The commit has to
    // end at the lower limit of 0.3.
    overlay->chrome()->configuration().clockScale.set(std::nan(""));
    overlay->commitScale();
    EXPECT_EQ(stored()->clockScale, 0.3);
}

// ---- Content bounds ------------------------------------------------------------------------------------------

TEST_F(DesktopInteractionOverlayTest, EachSetOfConditionsIsMeasuredOnceWithBalancedContexts)
{
    make();
    overlay->handleAppear();
    EXPECT_EQ(geometry.measurements, 2);
    overlay->refreshContentBounds();
    // The second refresh finds both rects in the cache, so the count stays at 2.
    EXPECT_EQ(geometry.measurements, 2);
    for (const FakeFaceGeometry::Context &context : geometry.contexts)
        EXPECT_EQ(context.display, display);
    // The overlay pushes contexts around its questions. An entry left behind would go on affecting
    // rendering elsewhere, so all three stacks have to be empty again.
    EXPECT_EQ(settings.renderContextState().renderingDisplayContextStack().size(), 0);
    EXPECT_EQ(settings.renderContextState().complicationSuppressionRenderingContextStack().size(), 0);
    EXPECT_EQ(settings.renderContextState().renderingDateContextStack().size(), 0);

    // A new language is a new key for both; switching back finds the cache.
    settings.setClockLanguage(ClockLanguage::fr);
    overlay->refreshContentBounds();
    EXPECT_EQ(geometry.measurements, 4);
    settings.setClockLanguage(ClockLanguage::system);
    overlay->refreshContentBounds();
    EXPECT_EQ(geometry.measurements, 4);
    // Chooses the opposite of the format in force, so the key changes on a 12-hour system as well
    // as on a 24-hour one. Two more measurements make 6.
    settings.setTimeFormat(uses24HourClock() ? TimeFormatPreference::twelveHour : TimeFormatPreference::twentyFourHour);
    overlay->refreshContentBounds();
    EXPECT_EQ(geometry.measurements, 6);
    settings.setTimeFormat(TimeFormatPreference::system);
}

TEST_F(DesktopInteractionOverlayTest, AFaceThatCannotBeMeasuredIsNotRetriedForTheSameKey)
{
    make();
    // Nothing lands in the cache: each key is still tried once.
    struct NoCache : FakeFaceGeometry
    {
        using FakeFaceGeometry::FakeFaceGeometry;
        void measureFaceContentRect(const ClockFace &, QSizeF, const QString &, const QDateTime &, bool) override
        {
            ++measurements;
        }
    };
    // Declared before the view that uses it, so it outlives the view. The view is built by hand
    // because make() passes the fixture's own geometry, which does fill the cache.
    NoCache failing(settings);
    DesktopInteractionOverlay::Inputs inputs;
    inputs.state = &state;
    inputs.settings = &settings;
    inputs.displayId = display;
    inputs.screenSize = screen;
    inputs.complicationEditing = &editing;
    DesktopInteractionOverlay view(inputs, &failing);
    view.refreshContentBounds();
    // The cache is still empty at this point. What prevents another try is the set of attempted
    // keys, which holds one key with complications and one without.
    view.refreshContentBounds();
    EXPECT_EQ(failing.measurements, 2);
    EXPECT_EQ(view.attemptedMeasurementKeys().size(), 2);
    EXPECT_TRUE(view.attemptedMeasurementKeys().contains(view.measurementKey(faceId, true)));
}

TEST_F(DesktopInteractionOverlayTest, SlotFramesWidenTheBoundsAndLingeringOnesCountUntilTheyExpire)
{
    const QList<ComplicationSlot> slotList {
        makeSlot(QStringLiteral("shown"), QRectF(0.1, 0.4, 0.1, 0.1)),
        makeSlot(QStringLiteral("none"), QRectF(0.8, 0.8, 0.1, 0.1), ComplicationType::none),
        makeSlot(QStringLiteral("inline"), QRectF(0.4, 0.05, 0.2, 0.05), ComplicationType::weekday, true),
    };
    make(std::make_shared<OverlayTestFace>(faceId, slotList));
    editing.isEditing().set(true);
    editing.faceId().set(faceId);
    editing.activeDisplayId().set(display);
    overlay->refreshContentBounds();
    // The declared frame of the active slot counts; the slot showing nothing and the inline one do not.
    EXPECT_EQ(overlay->resolvedContentBounds(), QRectF(0.1, 0.25, 0.65, 0.5));
    EXPECT_EQ(overlay->resolvedVisualContentBounds(), QRectF(0.2, 0.2, 0.6, 0.6));

    // Measured frames (layer space on a 100 × 100 canvas, y up) for all three.
    editing.setLayerSlotFrames(faceId,
        { { QStringLiteral("none"), QRectF(85, 5, 10, 10) }, { QStringLiteral("inline"), QRectF(40, 90, 20, 8) } },
        display, true, 100, 100, 0);
    overlay->refreshContentBounds();
    // Turned y down, the frame of "none" covers 0.85 to 0.95 on both axes. The bounds then reach
    // from 0.1 to 0.95 in x and from 0.25 to 0.95 in y.
    EXPECT_EQ(overlay->resolvedContentBounds(), QRectF(0.1, 0.25, 0.85, 0.7)) << "a measured slot counts, set or not";
    // The inline frame covers 0.02 to 0.1 in y, so the visual bounds begin at 0.02. Their left
    // edge stays at 0.2: "shown" has no measured frame, and its declared one does not count here.
    EXPECT_EQ(overlay->resolvedVisualContentBounds(), QRectF(0.2, 0.02, 0.75, 0.93)) << "inline widens the visual bounds";

    // The slot stops reporting: its frame lingers briefly, then goes.
    editing.removeRuntimeSlotFrame(faceId, QStringLiteral("none"));
    overlay->refreshContentBounds();
    EXPECT_EQ(overlay->resolvedContentBounds(), QRectF(0.1, 0.25, 0.85, 0.7));
    // Just past the lingering time. The refresh before it had to give the old bounds, and this one
    // gives those without the removed frame.
    clock.advance(ComplicationEditingState::lingeringFrameSeconds + 0.01);
    overlay->refreshContentBounds();
    EXPECT_EQ(overlay->resolvedContentBounds(), QRectF(0.1, 0.25, 0.65, 0.5));
}

TEST(DesktopInteractionOverlayUnionTest, UnionsTakeUsableFramesOfNonInlineSlots)
{
    const QRectF base(0.4, 0.4, 0.2, 0.2);
    const ComplicationSlot plain = makeSlot(QStringLiteral("a"), QRectF(0.1, 0.1, 0.1, 0.1));
    const ComplicationSlot inlined = makeSlot(QStringLiteral("b"), QRectF(0.9, 0.9, 0.05, 0.05), ComplicationType::weekday, true);
    const qreal inf = std::numeric_limits<qreal>::infinity();
    struct Case
    {
        const char *name;
        QHash<QString, QRectF> frames;
        // No set and an empty set differ: without a set the declared frames count for the slots
        // that are not inline, while with an empty set a slot counts only through a usable
        // measured frame.
        std::optional<QSet<QString>> active;
        QRectF expected;
    };
    // The clamped frame keeps x from 0 to 0.2 and y from 0.5 to 0.7, so with the base it gives (0,
    // 0.4, 0.6, 0.3). The frame at x = 1.2 has no width left in the square and is skipped, and the
    // slot is not active, so the base stays.
    const Case cases[] = {
        { "declared frame of an active slot", {}, QSet<QString> { QStringLiteral("a") }, QRectF(0.1, 0.1, 0.5, 0.5) },
        { "no active set: every declared frame", {}, std::nullopt, QRectF(0.1, 0.1, 0.5, 0.5) },
        { "inactive without a frame", {}, QSet<QString> {}, base },
        { "a measured frame clamped into the square", { { QStringLiteral("a"), QRectF(-0.5, 0.5, 0.7, 0.2) } },
            QSet<QString> {}, QRectF(0, 0.4, 0.6, 0.3) },
        { "a frame not finite: the declared one", { { QStringLiteral("a"), QRectF(0, 0, inf, 0.1) } }, std::nullopt,
            QRectF(0.1, 0.1, 0.5, 0.5) },
        { "a frame too thin once clamped", { { QStringLiteral("a"), QRectF(1.2, 0.1, 0.1, 0.1) } }, QSet<QString> {},
            base },
    };
    for (const Case &c : cases) {
        // The inline slot at 0.9 is in every call. If it counted, the bounds would reach beyond
        // 0.9 in the row without an active set.
        const QRectF result = DesktopInteractionOverlay::unionSlotFrames({ plain, inlined }, c.frames, c.active, base);
        EXPECT_NEAR(result.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(result.y(), c.expected.y(), 1e-9) << c.name;
        EXPECT_NEAR(result.width(), c.expected.width(), 1e-9) << c.name;
        EXPECT_NEAR(result.height(), c.expected.height(), 1e-9) << c.name;
    }
}

// ---- Canvas frame --------------------------------------------------------------------------------------------

TEST_F(DesktopInteractionOverlayTest, TheCanvasFrameIsPublishedInTheWindowsContentSpace)
{
    make();
    editing.isEditing().set(true);
    EXPECT_EQ(overlay->clockFrameInOverlay(), QRectF(100, 250, 400, 200));
    // Before the overlay knows its own frame: the face frame turned y down.
    overlay->publishCanvasFrame();
    EXPECT_EQ(editing.runtimeCanvasFramesByFaceId().value(faceId), QRectF(100, 250, 400, 200));

    // Inside a window, 30 points in and 40 down: the frame follows the overlay.
    QWidget window;
    window.resize(1100, 600);
    overlay->setParent(&window);
    overlay->move(30, 40);
    overlay->show();
    window.show();
    EXPECT_EQ(overlay->overlayFrameInGlobal(), QRectF(30, 40, 1000, 500));
    // The overlay publishes again by itself when it is placed and shown, as no call is made here.
    // The face frame moves with it: 100 + 30 = 130 and 250 + 40 = 290.
    EXPECT_EQ(editing.runtimeCanvasFramesByFaceId().value(faceId), QRectF(130, 290, 400, 200));
    // The window is a local and would delete the overlay as its child, although the fixture owns
    // it. Taking it out again leaves one owner.
    overlay->setParent(nullptr);

    // No frame, nothing published.
    editing.clearRuntimeGeometry(std::nullopt);
    geometry.frame = QRectF();
    overlay->publishCanvasFrame();
    EXPECT_TRUE(editing.runtimeCanvasFramesByFaceId().isEmpty());
}

TEST_F(DesktopInteractionOverlayTest, WithoutAFaceTheLayersBuildAndNothingIsPublished)
{
    state.begin(nullptr, display);
    DesktopInteractionOverlay::Inputs inputs;
    inputs.state = &state;
    inputs.settings = &settings;
    inputs.displayId = display;
    inputs.screenSize = screen;
    inputs.complicationEditing = &editing;
    DesktopInteractionOverlay view(inputs, &geometry);
    view.handleAppear();
    // Without a face there is nothing to measure, so the bounds are the fallback for this screen
    // and the measurement count stays at zero.
    EXPECT_EQ(view.resolvedContentBounds(), OverlayPlacementGeometry::fallbackContentRect(screen));
    EXPECT_EQ(geometry.measurements, 0);
    state.setActiveTab(EditorTab::complication);
    clock.drain();
    // The slot layer is built all the same, with an empty slot list, so switching to this tab does
    // not depend on a face.
    ASSERT_TRUE(view.slotOverlay());
    EXPECT_TRUE(view.slotOverlay()->inputs().faceSlots.isEmpty());
    EXPECT_TRUE(editing.runtimeCanvasFramesByFaceId().isEmpty());
    EXPECT_TRUE(view.chromeColor().isValid());
}

} // namespace
