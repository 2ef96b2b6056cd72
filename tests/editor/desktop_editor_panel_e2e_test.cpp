// Leaving edit mode without a compositor (scripts/e2e-session, openbox, two monitors, the test face, the
// editor's windows as the app makes them): whatever was changed while the editor's windows covered the
// desktop windows, and however edit mode ends, the screen afterwards is the one a fresh start draws with
// the same settings. One launched app serves every case: each case's fresh start is the next case's app.
// Screenshots go to TOVIRA_E2E_SHOTS when that names a folder.
#include "editor/editor_e2e_fixture.h"

#include "complications/complication_editing_state.h"
#include "editor/clock_move_resize_overlay.h"
#include "editor/complication_card_preview.h"
#include "editor/complication_picker_drawer.h"
#include "editor/complication_slot_overlay.h"
#include "editor/desktop_display_dimming_view.h"
#include "editor/desktop_editor_panel_view.h"
#include "editor/desktop_editor_top_bar_view.h"
#include "editor/desktop_interaction_overlay.h"
#include "kit/widgets/color_panel.h"
#include "pickers/background_color_well.h"
#include "pickers/background_swatch_button.h"
#include "pickers/content_color_swatch_button.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>

#include <cstdlib>

namespace {

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage &image, const QString &name)
{
    const QString shots = qEnvironmentVariable("TOVIRA_E2E_SHOTS");
    if (!shots.isEmpty() && QDir().mkpath(shots))
        image.save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

// Pixels of two screenshots that differ by more than noise.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int distance = std::abs(qRed(left[x]) - qRed(right[x]))
                + std::abs(qGreen(left[x]) - qGreen(right[x])) + std::abs(qBlue(left[x]) - qBlue(right[x]));
            count += distance > 24 ? 1 : 0;
        }
    }
    return count;
}

// Presses at `from`, moves to `to` in a few steps and releases, as a hand would.
void drag(QPoint from, QPoint to)
{
    QStringList arguments { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("mousedown"), QStringLiteral("1") };
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = from + (to - from) * step / 5;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup")
              << QStringLiteral("1");
    e2e::run(QStringLiteral("xdotool"), arguments);
}

void key(const char *keys)
{
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(keys) });
}

void click(QPoint global)
{
    e2e::run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
            QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1") });
}

// Scrolls `widget` whole into sight through every scroll view it lies in (a strip in the panel's), as a
// user would before clicking it.
void scrollIntoView(QWidget *widget)
{
    for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(ancestor))
            scroll->ensureWidgetVisible(widget, 0, 0);
    }
    e2e::waitUntil([] { return false; }, 300);
}

// The window Ctrl+O opens, once shown.
QWidget *openedAppWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Tovira"))
            return window;
    }
    return nullptr;
}

enum class Change { drag, resize, backgroundSwatch, backgroundColorPanel, contentColour, slot };
enum class Exit { escape, exitButton, openApp, otherProgram, displayRemoved };

struct Case
{
    const char *name;
    Change change;
    Exit exit;
    bool onRightMonitor = false;
};

// The test face's one slot, below its rect; the face shows what is assigned there.
ComplicationSlot testSlot()
{
    ComplicationSlot slot;
    slot.id = QStringLiteral("e2e-slot");
    slot.normalizedFrame = QRectF(0.3, 0.6, 0.4, 0.1);
    slot.supportedFamilies = { ComplicationFamily::smallText, ComplicationFamily::mediumText };
    slot.defaultComplication = ComplicationType::weekday;
    slot.highlightRendering = ComplicationHighlightRendering::overlayRendered;
    return slot;
}

class DesktopEditorPanelE2E : public EditorE2E
{
protected:
    DesktopEditorPanelE2E()
        : EditorE2E(Options {}, TestFaceOptions { .slotList = { testSlot() }, .drawsSlotAssignment = true })
    {
    }

