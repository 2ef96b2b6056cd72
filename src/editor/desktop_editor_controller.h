#pragma once

#include "desktop/wallpaper_window_controller.h"
#include "editor/desktop_editor_panel.h"
#include "editor/desktop_editor_state.h"
#include "editor/editor_platform.h"
#include "kit/notification_center.h"
#include "kit/views/screen_info.h"
#include "kit/work_item.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ComplicationEditingState;
class DesktopEditorControllerSource;
class DesktopEditorStateSource;
class UserSettings;

namespace kit {
class WindowRoles;
}

// What the editor's windows show: one factory per window, given what its view needs. An empty factory
// (or an empty result) leaves the window empty and transparent. Each view is made anew whenever its
// window is built or moved to another display.
struct DesktopEditorRootViews
{
    struct TopBarInputs
    {
        QString faceName; // empty without a face
        QString faceId; // empty without a face
        QString displayId;
        DesktopEditorState *state = nullptr; // the tab selection: tabSelection()/setTabSelection()
        UserSettings *settings = nullptr;
        QList<EditorTab> availableTabs; // as when the view was made
        std::function<void()> onOpenApp;
        std::function<void()> onExit;
        std::function<void()> onResetPosition;
        std::function<void()> onResetScale;
    };
    struct BottomPanelInputs
    {
        DesktopEditorState *state = nullptr;
        UserSettings *settings = nullptr;
        std::function<void()> onDismissPanel;
        ComplicationEditingState *complicationEditing = nullptr;
    };
    struct OverlayInputs
    {
        DesktopEditorState *state = nullptr;
        UserSettings *settings = nullptr;
        QString displayId; // as when the view was made
        QSizeF screenSize; // points
        QRectF screenFrameInGlobal; // y-up global space
        ComplicationEditingState *complicationEditing = nullptr;
    };
    struct DimmingInputs
    {
        QString displayName; // the covered screen's name
        // Asks to continue editing on the covered display; whether the switch was taken up.
        std::function<bool()> onTap;
    };

    std::function<std::unique_ptr<QWidget>(const TopBarInputs &)> makeTopBarView;
    std::function<std::unique_ptr<QWidget>(const BottomPanelInputs &)> makeBottomPanelView;
    std::function<std::unique_ptr<QWidget>(const OverlayInputs &)> makeInteractionOverlayView;
    std::function<std::unique_ptr<QWidget>(const DimmingInputs &)> makeDimmingView;
};

// What the editing session works with; empty members take the process-wide ones.
struct DesktopEditorControllerEnvironment
{
    DesktopEditorState *state = nullptr; // null: DesktopEditorState::shared()
    UserSettings *settings = nullptr; // null: UserSettings::shared()
    ComplicationEditingState *complicationEditing = nullptr; // null: ComplicationEditingState::shared()
    EditorPlatform *platform = nullptr; // null: EditorPlatform::makeSystem()
    kit::WindowRoles *windowRoles = nullptr; // null: one over the platform's backend
    // The desktop windows; null before they exist. Empty: those of WallpaperWindowController::current().
    std::function<const WallpaperWindowController::DisplayStates *()> desktopWindows;
    // The main window while it exists, as the shell knows it. Empty: none.
    std::function<QWidget *()> mainWindow;
    // The application shell's view of the editor. Null: the process-wide ones.
    DesktopEditorControllerSource *controllerSource = nullptr;
    DesktopEditorStateSource *stateSource = nullptr;
    DesktopEditorRootViews rootViews;
};

// Runs one on-desktop editing session at a time: begins it for a face on a display (waiting up to 8 s,
// retrying every 0.1 s, while the desktop windows, a display or a face are missing), makes the
// application regular and frontmost, hides the other programs, lays the top bar, the bottom panel and the
// interaction overlay over the edited display and dims every other display; follows another program
// coming to the front; ends the session, giving the hidden programs and the former activation policy
// back, or handing over to the main window.
//
// Display identifiers are compared by content; screens are DisplayDescriptor's connected screens, in
// their y-up global space. While it lives it is the application shell's editor
// (DesktopEditorControllerSource, DesktopEditorStateSource); its handlers go with it.
//
// Deferred work is a kit::WorkItem on the main queue, kept in a field, cancelled and replaced by each new
// request, and holds the controller weakly. Windows taken down are released one main-queue turn later.
// Main thread only; an identity with one owner (the application).
class DesktopEditorController : public QObject
{
    Q_OBJECT

public:
    using Environment = DesktopEditorControllerEnvironment;

    // A begin that waits for the desktop windows.
    struct PendingActivationRequest
    {
        std::shared_ptr<const ClockFace> face;
        std::optional<QString> preferredDisplayId;
    };

    static constexpr double activationRetryDelay = 0.1;
    static constexpr double activationRetryWindow = 8.0;
    static constexpr double mainWindowReopenDelay = 0.15;
    // Activations of other programs this soon after the editor's own are its own doing.
    static constexpr double ownActivationGuard = 1.2;
    static constexpr qreal bottomPanelMaximumWidth = 760;

