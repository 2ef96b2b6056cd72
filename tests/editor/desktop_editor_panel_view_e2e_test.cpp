// The bottom panel in edit mode on a real display (scripts/e2e-session, openbox, two monitors, the test
// face): the Settings tab fits the bottom panel to it, and a real click on its switch turns the edited
// display's seconds off and brings the header's reset; real clicks on the colour tabs' swatches write the
// edited display's record and no other; the complication tab without a slot shows the hint card.
#include "editor/editor_e2e_fixture.h"

#include "desktop_editor_test_support.h"
#include "editor/background_color_panel.h"
#include "editor/desktop_editor_hint_panel.h"
#include "editor/desktop_editor_panel_view.h"
#include "editor/flap_color_panel.h"
#include "editor/settings_panel.h"
#include "editor/watch_color_panel.h"
#include "kit/defaults.h"
#include "pickers/background_swatch_button.h"
#include "pickers/content_color_swatch_button.h"
#include "settings/display_descriptor.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QAbstractButton>
#include <QDir>

namespace {

class EditorSettingsPanelE2E : public EditorE2E
{
protected:
    EditorSettingsPanelE2E()
        : EditorE2E({ .applicationActivity = false })
    {
    }

    // As the application wires it.
    void addRootViews(DesktopEditorRootViews &rootViews) override
    {
        rootViews.makeBottomPanelView
            = [](const DesktopEditorRootViews::BottomPanelInputs &inputs) -> std::unique_ptr<QWidget> {
            return std::make_unique<DesktopEditorPanelView>(inputs);
        };
    }

    template <typename T> T *content() const
    {
        DesktopEditorPanel *bottom = editor->bottomPanel();
        auto *view = bottom ? qobject_cast<DesktopEditorPanelView *>(bottom->rootView()) : nullptr;
        return view ? qobject_cast<T *>(view->contentView()) : nullptr;
    }

    std::optional<DisplaySettings> record(const QString &displayId) const
    {
        const auto &records = settings.displaySettingsById();
        const auto it = records.find(displayId);
        return it == records.end() ? std::nullopt : std::optional<DisplaySettings>(it.value());
    }

    // Shows `tab` and waits until the bottom panel shows `T` and has settled after the tab change's
    // relayouts.
    template <typename T> T *showTab(EditorTab tab)
    {
        editor->state().setTabSelection(tab);
        if (!e2e::waitUntil([&] { return content<T>() && e2e::isViewable(editor->bottomPanel()->winId()); }))
            return nullptr;
        e2e::waitUntil([] { return false; }, 800);
        return content<T>();
    }

    static void screenshot(const QString &name)
    {
        e2e::run(QStringLiteral("import"),
            { QStringLiteral("-window"), QStringLiteral("root"), QDir::current().filePath(name) });
    }

