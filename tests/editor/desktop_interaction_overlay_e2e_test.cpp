// The interaction overlay on a real display (scripts/e2e-session, openbox and picom, two monitors, the
// test face): the pointer drags the clock, which is stored once and drawn at its new place; a corner drag
// stores a scale; a click on a slot selects it.
#include "editor/editor_e2e_fixture.h"

#include "complications/complication_editing_state.h"
#include "editor/complication_slot_overlay.h"
#include "editor/desktop_interaction_overlay.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

namespace {

const QColor Painted(220, 40, 40);

// The clock's colour, through the chrome's light tint over it.
bool looksPainted(QPoint global)
{
    // Each channel may be off by up to 29: red passes from 191 to 249, green and blue from 11 to
    // 69. That leaves room for the tint while a grey, white or black background still fails.
    const QColor pixel = e2e::pixelAt(global);
    return std::abs(pixel.red() - Painted.red()) < 30 && std::abs(pixel.green() - Painted.green()) < 30
        && std::abs(pixel.blue() - Painted.blue()) < 30;
}

class DesktopInteractionOverlayE2E : public EditorE2E
{
protected:
    // The overlay is a window above the clock, and the tests read the clock's pixels through it.
    // On X11 a translucent window needs a compositor for that.
    DesktopInteractionOverlayE2E()
        : EditorE2E({ .compositor = true })
    {
    }

    void addRootViews(DesktopEditorRootViews &rootViews) override
    {
        rootViews.makeInteractionOverlayView
            = [this](const DesktopEditorRootViews::OverlayInputs &inputs) -> std::unique_ptr<QWidget> {
            auto view = std::make_unique<DesktopInteractionOverlay>(inputs);
            // Kept as a plain observer while ownership goes to the caller. It is null until the
            // factory has run, which is why the tests wait for it before using it.
            overlay = view.get();
            return view;
        };
    }

    QString leftDisplay() const { return DisplayDescriptor::displayIdForScreen(screens.screens().first()); }

    // Waits until the overlay window is viewable before it selects the tab, so the pointer actions
    // that follow meet a window. An ASSERT in here leaves begin() alone, not the calling test.
    void begin(std::shared_ptr<const ClockFace> face, EditorTab tab)
    {
        editor->beginEditing(std::move(face), leftDisplay());
        ASSERT_TRUE(editor->state().isActive());
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(editor->interactionOverlayPanel()->winId()); }));
        editor->state().setTabSelection(tab);
        ASSERT_TRUE(e2e::waitUntil([&] { return editor->state().activeTab() == tab; }));
    }

    std::optional<FacePlacement> stored() const
    {
        const QString key = leftDisplay() + QStringLiteral("|e2e-face");
        const auto &placements = settings.facePlacementsByDisplayFaceId();
        return placements.contains(key) ? std::optional(placements.value(key)) : std::nullopt;
    }

    // Presses at `from`, moves to `to` in a few steps and releases, as a hand would.
    static void drag(QPoint from, QPoint to)
    {
        // Press, moves and release go into one xdotool call, so the button stays down throughout.
        // The short sleeps keep the moves apart in time.
        QStringList arguments { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
            QStringLiteral("mousedown"), QStringLiteral("1") };
        for (int step = 1; step <= 5; ++step) {
            // Steps are fifths of the whole way from the start: for 100 pixels they lie at 20, 40,
            // 60, 80 and 100, so the last one is exactly `to`.
            const QPoint at = from + (to - from) * step / 5;
            arguments << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
                      << QString::number(at.x()) << QString::number(at.y());
        }
        arguments << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup") << QStringLiteral("1");
        e2e::run(QStringLiteral("xdotool"), arguments);
    }

    static void screenshot(const QString &name)
    {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir::temp().filePath(name));
    }

    DesktopInteractionOverlay *overlay = nullptr;
};