    void addRootViews(DesktopEditorRootViews &rootViews) override
    {
        rootViews.makeTopBarView = &DesktopEditorTopBarView::make;
        rootViews.makeDimmingView
            = [](const DesktopEditorRootViews::DimmingInputs &inputs) -> std::unique_ptr<QWidget> {
            return std::make_unique<DesktopDisplayDimmingView>(inputs.displayName, inputs.onTap);
        };
        rootViews.makeInteractionOverlayView
            = [this](const DesktopEditorRootViews::OverlayInputs &inputs) -> std::unique_ptr<QWidget> {
            auto view = std::make_unique<DesktopInteractionOverlay>(inputs);
            overlay = view.get();
            return view;
        };
        rootViews.makeBottomPanelView
            = [](const DesktopEditorRootViews::BottomPanelInputs &inputs) -> std::unique_ptr<QWidget> {
            return std::make_unique<DesktopEditorPanelView>(inputs);
        };
    }

    void TearDown() override
    {
        closeEditor();
        xterm.reset();
        EditorE2E::TearDown();
    }

    QString display(bool right) const
    {
        return DisplayDescriptor::displayIdForScreen(screens.screens().at(right ? 1 : 0));
    }

    void begin(bool right, EditorTab tab)
    {
        editor->beginEditing(nullptr, display(right));
        ASSERT_TRUE(editor->state().isActive());
        ASSERT_TRUE(
            e2e::waitUntil([&] { return e2e::isViewable(editor->interactionOverlayPanel()->winId()); }));
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == editor->topBarPanel()->winId(); }));
        editor->state().setTabSelection(tab);
        ASSERT_TRUE(e2e::waitUntil([&] { return editor->state().activeTab() == tab; }));
        // The panels settle (the bottom panel's fitting, the preview placement).
        e2e::waitUntil([] { return false; }, 600);
    }

    // The overlay's chrome around the clock, in global screen points.
    QRectF chromeBorder() const
    {
        ClockMoveResizeOverlay *chrome = overlay->chrome();
        return chrome->borderRect().translated(chrome->mapToGlobal(QPoint(0, 0)));
    }

    void change(Change kind)
    {
        switch (kind) {
        case Change::drag: {
            ASSERT_TRUE(e2e::waitUntil([&] { return overlay && overlay->chrome(); }));
            const QPoint centre = chromeBorder().center().toPoint();
            drag(centre, centre + QPoint(140, 90));
            break;
        }
        case Change::resize: {
            ASSERT_TRUE(e2e::waitUntil([&] { return overlay && overlay->chrome(); }));
            const QPoint corner = (chromeBorder().bottomRight() - QPointF(3, 3)).toPoint();
            drag(corner, corner + QPoint(120, 60));
            break;
        }
        case Change::backgroundSwatch: {
            BackgroundSwatchButton *target = nullptr;
            for (BackgroundSwatchButton *swatch :
                editor->bottomPanel()->findChildren<BackgroundSwatchButton *>()) {
                // Wholly shown: a swatch the scroll view cuts takes no click at its clipped edge.
                if (!swatch->isSelected() && swatch->visibleRegion() == QRegion(swatch->rect())
                    && swatch->preset() != BackgroundPreset::transparent && !isCustom(swatch->preset())
                    && swatch->preset() != BackgroundPreset::dynamic)
                    target = swatch;
            }
            ASSERT_TRUE(target);
            const BackgroundPreset preset = target->preset();
            click(target->mapToGlobal(target->visibleRegion().boundingRect().center()));
            ASSERT_TRUE(e2e::waitUntil([&] { return target->isSelected(); })) << "preset " << int(preset);
            break;
        }
        case Change::backgroundColorPanel: {
            BackgroundSwatchButton *custom = nullptr;
            for (BackgroundSwatchButton *swatch :
                editor->bottomPanel()->findChildren<BackgroundSwatchButton *>()) {
                if (swatch->preset() == BackgroundPreset::customSolid)
                    custom = swatch;
            }
            ASSERT_TRUE(custom);
            if (!custom->isSelected()) {
                scrollIntoView(custom);
                click(custom->mapToGlobal(custom->rect().center()));
                ASSERT_TRUE(e2e::waitUntil([&] { return custom->isSelected(); }));
            }
            BackgroundColorWell *well = nullptr;
            ASSERT_TRUE(e2e::waitUntil([&] {
                for (BackgroundColorWell *candidate :
                    editor->bottomPanel()->findChildren<BackgroundColorWell *>()) {
                    if (candidate->isVisible())
                        well = candidate;
                }
                return well != nullptr;
            }));
            // The panel for the whole window as it is when it settles.
            e2e::waitUntil([] { return false; }, 500);
            scrollIntoView(well);
            click(well->mapToGlobal(well->rect().center()));
            ASSERT_TRUE(e2e::waitUntil(
                [] { return kit::ColorPanel::existing() && kit::ColorPanel::existing()->isVisible(); }));
            kit::ColorPanel::shared().setColor(QColor(0x3a, 0x80, 0xc8));
            break;
        }
        case Change::slot: {
            ASSERT_TRUE(e2e::waitUntil([&] { return overlay && overlay->slotOverlay(); }));
            const std::optional<QRectF> frame = overlay->slotOverlay()->slotVisualFrame(testSlot());
            ASSERT_TRUE(frame);
            click(overlay->mapToGlobal(frame->center().toPoint()));
            ASSERT_TRUE(e2e::waitUntil(
                [&] { return ComplicationEditingState::shared().selectedSlotId().get() == testSlot().id; }));
            ComplicationCardPreview *card = nullptr;
            ASSERT_TRUE(e2e::waitUntil([&] {
                auto *drawer = editor->bottomPanel()->findChild<ComplicationPickerDrawer *>();
                card = drawer ? drawer->card(ComplicationType::moonPhase) : nullptr;
                return card && card->isVisible();
            })) << "no picker with a moon phase card";
            // The drawer's opening settles.
            e2e::waitUntil([] { return false; }, 500);
            scrollIntoView(card);
            click(card->mapToGlobal(card->rect().center()));
            ASSERT_TRUE(e2e::waitUntil([&] {
                return settings
                           .complicationConfig(QStringLiteral("e2e-face"), editor->state().activeDisplayId())
                           .slotAssignments.value(testSlot().id)
                    == ComplicationType::moonPhase;
            })) << "the moon phase was not assigned";
            break;
        }
        case Change::contentColour: {
            ContentColorSwatchButton *target = nullptr;
            for (auto *swatch : editor->bottomPanel()->findChildren<ContentColorSwatchButton *>()) {
                if (swatch->kind() == ContentColorSwatchButton::Kind::solid && !swatch->isSelected()
                    && swatch->isVisible() && !target)
                    target = swatch;
            }
            ASSERT_TRUE(target);
            scrollIntoView(target);
            click(target->mapToGlobal(target->rect().center()));
            ASSERT_TRUE(e2e::waitUntil([&] { return target->isSelected(); }));
            break;
        }
        }
        // What the change started (a snap, the desktop's frame) has drawn.
        e2e::waitUntil([] { return false; }, 500);
    }

    void leave(Exit exit, bool right)
    {
        switch (exit) {
        case Exit::escape:
            key("Escape");
            break;
        case Exit::exitButton:
            // What the top bar's "Exit edit mode" button calls.
            editor->endEditing(false);
            break;
        case Exit::openApp:
            key("ctrl+o");
            ASSERT_TRUE(e2e::waitUntil([] { return openedAppWindow() != nullptr; }))
                << "Ctrl+O opened no window";
            // Past the editor's second ask for the window, which would show it again once closed.
            e2e::waitUntil(
                [] { return false; }, int(DesktopEditorController::mainWindowReopenDelay * 1000) + 300);
            break;
        case Exit::otherProgram:
            xterm = std::make_unique<e2e::Background>(QStringLiteral("xterm"),
                QStringList { QStringLiteral("-geometry"), QStringLiteral("40x6+1500+20") });
            // Past the guard against the editor's own activation.
            e2e::waitUntil([] { return false; }, 1500);
            e2e::waitUntil([&] { return xtermWindow() != 0; });
            e2e::run(QStringLiteral("xdotool"),
                { QStringLiteral("windowactivate"), QString::number(xtermWindow()) });
            break;
        case Exit::displayRemoved:
            e2e::run(QStringLiteral("xrandr"),
                { QStringLiteral("--delmonitor"), QLatin1String(right ? "e2e-right" : "e2e-left") });
            ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 1; }));
            // Editing moves to the display left; Escape then ends it.
            e2e::waitUntil([] { return false; }, 1500);
            // The editor's keys work in any of its windows.
            ASSERT_TRUE(e2e::waitUntil([&] {
                const WId active = e2e::activeWindow();
                return active == editor->topBarPanel()->winId()
                    || active == editor->interactionOverlayPanel()->winId();
            }));
            key("Escape");
            break;
        }
        ASSERT_TRUE(e2e::waitUntil([&] { return !editor->state().isActive(); }));
    }

    WId xtermWindow() const
    {
        const std::optional<QString> found = e2e::run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("XTerm") });
        return found ? WId(found->split(QLatin1Char('\n')).value(0).toULongLong()) : 0;
    }

    // The screen once the editor's windows are gone and the desktop windows had a tick to draw.
    QImage settledScreen()
    {
        e2e::waitUntil([] { return false; }, 1200);
        return grabScreen();
    }

    // The application made again over the same settings, its windows settled.
    void relaunch()
    {
        const int windows = int(screens.screens().size());
        app.terminate();
        e2e::waitUntil([] { return false; }, 300);
        app.launch();
        ASSERT_TRUE(e2e::waitUntil([&] { return viewableDesktopWindows() == windows; }));
        e2e::waitUntil([] { return false; }, 3000);
    }

    DesktopInteractionOverlay *overlay = nullptr;
    std::unique_ptr<e2e::Background> xterm;
};

