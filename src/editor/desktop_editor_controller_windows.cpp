// The editor's windows: the top bar, the bottom panel and the interaction overlay on the edited display,
// a dimming window on every other display; their places, and what each root view is given.
#include "editor/desktop_editor_controller.h"

#include "complications/complication_editing_state.h"
#include "editor/desktop_editor_panel.h"
#include "faces/core/clock_face.h"
#include "kit/heap.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/views/screens.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_roles.h"
#include "settings/display_descriptor.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Kept free at the left and right of the top bar and below the bottom panel, measured from the
// visible frame.
constexpr qreal margin = 12;
// The top bar's place below the top of the visible frame.
constexpr qreal topBarGap = 12;
// The size the top bar starts with, kept on a side its view leaves open.
constexpr QSizeF initialTopBarSize(100, 52);
// A complication tab without a selected slot shows a strip this high, through which clicks pass.
constexpr qreal complicationStripHeight = 74;

struct MinimumSize
{
    qreal width;
    qreal height;
};

// Lower bounds for a panel whose content asks for less. The complication height of 250 counts only
// with a selected slot, because the strip has a fixed height; the 320 by 1 entries belong to tabs
// that show no panel.
MinimumSize minimumBottomPanelSize(std::optional<EditorTab> tab)
{
    if (!tab)
        return { 320, 1 };
    switch (*tab) {
    case EditorTab::background:
        return { 420, 70 };
    case EditorTab::watchColor:
    case EditorTab::flapColor:
        return { 400, 170 };
    case EditorTab::complication:
        return { 540, 250 };
    case EditorTab::moveResize:
        return { 320, 1 };
    case EditorTab::settings:
        return { 420, 180 };
    }
    return { 320, 1 };
}

bool showsBottomPanel(std::optional<EditorTab> tab)
{
    return tab && *tab != EditorTab::moveResize;
}

// A view may report a size that is not a number or is infinite. As zero it loses against the
// minimum, whereas a NaN would make the result of std::max depend on the order of its arguments.
qreal finiteOrZero(qreal value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Calls back whenever the watched window lays its content out anew: the top bar's view asks for that
// when what it shows changes its width.
class LayoutRequestWatch : public QObject
{
public:
    // The watched window is meant to be the parent as well, so the watch is deleted along with it.
    LayoutRequestWatch(QObject *parent, std::function<void()> onRequest)
        : QObject(parent)
        , m_onRequest(std::move(onRequest))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            m_onRequest();
        // The base class returns false, so the window still receives the request and does its own
        // layout.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onRequest;
};

} // namespace

QRectF DesktopEditorController::topBarFrame(const kit::ScreenInfo &screen, QSizeF size)
{
    const QRectF v = screen.visibleFrame;
    // Centred, then kept inside the margins. In a visible frame from 0 to 1440 a bar 400 wide
    // starts at 520. One 1500 wide cannot fit: the inner minimum gives -72, and the outer maximum
    // moves it to 12, so the left end stays on the display.
    const qreal x = std::max(v.left() + margin, std::min(v.right() - size.width() - margin, v.center().x() - size.width() / 2));
    // y up: the top of the visible frame is its largest y.
    const qreal y = v.top() + v.height() - size.height() - topBarGap;
    return QRectF(x, y, size.width(), size.height());
}

// Works in y-up coordinates, from the content's fitting size, the tab's minimum and the room on
// the display. With a visible frame of 1440 by 900 at the origin, the settings tab, content of 600
// by 150 and a maximum width of 560, the result is 560 by 180 at x 440, y 12.
QRectF DesktopEditorController::bottomPanelFrame(const kit::ScreenInfo &screen, std::optional<EditorTab> tab,
    bool hasSelectedSlot, QSizeF fittingSize, qreal maximumWidth)
{
    const MinimumSize minimum = minimumBottomPanelSize(tab);
    const bool fixedStrip = tab == EditorTab::complication && !hasSelectedSlot;
    const QRectF v = screen.visibleFrame;
    const qreal fitWidth = finiteOrZero(fittingSize.width());
    const qreal fitHeight = finiteOrZero(fittingSize.height());
    // The cap is applied after the minimum and wins over it: the complication tab asks for at
    // least 540, but a visible frame 500 wide leaves it 476.
    const qreal width
        = std::min(std::max(fitWidth, minimum.width), std::min(std::max(v.width() - 24, qreal(320)), maximumWidth));
    qreal height = fixedStrip ? complicationStripHeight : std::max(fitHeight, minimum.height);
    // The floor of 1 keeps the height positive when the visible frame is lower than the 24 taken
    // off for margins.
    height = std::min(height, std::max(v.height() - 24, qreal(1)));
    // With y up, top() is the smallest y and thus the lower edge, so the panel sits just above the
    // bottom of the visible frame.
    return QRectF(v.center().x() - width / 2, v.top() + margin, width, height);
}

