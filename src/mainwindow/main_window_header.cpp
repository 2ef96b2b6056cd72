// The main window's header: the title row with the action strip in its full or compact tier, the
// search-and-filter row, the "Apply to" row while two or more displays are connected, and the actions they
// run.
#include "mainwindow/main_window_header.h"

#include "kit/notification_center.h"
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
#include <QPointer>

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
        const QColor separator
            = ToviraColors::primary(ToviraColors::appearanceOf(this), searchSeparatorOpacity);
        for (ToviraHairline *line : findChildren<ToviraHairline *>(Qt::FindDirectChildrenOnly)) {
            if (line->color() != separator)
                line->setColor(separator);
        }
    }
};

} // namespace

MainWindowHeader::MainWindowHeader(Inputs inputs, Requests requests)
    : m_inputs(std::move(inputs))
    , m_requests(std::move(requests))
{
}

MainWindowHeader::~MainWindowHeader() = default;

// ---- Rows -------------------------------------------------------------------------------------------------

void MainWindowHeader::makeRows(QBoxLayout *layout)
{
    m_layout = layout;
    const QPointer<MainWindowHeader> header(this);
    m_headerTitleRow = new HeaderTitleRow(QCoreApplication::applicationVersion(), [header](qreal width) {
        if (header)
            header->updateHeaderLayoutTier(width);
    });
    m_layout->addWidget(m_headerTitleRow);

    auto *searchRow = new SearchAndFilterRow;
    searchRow->setObjectName(QStringLiteral("searchAndFilterRow"));
    searchRow->setFixedHeight(searchRowHeight);
    auto *row = new QHBoxLayout(searchRow);
    // The tabs run to the trailing edge of the column.
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(0);
    m_searchField = new HeaderSearchField(searchRow);
    row->addWidget(m_searchField, 0, Qt::AlignVCenter);
    // The row has no window yet: the column it goes into tells the appearance.
    auto *separator = new ToviraHairline(
        ToviraColors::primary(ToviraColors::appearanceOf(m_layout->parentWidget()), searchSeparatorOpacity),
        ToviraHairline::Orientation::vertical, searchRow);
    separator->setObjectName(QStringLiteral("searchSeparator"));
    row->addWidget(separator);
    m_filterTabStrip = new FilterTabStrip(
        [header](const FaceFilter &filter) {
            if (header)
                header->m_inputs.selectedFilter.set(filter);
        },
        searchRow);
    row->addWidget(m_filterTabStrip, 1);
    ToviraColors::repaintOnAppearanceChange(searchRow);
    m_layout->addWidget(searchRow);

    // Bound both ways: what the field reports is written only when it differs, so that the field taking the
    // state's focus in a pass asks for no further pass.
    connect(m_searchField, &HeaderSearchField::textEdited, this, [this](const QString &text) {
        if (text != m_inputs.searchText.get())
            m_inputs.searchText.set(text);
    });
    connect(m_searchField, &HeaderSearchField::focusChanged, this, [this](bool focused) {
        if (focused != m_inputs.searchFocused.get())
            m_inputs.searchFocused.set(focused);
    });
    connect(m_searchField, &HeaderSearchField::hoveredChanged, this, [this](bool hovered) {
        if (hovered != m_inputs.searchHovered.get())
            m_inputs.searchHovered.set(hovered);
    });
    // The filter stays.
    connect(m_searchField, &HeaderSearchField::clearClicked, this,
        [this] { m_inputs.searchText.set(QString()); });

    // The update item is shown as soon as a version is known or cleared.
    m_updateVersionObserver
        = m_inputs.updateController->availableUpdateVersion().subscribe([header](const auto &) {
              if (header)
                  header->m_requests.reevaluate();
          });
    // The displays are read when the row is built: every change of the screens builds the row again.
    m_screenObserver = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::screenParametersDidChange, nullptr, [header](const kit::Notification &) {
            if (!header)
                return;
            header->m_applyTargetRowStale = true;
            header->m_requests.reevaluate();
        });
}

