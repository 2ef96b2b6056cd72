// Where the desktop windows put a face: its frame, the content rect it is placed by, measuring a face's
// pixels, the re-layout passes and the sorting of visual changes into them.
#include "desktop/face_preview_content_bounds_resolver.h"
#include "desktop/wallpaper_visual_update_coordinator.h"
#include "facehost/background_layer_host_view.h"
#include "kit/graphics/layer.h"
#include "settings/placement_clamping.h"
#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Changes = WallpaperVisualUpdateCoordinator::VisualChanges;
using VisualSnapshot = WallpaperVisualUpdateCoordinator::VisualSnapshot;

// The four components are compared one by one, so a failure shows which of them is off and,
// through the name, in which table row. The default tolerance only absorbs the rounding of
// floating point arithmetic; a wrong pixel snap is far larger than 1e-9.
void expectRectNear(const QRectF &actual, const QRectF &expected, const char *name, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << name;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << name;
    EXPECT_NEAR(actual.width(), expected.width(), tolerance) << name;
    EXPECT_NEAR(actual.height(), expected.height(), tolerance) << name;
}

// The frame is the canvas times the scale, centred, then moved by offset times canvas and held
// back so that the content rect stays on the canvas. This face is placed by the centred square. An
// x offset of 0.3 asks for 576 points, but the square leaves only 0.21575 * 1920 = 414.24, which
// snaps to 414 on the half-point grid of a scale 2 screen. The square fills the height, so at full
// size y has no room at all.
TEST_F(ControllerTest, FaceFrames)
{
    const ClockFace &face = *registry.face(QStringLiteral("frame-face"));
    const QString a = idOf(0); // backing scale 2
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        double scale;
        QPointF offset;
        QSizeF canvas;
        // Offsets count downwards while the frame's origin is at the bottom. At half size the
        // centred y is 270: an offset of -0.1 gives 270 + 108 = 378, and 0.3 would give 270 - 324
        // = -54, which is held at 0.
        QRectF frame; // origin bottom-left
    };
    const QList<Case> cases {
        { "the whole canvas", 1.0, {}, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { "x offset clamped to the content's room, snapped", 1.0, { 0.3, 0.3 }, { 1920, 1080 },
            { 414, 0, 1920, 1080 } },
        { "half size moved down: y up", 0.5, { 0, 0.3 }, { 1920, 1080 }, { 480, 0, 960, 540 } },
        { "half size moved up", 0.5, { 0, -0.1 }, { 1920, 1080 }, { 480, 378, 960, 540 } },
        { "too small a scale draws at 0.3", 0.1, {}, { 1920, 1080 }, { 672, 378, 576, 324 } },
        { "too large a scale draws at the largest", 5, {}, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { "a scale that is not a number draws at 0.3", nan, {}, { 1920, 1080 }, { 672, 378, 576, 324 } },
        { "half a pixel rounds to the even one below", 0.5, {}, { 961, 1080 }, { 240, 270, 480.5, 540 } },
        { "half a pixel rounds to the even one above", 0.5, {}, { 963, 1080 }, { 241, 270, 481.5, 540 } },
    };
    // The settings are written afresh for each row, offsets included, so no row inherits the
    // placement of the one before. The NaN row matters because ordinary comparisons with NaN are
    // false, so a plain range check could let it through into the frame.
    for (const Case &c : cases) {
        settings.setClockScale(c.scale);
        settings.setClockOffsetX(c.offset.x());
        settings.setClockOffsetY(c.offset.y());
        expectRectNear(controller().faceFrame(face, a, c.canvas), c.frame, c.name);
    }
}

// A display id that no screen has takes the backing scale of the first screen, and 2 when there
// are no screens. The screens are changed between calls on the same controller, so the grid has to
// be looked up at each call.
TEST_F(ControllerTest, TheFramesPixelGridFallsBackToTheMainScreenThenTwo)
{
    const ClockFace &face = *registry.face(QStringLiteral("frame-face"));
    settings.setClockScale(0.5);
    // (961 - 480.5) / 2 = 240.25: on a grid of 1 it is 240, of 0.5 also 240 (a tie to even), of 1/3 240.33.
    std::swap(screens[0], screens[1]); // the main screen now has a backing scale of 1
    expectRectNear(controller().faceFrame(face, QStringLiteral("unknown"), { 961, 1080 }),
        { 240, 270, 480, 540 }, "the main screen's grid");
    // The size is snapped as well as the origin. On a grid of a third, the width 480.5 is 1441.5
    // pixels, a tie that goes to the even 1442, or 480 + 2/3; the x of 240.25 is 720.75 pixels and
    // becomes 721, or 240 + 1/3.
    screens[0].backingScale = 3;
    expectRectNear(controller().faceFrame(face, QStringLiteral("unknown"), { 961, 1080 }),
        { 240 + 1.0 / 3, 270, 480 + 2.0 / 3, 540 }, "a grid of a third", 1e-9);
    screens.clear();
    expectRectNear(controller().faceFrame(face, QStringLiteral("unknown"), { 961, 1080 }),
        { 240, 270, 480.5, 540 }, "no screen: 2");
}

// Fixes the order in which the sources of a content rect are asked: normally a stored measurement,
// then declared bounds, then the square. The flip-type face puts its declared bounds before the
// measurement.
TEST_F(ControllerTest, ContentRectsDeclaredMeasuredOrTheSquare)
{
    WallpaperWindowController &c = controller();
    const QSizeF canvas(1920, 1080);
    const QString a = idOf(0);
    // The square of the canvas height is 1080 / 1920 = 0.5625 of the width. With 0.003 more on
    // both sides that is 0.5685, starting at 0.21875 - 0.003 = 0.21575. The height stays at 1
    // because the rect does not leave the canvas.
    const QRectF square(0.21575, 0, 0.5685, 1);
    const QRectF declared(0.097, 0.197, 0.306, 0.406);
    const QRectF measured(0.4, 0.4, 0.2, 0.2);

    expectRectNear(c.cachedFaceContentRect(*registry.face(QStringLiteral("frame-face")), canvas, a, false),
        square, "no bounds, no measurement");
    expectRectNear(
        c.cachedFaceContentRect(*registry.face(QStringLiteral("frame-face")), { 1920, 0 }, a, false),
        { 0.21575, 0, 0.5685, 1 }, "no height: 16 by 9");
    // The declared bounds must be checked before the measurement is stored, as the store changes
    // the answer for declared-face. The signature used for storing has to be built from the same
    // canvas, display and complications flag as the later lookup, or the measurement would not be
    // found.
    for (const char *faceId : { "declared-face", "flip-type" }) {
        const ClockFace &face = *registry.face(QString::fromLatin1(faceId));
        expectRectNear(c.cachedFaceContentRect(face, canvas, a, false), declared, faceId);
        FacePreviewContentBoundsResolver::storeContentRect(
            measured, face.id(), c.measurementSignature(face.id(), canvas, a, false));
    }
    expectRectNear(c.cachedFaceContentRect(*registry.face(QStringLiteral("declared-face")), canvas, a, false),
        measured, "a measurement wins over declared bounds");
    expectRectNear(c.cachedFaceContentRect(*registry.face(QStringLiteral("flip-type")), canvas, a, false),
        declared, "but not for the faces that declare theirs first");
    expectRectNear(c.cachedFaceContentRect(*registry.face(QStringLiteral("flip-type")), canvas, a, true),
        square, "with complications, declared bounds are not asked");
}

// A measurement renders an instance of the face, finds the painted part as fractions of the canvas
// and stores it under the measurement signature. Because the result is in fractions, a reduced
// render gives the same rect as a full one: 3840 x 2160 is drawn at 0.375 of its size and 1920 x
// 1080 at 0.75, both 1440 x 810.
TEST_F(ControllerTest, MeasuringAFacesPixels)
{
    WallpaperWindowController &c = controller();
    const QString a = idOf(0);
    const QRectF expected(0.247, 0.197, 0.506, 0.406); // the painted rect grown by 0.003
    struct Case
    {
        const char *name;
        const char *faceId;
        QSizeF canvas;
        QSizeF rendered;
    };
    const QList<Case> cases {
        { "a small canvas at its size", "measured-face", { 1440, 810 }, { 1440, 810 } },
        { "a 4K canvas from a render of 1440 x 810", "measured-face", { 3840, 2160 }, { 1440, 810 } },
        { "a faint backdrop yields to the opaque part", "faint-face", { 1920, 1080 }, { 1440, 810 } },
    };
    for (const Case &test : cases) {
        ClockFace &face = const_cast<ClockFace &>(*registry.face(QString::fromLatin1(test.faceId)));
        // The log is emptied for each row, so the sizes found below belong to this row's
        // measurement alone.
        extraLog->snapshotSizes.clear();
        c.measureFaceContentRect(face, test.canvas, a, clock.now(), false);
        ASSERT_EQ(extraLog->snapshotSizes, QList<QSizeF>({ test.rendered })) << test.name;
        const auto stored = FacePreviewContentBoundsResolver::cachedContentRect(
            face.id(), c.measurementSignature(face.id(), test.canvas, a, false));
        ASSERT_TRUE(stored) << test.name;
        expectRectNear(*stored, expected, test.name, 1e-9);
        // The same face, canvas, display and flag give the same signature, so this call has to
        // find the stored rect and render nothing. The log therefore still holds the one size from
        // the call above.
        c.measureFaceContentRect(face, test.canvas, a, clock.now(), false);
        EXPECT_EQ(extraLog->snapshotSizes.size(), 1) << test.name << ": measured once per signature";
    }
    // One for each of the three rows. The repeated calls add none, since they create no instance
    // that would need switching off.
    EXPECT_EQ(extraLog->activations.count(false), 3) << "each rendered instance is switched off";
    EXPECT_TRUE(renderStacksEmpty());
}

TEST_F(ControllerTest, AfterASwitchTheFaceIsMeasuredAndReframed)
{
    // An offset of 0.3 asks for 576 points, more than either the square or the measured content
    // allows. The frame's x is therefore the room of whichever rect placed it, which tells the two
    // stages apart.
    settings.setClockOffsetX(0.3);
    start(QStringLiteral("test-face"));
    start(QStringLiteral("switched-face"));
    WallpaperWindowController &c = controller();
    // The host is kept across the measurement: the second frame has to arrive on the same view,
    // without a window being rebuilt.
    BackgroundLayerHostView *host = c.displayStates().at(idOf(0)).hostView;
    expectRectNear(*host->faceContentFrame(), { 414, 0, 1920, 1080 }, "placed by the square first");
    clock.advance(0.3);
    // The measured content leaves 0.247 of room on the right: 0.247 * 1920 = 474.24, snapped to 474.
    expectRectNear(*host->faceContentFrame(), { 474, 0, 1920, 1080 }, "then by what it paints");
}

// Three passes over the same two displays treat a disabled one differently: framing and redrawing
// skip it, replacing does not. The ids that framing returns are those it could not place, so that
// their faces can be replaced instead; a disabled display is skipped without being returned.
TEST_F(ControllerTest, FramesRedrawsAndReplacements)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    const QString a = idOf(0);
    const QString b = idOf(1);
    BackgroundLayerHostView *hostB = c.displayStates().at(b).hostView;
    // A second layer in the container makes it unclear which one the frame belongs to, so framing
    // has to refuse this display.
    hostB->faceLayerContainer()->addSublayer(std::make_shared<kit::Layer>());
    setEnabled(a, false);
    const QRectF frameA = *c.displayStates().at(a).hostView->faceContentFrame();
    settings.setClockScale(0.5);
    EXPECT_EQ(c.applyFaceFrames({ a, b }, clock.now()), QSet<QString>({ b }))
        << "two face layers take no frame";
    EXPECT_EQ(*c.displayStates().at(a).hostView->faceContentFrame(), frameA)
        << "a disabled display keeps its frame";

    const int updates = testLog->updates;
    c.redrawFaces({ a, b }, clock.now());
    EXPECT_EQ(testLog->updates, updates + 1) << "a disabled display is not redrawn";

    // Holding the old face keeps it alive, so the new one cannot be allocated at the same address
    // and the comparison of pointers means something.
    const auto oldFaceA = c.displayStates().at(a).face;
    c.replaceFaces({ a, b }, clock.now());
    EXPECT_NE(c.displayStates().at(a).face, oldFaceA) << "replacement does not look at the switch";
    // The replacement also clears the extra layer added above. With a single layer left the face
    // can be framed again: half of 1280 x 720 is 640 x 360, centred at 320, 180.
    EXPECT_EQ(hostB->faceLayerContainer()->sublayers().size(), 1u);
    expectRectNear(*hostB->faceContentFrame(), { 320, 180, 640, 360 }, "the fresh face at its frame");
    EXPECT_TRUE(renderStacksEmpty());
}