// Turns a y-up frame into the y-down coordinates Qt windows use, with the first screen's geometry
// as reference, whichever display the frame is on. toAlignedRect rounds outwards: a left edge of
// 440.5 with a width of 539 becomes 440 and 540. Without a panel or a screen nothing happens.
void DesktopEditorController::placeWindow(DesktopEditorPanel *panel, const QRectF &frameYUp)
{
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (!panel || screens.isEmpty())
        return;
    panel->setGeometry(kit::Screens::toYDown(frameYUp, screens.first().geometry).toAlignedRect());
}

void DesktopEditorController::orderFront(DesktopEditorPanel *panel)
{
    panel->show();
    panel->raise();
}

// Gives the panel the desktop window of the display it stands on. A display without one passes
// null, which takes the place of the underlay of the previous display when a panel moves.
void DesktopEditorController::attachDesktopUnderlay(DesktopEditorPanel *panel, const QString &displayId)
{
    const WallpaperWindowController::DisplayStates *states = desktopWindows();
    const auto it = states ? states->find(displayId) : WallpaperWindowController::DisplayStates::const_iterator();
    // The test of states has to come first: without a map the iterator is only default-constructed
    // and must not be compared.
    panel->setDesktopUnderlay(states && it != states->end() ? it->second.window.get() : nullptr);
}

// The panel is created without an owner. It lives until hidePanels or closeDimmingWindows passes
// it to releaseLater.
DesktopEditorPanel *DesktopEditorController::makePanel(DesktopEditorPanel::Kind kind)
{
    return new DesktopEditorPanel(m_windowRoles, kind);
}

// ---- Panels ------------------------------------------------------------------------------------------------

void DesktopEditorController::showPanels()
{
    const std::optional<kit::ScreenInfo> screen = editorScreenForDisplayId(m_state.activeDisplayId());
    if (!screen)
        return;
    // The overlay exists first so the two panels can be its transients: the window manager keeps them
    // above it in the layer they share with it.
    makeInteractionOverlayPanel(*screen);
    makeTopBarPanel(*screen);
    makeBottomPanel(*screen);
    if (m_topBarPanel)
        m_platform.activate(m_topBarPanel);
    // makeBottomPanel leaves its window hidden; this call shows it if the current tab has a panel
    // and sets whether clicks pass through.
    updateBottomPanel(m_state.activeTab());
}

void DesktopEditorController::makeTopBarPanel(const kit::ScreenInfo &screen)
{
    DesktopEditorPanel *panel = makePanel(DesktopEditorPanel::Kind::topBar);
    panel->setWindowTitle(kit::tr("Tovira Editor Top Bar"));
    panel->setRootView(makeTopBarView());
    if (m_interactionOverlayPanel)
        m_windowRoles.setTransientParent(panel, m_interactionOverlayPanel);
    // Set before the watch is installed and before the first refit, because refitTopBarPanel works
    // through this member and returns while it is null.
    m_topBarPanel = panel;
    // The bar's capsule is translucent: the compositor blurs what lies behind it where it can.
    m_windowRoles.setBlurBehind(panel, true);
    const std::weak_ptr<int> alive = m_lifetime;
    panel->installEventFilter(new LayoutRequestWatch(panel, [this, alive] {
        if (alive.lock())
            refitTopBarPanel();
    }));
    refitTopBarPanel();
    attachDesktopUnderlay(panel, DisplayDescriptor::displayIdForScreen(screen));
    orderFront(panel);
}