    explicit DesktopEditorController(Environment environment = {});
    ~DesktopEditorController() override;

    // The live controller; none before it is made and once it is destroyed.
    static DesktopEditorController *shared();

    // Starts a session (anew when one runs) for `face` (none: the face on the display) on the preferred
    // display (none or not connected: the one under the pointer, else the main one).
    void beginEditing(std::shared_ptr<const ClockFace> face, const std::optional<QString> &preferredDisplayId);
    // Ends the session (also when none runs): with `openMain` the main window is asked for and the
    // application stays regular; otherwise the hidden programs and the former policy come back.
    void endEditing(bool openMain);
    // Puts `face` under edit on the same display; nothing without a session.
    void refreshEditingFace(std::shared_ptr<const ClockFace> face);

    DesktopEditorState &state() const { return m_state; }

    // ---- Look-ups ------------------------------------------------------------------------------------
    static std::optional<kit::ScreenInfo> editorScreenForDisplayId(const QString &displayId);
    static std::optional<QString> mainDisplayId();
    std::optional<QString> editorDisplayIdUnderMouse() const;
    std::optional<QString> resolveEditorDisplayId(const std::optional<QString> &preferred) const;
    std::optional<QString> firstDisplayWithDesktopWindow() const;
    std::shared_ptr<const ClockFace> faceOnDisplay(const QString &displayId) const;

    // ---- Windows ---------------------------------------------------------------------------------------
    DesktopEditorPanel *topBarPanel() const { return m_topBarPanel; }
    DesktopEditorPanel *bottomPanel() const { return m_bottomPanel; }
    DesktopEditorPanel *interactionOverlayPanel() const { return m_interactionOverlayPanel; }
    const std::map<QString, DesktopEditorPanel *> &dimmingWindows() const { return m_dimmingWindows; }

    // Where the top bar of `size` goes on `screen`: centred at least 12 points inside each side of the
    // visible frame, its top 12 points below the visible frame's top (y-up global space).
    static QRectF topBarFrame(const kit::ScreenInfo &screen, QSizeF size);
    // Where the bottom panel goes for `tab` with content of `fittingSize` (y-up global space).
    static QRectF bottomPanelFrame(const kit::ScreenInfo &screen, std::optional<EditorTab> tab,
        bool hasSelectedSlot, QSizeF fittingSize, qreal maximumWidth);

    void showPanels();
    void hidePanels();
    void refitTopBarPanel();
    // Places the shown bottom panel again when its content asks for another size within a tab (a row
    // that appears); nothing when the place would not change.
    void refitBottomPanel();
    void placeBottomPanel(DesktopEditorPanel *panel, const kit::ScreenInfo &screen, std::optional<EditorTab> tab,
        qreal maximumWidth);
    void updateBottomPanel(std::optional<EditorTab> tab);
    void startBottomPanelRelayout(std::optional<EditorTab> tab);
    void showDimmingWindows();
    void closeDimmingWindows();
    void rehostPanels(const kit::ScreenInfo &screen);
    bool hasPendingBottomPanelRelayout() const;

    // ---- Keys ------------------------------------------------------------------------------------------
    void installKeyboardMonitor();
    void removeKeyboardMonitor();
    bool hasKeyboardMonitor() const { return m_keyboardMonitorInstalled; }
    // Selects the tab `offset` places away through the tab selection, wrapping; the first tab when none
    // or one the face does not offer is selected.
    void stepTab(int offset);

    // ---- Tabs, slots, displays ---------------------------------------------------------------------------
    enum class PlacementResetKind { position, size };

    static constexpr double displayChangeDebounce = 0.5;

    // Called with every tab selection: the overlay takes the pointer, the bottom panel, the preview
    // placement and the slot highlight colour follow the tab.
    void handleTabChange(std::optional<EditorTab> tab);
    // The bottom panel's close button: no tab selected.
    void dismissBottomPanel();
    // Lets slot clicks on the edited face select slots; none without a face.
    void installSlotTapHandler();
    // A click on `slotId` reported for the face `capturedFaceId`; ignored unless that face is edited.
    void handleSlotTap(const QString &slotId, const QString &capturedFaceId);
    // Draws the clock on the edited display smaller while a panel tab is shown (the stored placement is
    // never written); none for moveResize and no tab.
    void updatePreviewPlacementOverride(std::optional<EditorTab> tab);
    // Slot highlights take the text colour the automatic content colour gives on the display's background.
    void updateSlotHighlightColor();
    // Forgets the display's and the edited face's stored offsets or scale, refits the top bar and posts
    // "desktopEditorPlacementDidReset".
    void resetPlacement(PlacementResetKind kind);

    // Asks to continue editing on `displayId`; whether the request was taken up: false without a session,
    // for the edited display, or when the switch cannot be made.
    bool requestDisplaySwitch(const QString &displayId);
    // Moves the session to `displayId` with the face that display shows (else the edited face). While a
    // switch runs, only the latest target is kept and followed on the next turn.
    bool switchEditingToDisplay(const QString &displayId);
    bool isDisplaySwitchInProgress() const { return m_isDisplaySwitchInProgress; }
    // Handles the display configuration 0.5 s after the last of a burst of changes.
    void scheduleDisplayChangeHandling();
    void handleDisplayConfigurationChange();
    bool hasPendingDisplayChangeHandling() const { return m_displayChangeWorkItem.has_value(); }

