// The on-desktop editor on a real display (scripts/e2e-session, openbox, two monitors, the test face):
// an xterm stands for the user's other programs. Edit mode minimises it, lays the top bar, the bottom
// panel and the overlay over the left monitor in the desktop panels' layer and dims the right one; the
// keys step the tabs and leave; the xterm comes back; another program coming forward ends edit mode; the
// clock shows through the editor's windows with and without a compositor.
#include "editor/editor_e2e_fixture.h"

#include "editor/desktop_display_dimming_view.h"
#include "kit/widgets/layer_window.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

namespace {

const QColor Painted(220, 40, 40);

bool isIconic(WId window)
{
    const std::optional<QString> state
        = e2e::run(QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_STATE") });
    return state && state->contains(QStringLiteral("Iconic"));
}

// The window xwininfo reports for `window`: its place on the root, without the frame.
QRect xwininfoGeometry(WId window)
{
    const std::optional<QString> info
        = e2e::run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) });
    const auto number = [&](const char *label) {
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)));
        return line.match(info.value_or(QString())).captured(1).toInt();
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

class DesktopEditorE2E : public EditorE2E
{
protected:
    void addRootViews(DesktopEditorRootViews &rootViews) override
    {
        rootViews.makeDimmingView
            = [](const DesktopEditorRootViews::DimmingInputs &inputs) -> std::unique_ptr<QWidget> {
            return std::make_unique<DesktopDisplayDimmingView>(inputs.displayName, inputs.onTap);
        };
    }

    void SetUp() override
    {
        EditorE2E::SetUp();
        if (HasFatalFailure())
            return;
        xterm = std::make_unique<e2e::Background>(QStringLiteral("xterm"),
            QStringList { QStringLiteral("-geometry"), QStringLiteral("60x10+1100+600") });
        ASSERT_TRUE(e2e::waitUntil([&] { return xtermWindow() != 0 && e2e::isViewable(xtermWindow()); }));
    }

    void TearDown() override
    {
        closeEditor();
        xterm.reset();
        EditorE2E::TearDown();
    }

    WId xtermWindow() const
    {
        const std::optional<QString> found = e2e::run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("XTerm") });
        return found ? WId(found->split(QLatin1Char('\n')).value(0).toULongLong()) : 0;
    }

    void begin()
    {
        editor->beginEditing(nullptr, DisplayDescriptor::displayIdForScreen(screens.screens().first()));
        ASSERT_TRUE(editor->state().isActive());
        ASSERT_TRUE(editor->topBarPanel());
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(editor->topBarPanel()->winId()); }));
    }

    void key(const char *keys)
    {
        e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(keys) });
    }

    std::unique_ptr<e2e::Background> xterm;
};

TEST_F(DesktopEditorE2E, EditModeHidesTheOtherProgramsAndLaysItsWindowsOverTheMonitor)
{
    begin();
    EXPECT_TRUE(e2e::waitUntil([&] { return isIconic(xtermWindow()); }));

    DesktopEditorPanel *topBar = editor->topBarPanel();
    DesktopEditorPanel *bottom = editor->bottomPanel();
    DesktopEditorPanel *overlay = editor->interactionOverlayPanel();
    ASSERT_TRUE(bottom && overlay);
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(bottom->winId()) && e2e::isViewable(overlay->winId()); }));
    // The left monitor is 960 x 1080: the overlay covers it, the top bar (empty: 100 x 52) is centred 12
    // points below its top, the bottom panel of the background tab (420 x 70) 12 points above its bottom.
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(overlay->winId()) == QRect(0, 0, 960, 1080); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(topBar->winId()) == QRect(430, 12, 100, 52); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(bottom->winId()) == QRect(270, 998, 420, 70); }));

    for (const WId window : { topBar->winId(), bottom->winId(), overlay->winId() }) {
        EXPECT_TRUE(e2e::hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_BELOW"));
        EXPECT_TRUE(e2e::hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
    }
    const QString overlayId = QStringLiteral("0x%1").arg(overlay->winId(), 0, 16);
    EXPECT_EQ(e2e::property(topBar->winId(), "WM_TRANSIENT_FOR").value(0), overlayId);
    EXPECT_EQ(e2e::property(bottom->winId(), "WM_TRANSIENT_FOR").value(0), overlayId);
    // Both panels above the overlay.
    const QList<WId> stacking = e2e::stacking();
    EXPECT_LT(stacking.indexOf(overlay->winId()), stacking.indexOf(topBar->winId()));
    EXPECT_LT(stacking.indexOf(overlay->winId()), stacking.indexOf(bottom->winId()));

    // The right monitor is dimmed by a window that never takes the focus.
    ASSERT_EQ(editor->dimmingWindows().size(), 1u);
    DesktopEditorPanel *dimming = editor->dimmingWindows().begin()->second;
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(dimming->winId()) == QRect(960, 0, 960, 1080); }));
    const std::optional<QString> hints = e2e::run(
        QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(dimming->winId()), QStringLiteral("WM_HINTS") });
    EXPECT_TRUE(hints && hints->contains(QStringLiteral("input or input focus: False"))) << hints.value_or(QString()).toStdString();
    EXPECT_FALSE(e2e::hasAtom(dimming->winId(), "WM_PROTOCOLS", "WM_TAKE_FOCUS"));
}

