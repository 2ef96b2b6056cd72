#pragma once

#include "kit/observable.h"
#include "kit/subscription.h"
#include "kit/work_item.h"
#include "providers/process_metrics_provider.h"
#include "services/menu_bar_panel_source.h"
#include "settings/background_preset.h"
#include "settings/settings_value_types.h"

#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class FaceRegistry;
class LaunchAtLogin;
class MenuQuitRow;
class UpdateController;
class UserMenuFooterSectionView;
class UserMenuOverviewSectionView;
class UserMenuPanelHostView;
class UserMenuQuickSettingsSectionView;
class UserSettings;

// What the panel works with; each left out takes the application's own.
struct UserMenuPanelEnvironment
{
    UserSettings *settings = nullptr; // none: UserSettings::shared()
    UpdateController *updateController = nullptr; // none: UpdateController::shared()
    LaunchAtLogin *launchAtLogin = nullptr; // none: LaunchAtLogin::shared()
    const FaceRegistry *registry = nullptr; // none: FaceRegistry::shared()
    std::unique_ptr<ProcessMetricsProvider> metrics; // none: a new provider over this process
    // The pointer in y-down global coordinates; empty: QCursor::pos().
    std::function<std::optional<QPointF>()> pointerLocation;
    // Asks the application to terminate; empty: QCoreApplication::quit().
    std::function<void()> terminate;
    // The application's version; empty: QCoreApplication::applicationVersion(), none when that is empty.
    std::function<std::optional<QString>()> appVersion;
    // Whether a compositor draws the screen; empty: none does.
    std::function<bool()> isCompositing;
};

// The root of the tray panel: decides which display the panel acts on (the target), builds the host view
// around the overview, quick-settings and footer sections and the quit row, feeds them their values,
// bindings and actions, samples the process metrics from 0.65 s after the panel appears until it
// disappears, and posts "toviraMenuPanelDidAppear" (queued) and "toviraMenuPanelDidDisappear" (at once).
//
// The target: the display the panel's window is on (panelDisplayId, written by the host's screen detector),
// else the display under the pointer, else none (the global settings). Every binding, value and action
// computes it afresh.
//
// Values reach the sections in render passes, at most one per turn of the main queue: a pass reads what it
// shows under observation tracking, and the first change of anything it read (settings, the panel display)
// queues the next pass; the update controller's and launch-at-login's published values queue one too. While
// the panel is closed a change only marks it stale, and the next appearance renders. Main thread only.
class UserMenuPanel : public QWidget
{
    Q_OBJECT

public:
    using Environment = UserMenuPanelEnvironment;

    static constexpr double warmupDelay = 0.65; // seconds
    static constexpr QLatin1StringView globalTargetKey { "__global__" };

    UserMenuPanel(MenuBarPanelSource::Actions actions, std::function<void()> dismiss, Environment environment = {},
        QWidget *parent = nullptr);
    ~UserMenuPanel() override;

    // Installs the factory that makes this panel for the tray item.
    static void installFactory();

    std::optional<QString> targetDisplayId() const;
    std::optional<QString> panelDisplayId() const { return m_panelDisplayId.get(); }
    void setPanelDisplayId(const std::optional<QString> &displayId) { m_panelDisplayId.set(displayId); }

    // The actions of the panel's rows.
    void openAppWindow();
    void editOnDesktop();
    void findFace();
    void previousFace();
    void nextFace();
    void installUpdate();
    void quit();

    // Appear and disappear, as the host view calls them.
    void onAppear();
    void onDisappear();

    // One render pass now.
    void renderPass();
    int renderPassCount() const { return m_renderPassCount; }

    // The preset memory: per target key (a display identifier or "__global__"), the last preset that was
    // not `transparent`.
    const QHash<QString, BackgroundPreset> &lastNonTransparentPresetByTarget() const
    {
        return m_lastNonTransparentPresetByTarget;
    }
    void rememberNonTransparentPreset(BackgroundPreset preset, const std::optional<QString> &target);
    BackgroundPreset currentPreset(const std::optional<QString> &target) const;

    // The bindings the quick-settings section gets.
    bool showClock() const;
    void setShowClock(bool value);
    bool showsSeconds() const;
    void setShowsSeconds(bool value);
    TimeFormatPreference timeFormatSelection() const;
    void setTimeFormatSelection(TimeFormatPreference value);
    bool showSystemWallpaper() const;
    void setShowSystemWallpaper(bool value);

    bool isWarmupPending() const { return m_warmupPending; }
    ProcessMetricsProvider &metrics() const { return *m_metrics; }
    UserMenuPanelHostView *hostView() const { return m_host; }
    UserMenuOverviewSectionView *overview() const { return m_overview; }
    UserMenuQuickSettingsSectionView *quickSettings() const { return m_quickSettings; }
    UserMenuFooterSectionView *footer() const { return m_footer; }
    MenuQuitRow *quitRow() const { return m_quitRow; }

    // The keys the panel's rows show work wherever the focus is in the panel's window, whether or not a main
    // window exists: Ctrl+O and Ctrl+comma open the main window, Ctrl+E edits on the desktop, Ctrl+Right and
    // Ctrl+Left step the face, Ctrl+F finds a face; Escape closes the panel. True when `event` (a shortcut
    // override or a key press) was one of them and is taken.
    bool handlePanelKey(QEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRender();
    void scheduleDeferredWarmup();
    void cancelWarmup();
    void closeAndRun(const std::function<void(const std::optional<QString> &)> &action);

    UserSettings &m_settings;
    UpdateController &m_updateController;
    LaunchAtLogin &m_launchAtLogin;
    std::unique_ptr<ProcessMetricsProvider> m_metrics;
    Environment m_environment;
    MenuBarPanelSource::Actions m_actions;
    std::function<void()> m_dismiss;

    kit::Observable<std::optional<QString>> m_panelDisplayId;
    kit::WorkItem m_deferredWarmupTask;
    bool m_warmupPending = false;
    QHash<QString, BackgroundPreset> m_lastNonTransparentPresetByTarget;

    UserMenuPanelHostView *m_host = nullptr;
    UserMenuOverviewSectionView *m_overview = nullptr;
    UserMenuQuickSettingsSectionView *m_quickSettings = nullptr;
    UserMenuFooterSectionView *m_footer = nullptr;
    MenuQuitRow *m_quitRow = nullptr;
    // The window whose keys the panel watches, once shown.
    QPointer<QWidget> m_keyWindow;

    // What the last render pass saw, for the preset memory's triggers.
    std::optional<std::optional<QString>> m_renderedTarget;
    std::optional<BackgroundPreset> m_renderedPreset;
    bool m_isVisible = false;
    bool m_renderQueued = false;
    bool m_stale = true;
    int m_renderPassCount = 0;
    kit::Subscription m_updateSubscription;
    kit::Subscription m_launchAtLoginSubscription;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
