// The root view's header: the title row with the application's identity and the action strip in its full or
// compact tier, the search-and-filter row, and the "Apply to" row while two or more displays are connected;
// the actions they run; and the detector that keeps the window's display up to date.
#include "mainwindow/app_view.h"

#include "kit/notification_center.h"
#include "mainwindow/app_window_screen_detector.h"
#include "mainwindow/apply_target_picker.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/filter_tab_strip.h"
#include "mainwindow/header_action_strip.h"
#include "mainwindow/header_search_field.h"
#include "mainwindow/header_title_row.h"
#include "services/app_notifications.h"
#include "services/launch_at_login.h"
#include "services/update_controller.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_divider.h"
#include "ui/tovira_hairline.h"

#include <QBoxLayout>
#include <QCoreApplication>

namespace {

// The header's actions animate their overlay in over this long, whatever Reduce Motion says (seconds).
constexpr double headerActionAnimation = 0.25;
constexpr int searchRowHeight = 36;
constexpr qreal searchSeparatorOpacity = 0.12;

// The search-and-filter row: its separator follows the appearance.
class SearchAndFilterRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor separator = ToviraColors::primary(ToviraColors::appearanceOf(this), searchSeparatorOpacity);
        for (ToviraHairline *line : findChildren<ToviraHairline *>(Qt::FindDirectChildrenOnly)) {
            if (line->color() != separator)
                line->setColor(separator);
        }
    }
};

} // namespace

void AppView::buildHeader()
{
    const QPointer<AppView> view(this);
    m_headerTitleRow = new HeaderTitleRow(QCoreApplication::applicationVersion(), [view](qreal width) {
        if (view)
            view->updateHeaderLayoutTier(width);
    });
    m_headerLayout->addWidget(m_headerTitleRow);

    auto *searchRow = new SearchAndFilterRow;
    searchRow->setObjectName(QStringLiteral("searchAndFilterRow"));
    searchRow->setFixedHeight(searchRowHeight);
    auto *row = new QHBoxLayout(searchRow);
    // The tabs run to the trailing edge of the column.
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(0);
    m_searchField = new HeaderSearchField(searchRow);
    row->addWidget(m_searchField, 0, Qt::AlignVCenter);
    auto *separator = new ToviraHairline(ToviraColors::primary(ToviraColors::appearanceOf(this), searchSeparatorOpacity),
        ToviraHairline::Orientation::vertical, searchRow);
    separator->setObjectName(QStringLiteral("searchSeparator"));
    row->addWidget(separator);
    m_filterTabStrip = new FilterTabStrip([view](const FaceFilter &filter) {
        if (view)
            view->setSelectedFilter(filter);
    }, searchRow);
    row->addWidget(m_filterTabStrip, 1);
    ToviraColors::repaintOnAppearanceChange(searchRow);
    m_headerLayout->addWidget(searchRow);

    // Bound both ways: what the field reports is written only when it differs, so that the field taking the
    // state's focus in a pass asks for no further pass.
    connect(m_searchField, &HeaderSearchField::textEdited, this, [this](const QString &text) {
        if (text != m_searchText.get())
            setSearchText(text);
    });
    connect(m_searchField, &HeaderSearchField::focusChanged, this, [this](bool focused) {
        if (focused != m_isSearchFocused.get())
            setSearchFocused(focused);
    });
    connect(m_searchField, &HeaderSearchField::hoveredChanged, this, [this](bool hovered) {
        if (hovered != m_isSearchHovered.get())
            setSearchHovered(hovered);
    });
    connect(m_searchField, &HeaderSearchField::clearClicked, this, [this] { clearSearch(); });

    // The update item is shown as soon as a version is known or cleared.
    m_updateVersionObserver = m_updateController->availableUpdateVersion().subscribe([view](const auto &) {
        if (view)
            view->scheduleEvaluation();
    });
    // The displays are read when the header is built: every change of the screens builds the row again.
    m_headerScreenObserver = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::screenParametersDidChange, nullptr, [view](const kit::Notification &) {
            if (!view)
                return;
            view->m_applyTargetRowStale = true;
            view->scheduleEvaluation();
        });
    addEvaluationStep([this] { configureHeader(); });
}

