// The root view's state, its two columns, the detector of the window's display and its evaluation pass,
// which ends with the overlays and alerts (AppViewOverlays). Face selection and the lifecycle live beside it
// (app_view_selection.cpp, app_view_lifecycle.cpp).
#include "mainwindow/app_view.h"

#include "faces/core/face_fonts.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/inline_raster.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "mainwindow/app_window_screen_detector.h"
#include "mainwindow/colors_section.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/gallery_preview_refresh.h"
#include "mainwindow/main_window_header.h"
#include "mainwindow/reset_section.h"
#include "mainwindow/screen_saver_setup.h"
#include "mainwindow/settings_section.h"
#include "mainwindow/settings_sidebar.h"
#include "services/app_notifications.h"
#include "services/launch_at_login.h"
#include "services/update_controller.h"
#include "settings/launch_state.h"
#include "settings/user_settings.h"
#include "ui/scroll_edge_shadow_modifier.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_hairline.h"
#include "ui/tovira_scroll_pill_modifier.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The sidebar column: its tint under everything it holds.
class SidebarColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Looks the appearance up at each paint, so the tint needs no stored colour that could go
    // stale.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::InlineRaster::fillRect(painter, rect(), ToviraColors::primary(ToviraColors::appearanceOf(this), 0.04));
    }
};

// A scroll area that draws nothing of its own: the column's tint or the window shows through.
QScrollArea *makeScrollArea(QWidget *parent, QBoxLayout *&contentLayout, const QMargins &padding)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width. With the horizontal bar off, anything wider is cut
    // off instead of showing a bar.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    // Two nested layouts: the outer one holds the padding and the closing stretch, the inner one
    // is handed back through `contentLayout`. Callers can then simply append rows, which stay
    // packed at the top, without having to insert them before the stretch.
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(padding);
    outer->setSpacing(0);
    contentLayout = new QVBoxLayout;
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    outer->addLayout(contentLayout);
    outer->addStretch(1);
    area->setWidget(content);
    // setWidget() makes the content paint the window colour over the column's tint.
    content->setAutoFillBackground(false);
    return area;
}

} // namespace