    SettingsPanel *panel() const
    {
        DesktopEditorPanel *bottom = editor->bottomPanel();
        auto *view = bottom ? qobject_cast<DesktopEditorPanelView *>(bottom->rootView()) : nullptr;
        return view ? qobject_cast<SettingsPanel *>(view->contentView()) : nullptr;
    }
};

TEST_F(EditorSettingsPanelE2E, TheSettingsTabShowsThePanelAndItsSwitchWritesTheEditedDisplay)
{
    const QString displayId = DisplayDescriptor::displayIdForScreen(screens.screens().first());
    editor->beginEditing(nullptr, displayId);
    ASSERT_TRUE(editor->state().isActive());
    editor->state().setTabSelection(EditorTab::settings);
    ASSERT_TRUE(e2e::waitUntil([&] { return panel() && e2e::isViewable(editor->bottomPanel()->winId()); }));
    // Fitted to the panel once its content has settled (the relayouts after a tab change).
    const QSize fitting = panel()->sizeHint();
    EXPECT_TRUE(e2e::waitUntil([&] { return editor->bottomPanel()->height() == fitting.height(); }))
        << editor->bottomPanel()->height() << " for " << fitting.height();
    EXPECT_TRUE(!panel()->resetButton() || panel()->resetButton()->isHidden());

    ASSERT_TRUE(settings.showsSecondsForFace(editor->state().editingFace()->id(), displayId));
    // The panel's content settles after the window's last resize (the relayouts 0.05 s and 0.17 s after
    // the tab change); the switch is aimed at once it has.
    e2e::waitUntil([] { return false; }, 800);
    ToviraToggle *toggle = panel()->secondsRow()->toggle();
    const QPoint at = toggle->mapToGlobal(toggle->rect().center());
    // Clicked again until the window manager has caught up with the panel's last move; the first click
    // that lands flips the switch at once.
    EXPECT_TRUE(e2e::clickUntil(
        at, [&] { return !settings.showsSecondsForFace(editor->state().editingFace()->id(), displayId); }));
    EXPECT_TRUE(settings.showsSeconds()) << "the global switch is left alone";
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return panel() && panel()->resetButton() && !panel()->resetButton()->isHidden(); }));

    // The reset, clicked for real, turns seconds on again and goes away.
    QAbstractButton *reset = panel()->resetButton();
    EXPECT_TRUE(e2e::clickUntil(reset->mapToGlobal(reset->rect().center()),
        [&] { return settings.showsSecondsForFace(editor->state().editingFace()->id(), displayId); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return panel() && panel()->resetButton()->isHidden(); }));
}

TEST_F(EditorSettingsPanelE2E, ColourSwatchesWriteTheEditedDisplayOnlyAndTheComplicationTabShowsTheHint)
{
    const auto all = screens.screens();
    ASSERT_GE(all.size(), 2) << "two monitors";
    const QString displayId = DisplayDescriptor::displayIdForScreen(all.first());
    const QString otherId = DisplayDescriptor::displayIdForScreen(all.at(1));
    editor->beginEditing(nullptr, displayId);
    ASSERT_TRUE(editor->state().isActive());
    const std::optional<DisplaySettings> otherBefore = record(otherId);

    WatchColorPanel *clock = showTab<WatchColorPanel>(EditorTab::watchColor);
    ASSERT_NE(clock, nullptr);
    screenshot(QStringLiteral("bottom-panel-e2e-clock-color.png"));
    ContentColorSwatchButton *red = clock->picker()->solidSwatchButton(ContentColorMode::appleRed);
    EXPECT_TRUE(e2e::clickUntil(red->mapToGlobal(red->ringRect().center().toPoint()),
        [&] { return settings.contentColorModeForDisplay(displayId) == ContentColorMode::appleRed; }));
    EXPECT_EQ(record(displayId)->contentColorModeRawValue, rawValue(ContentColorMode::appleRed));
    EXPECT_TRUE(e2e::waitUntil([&] {
        auto *shown = content<WatchColorPanel>();
        return shown && shown->resetButton() && !shown->resetButton()->isHidden();
    })) << "the reset appears";

    BackgroundColorPanel *background = showTab<BackgroundColorPanel>(EditorTab::background);
    ASSERT_NE(background, nullptr);
    screenshot(QStringLiteral("bottom-panel-e2e-background.png"));
    BackgroundSwatchButton *black = background->picker()->swatchButton(BackgroundPreset::black);
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(e2e::clickUntil(black->mapToGlobal(black->tileRect().center().toPoint()), [&] {
        return settings.faceBackgroundVisuals(displayId).backgroundPreset == BackgroundPreset::black;
    }));

    DesktopEditorHintPanel *hint = showTab<DesktopEditorHintPanel>(EditorTab::complication);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(editor->bottomPanel()->ignoresMouseEvents()) << "clicks pass to the slots";
    EXPECT_EQ(editor->bottomPanel()->rootView()->width(), editor->bottomPanel()->width());
    EXPECT_EQ(hint->width(), editor->bottomPanel()->width()) << "the card takes the full width offered";
    screenshot(QStringLiteral("bottom-panel-e2e-hint.png"));

    const std::optional<DisplaySettings> otherAfter = record(otherId);
    EXPECT_EQ(otherAfter.has_value(), otherBefore.has_value());
    if (otherAfter && otherBefore) {
        EXPECT_EQ(otherAfter->contentColorModeRawValue, otherBefore->contentColorModeRawValue);
        EXPECT_EQ(otherAfter->backgroundPresetRawValue, otherBefore->backgroundPresetRawValue);
    }
    EXPECT_EQ(settings.contentColorMode(), ContentColorMode::automatic) << "nothing global";

    // Stored: another process reads the edited display's record from the settings file.
    kit::Defaults::flush();
    const QString script = QStringLiteral(R"(
import base64, json, sys
value = json.load(open(sys.argv[1]))["values"]["tovira_multidisplay_settings_v2"]
def decode(v):
    if isinstance(v, dict):
        return decode(next(iter(v.values())))
    try:
        return json.loads(v)
    except Exception:
        return json.loads(base64.b64decode(v))
envelope = decode(value)
record = [d for d in envelope["displays"] if d["displayId"] == sys.argv[2]][0]
print(record.get("contentColorModeRawValue"), record.get("backgroundPresetRawValue"))
)");
    const std::optional<QString> stored = e2e::run(QStringLiteral("python3"),
        { QStringLiteral("-c"), script, app.dir.filePath(QStringLiteral("settings.json")), displayId });
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->trimmed(), QStringLiteral("appleRed black"));
}

