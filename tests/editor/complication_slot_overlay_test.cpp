// The complication slot overlay: outline values per state, the frame mapping through the face rect,
// which slots get outlines and hit areas, hover and clicks, and the pulse of the selected outline.
#include "editor/complication_slot_overlay.h"

#include "complications/complication_editing_state.h"
#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString face = QStringLiteral("slot-overlay-face");
const QString display = QStringLiteral("slot-overlay-display");

ComplicationSlot overlaySlot(const QString &id, const QRectF &frame,
    ComplicationType kind = ComplicationType::weekday,
    ComplicationHighlightRendering rendering = ComplicationHighlightRendering::overlayRendered)
{
    ComplicationSlot slot;
    slot.id = id;
    slot.normalizedFrame = frame;
    slot.defaultComplication = kind;
    slot.highlightRendering = rendering;
    return slot;
}

class ComplicationSlotOverlayTest : public testing::Test
{
protected:
    ComplicationSlotOverlay &make(QList<ComplicationSlot> faceSlots, std::optional<QRectF> faceRect = std::nullopt,
        QSizeF size = QSizeF(400, 300))
    {
        editing.faceId().set(face);
        editing.activeDisplayId().set(display);
        editing.isEditing().set(true);
        ComplicationSlotOverlay::Inputs inputs { face, display, std::move(faceSlots), size, faceRect };
        overlay = std::make_unique<ComplicationSlotOverlay>(std::move(inputs), editing, settings);
        clock.drain();
        return *overlay;
    }
    std::optional<ComplicationSlotOverlay::Outline> outline(const QString &id) const
    {
        for (const auto &drawn : overlay->outlines())
            if (drawn.slotId == id)
                return drawn;
        return std::nullopt;
    }

    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState editing;
    std::unique_ptr<ComplicationSlotOverlay> overlay;
};

TEST(ComplicationSlotOverlayValuesTest, ValuesFollowEditingSelectionHoverAndThePulse)
{
    using Values = ComplicationSlotOverlay::OutlineValues;
    struct Case
    {
        const char *name;
        bool editing;
        bool selected;
        bool hovered;
        qreal phase;
        Values expected;
    };
    const Case cases[] = {
        { "editing, selected, pulse high", true, true, false, 1, { 3.2, 0.2, 0.97, true, 1.0, 1.03, 11, 0.44 } },
        { "editing, selected, pulse low", true, true, false, 0, { 3.2, 0.2, 0.97, true, 0.72, 0.99, 11, 0.44 } },
        { "editing, hovered", true, false, true, 1, { 2.6, 0.17, 0.97, true, 1.0, 1.01, 14, 0.62 } },
        { "editing, neither", true, false, false, 1, { 1.8, 0.07, 0.97, false, 1.0, 1.0, 0, 0 } },
        { "editing, selected and hovered", true, true, true, 0,
            { 3.2, 0.23, 0.97, true, 0.72, 0.99 * 1.01, 14, 0.62 } },
        { "not editing", false, false, false, 1, { 0, 0, 0, false, 1.0, 1.0, 0, 0 } },
        { "not editing, still hovered", false, false, true, 1, { 0, 0.03, 0, false, 1.0, 1.01, 14, 0.62 } },
    };
    for (const Case &c : cases) {
        const Values v = ComplicationSlotOverlay::outlineValues(c.editing, c.selected, c.hovered, c.phase);
        EXPECT_DOUBLE_EQ(v.lineWidth, c.expected.lineWidth) << c.name;
        EXPECT_NEAR(v.fillOpacity, c.expected.fillOpacity, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(v.strokeOpacity, c.expected.strokeOpacity) << c.name;
        EXPECT_EQ(v.showsLabel, c.expected.showsLabel) << c.name;
        EXPECT_NEAR(v.opacityFactor, c.expected.opacityFactor, 1e-12) << c.name;
        EXPECT_NEAR(v.scale, c.expected.scale, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(v.glowRadius, c.expected.glowRadius) << c.name;
        EXPECT_DOUBLE_EQ(v.glowOpacity, c.expected.glowOpacity) << c.name;
    }
}

TEST_F(ComplicationSlotOverlayTest, FramesMapThroughTheFaceRectAndDegenerateOnesHaveNoOutline)
{
    make({ overlaySlot(QStringLiteral("mapped"), QRectF(0.5, 0.5, 0.25, 0.25)),
             overlaySlot(QStringLiteral("beyond"), QRectF(0.9, -0.2, 0.5, 0.4)),
             overlaySlot(QStringLiteral("thin"), QRectF(0.5, 0.5, 0.00005, 0.2)),
             overlaySlot(QStringLiteral("self-drawn"), QRectF(0.1, 0.1, 0.1, 0.1), ComplicationType::weekday,
                 ComplicationHighlightRendering::selfRendered) },
        QRectF(100, 50, 200, 200));
    const auto mapped = overlay->slotVisualFrame(overlay->inputs().faceSlots.at(0));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, QRectF(200, 150, 50, 50));
    // Clamped into the face before mapping: (0.9…1, 0…0.2) of the face.
    const auto beyond = overlay->slotVisualFrame(overlay->inputs().faceSlots.at(1));
    ASSERT_TRUE(beyond);
    EXPECT_EQ(*beyond, QRectF(280, 50, 20, 40));
    EXPECT_FALSE(overlay->slotVisualFrame(overlay->inputs().faceSlots.at(2)));
    QStringList outlined;
    for (const auto &drawn : overlay->outlines())
        outlined.append(drawn.slotId);
    EXPECT_EQ(outlined, QStringList({ QStringLiteral("mapped"), QStringLiteral("beyond") }));
    // A self-drawn slot still resolves clicks and hover.
    EXPECT_EQ(overlay->slotIdAtPoint(QPointF(130, 80)), QStringLiteral("self-drawn"));
}

TEST_F(ComplicationSlotOverlayTest, ASlotShowingNothingHasNoOutlineAndTakesNoClick)
{
    make({ overlaySlot(QStringLiteral("date"), QRectF(0.1, 0.1, 0.3, 0.2)) });
    ASSERT_TRUE(outline(QStringLiteral("date")));
    EXPECT_EQ(overlay->slotIdAtPoint(QPointF(100, 50)), QStringLiteral("date"));
    ComplicationConfig cleared;
    cleared.slotAssignments.insert(QStringLiteral("date"), ComplicationType::none);
    settings.persistComplicationConfig(cleared, face, display);
    clock.drain();
    EXPECT_FALSE(outline(QStringLiteral("date")));
    EXPECT_FALSE(overlay->slotIdAtPoint(QPointF(100, 50)));
    int taps = 0;
    editing.setSlotTapHandler([&taps](const QString &) { ++taps; });
    overlay->handleSlotTap(QPointF(100, 50));
    EXPECT_EQ(taps, 0);
}

TEST_F(ComplicationSlotOverlayTest, OutlinesTakeTheirStateAndLabelsShowForTheSelectedOrHoveredSlot)
{
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)),
        overlaySlot(QStringLiteral("b"), QRectF(0.5, 0.5, 0.2, 0.1)),
        overlaySlot(QStringLiteral("c"), QRectF(0.1, 0.1, 0.2, 0.1)) });
    editing.selectedSlotId().set(QStringLiteral("a"));
    editing.hoveredSlotId().set(QStringLiteral("b"));
    clock.drain();
    const QList<ComplicationSlotOverlay::Outline> drawn = overlay->outlines();
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn.at(0).slotId, QStringLiteral("c")) << "plain outlines below";
    EXPECT_EQ(drawn.at(2).slotId, QStringLiteral("a")) << "the selected one on top";
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("a"))->values.lineWidth, 3.2);
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("b"))->values.lineWidth, 2.6);
    EXPECT_TRUE(outline(QStringLiteral("a"))->values.showsLabel);
    EXPECT_FALSE(outline(QStringLiteral("c"))->values.showsLabel);
    // The label sits 8 points above the highlight.
    const auto a = *outline(QStringLiteral("a"));
    EXPECT_EQ(a.label, displayName(ComplicationType::weekday));
    EXPECT_LE(a.labelRect.bottom(), a.highlightRect.top() - 7);
}