void AppView::configureHeader()
{
    // The title row's trailing group: a new strip when the update item comes or goes, another container when
    // the tier changes.
    const bool compact = headerLayoutTier() == HeaderLayoutTier::compact;
    const std::optional<QString> version = m_updateController->availableUpdateVersion().get();
    HeaderActionStrip *strip = m_headerTitleRow->strip();
    if (!strip || strip->updateVersion() != version) {
        const QPointer<AppView> view(this);
        HeaderActionStrip::Actions actions;
        actions.about = [view] {
            if (view)
                view->setShowAbout(true, headerActionAnimation);
        };
        actions.whatsNew = [view] {
            if (view)
                view->setShowWhatsNewManual(true, headerActionAnimation);
        };
        actions.tutorial = [view] {
            if (view)
                view->relaunchOnboarding();
        };
        actions.installUpdate = [view] {
            if (view)
                view->installAvailableUpdate();
        };
        m_headerTitleRow->setStrip(new HeaderActionStrip(version, std::move(actions)), compact);
    } else if (m_headerTitleRow->isCompact() != compact) {
        m_headerTitleRow->setStrip(strip, compact);
    }

    // The search field and the tabs show the state.
    m_searchField->setText(searchText());
    m_searchField->setFocused(isSearchFocused());
    QList<int> counts;
    for (const FaceFilter &filter : FaceFilter::allFilters())
        counts.append(filterFaceCount(filter));
    m_filterTabStrip->setTabs(counts, selectedFilter());

    // The apply-target row, with the divider above it, while two or more displays are connected.
    const QList<DisplayDescriptor> displays = connectedDisplays();
    const QList<DisplayTargetOption> options = DisplayTargetOption::options(displays);
    const bool wanted = displays.size() >= 2;
    if (m_applyTargetPicker && (!wanted || m_applyTargetRowStale || m_applyTargetPicker->options() != options)) {
        delete m_applyTargetPicker;
        delete m_applyTargetDivider;
        m_applyTargetPicker = nullptr;
        m_applyTargetDivider = nullptr;
    }
    m_applyTargetRowStale = false;
    const QString title = ApplyTargetPicker::menuTitle(options, m_selection->resolvedApplyTarget());
    if (wanted && !m_applyTargetPicker) {
        m_applyTargetDivider = new ToviraDivider;
        m_applyTargetDivider->setObjectName(QStringLiteral("applyTargetDivider"));
        m_headerLayout->addWidget(m_applyTargetDivider);
        const QPointer<AppView> view(this);
        m_applyTargetPicker = new ApplyTargetPicker(options, title, [view](const DisplayTargetOption &option) {
            if (view)
                view->setApplyTarget(option);
        });
        m_headerLayout->addWidget(m_applyTargetPicker);
    } else if (m_applyTargetPicker) {
        m_applyTargetPicker->setTitle(title);
    }
}

void AppView::updateHeaderLayoutTier(qreal width)
{
    const HeaderLayoutTier tier = width < headerCompactBelowWidth ? HeaderLayoutTier::compact : HeaderLayoutTier::full;
    if (tier != m_headerLayoutTier.get())
        setHeaderLayoutTier(tier);
}

void AppView::relaunchOnboarding()
{
    m_launchAtLogin->refresh();
    setShowOnboarding(true, headerActionAnimation);
}

void AppView::installAvailableUpdate()
{
    m_updateController->clearAvailableUpdateVersion();
    m_updateController->checkForUpdates();
}

QList<DisplayTargetOption> AppView::applyTargetOptions() const
{
    return DisplayTargetOption::options(connectedDisplays());
}

QString AppView::applyTargetMenuTitle() const
{
    return ApplyTargetPicker::menuTitle(applyTargetOptions(), m_selection->resolvedApplyTarget());
}

void AppView::setApplyTarget(const DisplayTargetOption &option)
{
    setDisplayApplyTargetStorage(option.target.storageString());
}

void AppView::installScreenDetector()
{
    const QPointer<AppView> view(this);
    m_screenDetector = std::make_unique<AppWindowScreenDetector>(this, [view](const std::optional<QString> &displayId) {
        if (view)
            view->setAppWindowDisplayId(displayId);
    });
}