TEST_F(DesktopInteractionOverlayE2E, DraggingTheClockStoresItOnceAndTheDesktopDrawsItThere)
{
    begin(nullptr, EditorTab::moveResize);
    ASSERT_TRUE(e2e::waitUntil([&] { return overlay && overlay->chrome(); }));
    ClockMoveResizeOverlay *chrome = overlay->chrome();
    ASSERT_FALSE(stored());
    // The overlay covers the left monitor from its top-left corner: chrome points are screen points.
    const QPointF centre = chrome->configuration().clockCenter;
    const qreal halfWidth = chrome->configuration().clockSize.width() * overlay->liveClockScale() / 2;
    // A point 40 pixels right of the clock. The drag carries the clock 100 pixels, so its edge
    // ends 60 pixels past this point and the colour there has to change.
    const QPoint beyond = (centre + QPointF(halfWidth + 40, 0)).toPoint();
    ASSERT_TRUE(e2e::waitUntil([&] { return looksPainted(centre.toPoint()); })) << "the clock under the overlay";
    EXPECT_FALSE(looksPainted(beyond)) << "right of the clock before the move";
    screenshot(QStringLiteral("tovira-overlay-before-drag.png"));

    // Placement stores move this revision; nothing else does on this tab.
    const quint64 revision = settings.faceColorConfigRevision();
    drag(centre.toPoint(), centre.toPoint() + QPoint(100, 0));
    ASSERT_TRUE(e2e::waitUntil([&] { return stored().has_value(); }));
    // Offsets are stored as a share of the screen's width: 100 of 960 pixels is about 0.104. The
    // tolerance of 0.002 is just under two pixels.
    EXPECT_NEAR(stored()->clockOffsetX.value_or(0), 100.0 / 960, 0.002);
    EXPECT_NEAR(stored()->clockOffsetY.value_or(0), 0, 0.002);
    // The condition cannot come true, so this simply lets 300 ms pass with events running. A
    // second store arriving late would then show in the revision.
    e2e::waitUntil([] { return false; }, 300);
    EXPECT_EQ(settings.faceColorConfigRevision(), revision + 1) << "one store, at the release";
    EXPECT_TRUE(e2e::waitUntil([&] { return looksPainted(beyond); }))
        << qPrintable(e2e::pixelAt(beyond).name());
    screenshot(QStringLiteral("tovira-overlay-after-drag.png"));
}

TEST_F(DesktopInteractionOverlayE2E, ACornerDragStoresAScale)
{
    begin(nullptr, EditorTab::moveResize);
    ASSERT_TRUE(e2e::waitUntil([&] { return overlay && overlay->chrome(); }));
    const QRectF border = overlay->chrome()->borderRect();
    // Just inside the clock's right edge: left of it once the clock is smaller.
    const QPoint nearRightEdge((border.right() - 20), int(border.center().y()));
    ASSERT_TRUE(e2e::waitUntil([&] { return looksPainted(nearRightEdge); }));
    // Three pixels inside the corner, so that the press lands within the border and not just
    // beyond it. The drag then goes inwards, which makes the clock smaller.
    const QPoint corner = (border.bottomRight() - QPointF(3, 3)).toPoint();
    drag(corner, corner - QPoint(120, 60));
    ASSERT_TRUE(e2e::waitUntil([&] { return stored() && stored()->clockScale; }));
    EXPECT_LT(*stored()->clockScale, 0.9);
    EXPECT_GE(*stored()->clockScale, 0.3);
    EXPECT_TRUE(e2e::waitUntil([&] { return !looksPainted(nearRightEdge); })) << "the desktop draws it smaller";
    screenshot(QStringLiteral("tovira-overlay-after-resize.png"));
}

TEST_F(DesktopInteractionOverlayE2E, AClickOnASlotSelectsIt)
{
    ComplicationSlot slot;
    slot.id = QStringLiteral("e2e-slot");
    slot.normalizedFrame = QRectF(0.3, 0.6, 0.4, 0.1);
    slot.defaultComplication = ComplicationType::weekday;
    slot.highlightRendering = ComplicationHighlightRendering::overlayRendered;
    // The id matches the one in stored()'s key. The slot covers 0.3 to 0.7 of the width and 0.6 to
    // 0.7 of the height.
    const auto face = std::make_shared<TestFace>(
        QStringLiteral("e2e-face"), std::make_shared<TestFaceLog>(), TestFaceOptions { .slotList = { slot } });
    begin(face, EditorTab::complication);
    ASSERT_TRUE(e2e::waitUntil([&] { return overlay && overlay->slotOverlay(); }));
    const std::optional<QRectF> frame = overlay->slotOverlay()->slotVisualFrame(slot);
    ASSERT_TRUE(frame);
    // The slot's frame is in overlay coordinates, which serve as screen coordinates here because
    // the overlay starts at the left monitor's origin.
    const QPoint inside = frame->center().toPoint();
    e2e::run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y()),
            QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1") });
    EXPECT_TRUE(e2e::waitUntil([&] {
        return ComplicationEditingState::shared().selectedSlotId().get() == QStringLiteral("e2e-slot");
    }));
    e2e::waitUntil([] { return false; }, 300);
    screenshot(QStringLiteral("tovira-overlay-slot-selected.png"));
}

} // namespace
