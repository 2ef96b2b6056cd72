// What follows a tab selection or a slot click: the bottom panel, the preview placement of the edited
// display, the slot selection and highlight colour; the placement resets.
#include "desktop_editor_test_support.h"

#include "kit/notification_center.h"

namespace {

// Sessions on display 0 with a stored placement away from the defaults, so that a scaled or
// shifted preview can be told from the stored values and from an empty override.
class DesktopEditorTabsTest : public DesktopEditorFixture
{
protected:
    void SetUp() override
    {
        DesktopEditorFixture::SetUp();
        settings.setClockScale(1.2);
        settings.setClockOffsetX(0.05);
        settings.setClockOffsetY(0.3);
        settings.setBackgroundPreset(BackgroundPreset::black);
        // Lets work set off by these writes finish before a session begins, so that it cannot show
        // up in the revisions and posts the tests count.
        clock.drain();
        buildDesktopWindows(slotted);
    }

    // Starts on display 0 with the background tab selected, the state the tests go on from.
    DesktopEditorController &begin()
    {
        DesktopEditorController &editor = make();
        editor.beginEditing(nullptr, displayId(0));
        return editor;
    }

    // The factor multiplies the stored scale, the shift is added to the vertical offset, and the
    // horizontal offset stays. For the background tab: 1.2 * 0.65 = 0.78 and 0.3 - 0.1 = 0.2. For
    // complications without a slot: 1.2 * 0.82 = 0.984 and 0.3 - 0.04 = 0.26.
    void expectPreview(double factor, double shift, const char *name) const
    {
        const std::optional<FacePlacement> preview
            = settings.previewOverrideState().previewPlacementOverride();
        // A fatal failure leaves this helper only; the calling test carries on.
        ASSERT_TRUE(preview) << name;
        // An unset field reads as 0, which differs from each value expected here, so it fails the
        // comparison without an exception.
        EXPECT_NEAR(preview->clockScale.value_or(0), 1.2 * factor, 1e-9) << name;
        EXPECT_NEAR(preview->clockOffsetX.value_or(0), 0.05, 1e-9) << name;
        EXPECT_NEAR(preview->clockOffsetY.value_or(0), 0.3 + shift, 1e-9) << name;
        EXPECT_EQ(settings.previewOverrideState().previewPlacementOverrideDisplayId(), displayId(0)) << name;
    }

    void tapSlot(const QString &slotId) const
    {
        // An empty handler stops the helper here and is not called.
        ASSERT_TRUE(complicationEditing.slotTapHandler());
        complicationEditing.slotTapHandler()(slotId);
    }