TEST_F(DesktopEditorE2E, AClickOnTheDimmedMonitorsCardMovesEditingThere)
{
    begin();
    ASSERT_EQ(editor->dimmingWindows().size(), 1u);
    DesktopEditorPanel *dimming = editor->dimmingWindows().begin()->second;
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(dimming->winId()); }));
    const QString right = editor->dimmingWindows().begin()->first;
    // The card is centred on the right monitor.
    e2e::run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("1440"), QStringLiteral("540"), QStringLiteral("click"),
            QStringLiteral("1") });
    EXPECT_TRUE(e2e::waitUntil([&] { return editor->state().activeDisplayId() == right; }));
    DesktopEditorPanel *overlay = editor->interactionOverlayPanel();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(overlay->winId()) == QRect(960, 0, 960, 1080); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(editor->topBarPanel()->winId()).x() >= 960; }));
    ASSERT_EQ(editor->dimmingWindows().size(), 1u);
    DesktopEditorPanel *left = editor->dimmingWindows().begin()->second;
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoGeometry(left->winId()) == QRect(0, 0, 960, 1080); }));
}

TEST_F(DesktopEditorE2E, TheKeysStepTheTabsAndEscapeGivesTheProgramsBack)
{
    begin();
    ASSERT_TRUE(e2e::waitUntil([&] { return isIconic(xtermWindow()); }));
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == editor->topBarPanel()->winId(); }));

    key("ctrl+Right");
    EXPECT_TRUE(e2e::waitUntil([&] { return editor->state().activeTab() == EditorTab::watchColor; }));
    key("ctrl+Left");
    key("ctrl+Left");
    EXPECT_TRUE(e2e::waitUntil([&] { return editor->state().activeTab() == EditorTab::settings; }));

    key("Escape");
    EXPECT_TRUE(e2e::waitUntil([&] { return !editor->state().isActive(); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return !isIconic(xtermWindow()) && e2e::isViewable(xtermWindow()); }));
}

TEST_F(DesktopEditorE2E, MoveAndResizeHidesTheBottomPanelAndThePreview)
{
    begin();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == editor->topBarPanel()->winId(); }));
    DesktopEditorPanel *bottom = editor->bottomPanel();
    ASSERT_TRUE(bottom);
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(bottom->winId()); }));
    EXPECT_TRUE(settings.previewOverrideState().previewPlacementOverride()) << "the background tab's preview";

    // Backwards from the background tab: settings, then move and resize.
    key("ctrl+Left");
    key("ctrl+Left");
    ASSERT_TRUE(e2e::waitUntil([&] { return editor->state().activeTab() == EditorTab::moveResize; }));
    EXPECT_TRUE(e2e::waitUntil([&] { return !e2e::isViewable(bottom->winId()); }));
    EXPECT_FALSE(settings.previewOverrideState().previewPlacementOverride());
}

TEST_F(DesktopEditorE2E, AnotherProgramComingForwardEndsEditMode)
{
    begin();
    ASSERT_TRUE(e2e::waitUntil([&] { return isIconic(xtermWindow()); }));
    // Past the guard against the editor's own activation.
    e2e::waitUntil([] { return false; }, 1500);
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QString::number(xtermWindow()) });
    EXPECT_TRUE(e2e::waitUntil([&] { return !editor->state().isActive(); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(xtermWindow()); }));
}

// Where the test face paints on the left monitor, inside the overlay but clear of the two panels.
const QPoint FacePoint(480, 400);

TEST_F(DesktopEditorE2E, TheClockShowsThroughTheEditorWithoutACompositor)
{
    begin();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(editor->interactionOverlayPanel()->winId()); }));
    EXPECT_TRUE(e2e::waitUntil([] { return e2e::showsColour(FacePoint, Painted); }))
        << qPrintable(e2e::pixelAt(FacePoint).name());
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir::temp().filePath(QStringLiteral("tovira-editor-plain.png")));
}

TEST_F(DesktopEditorE2E, TheClockShowsThroughTheEditorWithACompositor)
{
    const std::unique_ptr<e2e::Background> picom = e2e::startPicom();
    ASSERT_TRUE(picom && picom->isRunning());
    begin();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(editor->interactionOverlayPanel()->winId()); }));
    EXPECT_TRUE(e2e::waitUntil([] { return e2e::showsColour(FacePoint, Painted); }))
        << qPrintable(e2e::pixelAt(FacePoint).name());
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir::temp().filePath(QStringLiteral("tovira-editor-picom.png")));
    editor->endEditing(false);
}

// Counts the paint events of the objects it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Open and idle, the editor repaints no more than the clock beneath it does: once a second at most.
TEST_F(DesktopEditorE2E, IdleEditModeRepaintsOnlyWithTheClock)
{
    begin();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(editor->interactionOverlayPanel()->winId()); }));
    e2e::waitUntil([] { return false; }, 1000);
    PaintCounter counter;
    std::vector<QWidget *> windows { editor->topBarPanel(), editor->bottomPanel(), editor->interactionOverlayPanel() };
    for (const auto &[displayId, window] : editor->dimmingWindows())
        windows.push_back(window);
    for (const auto &[displayId, state] : WallpaperWindowController::current()->displayStates())
        windows.push_back(state.window.get());
    for (QWidget *window : windows)
        window->installEventFilter(&counter);
    e2e::waitUntil([] { return false; }, 3000);
    for (QWidget *window : windows)
        window->removeEventFilter(&counter);
    // Three seconds, each window at most one paint per tick and a spare.
    EXPECT_LE(counter.paints, int(windows.size()) * 4);
}

} // namespace