// Null pointers in `environment` fall back to the shared objects. They are read out before
// `environment` is moved into m_environment, and the helpers after that use the resulting members,
// so the members' declaration order has to agree with this list. The helpers mostly get closures
// over the view in place of values: they read the state of the moment at each call, and their
// changes come back through the view's own setters.
AppView::AppView(const std::optional<QString> &displayId, std::function<void(const QString &faceId)> onSelect,
    AppViewEnvironment environment, QWidget *parent)
    : QWidget(parent)
    , m_settings(environment.settings ? environment.settings : &UserSettings::shared())
    , m_registry(environment.registry ? environment.registry : &FaceRegistry::shared())
    , m_defaults(environment.defaults ? environment.defaults : &kit::Defaults::standard())
    , m_launchAtLogin(environment.launchAtLogin ? environment.launchAtLogin : &LaunchAtLogin::shared())
    , m_updateController(
          environment.updateController ? environment.updateController : &UpdateController::shared())
    , m_environment(std::move(environment))
    , m_selection(std::make_unique<FaceSelection>(FaceSelection::Inputs {
          m_settings,
          m_registry,
          [this] { return displayApplyTargetStorage(); },
          [this](const QString &value) { setDisplayApplyTargetStorage(value); },
          [this] { return connectedDisplays(); },
          std::move(onSelect),
      }))
    , m_appWindowDisplayId(displayId)
    , m_header(std::make_unique<MainWindowHeader>(
          MainWindowHeader::Inputs {
              m_updateController,
              m_launchAtLogin,
              m_selection.get(),
              [this] { return connectedDisplays(); },
              { [this] { return searchText(); }, [this](const QString &text) { setSearchText(text); } },
              { [this] { return isSearchFocused(); }, [this](bool focused) { setSearchFocused(focused); } },
              { [this] { return isSearchHovered(); }, [this](bool hovered) { setSearchHovered(hovered); } },
              { [this] { return selectedFilter(); },
                  [this](const FaceFilter &filter) { setSelectedFilter(filter); } },
              [this](const FaceFilter &filter) { return filterFaceCount(filter); },
              [this](const QString &value) { setDisplayApplyTargetStorage(value); },
          },
          MainWindowHeader::Requests {
              [this](double animation) { setShowAbout(true, animation); },
              [this](double animation) { setShowWhatsNewManual(true, animation); },
              [this](double animation) { setShowOnboarding(true, animation); },
              [this] { scheduleEvaluation(); },
          }))
    , m_general(std::make_unique<SettingsSection>(SettingsSection::Inputs {
          m_settings,
          m_launchAtLogin,
          m_selection.get(),
          [this] { return connectedDisplays(); },
      }))
    , m_colors(std::make_unique<ColorsSection>(ColorsSection::Inputs {
          m_settings,
          m_selection.get(),
          [this] { return appColorSectionTabRaw(); },
          [this](const QString &value) { setAppColorSectionTabRaw(value); },
          [this] { return suppressColorOverrideWarning(); },
          [this](bool suppress) { setSuppressColorOverrideWarning(suppress); },
          [this] { return window(); },
      }))
    , m_resets(std::make_unique<ResetSection>(*m_settings, [this] { setShowResetAllConfirmation(true); }))
    , m_sidebar(std::make_unique<SettingsSidebar>(
          SettingsSidebar::Inputs {
              m_settings,
              m_updateController,
              { [this] { return expandedSidebarSectionRaw(); },
                  [this](const QString &value) { setExpandedSidebarSectionRaw(value); } },
              [this] { return m_colors->colorsHeaderOverrideKind(); },
          },
          SettingsSidebar::Requests {
              [this] { leaveReviewURL(); },
              [this] { reportBug(); },
              [this] { m_updateController->checkForUpdates(); },
              [this] { scheduleEvaluation(); },
          }))
    , m_overlays(std::make_unique<AppViewOverlays>(
          AppViewOverlays::Inputs {
              this,
              m_defaults,
              [this](std::function<void()> done) {
                  ScreenSaverSetup::of(*this).setUpScreenSaverForCurrentFace(std::move(done));
              },
              [this](OnboardingExitReason reason) { finishOnboarding(reason); },
              [this](QWidget *parent) { return m_resets->makeResetAllConfirmation(parent); },
          },
          isTutorialDue(*m_defaults)))
    , m_previewRefresh(std::make_unique<GalleryPreviewRefresh>(*m_settings))
{
    // The gallery draws every face: all their fonts join before this window lays out any text.
    FaceFonts::registerAll();
    setMinimumSize(minimumContentSize);
    setAutoFillBackground(true);
    // Must come before the builders below: it creates the header, sidebar and gallery layouts that
    // they fill, and the scroll areas around them.
    buildLayout();
    m_header->makeRows(m_headerLayout);
    // As an evaluation step, the header is brought up to date in each pass, after the gallery and
    // before the overlays.
    addEvaluationStep([this] { m_header->configure(); });
    buildSidebar();
    buildGallery();
    installScreenDetector();
    observeNotifications();
    // The baseline has to exist before the observer is added, since the observer decides by
    // comparing with it.
    m_storedValues = readStoredValues();
    m_defaultsObserver = m_defaults->addChangeObserver([view = QPointer<AppView>(this)] {
        // Told on the thread that wrote; the comparison reads the domain, which any thread may.
        kit::MainQueue::async([view] {
            if (!view || view->m_isEvaluating)
                return;
            // Writes made by an evaluation pass normally end here: evaluate() takes a new baseline
            // when it finishes, so the values compare equal and no further pass starts.
            const StoredValues stored = view->readStoredValues();
            if (stored == view->m_storedValues)
                return;
            // Only the open sidebar section changed (a header click): the sections are all that read it, so
            // they follow without a whole pass over the gallery and the header.
            StoredValues others = stored;
            // Puts the old section into the copy, so that the comparison covers the other three
            // values only. If just the section went from one name to another, the copy equals the
            // baseline and only the sidebar sections refresh. If the apply target changed too,
            // they differ and a whole pass is scheduled. With a pass already waiting, the short
            // way is not taken, as that pass covers the sections as well.
            others.expandedSection = view->m_storedValues.expandedSection;
            if (others == view->m_storedValues && !view->m_evaluationScheduled) {
                view->m_storedValues = stored;
                view->m_sidebar->refreshSidebarSections();
                return;
            }
            view->scheduleEvaluation();
        });
    });
    // The first pass runs directly, not through the queue, so the view is configured by the time
    // the constructor returns.
    evaluate();
}

