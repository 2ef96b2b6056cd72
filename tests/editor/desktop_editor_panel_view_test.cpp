// The editor's bottom panel: the content of each tab, every binding writing the edited display's own
// values (the per-face overrides cleared first), the flap colour's configuration, the resets offered and
// hidden and what they do, the complication drawer or the hint card, and the settings content bound to
// the edited display with its reset offered while seconds are off there.
#include "editor/desktop_editor_panel_view.h"

#include "complications/complication_editing_state.h"
#include "desktop_editor_test_support.h"
#include "editor/background_color_panel.h"
#include "editor/complication_card_preview.h"
#include "editor/complication_picker_drawer.h"
#include "editor/desktop_editor_hint_panel.h"
#include "editor/flap_color_panel.h"
#include "editor/settings_panel.h"
#include "editor/watch_color_panel.h"
#include "picker_test_support.h"
#include "pickers/background_swatch_button.h"
#include "pickers/content_color_swatch_button.h"
#include "settings/user_settings_stored_values.h"
#include "ui/tovira_toggle_setting_row.h"
#include "ui_snapshot.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

SettingsPanel *settingsPanel(const DesktopEditorPanelView &view)
{
    // The cast gives null both when the tab has no content and when it shows another panel, so a
    // null result stands for "not the settings panel". The tests ask again after a change instead
    // of keeping the pointer, since a tab change can replace the content.
    return qobject_cast<SettingsPanel *>(view.contentView());
}

// Whether a panel's header offers its reset.
bool offers(const QAbstractButton *reset)
{
    // A missing button counts as not offered. isHidden() looks at the button's own hidden state,
    // where isVisible() would also be false because a parent is not on screen.
    return reset && !reset->isHidden();
}

// Runs the bottom panel and its bindings against real settings in a temporary file, with one
// display being edited and a second one beside it. A test changes the editor state, calls a
// binding or clicks a control, drains the clock where a view has to follow, and then reads the
// settings back. The second display is there to show that a write stayed with the edited one.
class DesktopEditorPanelViewTest : public ::testing::Test
{
protected:
    DesktopEditorPanelViewTest()
    {
        // The face has no complication slots, so the complication tab can only give the hint until
        // a test puts in another face. Its identifier is the key under which the per-face
        // overrides are looked up below.
        state.begin(std::make_shared<EditorTestFace>(QStringLiteral("edited-face"), 0), edited);
        // The inner call returns the records with the edited display's entry, and the outer one
        // adds the other display to that result, so a single store holds both. Both displays start
        // with seconds explicitly on: a later true for the other display then means an untouched
        // record, not a missing one.
        settings.setDisplaySettingsById(settings.setShowsSecondsForDisplay(
            settings.setShowsSecondsForDisplay(settings.displaySettingsById(), edited, clock.now(), true),
            other, clock.now(), true));
        // The tests drain the clock between a change and the next look at a view that already
        // exists. Doing it here keeps work queued by the setup out of the test's own steps.
        clock.drain();
    }

    // The view is given pointers to the fixture's members. It has to go before they do, which
    // holds as long as a test keeps it in a local variable: those are destroyed before the
    // fixture.
    std::unique_ptr<DesktopEditorPanelView> host()
    {
        DesktopEditorRootViews::BottomPanelInputs inputs;
        inputs.state = &state;
        inputs.settings = &settings;
        inputs.complicationEditing = &complicationEditing;
        // Closing a panel means clearing the tab selection. The tests that click a close button
        // see it through this callback, as an activeTab() of nullopt.
        inputs.onDismissPanel = [this] { state.setTabSelection(std::nullopt); };
        auto result = std::make_unique<DesktopEditorPanelView>(inputs, &picker.provider);
        result->resize(440, 240);
        result->show();
        return result;
    }

    // Returns a copy, so a record taken before a write can be compared with the one after it.
    // Tests that use the result for the edited display without checking it rely on the constructor
    // having stored that record.
    std::optional<DisplaySettings> record(const QString &displayId) const
    {
        const auto &records = settings.displaySettingsById();
        const auto it = records.find(displayId);
        return it == records.end() ? std::nullopt : std::optional<DisplaySettings>(it.value());
    }

    // Changes the face in the middle of the session; the edited display stays the same. The
    // identifier decides whether the flap colour's reset can be offered, and the slot count
    // whether a selected slot is found.
    void editFace(const QString &faceId, int slotCount)
    {
        state.setEditingFace(std::make_shared<EditorTestFace>(faceId, slotCount));
        clock.drain();
    }