    // ---- Session steps ---------------------------------------------------------------------------------
    void hideOtherApplications();
    void unhideHiddenApplications();
    const std::map<qint64, EditorPlatform::RunningApplication> &hiddenApplications() const
    {
        return m_hiddenRunningApplicationsByPid;
    }
    std::optional<EditorPlatform::ActivationPolicy> savedActivationPolicy() const { return m_savedActivationPolicy; }
    bool hasPendingActivationRequest() const { return m_pendingActivationRequest.has_value(); }
    void endEditingIfOtherApplicationActivated(std::optional<qint64> processId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleActivationRetry(std::shared_ptr<const ClockFace> face, const std::optional<QString> &preferredDisplayId);
    void cancelActivationRetry();
    void scheduleMainWindowReopen(const QString &displayId);
    void activateAfterEditing();
    void hideMainWindow();
    void makeRegularAndActivate();
    void clearPreviewPlacementOverride();
    void startCoordination();
    void trackSlotHighlightInputs(quint64 generation);
    void trackPlacementResetState(quint64 generation);
    void finishDisplaySwitch();
    void moveSessionWindows(const QString &displayId);
    void startSessionWindows();
    void publishState();
    void markActivationCompleted();
    bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers, const QString &text, bool perform);

    DesktopEditorPanel *makePanel(DesktopEditorPanel::Kind kind);
    void makeTopBarPanel(const kit::ScreenInfo &screen);
    void makeBottomPanel(const kit::ScreenInfo &screen);
    void makeInteractionOverlayPanel(const kit::ScreenInfo &screen);
    std::unique_ptr<QWidget> makeTopBarView();
    std::unique_ptr<QWidget> makeBottomPanelView();
    std::unique_ptr<QWidget> makeInteractionOverlayView(const kit::ScreenInfo &screen);
    void placeWindow(DesktopEditorPanel *panel, const QRectF &frameYUp);
    void orderFront(DesktopEditorPanel *panel);
    void attachDesktopUnderlay(DesktopEditorPanel *panel, const QString &displayId);
    void relayoutBottomPanel(QPointer<DesktopEditorPanel> panel, const kit::ScreenInfo &screen,
        std::optional<EditorTab> tab, int pass);
    static void releaseLater(const QList<DesktopEditorPanel *> &windows);

    const WallpaperWindowController::DisplayStates *desktopWindows() const;
    QWidget *mainWindow() const;

    DesktopEditorState &m_state;
    UserSettings &m_settings;
    ComplicationEditingState &m_complicationEditing;
    std::unique_ptr<EditorPlatform> m_ownPlatform;
    EditorPlatform &m_platform;
    std::unique_ptr<kit::WindowRoles> m_ownWindowRoles;
    kit::WindowRoles &m_windowRoles;
    std::function<const WallpaperWindowController::DisplayStates *()> m_desktopWindows;
    std::function<QWidget *()> m_mainWindow;
    DesktopEditorControllerSource &m_controllerSource;
    DesktopEditorStateSource &m_stateSource;
    DesktopEditorRootViews m_rootViews;

    QPointer<DesktopEditorPanel> m_topBarPanel;
    QPointer<DesktopEditorPanel> m_bottomPanel;
    // The fitting size the bottom panel was last placed for (refits only when it changes).
    QSizeF m_bottomPanelPlacedFitting;
    QPointer<DesktopEditorPanel> m_interactionOverlayPanel;
    std::map<QString, DesktopEditorPanel *> m_dimmingWindows;
    bool m_keyboardMonitorInstalled = false;
    kit::NotificationCenter::Token m_appResignObserver;
    kit::NotificationCenter::Token m_workspaceActivationObserver;
    kit::WorkItem m_reopenMainWindowRetryWorkItem;
    std::optional<kit::WorkItem> m_activationRetryWorkItem;
    std::optional<double> m_activationRetryDeadline; // kit::Clock uptime
    std::optional<PendingActivationRequest> m_pendingActivationRequest;
    std::optional<kit::WorkItem> m_bottomPanelRelayoutWorkItem;
    void cancelBottomPanelRelayout();
    std::map<qint64, EditorPlatform::RunningApplication> m_hiddenRunningApplicationsByPid;
    std::optional<EditorPlatform::ActivationPolicy> m_savedActivationPolicy;
    std::optional<double> m_activationCompletedAt; // kit::Clock uptime
    // Trackings armed for an older begin or face refresh stop at their next change.
    quint64 m_trackingGeneration = 0;
    kit::NotificationCenter::Token m_displayChangeObserver;
    std::optional<kit::WorkItem> m_displayChangeWorkItem;
    bool m_isDisplaySwitchInProgress = false;
    std::optional<QString> m_pendingDisplaySwitchTarget;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