void MainWindowHeader::configure()
{
    // The title row's trailing group: a new strip when the update item comes or goes, another container when
    // the tier changes.
    const bool compact = headerLayoutTier() == HeaderLayoutTier::compact;
    const std::optional<QString> version = m_inputs.updateController->availableUpdateVersion().get();
    HeaderActionStrip *strip = m_headerTitleRow->strip();
    if (!strip || strip->updateVersion() != version) {
        const QPointer<MainWindowHeader> header(this);
        HeaderActionStrip::Actions actions;
        actions.about = [header] {
            if (header)
                header->m_requests.showAbout(headerActionAnimation);
        };
        actions.whatsNew = [header] {
            if (header)
                header->m_requests.showWhatsNew(headerActionAnimation);
        };
        actions.tutorial = [header] {
            if (header)
                header->relaunchOnboarding();
        };
        actions.installUpdate = [header] {
            if (header)
                header->installAvailableUpdate();
        };
        m_headerTitleRow->setStrip(new HeaderActionStrip(version, std::move(actions)), compact);
    } else if (m_headerTitleRow->isCompact() != compact) {
        m_headerTitleRow->setStrip(strip, compact);
    }

    // The search field and the tabs show the state.
    m_searchField->setText(m_inputs.searchText.get());
    m_searchField->setFocused(m_inputs.searchFocused.get());
    QList<int> counts;
    for (const FaceFilter &filter : FaceFilter::allFilters())
        counts.append(m_inputs.filterFaceCount(filter));
    m_filterTabStrip->setTabs(counts, m_inputs.selectedFilter.get());

    // The apply-target row, with the divider above it, while two or more displays are connected.
    const QList<DisplayDescriptor> displays = m_inputs.connectedDisplays();
    const QList<DisplayTargetOption> options = DisplayTargetOption::options(displays);
    const bool wanted = displays.size() >= 2;
    if (m_applyTargetPicker
        && (!wanted || m_applyTargetRowStale || m_applyTargetPicker->options() != options)) {
        delete m_applyTargetPicker;
        delete m_applyTargetDivider;
        m_applyTargetPicker = nullptr;
        m_applyTargetDivider = nullptr;
    }
    m_applyTargetRowStale = false;
    const QString title = ApplyTargetPicker::menuTitle(options, m_inputs.selection->resolvedApplyTarget());
    if (wanted && !m_applyTargetPicker) {
        m_applyTargetDivider = new ToviraDivider;
        m_applyTargetDivider->setObjectName(QStringLiteral("applyTargetDivider"));
        m_layout->addWidget(m_applyTargetDivider);
        const QPointer<MainWindowHeader> header(this);
        m_applyTargetPicker
            = new ApplyTargetPicker(options, title, [header](const DisplayTargetOption &option) {
                  if (header)
                      header->setApplyTarget(option);
              });
        m_layout->addWidget(m_applyTargetPicker);
    } else if (m_applyTargetPicker) {
        m_applyTargetPicker->setTitle(title);
    }
}

// ---- Actions ----------------------------------------------------------------------------------------------

void MainWindowHeader::updateHeaderLayoutTier(qreal width)
{
    const HeaderLayoutTier tier
        = width < headerCompactBelowWidth ? HeaderLayoutTier::compact : HeaderLayoutTier::full;
    if (tier != m_headerLayoutTier.get())
        setHeaderLayoutTier(tier);
}

void MainWindowHeader::relaunchOnboarding()
{
    m_inputs.launchAtLogin->refresh();
    m_requests.showTutorial(headerActionAnimation);
}

void MainWindowHeader::installAvailableUpdate()
{
    m_inputs.updateController->clearAvailableUpdateVersion();
    m_inputs.updateController->checkForUpdates();
}

QList<DisplayTargetOption> MainWindowHeader::applyTargetOptions() const
{
    return DisplayTargetOption::options(m_inputs.connectedDisplays());
}

QString MainWindowHeader::applyTargetMenuTitle() const
{
    return ApplyTargetPicker::menuTitle(applyTargetOptions(), m_inputs.selection->resolvedApplyTarget());
}

void MainWindowHeader::setApplyTarget(const DisplayTargetOption &option)
{
    m_inputs.storeApplyTarget(option.target.storageString());
}
