/*
 * Tests how a hosted face picks up its surroundings from the render context held by the shared
 * user settings. That context is a set of stacks for display, date and slot highlight: a host
 * pushes a value, calls the face, then pops. The helpers read the current entry and either store
 * it in the face's own display id or pass it into a view's environment. Since the stacks are
 * shared by all tests in the process, each push here must be matched by a pop, or later tests
 * would see a leftover value.
 */
#include "faces/core/hosted_face_helpers.h"

#include "complications/face_environment_keys.h"
#include "kit/graphics/layer.h"
#include "kit/views/view.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

UserSettingsRenderContextState &context()
{
    return UserSettings::shared().renderContextState();
}

// Pushes a display for its lifetime, as a host does around a call into a face.
class DisplayPushed
{
public:
    explicit DisplayPushed(std::optional<QString> displayId)
    {
        context().renderingDisplayContextStack().push(displayId);
    }
    // Popping in the destructor keeps the stack balanced even when an ASSERT leaves the test
    // early. Nested objects are destroyed in reverse order, so the inner display goes before the
    // outer one.
    ~DisplayPushed() { context().renderingDisplayContextStack().pop(); }
};

// With nothing pushed the id stays unset, yet a layer is still made: it has the requested size at
// the origin, a fully transparent background and no sublayers.
TEST(HostedFaceHelpersTest, AFaceOutsideAnyContextKeepsNoDisplayAndGetsAClearLayer)
{
    std::optional<QString> faceDisplayId;
    const std::shared_ptr<kit::Layer> layer = makeClearFaceLayer(faceDisplayId, QSizeF(320, 180));
    EXPECT_EQ(faceDisplayId, std::nullopt);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->frame(), QRectF(0, 0, 320, 180));
    EXPECT_EQ(layer->backgroundColor().alpha(), 0);
    EXPECT_TRUE(layer->sublayers().empty());
}

TEST(HostedFaceHelpersTest, AFaceTakesTheDisplayOnTopOfTheContextOnceAndKeepsIt)
{
    std::optional<QString> faceDisplayId;
    {
        DisplayPushed outer(QStringLiteral("A"));
        DisplayPushed inner(QStringLiteral("B"));
        makeClearFaceLayer(faceDisplayId, QSizeF(100, 100));
    }
    EXPECT_EQ(faceDisplayId, QStringLiteral("B"));

    // Popped, and later asked for its layer for another display: the first display stays.
    makeClearFaceLayer(faceDisplayId, QSizeF(100, 100));
    DisplayPushed other(QStringLiteral("C"));
    makeClearFaceLayer(faceDisplayId, QSizeF(100, 100));
    EXPECT_EQ(faceDisplayId, QStringLiteral("B"));
}

// An entry of nullopt is on the stack but names no display, so it must not count as the face's one
// adoption. The id stays open and the later push of "A" fills it.
TEST(HostedFaceHelpersTest, AContextNamingNoDisplayLeavesTheFaceToTheNextOne)
{
    std::optional<QString> faceDisplayId;
    {
        DisplayPushed none(std::nullopt);
        adoptRenderingDisplayId(faceDisplayId);
    }
    EXPECT_EQ(faceDisplayId, std::nullopt);
    DisplayPushed display(QStringLiteral("A"));
    adoptRenderingDisplayId(faceDisplayId);
    EXPECT_EQ(faceDisplayId, QStringLiteral("A"));
}

TEST(HostedFaceHelpersTest, FaceRenderDateIsThePushedDateUntilItIsPopped)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    // The pushed date is earlier than now, so the test also shows that the context wins outright
    // and the later of the two dates is not chosen.
    const QDateTime pushed = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    EXPECT_EQ(faceRenderDate(now), now);
    context().renderingDateContextStack().push(pushed);
    EXPECT_EQ(faceRenderDate(now), pushed);
    context().renderingDateContextStack().pop();
    EXPECT_EQ(faceRenderDate(now), now);
}

TEST(HostedFaceHelpersTest, SlotEnvironmentValuesFollowTheHighlightContextAndTheFaceDisplay)
{
    struct Case
    {
        const char *name;
        bool highlightPushed;
        std::optional<QString> faceDisplayId;
    };
    const Case cases[] = {
        { "no highlight context", false, QStringLiteral("A") },
        { "highlighted, no display", true, std::nullopt },
        { "highlighted on a display", true, QStringLiteral("B") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.highlightPushed)
            context().complicationSlotHighlightRenderingContextStack().push(true);
        kit::View root;
        // The values are set on root but read from this child, so the checks depend on the
        // environment being inherited by subviews.
        kit::View *slot = root.addSubview(std::make_unique<kit::View>());
        setComplicationSlotEnvironmentValues(root, c.faceDisplayId);
        // The pop comes before the checks on purpose: the slot must keep the highlight state that
        // held when the values were set, not look at the context again when read.
        if (c.highlightPushed)
            context().complicationSlotHighlightRenderingContextStack().pop();

        EXPECT_EQ(slot->environmentValue<ComplicationSlotHighlightModeKey>(), c.highlightPushed);
        EXPECT_EQ(slot->environmentValue<UnifiedComplicationSlotOverlayModeKey>(), c.highlightPushed);
        EXPECT_EQ(slot->environmentValue<ComplicationSlotDisplayIdKey>(), c.faceDisplayId);
        // Highlighting a slot does not put it in snapshot mode, so that key keeps its default in
        // all three cases.
        EXPECT_FALSE(slot->environmentValue<SnapshotModeKey>());
    }
}

TEST(HostedFaceHelpersTest, UnsetFaceEnvironmentValuesReadTheirDefaults)
{
    kit::View view;
    EXPECT_FALSE(view.environmentValue<SnapshotModeKey>());
    EXPECT_FALSE(view.environmentValue<ComplicationSlotHighlightModeKey>());
    EXPECT_FALSE(view.environmentValue<UnifiedComplicationSlotOverlayModeKey>());
    EXPECT_EQ(view.environmentValue<ComplicationSlotDisplayIdKey>(), std::nullopt);
}

} // namespace