TEST_F(ComplicationSlotOverlayTest, ThePulseRunsOnlyWhileASelectedOutlineIsDrawn)
{
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)) });
    EXPECT_FALSE(overlay->isPulsing());
    EXPECT_EQ(clock.pendingCount(), 0) << "no frames without a selection";
    editing.selectedSlotId().set(QStringLiteral("a"));
    clock.drain();
    EXPECT_TRUE(overlay->isPulsing());
    clock.advance(ComplicationSlotOverlay::pulseHalfPeriod / 2);
    const qreal midway = overlay->pulsePhase();
    EXPECT_GT(midway, 0.2);
    EXPECT_LT(midway, 0.8);
    editing.isEditing().set(false);
    clock.drain();
    EXPECT_FALSE(overlay->isPulsing());
}

TEST_F(ComplicationSlotOverlayTest, HoverSetsTheSlotAndAClickCallsTheHandler)
{
    ComplicationSlotOverlay &view = make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.1, 0.3, 0.2)),
        overlaySlot(QStringLiteral("b"), QRectF(0.6, 0.6, 0.3, 0.2)) });
    view.show();
    QStringList taps;
    editing.setSlotTapHandler([&taps](const QString &slotId) { taps.append(slotId); });
    QTest::mouseMove(&view, QPoint(300, 210));
    EXPECT_EQ(editing.hoveredSlotId().get(), QStringLiteral("b"));
    QTest::mouseMove(&view, QPoint(390, 20));
    EXPECT_EQ(editing.hoveredSlotId().get(), std::nullopt);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(80, 50));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(390, 20));
    EXPECT_EQ(taps, QStringList({ QStringLiteral("a") }));

    // Outside editing, hover changes nothing; a click still selects.
    editing.isEditing().set(false);
    QTest::mouseMove(&view, QPoint(80, 50));
    EXPECT_EQ(editing.hoveredSlotId().get(), std::nullopt);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 210));
    EXPECT_EQ(taps, QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
}

TEST_F(ComplicationSlotOverlayTest, WithoutSlotsClicksPassThrough)
{
    QWidget host;
    host.resize(400, 300);
    make({});
    overlay->setParent(&host);
    host.show();
    overlay->show();
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(host.childAt(QPoint(100, 100)), nullptr) << "the point belongs to the host";

    overlay->setInputs({ face, display, { overlaySlot(QStringLiteral("a"), QRectF(0, 0, 1, 1)) }, QSizeF(400, 300),
        std::nullopt });
    EXPECT_EQ(host.childAt(QPoint(100, 100)), overlay.get());
    overlay->setParent(nullptr);
}

} // namespace