// Called when the bar's layout changes, when the reset flags change, after a reset and on a move
// to another display. It measures anew each time, so callers need not know what changed; without a
// bar or a screen it does nothing.
void DesktopEditorController::refitTopBarPanel()
{
    if (!m_topBarPanel)
        return;
    std::optional<kit::ScreenInfo> screen = editorScreenForDisplayId(m_state.activeDisplayId());
    if (!screen)
        return;
    QSizeF size = m_topBarPanel->fittingSize();
    // Each side falls back by itself: a fitting size of 380 by 0 becomes 380 by 52.
    if (size.width() <= 0)
        size.setWidth(initialTopBarSize.width());
    if (size.height() <= 0)
        size.setHeight(initialTopBarSize.height());
    placeWindow(m_topBarPanel, topBarFrame(*screen, size));
}

// Builds and places the panel but does not show it; that is left to updateBottomPanel, which knows
// whether the tab has a panel.
void DesktopEditorController::makeBottomPanel(const kit::ScreenInfo &screen)
{
    DesktopEditorPanel *panel = makePanel(DesktopEditorPanel::Kind::bottomPanel);
    panel->setWindowTitle(kit::tr("Tovira Editor Bottom Panel"));
    panel->setRootView(makeBottomPanelView());
    if (m_interactionOverlayPanel)
        m_windowRoles.setTransientParent(panel, m_interactionOverlayPanel);
    placeBottomPanel(panel, screen, m_state.activeTab(), bottomPanelMaximumWidth);
    attachDesktopUnderlay(panel, DisplayDescriptor::displayIdForScreen(screen));
    m_bottomPanel = panel;
    const std::weak_ptr<int> alive = m_lifetime;
    panel->installEventFilter(new LayoutRequestWatch(panel, [this, alive] {
        // After the layout pass that asked: the view's new size is known by then.
        kit::MainQueue::async([this, alive] {
            if (alive.lock())
                refitBottomPanel();
        });
    }));
}

// Runs from the main queue some time after the layout request, so the panel may have been hidden
// or the tab changed by then; both are checked again.
void DesktopEditorController::refitBottomPanel()
{
    if (!m_bottomPanel || !m_bottomPanel->isVisible() || !showsBottomPanel(m_state.activeTab()))
        return;
    // Placing lays the window out again, which asks for a refit in turn: only new content sizes count.
    if (m_bottomPanel->fittingSize() == m_bottomPanelPlacedFitting)
        return;
    const std::optional<kit::ScreenInfo> screen = editorScreenForDisplayId(m_state.activeDisplayId());
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (!screen || screens.isEmpty())
        return;
    const bool hasSelectedSlot = m_complicationEditing.selectedSlotId().get().has_value();
    const QRectF frame = bottomPanelFrame(
        *screen, m_state.activeTab(), hasSelectedSlot, m_bottomPanel->fittingSize(), bottomPanelMaximumWidth);
    // Compared after rounding to whole pixels. On the settings tab, content growing from 100 to
    // 150 high still ends at the minimum of 180, so with an unchanged width the window is left
    // alone.
    if (kit::Screens::toYDown(frame, screens.first().geometry).toAlignedRect() != m_bottomPanel->geometry())
        placeBottomPanel(m_bottomPanel, *screen, m_state.activeTab(), bottomPanelMaximumWidth);
}

void DesktopEditorController::makeInteractionOverlayPanel(const kit::ScreenInfo &screen)
{
    DesktopEditorPanel *panel = makePanel(DesktopEditorPanel::Kind::interactionOverlay);
    panel->setWindowTitle(kit::tr("Tovira Editor Overlay"));
    panel->setRootView(makeInteractionOverlayView(screen));
    // Uses the whole frame of the screen rather than the visible one, so the overlay also spans
    // the strips that the visible frame leaves out.
    placeWindow(panel, screen.frame);
    attachDesktopUnderlay(panel, DisplayDescriptor::displayIdForScreen(screen));
    m_interactionOverlayPanel = panel;
    orderFront(panel);
}

