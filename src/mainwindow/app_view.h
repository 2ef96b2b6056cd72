#pragma once

#include "faces/core/face_category.h"
#include "kit/observable.h"
#include "kit/subscription.h"
#include "kit/views/appearance.h"
#include "kit/work_item.h"
#include "mainwindow/app_view_overlays.h"
#include "mainwindow/face_card_view.h"
#include "mainwindow/face_filter.h"
#include "services/app_notifications.h"
#include "settings/display_apply_target.h"
#include "settings/display_descriptor.h"

#include <QLatin1String>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppWindowScreenDetector;
class ColorsSection;
class UpdateController;
class ToviraFade;
class ClockFace;
class FaceGalleryView;
class FaceRegistry;
class FaceSelection;
class GalleryPreviewRefresh;
class MainWindowHeader;
class ResetSection;
class SettingsSection;
class SettingsSidebar;
class LaunchAtLogin;
class QBoxLayout;
class QLocale;
class QScrollArea;
class QUrl;
class UserSettings;

namespace kit {
class Defaults;
class NotificationCenter;
}

// What an AppView reads besides its own state. Empty members take the process-wide ones; tests pass
// their own.
struct AppViewEnvironment
{
    UserSettings *settings = nullptr; // null: UserSettings::shared()
    const FaceRegistry *registry = nullptr; // null: FaceRegistry::shared()
    kit::Defaults *defaults = nullptr; // null: kit::Defaults::standard()
    LaunchAtLogin *launchAtLogin = nullptr; // null: LaunchAtLogin::shared()
    UpdateController *updateController = nullptr; // null: UpdateController::shared()
    // The connected displays in screen order; empty: DisplayDescriptor::connectedDisplays.
    std::function<QList<DisplayDescriptor>()> connectedDisplays;
    // The face the on-desktop editor is editing while it is active; empty: none is known (the shell's
    // factory reads the editor's state).
    std::function<std::optional<QString>()> editingFaceId;
    // Opens a web address in the user's browser; empty: QDesktopServices (xdg-open), never a shell.
    std::function<void(const QUrl &)> openUrl;
};


// The root view of the main window: the settings sidebar column beside the detail column (header above
// the face gallery), the full-window overlays (tutorial, What's New, About) and the window's alerts. It
// owns all window-wide state; the sidebar, header and gallery read and write it.
//
// Evaluation: a change of the view's state, of one of its stored settings (standard defaults) or of a
// settings member read during the last pass schedules one evaluation pass on the next turn of the main
// queue, however many changes come before it. A pass reconfigures the children from the state and
// creates or drops those whose identity came or went (an overlay, an alert), so a new identity starts
// with fresh state. The parts built on the view add their own steps to the pass (addEvaluationStep).
//
// Lifecycle: showing the view (not a window manager's remap) is its appearance; hiding it (the window
// closing) its disappearance. Main thread only; the shell creates one per main window.
class AppView : public QWidget
{
    Q_OBJECT

public:
    using ScreenSaverAlertContext = AppViewOverlays::ScreenSaverAlertContext;

    // Pending continuous colour edits, installed by the colour sidebar: whether an edit waits, and the
    // write of it (which also stops its commit timer).
    struct ColorCommit
    {
        std::function<bool()> hasPending;
        std::function<void()> flush;
    };

    using Overlay = AppViewOverlays::Overlay;

    // Notifications the view receives on the default centre besides the shell's: show the tutorial; edit
    // a face on the desktop, whose user info editCurrentFaceIdKey holds the face id as a string (anything
    // else: none) or "__demo_close__", which ends the editing session without reopening the window.
    static constexpr QLatin1String showOnboardingNotification = AppNotifications::showOnboarding;
    static constexpr QLatin1String editCurrentFaceNotification = AppNotifications::editCurrentFace;
    static constexpr QLatin1String editCurrentFaceIdKey { "faceId" };

    // Stored settings (standard defaults).
    static constexpr const char *displayApplyTargetKey = "tovira_display_apply_target";
    static constexpr const char *appColorTabKey = "tovira_app_color_tab";
    static constexpr const char *expandedSidebarSectionKey = "tovira_expanded_sidebar_section";
    static constexpr const char *suppressColorOverrideWarningKey = "tovira_suppress_global_color_override_warning";

    // Widths and insets, in points.
    static constexpr int sidebarWidth = 352;
    static constexpr QSize minimumContentSize { 1040, 700 };

    // `displayId`: the display the window opens on; `onSelect` applies a face to every display that
    // follows the global face (the shell's AppDelegate::selectFace).
    AppView(const std::optional<QString> &displayId, std::function<void(const QString &faceId)> onSelect,
        AppViewEnvironment environment = {}, QWidget *parent = nullptr);
    ~AppView() override;