// Ends the warm-up, the scroll animation and the detector while the view's other members and its
// child widgets still exist. Left to themselves, they would go in reverse order of declaration,
// among members they may still use.
AppView::~AppView()
{
    m_galleryPreviewWarmupTask.cancel();
    m_galleryScrollAnimation.reset();
    m_screenDetector.reset();
}

// paintEvent() compares the palette with this result, so it has to give the same colour each time
// for the same appearance.
QColor AppView::windowColor(kit::Appearance::Name appearance)
{
    // The regular window material, opaque.
    return appearance == kit::Appearance::Name::dark ? QColor(0x32, 0x32, 0x32) : QColor(0xEC, 0xEC, 0xEC);
}

// Not a mere query: it migrates the stored launch state first, so that the two flags are read in
// their migrated form. The tutorial is due only while it has been neither completed nor dismissed.
bool AppView::isTutorialDue(kit::Defaults &defaults)
{
    migrateLaunchState(defaults);
    return !defaults.boolValue(QStringLiteral("tovira_onboarding_completed"))
        && !defaults.boolValue(QStringLiteral("tovira_onboarding_dismissed"));
}

// ---- Layout ------------------------------------------------------------------------------------------

void AppView::buildLayout()
{
    // The sidebar has a fixed width and the detail column the only stretch, so all extra width
    // goes to the gallery side. Within each column the scroll area has the stretch, so extra
    // height goes there and not to the header.
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    m_sidebarColumn = new SidebarColumn(this);
    m_sidebarColumn->setObjectName(QStringLiteral("sidebarColumn"));
    m_sidebarColumn->setFixedWidth(sidebarWidth);
    auto *sidebar = new QVBoxLayout(m_sidebarColumn);
    sidebar->setContentsMargins(0, 0, 0, 0);
    sidebar->setSpacing(0);
    m_sidebarScroll = makeScrollArea(m_sidebarColumn, m_sidebarContentLayout, QMargins(0, 0, 0, 24));
    m_sidebarScroll->setObjectName(QStringLiteral("sidebarScrollArea"));
    // Switching the bar off only hides it; the area still scrolls by wheel and from code.
    m_sidebarScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new ToviraScrollPillModifier(m_sidebarScroll, 4, 3, 28);
    new ScrollEdgeShadowModifier(m_sidebarScroll, Qt::Vertical, 16, 0.15, Qt::TopEdge | Qt::BottomEdge);
    sidebar->addWidget(m_sidebarScroll, 1);
    // Clear space under the scroll view's end.
    sidebar->addSpacing(20);
    // Belongs to no layout: eventFilter() places it along the column's right edge whenever the
    // column is resized.
    auto *hairline = new ToviraHairline(
        ToviraColors::primary(ToviraColors::appearanceOf(this), 0.12), ToviraHairline::Orientation::vertical,
        m_sidebarColumn);
    hairline->setObjectName(QStringLiteral("sidebarHairline"));
    // It lies over the scroll area's edge, so clicks there have to pass through to what is
    // underneath.
    hairline->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lets eventFilter() see the column's resizes, for the hairline, and its shows and hides, for
    // sidebarDidAppear() and sidebarDidDisappear().
    m_sidebarColumn->installEventFilter(this);
    columns->addWidget(m_sidebarColumn);

    m_detailColumn = new QWidget(this);
    m_detailColumn->setObjectName(QStringLiteral("detailColumn"));
    auto *detail = new QVBoxLayout(m_detailColumn);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    m_headerLayout = new QVBoxLayout;
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(0);
    detail->addLayout(m_headerLayout);
    m_galleryScroll = makeScrollArea(m_detailColumn, m_galleryContentLayout, QMargins(20, 16, 20, 20));
    m_galleryScroll->setObjectName(QStringLiteral("galleryScrollArea"));
    m_galleryScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new ToviraScrollPillModifier(m_galleryScroll, 4, 3, 28);
    new ScrollEdgeShadowModifier(m_galleryScroll, Qt::Vertical, 16, 0.25, Qt::TopEdge | Qt::BottomEdge);
    detail->addWidget(m_galleryScroll, 1);
    columns->addWidget(m_detailColumn, 1);

    // Called once both columns exist, because Qt stacks a new child widget above its earlier
    // siblings.
    m_overlays->makeLayers();

    ToviraColors::repaintOnAppearanceChange(this);
    // First colours for the automatic background fill; paintEvent() corrects them when the
    // appearance changes later.
    QPalette palette = this->palette();
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    palette.setColor(QPalette::Window, windowColor(appearance));
    palette.setColor(QPalette::WindowText, ToviraColors::primary(appearance));
    setPalette(palette);
}