// Measures the content, places the window and then lays the content out in it. The panel comes as
// an argument because makeBottomPanel calls this before m_bottomPanel is set.
void DesktopEditorController::placeBottomPanel(
    DesktopEditorPanel *panel, const kit::ScreenInfo &screen, std::optional<EditorTab> tab, qreal maximumWidth)
{
    if (!panel)
        return;
    // The root view is brought to its current content size before the fitting size is read below.
    if (QWidget *view = panel->rootView())
        view->adjustSize();
    const bool hasSelectedSlot = m_complicationEditing.selectedSlotId().get().has_value();
    // Recorded before the window is placed: the layout request that placing raises is compared
    // with this value in refitBottomPanel and ends there, instead of leading to another placement.
    m_bottomPanelPlacedFitting = panel->fittingSize();
    placeWindow(panel, bottomPanelFrame(screen, tab, hasSelectedSlot, m_bottomPanelPlacedFitting, maximumWidth));
    // The view was sized to its fitting size above; a window left at its size lays nothing out again, so
    // the view takes the window's width here (content such as the hint card fills what it is offered).
    if (QLayout *layout = panel->layout()) {
        layout->invalidate(); // a layout at an unchanged rectangle would skip its children
        layout->setGeometry(panel->rect());
    }
}

void DesktopEditorController::updateBottomPanel(std::optional<EditorTab> tab)
{
    if (!m_bottomPanel)
        return;
    if (showsBottomPanel(tab)) {
        // Decided anew on each update, since selecting a slot turns the click-through strip into a
        // panel that needs the mouse.
        m_bottomPanel->setIgnoresMouseEvents(
            tab == EditorTab::complication && !m_complicationEditing.selectedSlotId().get().has_value());
        if (const std::optional<kit::ScreenInfo> screen = editorScreenForDisplayId(m_state.activeDisplayId())) {
            placeBottomPanel(m_bottomPanel, *screen, tab, bottomPanelMaximumWidth);
            startBottomPanelRelayout(tab);
        }
        orderFront(m_bottomPanel);
        return;
    }
    // A relayout still waiting would go on placing the panel for a tab that is no longer shown.
    cancelBottomPanelRelayout();
    m_bottomPanel->setIgnoresMouseEvents(false);
    m_bottomPanel->hide();
}

// Empties the optional as well as cancelling, because hasPendingBottomPanelRelayout tells only
// whether an item is held.
void DesktopEditorController::cancelBottomPanelRelayout()
{
    if (m_bottomPanelRelayoutWorkItem)
        m_bottomPanelRelayoutWorkItem->cancel();
    m_bottomPanelRelayoutWorkItem.reset();
}

bool DesktopEditorController::hasPendingBottomPanelRelayout() const
{
    return m_bottomPanelRelayoutWorkItem.has_value();
}

// Cancels the running series first, so a single series is under way at a time and it carries the
// latest tab and screen.
void DesktopEditorController::startBottomPanelRelayout(std::optional<EditorTab> tab)
{
    cancelBottomPanelRelayout();
    if (!m_bottomPanel)
        return;
    if (const std::optional<kit::ScreenInfo> screen = editorScreenForDisplayId(m_state.activeDisplayId()))
        relayoutBottomPanel(m_bottomPanel, *screen, tab, 0);
}

// Up to three placements: pass 0 at once, pass 1 after 0.05 s, and pass 2 another 0.12 s later,
// which schedules nothing more. The QPointer becomes null if the panel is deleted in between, and
// the comparison with m_bottomPanel stops a series whose panel has been replaced.
void DesktopEditorController::relayoutBottomPanel(
    QPointer<DesktopEditorPanel> panel, const kit::ScreenInfo &screen, std::optional<EditorTab> tab, int pass)
{
    if (m_state.isActive() && panel && panel == m_bottomPanel)
        placeBottomPanel(panel, screen, tab, bottomPanelMaximumWidth);
    if (pass >= 2)
        return;
    // Content whose size settles after the first layout is caught about 0.05 s and 0.17 s later.
    const std::weak_ptr<int> alive = m_lifetime;
    m_bottomPanelRelayoutWorkItem = kit::WorkItem([this, alive, panel, screen, tab, pass] {
        if (!alive.lock())
            return;
        // Emptied before the next pass, which stores its own item here; after the last pass the
        // member stays empty and nothing counts as pending.
        m_bottomPanelRelayoutWorkItem.reset();
        if (panel && panel == m_bottomPanel)
            relayoutBottomPanel(panel, screen, tab, pass + 1);
    });
    kit::MainQueue::asyncAfter(pass == 0 ? 0.05 : 0.12, *m_bottomPanelRelayoutWorkItem);
}