// A scale change means a new layout and hides any finer change of the same display. A seconds
// change is listed both as such and as a layout change, while an offset or an appearance change
// alone stays out of the layout set. A display is compared only if it is listed and has a snapshot
// on both sides, so "gone" and "new" end up in no set.
TEST(WallpaperVisualUpdateCoordinatorTest, ClassifiesChanges)
{
    const VisualSnapshot base { 1.0, { 0, 0 }, false, std::nullopt };
    // Each row starts from a copy of the base, so whatever its lambda does not touch is equal on
    // both sides.
    auto with = [&](auto change) {
        VisualSnapshot snapshot = base;
        change(snapshot);
        return snapshot;
    };
    const WallpaperVisualUpdateCoordinator::Snapshots previous {
        { "moved", base },
        { "restyled", base },
        { "seconds", base },
        { "scaled", base },
        { "scaledAndRestyled", base },
        { "tiny", base },
        { "same", base },
        { "gone", base },
        { "unlisted", base },
    };
    const WallpaperVisualUpdateCoordinator::Snapshots current {
        { "moved", with([](auto &s) {
             s.offset = { 0, 0.01 };
         }) },
        { "restyled", with([](auto &s) { s.flapAppearanceToken = QStringLiteral("red"); }) },
        { "seconds", with([](auto &s) { s.showsSeconds = true; }) },
        { "scaled", with([](auto &s) { s.scale = 0.8; }) },
        { "scaledAndRestyled", with([](auto &s) {
             // Seconds and appearance differ here too, but the display appears only under layout,
             // because the scale changed.
             s.scale = 0.8;
             s.showsSeconds = true;
             s.flapAppearanceToken = QStringLiteral("red");
         }) },
        { "tiny", with([](auto &s) {
             // Both differences are 0.00005, half the tolerance of 0.0001 passed below, and so
             // count as no change.
             s.scale = 1.00005;
             s.offset = { 0.00005, 0 };
         }) },
        { "same", base },
        { "new", base },
        { "unlisted", with([](auto &s) { s.scale = 0.5; }) },
    };
    // "unlisted" is left out on purpose: its scale halves, so it would show up in the layout set
    // if the list were ignored.
    const QSet<QString> listed { "moved", "restyled", "seconds", "scaled", "scaledAndRestyled", "tiny",
        "same", "gone", "new" };
    const Changes changes
        = WallpaperVisualUpdateCoordinator::classifyChanges(listed, previous, current, 0.0001);
    EXPECT_EQ(changes.offsetChanged, QSet<QString>({ "moved" }));
    EXPECT_EQ(changes.appearanceChanged, QSet<QString>({ "restyled" }));
    EXPECT_EQ(changes.secondsChanged, QSet<QString>({ "seconds" }));
    EXPECT_EQ(changes.layoutChanged, QSet<QString>({ "seconds", "scaled", "scaledAndRestyled" }));
}

} // namespace