    // Gives nullopt both for a display without a record and for a record without a seconds value
    // of its own. Comparing with true or false therefore also checks that the value was really
    // stored.
    std::optional<bool> recordedSeconds(const QString &displayId) const
    {
        const auto &records = settings.displaySettingsById();
        const auto it = records.find(displayId);
        return it == records.end() ? std::nullopt : it.value().showsSeconds;
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse: the clock refers into picker, the defaults need the directory's path, the settings
    // need the defaults, and the state takes a pointer to complicationEditing.
    PickerTestEnvironment picker;
    kit::TestClock &clock = picker.clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState complicationEditing;
    DesktopEditorState state { &complicationEditing };
    const QString edited = QStringLiteral("display-edited");
    const QString other = QStringLiteral("display-other");
};

TEST_F(DesktopEditorPanelViewTest, ShowsTheSettingsPanelOnTheSettingsTabOnly)
{
    const auto view = host();
    EXPECT_EQ(settingsPanel(*view), nullptr) << "a session starts on the background tab";
    // The settings tab comes up twice, so it is entered once from the background tab and once from
    // moveResize, which has no content at all.
    for (const auto tab :
        { EditorTab::settings, EditorTab::moveResize, EditorTab::settings, EditorTab::background }) {
        state.setTabSelection(tab);
        clock.drain();
        EXPECT_EQ(settingsPanel(*view) != nullptr, tab == EditorTab::settings) << int(tab);
    }
    state.setTabSelection(EditorTab::settings);
    clock.drain();
    ASSERT_NE(settingsPanel(*view), nullptr);
    settingsPanel(*view)->closeButton()->click();
    clock.drain();
    EXPECT_EQ(state.activeTab(), std::nullopt);
    // Without a tab the view falls back to the background content, so there is still a content
    // view here; it is the cast that gives null.
    EXPECT_EQ(settingsPanel(*view), nullptr);
}

TEST_F(DesktopEditorPanelViewTest, TheSwitchWritesTheEditedDisplaysRecordAndTheResetFollows)
{
    // The tab is chosen before the view is made, so the view has to read the current tab when it
    // is built and not just follow later changes.
    state.setTabSelection(EditorTab::settings);
    const auto view = host();
    ASSERT_NE(settingsPanel(*view), nullptr);
    EXPECT_FALSE(offers(settingsPanel(*view)->resetButton())) << "seconds are shown: nothing to reset";
    const bool global = settings.showsSeconds();

    // The click goes to the row, near its corner, and not to the toggle inside it: the row as a
    // whole has to work the switch.
    mouseClick(settingsPanel(*view)->secondsRow(), QPoint(4, 4));
    clock.drain();
    EXPECT_EQ(recordedSeconds(edited), false);
    EXPECT_EQ(recordedSeconds(other), true);
    EXPECT_EQ(settings.showsSeconds(), global);
    ASSERT_TRUE(offers(settingsPanel(*view)->resetButton())) << "seconds off on the edited display";

    settingsPanel(*view)->resetButton()->click();
    clock.drain();
    // Asks for the resolved value for this face and display, not for the stored record, so it
    // holds whether the reset writes true or removes the display's own value.
    EXPECT_TRUE(settings.showsSecondsForFace(QStringLiteral("edited-face"), edited));
    EXPECT_TRUE(settings.showsSeconds());
    EXPECT_FALSE(offers(settingsPanel(*view)->resetButton()));
}

TEST_F(DesktopEditorPanelViewTest, EachTabShowsItsPanel)
{
    const auto view = host();
    // The complication tab gives the hint because the edited face has no slots. The last row
    // leaves no tab selected and still expects the background content, which differs from
    // moveResize, where contentView() is null.
    const struct
    {
        std::optional<EditorTab> tab;
        DesktopEditorPanelView::Content content;
    } cases[] = {
        { EditorTab::background, DesktopEditorPanelView::Content::background },
        { EditorTab::watchColor, DesktopEditorPanelView::Content::watchColor },
        { EditorTab::flapColor, DesktopEditorPanelView::Content::flapColor },
        { EditorTab::complication, DesktopEditorPanelView::Content::hint },
        { EditorTab::moveResize, DesktopEditorPanelView::Content::none },
        { EditorTab::settings, DesktopEditorPanelView::Content::settings },
        { std::nullopt, DesktopEditorPanelView::Content::background },
    };
    for (const auto &c : cases) {
        state.setTabSelection(c.tab);
        clock.drain();
        EXPECT_EQ(view->content(), c.content) << (c.tab ? int(*c.tab) : -1);
        EXPECT_EQ(view->contentView() != nullptr, c.content != DesktopEditorPanelView::Content::none);
        EXPECT_LE(view->sizeHint().width(), DesktopEditorPanelView::maximumWidth);
    }
    state.setTabSelection(EditorTab::watchColor);
    clock.drain();
    EXPECT_NE(qobject_cast<WatchColorPanel *>(view->contentView()), nullptr);
    EXPECT_TRUE(view->isAnimating()) << "a new tab enters";
    // The entry animation runs on the test clock, so moving it just past the duration ends the
    // animation without any real waiting.
    clock.advance(DesktopEditorPanelView::tabChangeDuration + 0.05);
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(DesktopEditorPanelViewTest, ColourWritesChangeOnlyTheEditedDisplayAfterClearingTheFaceOverrides)
{
    // The same overrides are stored for the face in general and for the face on the other display.
    // Each holds a background and a clock colour, so that clearing one kind can be told from
    // clearing both.
    FaceColorConfig overrides;
    overrides.backgroundPresetRawValue = rawValue(BackgroundPreset::appleBlue);
    overrides.contentColorModeRawValue = rawValue(ContentColorMode::appleRed);
    settings.setFaceColorConfig(overrides, QStringLiteral("edited-face"));
    settings.setDisplayFaceColorConfig(overrides, QStringLiteral("edited-face"), other);
    const std::optional<DisplaySettings> otherBefore = record(other);

    // The bindings are static and need only the state and the settings, so no view is made in this
    // test.
    DesktopEditorPanelView::backgroundSelection(state, settings).set(BackgroundPreset::appleTeal);
    EXPECT_EQ(
        DesktopEditorPanelView::backgroundSelection(state, settings).get(), BackgroundPreset::appleTeal);
    EXPECT_EQ(record(edited)->backgroundPresetRawValue, rawValue(BackgroundPreset::appleTeal));
    EXPECT_FALSE(settings.faceColorConfigForFace(QStringLiteral("edited-face")).backgroundPresetRawValue);
    // The write clears the face's background override on the other display as well. That entry is
    // kept apart from the display's own record, which is compared at the end and has to stay as it
    // was.
    EXPECT_FALSE(settings.faceColorConfigForDisplayFace(QStringLiteral("edited-face"), other)
                     .backgroundPresetRawValue);
    EXPECT_TRUE(settings.faceColorConfigForFace(QStringLiteral("edited-face")).contentColorModeRawValue)
        << "a background write leaves the clock colours";

    using Which = DesktopEditorPanelView::BackgroundColor;
    DesktopEditorPanelView::backgroundColor(state, settings, Which::solid).set(QColor(0x11, 0x22, 0x33));
    DesktopEditorPanelView::backgroundColor(state, settings, Which::gradientStart)
        .set(QColor(0x44, 0x55, 0x66));
    DesktopEditorPanelView::backgroundColor(state, settings, Which::gradientEnd)
        .set(QColor(0x77, 0x88, 0x99));
    DesktopEditorPanelView::backgroundGradientAngle(state, settings).set(120);
    EXPECT_EQ(record(edited)->customSolidColorHex, QStringLiteral("#112233"));
    EXPECT_EQ(record(edited)->customGradientStartColorHex, QStringLiteral("#445566"));
    EXPECT_EQ(record(edited)->customGradientEndColorHex, QStringLiteral("#778899"));
    EXPECT_EQ(record(edited)->customGradientAngle, 120);
    EXPECT_EQ(DesktopEditorPanelView::backgroundColor(state, settings, Which::gradientEnd).get(),
        QColor(0x77, 0x88, 0x99));

    // Choosing a custom clock colour does not change the mode: appleMint is set first and is still
    // read back after the colour is stored. The flap colour behaves differently, as a colour set
    // there turns its mode to custom.
    DesktopEditorPanelView::clockColorMode(state, settings).set(ContentColorMode::appleMint);
    DesktopEditorPanelView::clockCustomColor(state, settings).set(QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(DesktopEditorPanelView::clockColorMode(state, settings).get(), ContentColorMode::appleMint);
    EXPECT_EQ(DesktopEditorPanelView::clockCustomColor(state, settings).get(), QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(record(edited)->contentColorModeRawValue, rawValue(ContentColorMode::appleMint));
    EXPECT_FALSE(settings.faceColorConfigForFace(QStringLiteral("edited-face")).contentColorModeRawValue);
    EXPECT_FALSE(settings.faceColorConfigForDisplayFace(QStringLiteral("edited-face"), other)
                     .contentColorModeRawValue);

    const std::optional<DisplaySettings> otherAfter = record(other);
    ASSERT_TRUE(otherAfter && otherBefore);
    EXPECT_EQ(otherAfter->backgroundPresetRawValue, otherBefore->backgroundPresetRawValue);
    EXPECT_EQ(otherAfter->contentColorModeRawValue, otherBefore->contentColorModeRawValue);
    EXPECT_EQ(otherAfter->customSolidColorHex, otherBefore->customSolidColorHex);
    EXPECT_EQ(otherAfter->lastSeenAt, otherBefore->lastSeenAt) << "the other record is not touched";
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset) << "nothing global";
}

TEST_F(DesktopEditorPanelViewTest, TheFlapColourLivesInTheSplitFlapFacesEntryForTheEditedDisplay)
{
    // The flap colour is stored under this fixed identifier, although the face being edited here
    // is "edited-face".
    const QString flip = QStringLiteral("flip-type");
    // Both bindings are kept for the whole test. They read the settings on each get(), so a write
    // through one is seen through the other.
    auto mode = DesktopEditorPanelView::flapColorMode(state, settings);
    auto color = DesktopEditorPanelView::flapCustomColor(state, settings);
    EXPECT_EQ(mode.get(), ContentColorMode::automatic);
    EXPECT_EQ(color.get(), std::nullopt);

    color.set(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(mode.get(), ContentColorMode::custom) << "a chosen colour is custom";
    EXPECT_EQ(color.get(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(settings.faceColorConfigForDisplayFace(flip, edited).departureCustomFlapColorHex,
        QStringLiteral("#123456"));
    EXPECT_FALSE(settings.faceColorConfigForDisplayFace(flip, other).departureFlapColorModeRawValue);
    EXPECT_FALSE(settings.faceColorConfigForFace(flip).departureFlapColorModeRawValue);

    mode.set(ContentColorMode::appleOrange);
    EXPECT_EQ(mode.get(), ContentColorMode::appleOrange);
    // Clearing the colour also drops a preset mode: the mode goes from appleOrange to automatic,
    // though no custom colour was in use.
    color.set(std::nullopt);
    EXPECT_EQ(mode.get(), ContentColorMode::automatic) << "a cleared colour is automatic";
    EXPECT_EQ(color.get(), std::nullopt);

    // Without a flap value for the display, the face's own entry is read.
    FaceColorConfig faceEntry;
    // This is a different field from departureCustomFlapColorHex, which the binding wrote above.
    // The display's entry is then replaced by an empty one, so the read falls through to the
    // face's entry and gives #ABCDEF, with no mode set there.
    faceEntry.departureFlapColorHex = QStringLiteral("#ABCDEF");
    settings.setFaceColorConfig(faceEntry, flip);
    settings.setDisplayFaceColorConfig({}, flip, edited);
    EXPECT_EQ(color.get(), QColor(0xAB, 0xCD, 0xEF));
}

TEST_F(DesktopEditorPanelViewTest, ResetsAreOfferedOnlyWhileThereIsSomethingToReset)
{
    using V = DesktopEditorPanelView;
    EXPECT_FALSE(V::offersBackgroundReset(state, settings));
    V::backgroundGradientAngle(state, settings).set(200);
    EXPECT_FALSE(V::offersBackgroundReset(state, settings)) << "the angle alone is not looked at";
    V::backgroundSelection(state, settings).set(BackgroundPreset::black);
    EXPECT_TRUE(V::offersBackgroundReset(state, settings));
    // This reset and the clock colour's receive the settings without the editor state, so they are
    // not told which display is edited. The flap colour's reset takes both.
    V::resetBackground(settings);
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset);
    EXPECT_EQ(settings.customGradientAngle(), 0);

    EXPECT_FALSE(V::offersClockColorReset(state, settings));
    V::clockColorMode(state, settings).set(ContentColorMode::black);
    EXPECT_TRUE(V::offersClockColorReset(state, settings));
    V::resetClockColor(settings);
    EXPECT_EQ(settings.contentColorMode(), ContentColorMode::automatic);

    // The value is stored although another face is being edited, but the reset stays away until
    // the split-flap face is the edited one. Both conditions are needed.
    V::flapColorMode(state, settings).set(ContentColorMode::black);
    EXPECT_FALSE(V::offersFlapColorReset(state, settings)) << "not the split-flap face";
    editFace(QStringLiteral("flip-type"), 0);
    EXPECT_TRUE(V::offersFlapColorReset(state, settings));
    V::resetFlapColor(state, settings);
    // The split-flap face is still being edited, so the offer can only have gone because the value
    // was cleared.
    EXPECT_FALSE(V::offersFlapColorReset(state, settings));
    EXPECT_EQ(settings.departureFlapColorMode(edited), ContentColorMode::automatic);

    // The panels show them as they change.
    state.setTabSelection(EditorTab::watchColor);
    const auto view = host();
    auto *panel = qobject_cast<WatchColorPanel *>(view->contentView());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(offers(panel->resetButton()));
    panel->picker()->solidSwatchButton(ContentColorMode::appleRed)->click();
    clock.drain();
    // The lines below go on using this pointer, which is valid only because a colour change
    // updates the panel in place instead of building a new one.
    EXPECT_EQ(qobject_cast<WatchColorPanel *>(view->contentView()), panel) << "the panel stays";
    ASSERT_TRUE(offers(panel->resetButton()));
    panel->resetButton()->click();
    clock.drain();
    EXPECT_EQ(settings.contentColorModeForDisplay(edited), ContentColorMode::automatic);
    EXPECT_FALSE(offers(panel->resetButton()));
    panel->closeButton()->click();
    clock.drain();
    EXPECT_EQ(state.activeTab(), std::nullopt);
}

TEST_F(DesktopEditorPanelViewTest, WithoutAnEditedFaceSecondsAndComplicationsUseTheEmptyIdentifier)
{
    // A session can be active without a face. Reads and writes then use an empty face identifier
    // together with the edited display, so they still do not reach the other display.
    state.setEditingFace(nullptr);
    EXPECT_EQ(DesktopEditorPanelView::editedFaceId(state), QString());
    DesktopEditorPanelView::showsSeconds(state, settings).set(false);
    EXPECT_FALSE(settings.showsSecondsForFace(QString(), edited));
    EXPECT_EQ(recordedSeconds(other), true);

    ComplicationConfig config;
    config.slotAssignments.insert(QStringLiteral("slot0"), ComplicationType::weekday);
    DesktopEditorPanelView::complicationConfig(state, settings).set(config);
    EXPECT_EQ(settings.complicationConfig(QString(), edited), config);
    EXPECT_NE(settings.complicationConfig(QString(), other), config);
}

TEST_F(DesktopEditorPanelViewTest, TheComplicationTabShowsTheDrawerForASlotTheFaceHasElseTheHint)
{
    editFace(QStringLiteral("edited-face"), 2);
    state.setTabSelection(EditorTab::complication);
    const auto view = host();
    EXPECT_EQ(view->content(), DesktopEditorPanelView::Content::hint);
    auto *hint = qobject_cast<DesktopEditorHintPanel *>(view->contentView());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->title(), QStringLiteral("Complications"));
    EXPECT_EQ(hint->message(), QStringLiteral("Click a complication slot on the clock to edit it."));
    EXPECT_EQ(hint->icon(), QStringLiteral("dial.medium.fill"));

    // The selected slot is kept apart from the face, so it can name a slot the face does not have.
    // The view has to look the identifier up among the face's slots before it shows a drawer.
    complicationEditing.selectedSlotId().set(QStringLiteral("no-such-slot"));
    clock.drain();
    EXPECT_EQ(view->content(), DesktopEditorPanelView::Content::hint)
        << "never a picker for a slot the face lacks";

    complicationEditing.selectedSlotId().set(QStringLiteral("slot1"));
    clock.drain();
    // The assertion comes first because selectedSlot() is dereferenced on the next line, which
    // needs a slot that was found.
    ASSERT_EQ(view->content(), DesktopEditorPanelView::Content::complicationPicker);
    EXPECT_EQ(view->selectedSlot()->id, QStringLiteral("slot1"));
    auto *drawer = qobject_cast<ComplicationPickerDrawer *>(view->contentView());
    ASSERT_NE(drawer, nullptr);
    EXPECT_FALSE(drawer->showsShadow());
    EXPECT_EQ(drawer->visibleContentHeight(), DesktopEditorPanelView::drawerVisibleContentHeight);
}

TEST_F(DesktopEditorPanelViewTest, TheHintsMessageWrapsInsteadOfBeingCut)
{
    DesktopEditorHintPanel hint(QStringLiteral("dial.medium.fill"), QStringLiteral("Complications"),
        QStringLiteral("Click a complication slot on the clock to edit it."));
    // messageLineCount() takes no width, so the card is first given the narrow size it is asked
    // about. heightForWidth() is asked for 180 and 600 without another resize.
    hint.resize(180, hint.heightForWidth(180));
    EXPECT_GT(hint.messageLineCount(), 1);
    EXPECT_GT(hint.heightForWidth(180), hint.heightForWidth(600));
}

TEST_F(DesktopEditorPanelViewTest, TheBottomPanelsLookAsApproved)
{
    // One face serves all the pictures: its identifier is the split-flap face's, and its two slots
    // make "slot0" valid for the drawer.
    editFace(QStringLiteral("flip-type"), 2);
    const auto view = host();
    const struct
    {
        std::optional<EditorTab> tab;
        std::optional<QString> slot;
        const char *name;
    } cases[] = {
        { EditorTab::background, std::nullopt, "bottom-panel-background" },
        { EditorTab::watchColor, std::nullopt, "bottom-panel-clock-color" },
        { EditorTab::flapColor, std::nullopt, "bottom-panel-flap-color" },
        { EditorTab::settings, std::nullopt, "bottom-panel-settings" },
        { EditorTab::complication, std::nullopt, "bottom-panel-hint" },
        { EditorTab::complication, QStringLiteral("slot0"), "bottom-panel-drawer" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The slot is set for every case, so a case without one clears what was selected before.
        // The hint and the drawer share a tab and differ only in this value.
        complicationEditing.selectedSlotId().set(c.slot);
        state.setTabSelection(c.tab);
        clock.drain();
        // A full second outlasts the tab change, so the size is read from settled content. The
        // resize can start further layout or animation, hence the second drain and advance before
        // the picture is compared.
        clock.advance(1.0);
        const QSize size = view->sizeHint();
        // The width is at least 440 and grows if the content asks for more: a hint of 300 gives
        // 440, one of 500 gives 500. The height is the one asked for.
        view->resize(std::max(size.width(), 440), size.height());
        clock.drain();
        clock.advance(1.0);
        expectMatchesApprovedInBothAppearances(*view, QString::fromLatin1(c.name));
    }
}

// A face with one date slot, so that the drawer offers cards to pick.
class DateSlotFace : public EditorTestFace
{
public:
    DateSlotFace()
        : EditorTestFace(QStringLiteral("date-face"), 0)
    {
    }
    QList<ComplicationSlot> complicationSlots(QSizeF) const override
    {
        ComplicationSlot slot;
        slot.id = QStringLiteral("bottomDate");
        // The frame is in fractions of the face's size: from 0.4 to 0.6 of the width, so centred,
        // and from 0.8 to 0.9 of the height.
        slot.normalizedFrame = QRectF(0.4, 0.8, 0.2, 0.1);
        slot.supportedFamilies = { ComplicationFamily::smallText };
        slot.defaultComplication = ComplicationType::dateShort;
        // The suggestion differs from the default, so picking it leaves an assignment that cannot
        // be mistaken for the slot's default.
        slot.suggestedComplications = { ComplicationType::weekday };
        return { slot };
    }
};

TEST_F(DesktopEditorPanelViewTest, ADrawerPickIsStoredForTheEditedDisplayOnly)
{
    // Set directly and not through editFace(), which would make a plain EditorTestFace without the
    // date slot.
    state.setEditingFace(std::make_shared<DateSlotFace>());
    state.setTabSelection(EditorTab::complication);
    complicationEditing.selectedSlotId().set(QStringLiteral("bottomDate"));
    clock.drain();
    const auto view = host();
    auto *drawer = qobject_cast<ComplicationPickerDrawer *>(view->contentView());
    ASSERT_NE(drawer, nullptr);
    ComplicationCardPreview *weekday = drawer->card(ComplicationType::weekday);
    ASSERT_NE(weekday, nullptr);
    mouseClick(weekday, weekday->rect().center());
    clock.drain();
    const QString face = QStringLiteral("date-face");
    EXPECT_EQ(settings.complicationConfig(face, edited).slotAssignments.value(QStringLiteral("bottomDate")),
        ComplicationType::weekday);
    // Checks for the key itself, since value() on a missing key would return a default-made type
    // and could hide the difference.
    EXPECT_FALSE(
        settings.complicationConfig(face, other).slotAssignments.contains(QStringLiteral("bottomDate")));
    EXPECT_EQ(qobject_cast<ComplicationPickerDrawer *>(view->contentView()), drawer)
        << "the drawer stays open";
}

} // namespace