void DesktopEditorController::releaseLater(const QList<DesktopEditorPanel *> &windows)
{
    // Never inside the event that took them down. What they freed goes back to the system once they are
    // gone, or the process would keep the pages of their pictures.
    for (DesktopEditorPanel *window : windows)
        window->deleteLater();
    if (!windows.isEmpty()) {
        // Deferred deletions run in the order they were posted, so the last window goes after the
        // others. Its destroyed signal comes from inside the destructor, before its own memory is
        // returned, hence the further step through the main queue.
        QObject::connect(
            windows.last(), &QObject::destroyed, [] { kit::MainQueue::async(kit::releaseFreeHeapMemory); });
    }
}

// Hides the windows at once and leaves their deletion to releaseLater. Dimming windows are not
// touched here; closeDimmingWindows handles those.
void DesktopEditorController::hidePanels()
{
    cancelBottomPanelRelayout();
    QList<DesktopEditorPanel *> closed;
    for (DesktopEditorPanel *panel : { m_topBarPanel.data(), m_bottomPanel.data(), m_interactionOverlayPanel.data() }) {
        if (!panel)
            continue;
        panel->hide();
        closed.append(panel);
    }
    // The windows live on until their deferred deletion, so the pointers would not be null yet.
    // Clearing them now lets queued refits find no panel, and a new session makes its own.
    m_topBarPanel = nullptr;
    m_bottomPanel = nullptr;
    m_interactionOverlayPanel = nullptr;
    releaseLater(closed);
}

// Existing windows are kept and moved, but get new root views, because the views were given the
// face and display at the time they were made. A panel that is missing is made instead.
void DesktopEditorController::rehostPanels(const kit::ScreenInfo &screen)
{
    const QString displayId = DisplayDescriptor::displayIdForScreen(screen);
    // The overlay is handled first, as in showPanels: a top bar or bottom panel made below takes
    // it as its transient parent.
    if (!m_interactionOverlayPanel)
        makeInteractionOverlayPanel(screen);
    else {
        m_interactionOverlayPanel->setRootView(makeInteractionOverlayView(screen));
        placeWindow(m_interactionOverlayPanel, screen.frame);
        attachDesktopUnderlay(m_interactionOverlayPanel, displayId);
        orderFront(m_interactionOverlayPanel);
    }
    if (!m_topBarPanel)
        makeTopBarPanel(screen);
    else {
        // The new view goes in before the refit, so the bar is measured with the new face's name
        // and tabs.
        m_topBarPanel->setRootView(makeTopBarView());
        refitTopBarPanel();
        attachDesktopUnderlay(m_topBarPanel, displayId);
        orderFront(m_topBarPanel);
    }
    if (!m_bottomPanel)
        makeBottomPanel(screen);
    else {
        m_bottomPanel->setRootView(makeBottomPanelView());
        placeBottomPanel(m_bottomPanel, screen, m_state.activeTab(), bottomPanelMaximumWidth);
        attachDesktopUnderlay(m_bottomPanel, displayId);
        // Shows the panel whatever the tab is. moveSessionWindows calls updateBottomPanel
        // afterwards, which hides it again on a tab without a panel.
        orderFront(m_bottomPanel);
    }
}

// ---- Dimming windows ---------------------------------------------------------------------------------------