    UserSettings &settings() const { return *m_settings; }
    LaunchAtLogin &launchAtLogin() const { return *m_launchAtLogin; }
    UpdateController &updateController() const { return *m_updateController; }
    const FaceRegistry &registry() const { return *m_registry; }

    // ---- View state (each read registers with observation tracking; each write schedules a pass) ----

    // The overlays' flags and the alerts' contexts live with the overlays.
    bool showAbout() const { return m_overlays->showAbout(); }
    // `animation`: the fade's duration in seconds (0: none).
    void setShowAbout(bool show, double animation = 0.0) { m_overlays->setShowAbout(show, animation); }
    QString searchText() const { return m_searchText.get(); }
    void setSearchText(const QString &text) { m_searchText.set(text); }
    FaceFilter selectedFilter() const { return m_selectedFilter.get(); }
    void setSelectedFilter(const FaceFilter &filter) { m_selectedFilter.set(filter); }
    bool isSearchFocused() const { return m_isSearchFocused.get(); }
    void setSearchFocused(bool focused) { m_isSearchFocused.set(focused); }
    bool isSearchHovered() const { return m_isSearchHovered.get(); }
    void setSearchHovered(bool hovered) { m_isSearchHovered.set(hovered); }
    bool suppressGalleryCardPreviewRendering() const { return m_suppressGalleryCardPreviewRendering.get(); }
    void setSuppressGalleryCardPreviewRendering(bool suppress)
    {
        m_suppressGalleryCardPreviewRendering.set(suppress);
    }
    std::optional<ScreenSaverAlertContext> screenSaverAlertContext() const
    {
        return m_overlays->screenSaverAlertContext();
    }
    void setScreenSaverAlertContext(const std::optional<ScreenSaverAlertContext> &context)
    {
        m_overlays->setScreenSaverAlertContext(context);
    }
    std::optional<QString> appWindowDisplayId() const { return m_appWindowDisplayId.get(); }
    void setAppWindowDisplayId(const std::optional<QString> &displayId) { m_appWindowDisplayId.set(displayId); }
    bool showResetAllConfirmation() const { return m_overlays->showResetAllConfirmation(); }
    void setShowResetAllConfirmation(bool show) { m_overlays->setShowResetAllConfirmation(show); }
    bool showOnboarding() const { return m_overlays->showOnboarding(); }
    void setShowOnboarding(bool show, double animation = 0.0);
    bool showWhatsNew() const { return m_overlays->showWhatsNew(); }
    void setShowWhatsNew(bool show, double animation = 0.0) { m_overlays->setShowWhatsNew(show, animation); }
    bool showWhatsNewManual() const { return m_overlays->showWhatsNewManual(); }
    void setShowWhatsNewManual(bool show, double animation = 0.0)
    {
        m_overlays->setShowWhatsNewManual(show, animation);
    }

    // ---- Stored settings -------------------------------------------------------------------------------

    QString displayApplyTargetStorage() const; // "global" when absent
    void setDisplayApplyTargetStorage(const QString &value);
    QString appColorSectionTabRaw() const; // "background" when absent
    void setAppColorSectionTabRaw(const QString &value);
    QString expandedSidebarSectionRaw() const; // "" (every section collapsed) when absent
    void setExpandedSidebarSectionRaw(const QString &value);
    bool suppressColorOverrideWarning() const; // false when absent
    void setSuppressColorOverrideWarning(bool suppress);

    // ---- Face selection and apply target -----------------------------------------------------------------

    // The stored apply target, the face in effect for it and the gallery's pick.
    FaceSelection &selection() const { return *m_selection; }
    // When the sidebar column comes on screen: the launch-at-login switch, then the display records.
    void syncDisplaysForApplyTarget();
    // After a change of the screens: the display records, one "sync" diagnostics event, normalisation.
    void resyncDisplaysAfterScreenChange();
    // Keeps appWindowDisplayId() equal to the display the window is on; the apply target follows it.
    AppWindowScreenDetector *screenDetector() const { return m_screenDetector.get(); }

    // ---- Face gallery -----------------------------------------------------------------------------------
    // Lists keep the registry's order; a favourite id the registry lacks is neither shown nor counted.

    struct CategorySection
    {
        FaceCategory category;
        QList<const ClockFace *> faces;
    };