TEST_F(EditorSettingsPanelE2E, TheFlapColourIsChosenAndClearedForTheEditedDisplay)
{
    const auto all = screens.screens();
    ASSERT_GE(all.size(), 2) << "two monitors";
    const QString displayId = DisplayDescriptor::displayIdForScreen(all.first());
    const QString otherId = DisplayDescriptor::displayIdForScreen(all.at(1));
    const QString flip = QStringLiteral("flip-type");
    editor->beginEditing(std::make_shared<EditorTestFace>(flip, 0), displayId);
    ASSERT_TRUE(editor->state().isActive());
    ASSERT_TRUE(editor->state().availableTabs().contains(EditorTab::flapColor));

    FlapColorPanel *panel = showTab<FlapColorPanel>(EditorTab::flapColor);
    ASSERT_NE(panel, nullptr);
    ContentColorSwatchButton *custom = panel->picker()->customSwatchButton();
    EXPECT_TRUE(e2e::clickUntil(custom->mapToGlobal(custom->ringRect().center().toPoint()),
        [&] { return settings.departureFlapColorMode(displayId) == ContentColorMode::custom; }));
    EXPECT_EQ(settings.faceColorConfigForDisplayFace(flip, displayId).departureCustomFlapColorHex,
        QStringLiteral("#FFFFFF"))
        << "a first custom colour from the automatic one: white";
    EXPECT_FALSE(settings.faceColorConfigForDisplayFace(flip, otherId).departureFlapColorModeRawValue);
    EXPECT_TRUE(e2e::waitUntil([&] {
        auto *shown = content<FlapColorPanel>();
        return shown && shown->resetButton() && !shown->resetButton()->isHidden();
    }));
    // The panel grows for the colour row that now shows: aimed at once it has settled.
    e2e::waitUntil([] { return false; }, 800);
    screenshot(QStringLiteral("bottom-panel-e2e-flap-color.png"));

    QAbstractButton *reset = content<FlapColorPanel>()->resetButton();
    EXPECT_TRUE(e2e::clickUntil(reset->mapToGlobal(reset->rect().center()),
        [&] { return settings.departureFlapColorMode(displayId) == ContentColorMode::automatic; }));
    EXPECT_FALSE(settings.faceColorConfigForDisplayFace(flip, displayId).departureCustomFlapColorHex);
}

} // namespace