void AppView::installScreenDetector()
{
    // The callback holds a guarded pointer, so a report that arrives after the view is gone does
    // nothing.
    const QPointer<AppView> view(this);
    m_screenDetector
        = std::make_unique<AppWindowScreenDetector>(this, [view](const std::optional<QString> &displayId) {
              if (view)
                  view->setAppWindowDisplayId(displayId);
          });
}

void AppView::paintEvent(QPaintEvent *event)
{
    // The material follows the appearance, which may have changed since the palette was set.
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    // Qt has already filled the background with the old colour when this runs. The changed palette
    // asks for another paint, which shows the new colour; on that one the colours agree and the
    // palette is left alone, so the repainting ends.
    if (palette().color(QPalette::Window) != windowColor(appearance)) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, windowColor(appearance));
        palette.setColor(QPalette::WindowText, ToviraColors::primary(appearance));
        setPalette(palette);
    }
    QWidget::paintEvent(event);
}

void AppView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlays are sized by hand, not by the columns' layout, and have to cover the whole view
    // after each resize.
    m_overlays->setGeometry(rect());
}

bool AppView::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the gallery or of its viewport changes which cards are in sight, even when
    // nobody scrolls.
    if ((watched == m_gallery || (m_galleryScroll && watched == m_galleryScroll->viewport()))
        && event->type() == QEvent::Resize) {
        updateGalleryCardVisibility();
    }
    if (watched == m_sidebarColumn) {
        switch (event->type()) {
        case QEvent::Resize:
            if (auto *hairline = m_sidebarColumn->findChild<ToviraHairline *>(QStringLiteral("sidebarHairline"))) {
                // Flush with the right edge: in a column 200 wide, a hairline 1 wide goes to x
                // 199. Raising it keeps the scroll area from covering it.
                const int width = hairline->sizeHint().width();
                hairline->setGeometry(m_sidebarColumn->width() - width, 0, width, m_sidebarColumn->height());
                hairline->raise();
            }
            break;
        // A window manager's unmap and map (minimising) is no disappearance.
        case QEvent::Show:
            if (!event->spontaneous())
                sidebarDidAppear();
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                sidebarDidDisappear();
            break;
        default:
            break;
        }
    }
    // The branches above only watch: the event still goes on to its receiver.
    return QWidget::eventFilter(watched, event);
}

void AppView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system. As with the sidebar column, only a show the
    // program asked for counts as appearing, so restoring a minimised window does not run
    // handleAppear() again.
    if (!event->spontaneous())
        handleAppear();
}

void AppView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        onDisappear();
}

void AppView::addEvaluationStep(std::function<void()> step)
{
    // Steps run in the order they were added. Scheduling a pass here means a step added late does
    // not have to wait for some other change to run for the first time.
    m_evaluationSteps.push_back(std::move(step));
    scheduleEvaluation();
}

// ---- Stored settings -----------------------------------------------------------------------------------

QString AppView::displayApplyTargetStorage() const
{
    // A missing value reads as "global", so callers need no case for a setting that was never
    // stored.
    return m_defaults->string(key(displayApplyTargetKey)).value_or(QStringLiteral("global"));
}

void AppView::setDisplayApplyTargetStorage(const QString &value)
{
    // Only writes. The view follows through the change observer added in the constructor, which
    // compares the stored values and schedules a pass; the other setters of stored values work the
    // same way.
    m_defaults->set(key(displayApplyTargetKey), value);
}

QString AppView::appColorSectionTabRaw() const
{
    return m_defaults->string(key(appColorTabKey)).value_or(QStringLiteral("background"));
}

void AppView::setAppColorSectionTabRaw(const QString &value)
{
    m_defaults->set(key(appColorTabKey), value);
}

QString AppView::expandedSidebarSectionRaw() const
{
    return m_defaults->string(key(expandedSidebarSectionKey)).value_or(QString());
}

void AppView::setExpandedSidebarSectionRaw(const QString &value)
{
    m_defaults->set(key(expandedSidebarSectionKey), value);
}