    std::shared_ptr<EditorTestFace> slotted = std::make_shared<EditorTestFace>(QStringLiteral("slotted"), 2);
};

TEST_F(DesktopEditorTabsTest, TabsPlaceTheBottomPanelAndThePreview)
{
    DesktopEditorController &editor = begin();
    expectPreview(0.65, -0.1, "background at the start");

    // A missing factor means that no preview override may exist, and `shift` is then not looked
    // at.
    struct Case
    {
        const char *name;
        std::optional<EditorTab> tab;
        std::optional<double> factor;
        double shift;
        bool panelShown;
    };
    const Case cases[] = {
        { "move and resize: the stored placement", EditorTab::moveResize, std::nullopt, 0, false },
        { "background", EditorTab::background, 0.65, -0.1, true },
        { "complication without a slot", EditorTab::complication, 0.82, -0.04, true },
        { "clock colour", EditorTab::watchColor, 0.65, -0.1, true },
        { "settings", EditorTab::settings, 0.65, -0.1, true },
        { "no tab", std::nullopt, std::nullopt, 0, false },
    };
    // The rows share one session, so each also tests the change from the tab above it. The first
    // row has to remove the override left by the background tab, and the second has to bring it
    // back.
    for (const Case &c : cases) {
        state.setTabSelection(c.tab);
        if (c.factor)
            expectPreview(*c.factor, c.shift, c.name);
        else {
            EXPECT_FALSE(settings.previewOverrideState().previewPlacementOverride()) << c.name;
            EXPECT_FALSE(settings.previewOverrideState().previewPlacementOverrideDisplayId()) << c.name;
        }
        // The panel object outlives its hiding; tabs without a panel only make it invisible.
        ASSERT_TRUE(editor.bottomPanel());
        EXPECT_EQ(editor.bottomPanel()->isVisible(), c.panelShown) << c.name;
    }
}

TEST_F(DesktopEditorTabsTest, AnEqualPreviewWritesNothing)
{
    begin();
    state.setTabSelection(EditorTab::watchColor);
    // Both tabs use 0.65 and -0.1, so moving between them must not write. The complication tab
    // with 0.82 then shows that the revision does move when the preview differs.
    const quint64 revision = settings.faceColorConfigRevision();
    state.setTabSelection(EditorTab::settings);
    EXPECT_EQ(settings.faceColorConfigRevision(), revision) << "same factors, same display";
    state.setTabSelection(EditorTab::complication);
    EXPECT_NE(settings.faceColorConfigRevision(), revision);
}

TEST_F(DesktopEditorTabsTest, SlotClicksSelectAndClearAndGrowTheBottomPanel)
{
    DesktopEditorController &editor = begin();
    state.setTabSelection(EditorTab::complication);
    expectPreview(0.82, -0.04, "no slot");
    EXPECT_EQ(editor.bottomPanel()->height(), 74);

    // With a slot selected the tab needs room for its options: the preview shrinks from 0.82 to
    // 0.65 and the panel grows from the 74 strip to at least 250.
    tapSlot(QStringLiteral("slot1"));
    EXPECT_EQ(complicationEditing.selectedSlotId().get(), QStringLiteral("slot1"));
    expectPreview(0.65, -0.1, "slot selected");
    EXPECT_GE(editor.bottomPanel()->height(), 250);

    // A second tap on the selected slot clears the selection but stays on the tab, so panel and
    // preview go back to their sizes without a slot.
    tapSlot(QStringLiteral("slot1"));
    EXPECT_FALSE(complicationEditing.selectedSlotId().get());
    EXPECT_EQ(state.activeTab(), EditorTab::complication);
    expectPreview(0.82, -0.04, "selection cleared");
    EXPECT_EQ(editor.bottomPanel()->height(), 74);
}

TEST_F(DesktopEditorTabsTest, ASlotClickOnAnotherTabOpensTheComplicationTabWithThatSlot)
{
    begin();
    ASSERT_EQ(state.activeTab(), EditorTab::background);
    // One tap has to change the tab and keep the slot; a tab change that cleared the selection
    // afterwards would lose it.
    tapSlot(QStringLiteral("slot0"));
    EXPECT_EQ(state.activeTab(), EditorTab::complication);
    EXPECT_TRUE(complicationEditing.isEditing().get());
    EXPECT_EQ(complicationEditing.selectedSlotId().get(), QStringLiteral("slot0"));
    expectPreview(0.65, -0.1, "slot selected from another tab");
}

TEST_F(DesktopEditorTabsTest, ASlotClickForAFaceNoLongerEditedIsIgnored)
{
    DesktopEditorController &editor = begin();
    // Keeps the handler made for the first face. The new face also has two slots, so slot0 exists
    // there too and only the change of face can be the reason to ignore the tap.
    const ComplicationEditingState::SlotTapHandler stale = complicationEditing.slotTapHandler();
    editor.refreshEditingFace(std::make_shared<EditorTestFace>(QStringLiteral("other"), 2));
    stale(QStringLiteral("slot0"));
    EXPECT_EQ(state.activeTab(), EditorTab::background);
    EXPECT_FALSE(complicationEditing.selectedSlotId().get());

    editor.endEditing(false);
    EXPECT_FALSE(complicationEditing.slotTapHandler());
}

TEST_F(DesktopEditorTabsTest, DismissingTheBottomPanelLeavesNoTab)
{
    DesktopEditorController &editor = begin();
    tapSlot(QStringLiteral("slot0"));
    // Dismissing works by clearing the tab, and the slot, the editing flag and the preview
    // override have to follow from that.
    editor.dismissBottomPanel();
    EXPECT_FALSE(state.activeTab());
    EXPECT_FALSE(complicationEditing.selectedSlotId().get());
    EXPECT_FALSE(complicationEditing.isEditing().get());
    EXPECT_FALSE(editor.bottomPanel()->isVisible());
    EXPECT_FALSE(settings.previewOverrideState().previewPlacementOverride());
}

TEST_F(DesktopEditorTabsTest, TheHighlightColourFollowsTheBackgroundATurnLaterOncePerBurst)
{
    begin();
    const QString faceId = slotted->id();
    // The colours are kept by face id. A black background calls for a light stroke, the paper one
    // below for a dark stroke.
    const QColor onBlack = complicationEditing.highlightStrokeColorByFaceId().value(faceId);
    ASSERT_TRUE(onBlack.isValid());
    EXPECT_GT(onBlack.lightnessF(), 0.5);

    const quint64 revision = complicationEditing.highlightPaletteRevision().get();
    // Two writes within one turn: the colour must not change yet, and the refresh that follows
    // must see only the last preset.
    settings.setBackgroundPreset(BackgroundPreset::midnight);
    settings.setBackgroundPreset(BackgroundPreset::paper);
    EXPECT_EQ(complicationEditing.highlightStrokeColorByFaceId().value(faceId), onBlack)
        << "not before the turn";
    clock.drain();
    EXPECT_EQ(complicationEditing.highlightPaletteRevision().get(), revision + 1)
        << "one refresh for the burst";
    EXPECT_LT(complicationEditing.highlightStrokeColorByFaceId().value(faceId).lightnessF(), 0.5);

    // Still tracked after the refresh.
    settings.setBackgroundPreset(BackgroundPreset::black);
    // A second round of change and refresh fails if the background is observed just once and not
    // observed again afterwards.
    clock.drain();
    EXPECT_EQ(complicationEditing.highlightStrokeColorByFaceId().value(faceId), onBlack);
    // A refresh must leave no override behind on these stacks, or later drawing would go on with
    // it.
    EXPECT_TRUE(settings.renderContextState().galleryBackgroundOverrideStack().isEmpty());
    EXPECT_TRUE(settings.renderContextState().galleryContentColorOverrideStack().isEmpty());
}

TEST_F(DesktopEditorTabsTest, AResetWithNothingStoredStillRefitsAndPosts)
{
    DesktopEditorController &editor = begin();
    // Replaces the values from SetUp() with the ones that count as nothing stored; the drain keeps
    // these writes out of the revision compared below.
    settings.setClockScale(1.0);
    settings.setClockOffsetX(0);
    settings.setClockOffsetY(0);
    clock.drain();
    int posts = 0;
    const auto observer = kit::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("desktopEditorPlacementDidReset"), nullptr,
        [&](const kit::Notification &) { ++posts; });
    ASSERT_TRUE(editor.topBarPanel());
    // Puts the bar where no layout would place it, so that a refit shows up as a changed position.
    editor.topBarPanel()->move(0, 500);
    const quint64 revision = settings.faceColorConfigRevision();
    editor.resetPlacement(DesktopEditorController::PlacementResetKind::position);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(settings.faceColorConfigRevision(), revision) << "nothing stored, nothing written";
    EXPECT_NE(editor.topBarPanel()->pos(), QPoint(0, 500)) << "the top bar was refitted";
    editor.resetPlacement(DesktopEditorController::PlacementResetKind::size);
    EXPECT_EQ(posts, 2);
}

TEST_F(DesktopEditorTabsTest, AResetForgetsTheDisplaysAndTheFacesPlacement)
{
    DesktopEditorController &editor = begin();
    // Stores scale 1.5 and offsets of 0.2 for this face on this display only.
    settings.setFacePlacement(FacePlacement { 1.5, 0.2, 0.2 }, slotted->id(), displayId(0));
    clock.drain();
    ASSERT_TRUE(settings.hasCustomOffset(slotted->id(), displayId(0)));
    // The two kinds are independent: a position reset drops the offsets and keeps the scale, and a
    // size reset then drops the scale.
    editor.resetPlacement(DesktopEditorController::PlacementResetKind::position);
    EXPECT_FALSE(settings.hasCustomOffset(slotted->id(), displayId(0)));
    EXPECT_TRUE(settings.hasCustomScale(slotted->id(), displayId(0)));
    editor.resetPlacement(DesktopEditorController::PlacementResetKind::size);
    EXPECT_FALSE(settings.hasCustomScale(slotted->id(), displayId(0)));
}

} // namespace