    // Every face, or those whose name contains the search text as typed (kit::localizedContains).
    QList<const ClockFace *> searchedFaces() const;
    // The searched faces narrowed by the selected filter.
    QList<const ClockFace *> filteredFaces() const;
    // The favourite faces, whatever the search and filter.
    QList<const ClockFace *> favoriteFaces() const;
    // Per category in declaration order, its filtered faces; a category without faces has no entry.
    QList<CategorySection> categorySections() const;
    bool isSearchOrFilterActive() const;
    // The count of a filter tab: registry totals, ignoring the search.
    int filterFaceCount(const FaceFilter &filter) const;
    // The identity of the card that shows the displayed selected face in the current mode ("flat-",
    // "favorites-" or "category-<category>-" and the id); none when no card shows it.
    std::optional<QString> faceCardIdentity() const;
    // The nine fields of the apply target's display-level (or global) colours, joined with "|".
    QString galleryBackgroundCacheKey() const;
    // The card of `face` with the values of this pass.
    FaceCardView::Value faceCard(const ClockFace &face, const QString &selectedFaceId, const QString &backgroundCacheKey);
    // Scrolls the selected face's card to the middle of the gallery on the next turn of the main queue
    // (ease-in-out 0.3 s when animated); nothing when no card shows it.
    void scrollToSelectedCard(bool animated);
    void scrollToCard(const QString &identity, bool animated);
    // A scroll movement of the gallery: preview builds wait (PreviewBuildScheduler::noteScrollActivity).
    void noteGalleryScroll();
    // While previews are held back: lifts the hold 0.18 s from now, unless the returned item is cancelled
    // first. Nothing (an empty item) otherwise.
    kit::WorkItem scheduleGalleryPreviewWarmup();
    // The search field's clear button and the empty state's "Clear Search": the filter stays.
    void clearSearch() { setSearchText(QString()); }
    FaceGalleryView *gallery() const { return m_gallery; }
    // The scroll animation's target while one runs (the scroll bar's value).
    std::optional<int> galleryScrollTarget() const;

    // ---- Header ------------------------------------------------------------------------------------------

    // The title row, the search-and-filter row, the "Apply to" row and the actions they run.
    MainWindowHeader &header() const { return *m_header; }

    // ---- Settings sidebar (app_view_sidebar.cpp) ---------------------------------------------------------

    // The sidebar's sections, which one is open, the Reset section's visibility and the action rows.
    SettingsSidebar &sidebar() const { return *m_sidebar; }
    // The review page for the language of `locale` ("en", "fr", "de", "es", "ja" or "ko", else "en") on the
    // site's root: "<root>/<code>/reviews".
    static QString reviewPageAddress(const QLocale &locale);
    // Opens the review page of the current locale; an address that does not form a valid URL opens nothing.
    void leaveReviewURL();
    void reportBug();

    // ---- Settings and Energy -----------------------------------------------------------------------------

    // The Settings and Energy sections' rows and their writes.
    SettingsSection &generalSettings() const { return *m_general; }

    // ---- Colours -----------------------------------------------------------------------------------------

    // The Colors section's tab strip, picker and bindings, its override confirmation and colour commit.
    ColorsSection &colors() const { return *m_colors; }

    // ---- Resets -------------------------------------------------------------------------------------------

    // The Reset section's rows and the "Reset All" confirmation.
    ResetSection &resets() const { return *m_resets; }

    // ---- Lifecycle and notifications ------------------------------------------------------------------

    void handleAppear();
    void onDisappear();
    // When the cards' previews render again: wallpaper and workspace changes while the view shows, and
    // every opening of the main window.
    GalleryPreviewRefresh &previewRefresh() const { return *m_previewRefresh; }
    void handleShowOnboarding();
    // `requested`: the face id the notification carried, when it was text.
    void handleEditCurrentFace(const std::optional<QString> &requested);
    void handleFocusSearch();
    void refreshLaunchAtLoginState();
    void finishOnboarding(OnboardingExitReason reason);
    void editFaceOnDesktop(const QString &faceId, const std::optional<QString> &preferredDisplayId);
    void beginDesktopEditing(const QString &faceId, const std::optional<QString> &preferredDisplayId);
    void flushPendingColorEdits();

    // The pending colour edits (the colour sidebar installs them).
    void setColorCommit(ColorCommit commit) { m_colorCommit = std::move(commit); }
    // The gallery's preview warm-up, started on appearance; the item it returns is cancelled on
    // disappearance.
    void setGalleryPreviewWarmup(std::function<kit::WorkItem()> warmup) { m_startGalleryPreviewWarmup = std::move(warmup); }

    // ---- Composition ----------------------------------------------------------------------------------

    // Where the parts of the window go: the sidebar's sections, the header's rows, the gallery's content.
    QBoxLayout *sidebarContentLayout() const { return m_sidebarContentLayout; }
    QBoxLayout *headerLayout() const { return m_headerLayout; }
    QBoxLayout *galleryContentLayout() const { return m_galleryContentLayout; }
    QWidget *sidebarColumn() const { return m_sidebarColumn; }
    QWidget *detailColumn() const { return m_detailColumn; }
    QScrollArea *sidebarScrollArea() const { return m_sidebarScroll; }
    QScrollArea *galleryScrollArea() const { return m_galleryScroll; }
    // Runs `step` in every pass from the next one on, inside the observation scope, after the view's own
    // state hooks and before its overlays and alerts are configured.
    void addEvaluationStep(std::function<void()> step);

