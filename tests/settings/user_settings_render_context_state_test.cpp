/*
 * Checks the stacks that describe the render in progress: its date and display, the screen saver
 * and complication flags, and the gallery's colour overrides. A test pushes through a stack
 * accessor and reads back through the matching reader, which answers from the top of that stack.
 * With an empty stack the date reader hands back the caller's fallback, the optional readers give
 * no value and the flags read false. The stacks do not know of one another, so a host has to pop
 * each one it pushed to.
 */
#include "settings/user_settings_render_context_state.h"

#include "settings_test_support.h"

namespace {

// Three different instants, so a comparison tells which was read. Qt::UTC keeps them independent
// of the machine's time zone.
const QDateTime fallbackDate(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC);
const QDateTime firstDate(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC);
const QDateTime secondDate(QDate(2025, 6, 2), QTime(9, 30), Qt::UTC);

TEST(UserSettingsRenderContextStateTest, StacksStartEmptyAndReadAsNoContext)
{
    UserSettingsRenderContextState state;
    EXPECT_EQ(state.currentRenderingDate(fallbackDate), fallbackDate);
    EXPECT_FALSE(state.currentRenderingDisplayId().has_value());
    EXPECT_FALSE(state.isScreenSaverRendering());
    EXPECT_FALSE(state.isComplicationSlotHighlightRendering());
    EXPECT_FALSE(state.isComplicationSuppressed());
    EXPECT_FALSE(state.currentGalleryBackgroundOverride().has_value());
    EXPECT_FALSE(state.currentGalleryContentColorOverride().has_value());
}

TEST(UserSettingsRenderContextStateTest, TheRenderDateIsTheLastPushedUntilItIsPopped)
{
    UserSettingsRenderContextState state;
    // Bound as a reference: pushes to a copy would not reach the state that currentRenderingDate
    // reads.
    auto &dates = state.renderingDateContextStack();
    dates.push(firstDate);
    dates.push(secondDate);
    EXPECT_EQ(state.currentRenderingDate(fallbackDate), secondDate);
    EXPECT_TRUE(dates.pop());
    EXPECT_EQ(state.currentRenderingDate(fallbackDate), firstDate);
    EXPECT_TRUE(dates.pop());
    EXPECT_EQ(state.currentRenderingDate(fallbackDate), fallbackDate);
}

TEST(UserSettingsRenderContextStateTest, AnAbsentDisplayOnTopHidesTheDisplayBelowIt)
{
    UserSettingsRenderContextState state;
    auto &displays = state.renderingDisplayContextStack();
    displays.push(QStringLiteral("display-a"));
    EXPECT_EQ(state.currentRenderingDisplayId(), QStringLiteral("display-a"));
    // A pushed nullopt is an entry of its own. The reader must stop at it and not search further
    // down, or a render without a display would pick up display-a.
    displays.push(std::nullopt);
    EXPECT_FALSE(state.currentRenderingDisplayId().has_value());
    displays.pop();
    EXPECT_EQ(state.currentRenderingDisplayId(), QStringLiteral("display-a"));
}

// A host's bracket around one call into a face: suppression, display and date pushed, popped in reverse.
TEST(UserSettingsRenderContextStateTest, NestedHostBracketsRestoreTheOuterContext)
{
    UserSettingsRenderContextState state;
    state.complicationSuppressionRenderingContextStack().push(true);
    state.renderingDisplayContextStack().push(QStringLiteral("outer"));
    state.renderingDateContextStack().push(firstDate);

    // A preview built while the desktop host's context is pushed.
    const GalleryBackgroundOverride paper { QColor(QStringLiteral("#F5F2EA")), false };
    // The inner bracket makes the display and date stacks two deep and is the first to use the
    // gallery background and highlight stacks. After its pops the former must read outer and
    // firstDate again, the latter nothing.
    state.renderingDisplayContextStack().push(QStringLiteral("inner"));
    state.renderingDateContextStack().push(secondDate);
    state.galleryBackgroundOverrideStack().push(paper);
    state.complicationSlotHighlightRenderingContextStack().push(true);
    EXPECT_EQ(state.currentRenderingDisplayId(), QStringLiteral("inner"));
    EXPECT_EQ(state.currentRenderingDate(fallbackDate), secondDate);
    EXPECT_EQ(state.currentGalleryBackgroundOverride(), paper);
    EXPECT_TRUE(state.isComplicationSlotHighlightRendering());
    // The inner bracket pushed no suppression, so the outer value still holds inside it.
    EXPECT_TRUE(state.isComplicationSuppressed());
    EXPECT_TRUE(state.complicationSlotHighlightRenderingContextStack().pop());
    EXPECT_TRUE(state.galleryBackgroundOverrideStack().pop());
    EXPECT_TRUE(state.renderingDateContextStack().pop());
    EXPECT_TRUE(state.renderingDisplayContextStack().pop());

    EXPECT_EQ(state.currentRenderingDisplayId(), QStringLiteral("outer"));
    EXPECT_EQ(state.currentRenderingDate(fallbackDate), firstDate);
    EXPECT_FALSE(state.currentGalleryBackgroundOverride().has_value());
    EXPECT_FALSE(state.isComplicationSlotHighlightRendering());

    EXPECT_TRUE(state.renderingDateContextStack().pop());
    EXPECT_TRUE(state.renderingDisplayContextStack().pop());
    EXPECT_TRUE(state.complicationSuppressionRenderingContextStack().pop());
    EXPECT_TRUE(state.renderingDateContextStack().isEmpty());
    EXPECT_TRUE(state.renderingDisplayContextStack().isEmpty());
    EXPECT_FALSE(state.isComplicationSuppressed());
}

TEST(UserSettingsRenderContextStateTest, APopWithoutAPushIsRefusedAndLeavesTheOtherStacksAlone)
{
    UserSettingsRenderContextState state;
    state.renderingDisplayContextStack().push(QStringLiteral("display-a"));
    state.screenSaverRenderingContextStack().push(true);

    // Popping an empty stack returns false and changes nothing. These three were not pushed to,
    // while the display and screen saver stacks hold one entry each.
    EXPECT_FALSE(state.renderingDateContextStack().pop());
    EXPECT_FALSE(state.galleryContentColorOverrideStack().pop());
    EXPECT_FALSE(state.complicationSuppressionRenderingContextStack().pop());

    EXPECT_EQ(state.renderingDisplayContextStack().size(), 1);
    EXPECT_EQ(state.currentRenderingDisplayId(), QStringLiteral("display-a"));
    EXPECT_TRUE(state.isScreenSaverRendering());
    EXPECT_TRUE(state.renderingDateContextStack().isEmpty());
}

TEST(UserSettingsRenderContextStateTest, TheGalleryContentColorTopIsTheLastOverride)
{
    UserSettingsRenderContextState state;
    const GalleryContentColorOverride automatic { std::nullopt, ContentColorMode::automatic, std::nullopt };
    const GalleryContentColorOverride custom { QStringLiteral("display-b"), ContentColorMode::custom,
        QColor(QStringLiteral("#FF9500")) };
    state.galleryContentColorOverrideStack().push(automatic);
    state.galleryContentColorOverrideStack().push(custom);
    // The reader returns the whole top override without matching its display: custom names
    // display-b although no rendering display is pushed.
    EXPECT_EQ(state.currentGalleryContentColorOverride(), custom);
    state.galleryContentColorOverrideStack().pop();
    EXPECT_EQ(state.currentGalleryContentColorOverride(), automatic);
}

} // namespace