void DesktopEditorController::showDimmingWindows()
{
    const QString activeDisplayId = m_state.activeDisplayId();
    for (const kit::ScreenInfo &screen : DisplayDescriptor::screens()) {
        const QString displayId = DisplayDescriptor::displayIdForScreen(screen);
        // Displays that already have a window are skipped, so a repeated call adds only the
        // missing ones. A window whose screen changed has to be closed first to be placed anew.
        if (displayId == activeDisplayId || m_dimmingWindows.contains(displayId))
            continue;
        DesktopEditorPanel *window = makePanel(DesktopEditorPanel::Kind::dimming);
        window->setWindowTitle(kit::tr("Tovira Editor Dimming"));
        DesktopEditorRootViews::DimmingInputs inputs;
        inputs.displayName = screen.localizedName;
        const std::weak_ptr<int> alive = m_lifetime;
        // The result tells the view whether its click was taken up; it is false once the
        // controller is gone. The display id is captured by value, as the loop variable ends with
        // each round.
        inputs.onTap = [this, alive, displayId] { return alive.lock() && requestDisplaySwitch(displayId); };
        window->setRootView(m_rootViews.makeDimmingView ? m_rootViews.makeDimmingView(inputs) : nullptr);
        placeWindow(window, screen.frame);
        attachDesktopUnderlay(window, displayId);
        orderFront(window);
        m_dimmingWindows[displayId] = window;
    }
}

// Often runs inside a click on one of these very windows: its onTap leads through
// requestDisplaySwitch and moveSessionWindows to here. That is why they are only hidden now and
// deleted later. The map is emptied at once, so showDimmingWindows can make new windows for the
// same displays.
void DesktopEditorController::closeDimmingWindows()
{
    QList<DesktopEditorPanel *> closed;
    for (const auto &[displayId, window] : m_dimmingWindows) {
        window->hide();
        closed.append(window);
    }
    m_dimmingWindows.clear();
    releaseLater(closed);
}

// ---- Root views --------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> DesktopEditorController::makeTopBarView()
{
    // A root view factory may be left unset; the panel then gets no root view.
    if (!m_rootViews.makeTopBarView)
        return nullptr;
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    const std::weak_ptr<int> alive = m_lifetime;
    DesktopEditorRootViews::TopBarInputs inputs;
    // Name, id, display and tabs are copies taken now, so a later change of face or display needs
    // a new view. State and settings are passed as pointers and must outlive it.
    inputs.faceName = face ? face->name() : QString();
    inputs.faceId = face ? face->id() : QString();
    inputs.displayId = m_state.activeDisplayId();
    inputs.state = &m_state;
    inputs.settings = &m_settings;
    inputs.availableTabs = m_state.availableTabs();
    // Both ways out go through endEditing, as the key commands do; true also asks for the app to
    // be opened.
    inputs.onOpenApp = [this, alive] {
        if (alive.lock())
            endEditing(true);
    };
    inputs.onExit = [this, alive] {
        if (alive.lock())
            endEditing(false);
    };
    inputs.onResetPosition = [this, alive] {
        if (alive.lock())
            resetPlacement(PlacementResetKind::position);
    };
    inputs.onResetScale = [this, alive] {
        if (alive.lock())
            resetPlacement(PlacementResetKind::size);
    };
    return m_rootViews.makeTopBarView(inputs);
}

std::unique_ptr<QWidget> DesktopEditorController::makeBottomPanelView()
{
    if (!m_rootViews.makeBottomPanelView)
        return nullptr;
    const std::weak_ptr<int> alive = m_lifetime;
    DesktopEditorRootViews::BottomPanelInputs inputs;
    inputs.state = &m_state;
    inputs.settings = &m_settings;
    inputs.complicationEditing = &m_complicationEditing;
    // Dismissing only clears the tab selection, so the panel goes the same way as when a tab is
    // left.
    inputs.onDismissPanel = [this, alive] {
        if (alive.lock())
            dismissBottomPanel();
    };
    return m_rootViews.makeBottomPanelView(inputs);
}

std::unique_ptr<QWidget> DesktopEditorController::makeInteractionOverlayView(const kit::ScreenInfo &screen)
{
    if (!m_rootViews.makeInteractionOverlayView)
        return nullptr;
    DesktopEditorRootViews::OverlayInputs inputs;
    inputs.state = &m_state;
    inputs.settings = &m_settings;
    inputs.displayId = m_state.activeDisplayId();
    // Size and frame are copied from the screen, so rehostPanels makes a new overlay view whenever
    // the session moves or the display's geometry changes.
    inputs.screenSize = screen.frame.size();
    inputs.screenFrameInGlobal = screen.frame;
    inputs.complicationEditing = &m_complicationEditing;
    return m_rootViews.makeInteractionOverlayView(inputs);
}