bool AppView::suppressColorOverrideWarning() const
{
    return m_defaults->boolValue(key(suppressColorOverrideWarningKey));
}

void AppView::setSuppressColorOverrideWarning(bool suppress)
{
    m_defaults->set(key(suppressColorOverrideWarningKey), suppress);
}

AppView::StoredValues AppView::readStoredValues() const
{
    // The values are matched to the fields of StoredValues by position. Three of them are strings,
    // so a swapped pair would still compile; keep this order in step with the struct.
    return { displayApplyTargetStorage(), appColorSectionTabRaw(), expandedSidebarSectionRaw(),
        suppressColorOverrideWarning() };
}

QList<DisplayDescriptor> AppView::connectedDisplays() const
{
    // Asked anew at each call and not cached here, so a display plugged in or removed shows up at
    // the next read. A function given in the environment takes precedence.
    return m_environment.connectedDisplays ? m_environment.connectedDisplays() : DisplayDescriptor::connectedDisplays();
}

// ---- Overlay flags -------------------------------------------------------------------------------------

void AppView::setShowOnboarding(bool show, double animation)
{
    // Refreshes only on the way from hidden to shown, and before the overlay gets the flag.
    // Showing it twice or hiding it leaves the login state alone.
    if (show && !m_overlays->showOnboarding()) {
        // The change hook: the tutorial's login switch shows the system's state.
        refreshLaunchAtLoginState();
    }
    m_overlays->setShowOnboarding(show, animation);
}

// ---- The evaluation pass -------------------------------------------------------------------------------

void AppView::scheduleEvaluation()
{
    // Merges requests: three changes in one turn of the main queue lead to a single pass. The flag
    // stays set until evaluate() starts.
    if (m_evaluationScheduled)
        return;
    m_evaluationScheduled = true;
    // The view may be destroyed before the queue gets to this block, hence the guarded pointer.
    kit::MainQueue::async([view = QPointer<AppView>(this)] {
        if (view)
            view->evaluate();
    });
}

void AppView::evaluate()
{
    // Cleared before the work starts, so a request made during the pass queues another one and is
    // not swallowed.
    m_evaluationScheduled = false;
    ++m_evaluationCount;
    m_isEvaluating = true;
    // The second function answers a change by scheduling, not by calling evaluate(), so a change
    // reported in the middle of a pass cannot start a nested one.
    kit::withObservationTracking([this] { evaluateBody(); },
        [view = QPointer<AppView>(this)] {
            if (view)
                view->scheduleEvaluation();
        });
    m_isEvaluating = false;
    // Read after the pass, so that whatever the pass wrote itself belongs to the new baseline.
    m_storedValues = readStoredValues();
}

void AppView::evaluateBody()
{
    // Comes first because the hooks may change the apply target or drop a pending pick, and the
    // selected face read just below has to reflect that.
    runStateHooks();
    // Read once per pass and handed to every card.
    configureGallery(m_selection->displayedSelectedFaceId(), galleryBackgroundCacheKey());
    // A step must not add another step from here, as the loop is walking the same container.
    for (const auto &step : m_evaluationSteps)
        step();
    // Last, so the overlays are configured from the state that the gallery and the steps have
    // left.
    m_overlays->configure();
}

void AppView::runStateHooks()
{
    // The window moved to another display (not its first value): the apply target follows it.
    const std::optional<QString> windowDisplayId = appWindowDisplayId();
    // If the first pass sees display A, it only records it; a later pass that sees B moves the
    // target, and the next one with B does nothing.
    if (m_lastWindowDisplayId && *m_lastWindowDisplayId != windowDisplayId)
        m_selection->normalizeApplyTarget(connectedDisplays(), windowDisplayId);
    m_lastWindowDisplayId = windowDisplayId;
    // The face in effect changed: a pick that caught up (or went stale) is dropped.
    const QString current = m_selection->currentFaceIdForTarget();
    // Compared after the apply target was settled above, since a new target can bring another face
    // into effect. The first pass has nothing to compare with, so opening the window does not
    // scroll from here.
    if (m_lastCurrentFaceId && *m_lastCurrentFaceId != current) {
        m_selection->clearSettledOptimisticSelection();
        scrollToSelectedCard(true);
    }
    // Recorded in each pass, so one change of face clears the pick and scrolls once only.
    m_lastCurrentFaceId = current;
}