TEST_F(DesktopEditorPanelE2E, LeavingEditModeLeavesTheScreenAFreshStartDraws)
{
    const Case cases[] = {
        { "drag-escape", Change::drag, Exit::escape },
        { "resize-exit-button", Change::resize, Exit::exitButton },
        { "resize-other-program", Change::resize, Exit::otherProgram },
        { "swatch-open-app", Change::backgroundSwatch, Exit::openApp },
        { "drag-open-app", Change::drag, Exit::openApp },
        { "colour-panel-exit-button", Change::backgroundColorPanel, Exit::exitButton },
        { "clock-colour-escape", Change::contentColour, Exit::escape },
        { "slot-exit-button", Change::slot, Exit::exitButton },
        { "drag-right-display-removed", Change::drag, Exit::displayRemoved, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool background
            = c.change == Change::backgroundSwatch || c.change == Change::backgroundColorPanel;
        EditorTab tab = background ? EditorTab::background : EditorTab::moveResize;
        if (c.change == Change::contentColour)
            tab = EditorTab::watchColor;
        if (c.change == Change::slot)
            tab = EditorTab::complication;
        begin(c.onRightMonitor, tab);
        if (HasFatalFailure())
            return;
        change(c.change);
        if (HasFatalFailure())
            return;
        leave(c.exit, c.onRightMonitor);
        if (HasFatalFailure())
            return;
        if (kit::ColorPanel *panel = kit::ColorPanel::existing()) {
            EXPECT_FALSE(panel->isVisible()) << "the colour panel stays open once editing ended";
        }
        // The other program or the opened window goes too: what it covered is shown again from the desktop
        // windows' pictures.
        xterm.reset();
        if (QWidget *opened = openedAppWindow()) {
            // A closed main window is deleted while we wait: only its id is asked after.
            const WId id = opened->winId();
            opened->close();
            ASSERT_TRUE(e2e::waitUntil([&] { return !e2e::isViewable(id); }));
        }
        const QImage after = settledScreen();
        relaunch();
        if (HasFatalFailure())
            return;
        const QImage fresh = settledScreen();
        keep(after, QStringLiteral("editor-exit-%1-after").arg(QLatin1String(c.name)));
        keep(fresh, QStringLiteral("editor-exit-%1-fresh").arg(QLatin1String(c.name)));
        // Within noise: the seconds a face may show, antialiasing.
        EXPECT_LT(differingPixels(after, fresh), after.width() * after.height() / 2000)
            << "the screen after leaving edit mode is not what a fresh start draws";
    }
}

} // namespace