    // Passes run so far, and whether one is scheduled.
    int evaluationCount() const { return m_evaluationCount; }
    bool isEvaluationScheduled() const { return m_evaluationScheduled; }
    // The overlays' layers and the alerts shown now.
    AppViewOverlays &overlays() const { return *m_overlays; }
    // The window's background in an appearance (the gallery's cards clip their previews against it).
    static QColor windowColor(kit::Appearance::Name appearance);
    // Whether the tutorial is due: the launch-state migration first, then neither onboarding flag true.
    static bool isTutorialDue(kit::Defaults &defaults);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct StoredValues
    {
        QString displayApplyTarget;
        QString appColorTab;
        QString expandedSection;
        bool suppressWarning = false;
        bool operator==(const StoredValues &) const = default;
    };

    void buildLayout();
    void observeNotifications();
    void scheduleEvaluation();
    void evaluate();
    void evaluateBody();
    void runStateHooks();
    StoredValues readStoredValues() const;
    QList<DisplayDescriptor> connectedDisplays() const;
    void sidebarDidAppear();
    void sidebarDidDisappear();
    void buildGallery();
    void buildSidebar();
    // The Colors section's tab strip and picker; the Reset section's rows.
    QList<QWidget *> colorsSection();
    QList<QWidget *> resetSection();
    void openUrl(const QUrl &url) const;
    void installScreenDetector();
    void configureGallery(const QString &selectedFaceId, const QString &backgroundCacheKey);
    void updateGalleryCardVisibility();

    UserSettings *m_settings;
    const FaceRegistry *m_registry;
    kit::Defaults *m_defaults;
    LaunchAtLogin *m_launchAtLogin;
    UpdateController *m_updateController;
    AppViewEnvironment m_environment;
    std::unique_ptr<FaceSelection> m_selection;

    kit::Observable<QString> m_searchText;
    kit::Observable<FaceFilter> m_selectedFilter;
    kit::Observable<bool> m_isSearchFocused { false };
    kit::Observable<bool> m_isSearchHovered { false };
    kit::Observable<bool> m_suppressGalleryCardPreviewRendering { true };
    kit::Observable<std::optional<QString>> m_appWindowDisplayId;

    kit::WorkItem m_galleryPreviewWarmupTask;
    ColorCommit m_colorCommit;
    std::function<kit::WorkItem()> m_startGalleryPreviewWarmup;

    // Notification receivers, live for the view's life; the screen-change one while the sidebar shows.
    std::vector<kit::Subscription> m_receivers;
    kit::Subscription m_screenParametersObserver;
    kit::Subscription m_defaultsObserver;

    // The evaluation pass.
    std::vector<std::function<void()>> m_evaluationSteps;
    bool m_evaluationScheduled = false;
    bool m_isEvaluating = false;
    int m_evaluationCount = 0;
    StoredValues m_storedValues;
    std::optional<std::optional<QString>> m_lastWindowDisplayId; // none before the first pass
    std::optional<QString> m_lastCurrentFaceId;

    QWidget *m_sidebarColumn = nullptr;
    QWidget *m_detailColumn = nullptr;
    QScrollArea *m_sidebarScroll = nullptr;
    QScrollArea *m_galleryScroll = nullptr;
    QBoxLayout *m_sidebarContentLayout = nullptr;
    QBoxLayout *m_headerLayout = nullptr;
    QBoxLayout *m_galleryContentLayout = nullptr;
    FaceGalleryView *m_gallery = nullptr;
    std::unique_ptr<ToviraFade> m_galleryScrollAnimation;
    int m_galleryScrollFrom = 0;
    int m_galleryScrollTo = 0;

    // The window's display, for appWindowDisplayId().
    std::unique_ptr<AppWindowScreenDetector> m_screenDetector;

    // A change of the login item asks for a pass, which shows it in the Settings section's switch.
    kit::Subscription m_launchAtLoginObserver;

    std::unique_ptr<MainWindowHeader> m_header;
    std::unique_ptr<SettingsSection> m_general;
    std::unique_ptr<ColorsSection> m_colors;
    std::unique_ptr<ResetSection> m_resets;
    std::unique_ptr<SettingsSidebar> m_sidebar;
    std::unique_ptr<AppViewOverlays> m_overlays;
    std::unique_ptr<GalleryPreviewRefresh> m_previewRefresh;
};
