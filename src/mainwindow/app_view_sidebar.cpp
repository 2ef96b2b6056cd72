// The root view's settings sidebar: seven collapsible sections of which at most one is open (remembered
// under "tovira_expanded_sidebar_section"), the divider and Reset section while something is customised,
// and three action rows; the review and bug-report pages, and the Colors header's notice. The sections'
// bodies are classes of their own (SettingsSection, ColorsSection, ResetSection).
#include "mainwindow/app_view.h"

#include "kit/localization.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/colors_section.h"
#include "mainwindow/reset_section.h"
#include "mainwindow/settings_section.h"
#include "mainwindow/sidebar_action_section.h"
#include "mainwindow/sidebar_pill_label.h"
#include "mainwindow/sidebar_status_rows.h"
#include "pickers/bug_report_page.h"
#include "services/launch_at_login.h"
#include "services/support_links.h"
#include "services/update_controller.h"
#include "settings/user_settings.h"
#include "ui/tovira_divider.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QSet>
#include <QUrl>

namespace {

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

// The languages the site has review pages in; any other gets the English page.
const QSet<QString> &reviewLanguages()
{
    static const QSet<QString> languages { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
        QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("ko") };
    return languages;
}

} // namespace

// ---- Sections ---------------------------------------------------------------------------------------------

QString AppView::sidebarSectionRawValue(SidebarSection section)
{
    switch (section) {
    case SidebarSection::settings:
        return QStringLiteral("settings");
    case SidebarSection::colors:
        return QStringLiteral("colors");
    case SidebarSection::topBarSync:
        return QStringLiteral("topBarSync");
    case SidebarSection::locationServices:
        return QStringLiteral("locationServices");
    case SidebarSection::nowPlaying:
        return QStringLiteral("nowPlaying");
    case SidebarSection::screensaver:
        return QStringLiteral("screensaver");
    case SidebarSection::energy:
        return QStringLiteral("energy");
    case SidebarSection::reset:
        return QStringLiteral("reset");
    }
    return QString();
}

std::optional<AppView::SidebarSection> AppView::parseSidebarSection(const QString &raw)
{
    for (const SidebarSection section : { SidebarSection::settings, SidebarSection::colors, SidebarSection::topBarSync,
             SidebarSection::locationServices, SidebarSection::nowPlaying, SidebarSection::screensaver,
             SidebarSection::energy, SidebarSection::reset }) {
        if (sidebarSectionRawValue(section) == raw)
            return section;
    }
    return std::nullopt;
}

bool AppView::isSidebarSectionExpanded(SidebarSection section) const
{
    // A hidden Reset section shows nothing open; the stored value stays and opens it when it comes back.
    if (section == SidebarSection::reset && !isResetSectionShown())
        return false;
    return parseSidebarSection(expandedSidebarSectionRaw()) == section;
}

void AppView::setExpandedSidebarSection(bool expanded, SidebarSection section)
{
    setExpandedSidebarSectionRaw(expanded ? sidebarSectionRawValue(section) : QString());
}

void AppView::toggleSidebarSection(SidebarSection section, bool expanded)
{
    setExpandedSidebarSection(expanded, section);
}

bool AppView::isResetSectionShown() const
{
    const UserSettings &settings = *m_settings;
    if (settings.hasAnyCustomOffset() || settings.hasAnyCustomScale() || settings.hasCustomBackground()
        || settings.hasCustomContentColor())
        return true;
    // Read as a change token: the answer is asked again whenever a face colour configuration changes.
    (void)settings.faceColorConfigRevision();
    return settings.hasFaceColorOverrides() || settings.hasCustomShowsSeconds();
}

CollapsibleSidebarSection *AppView::sidebarSection(SidebarSection section) const
{
    for (const auto &[key, view] : m_sidebarSections) {
        if (key == section)
            return view;
    }
    return nullptr;
}

CollapsibleSidebarSection *AppView::makeSidebarSection(SidebarSection section, const QString &icon, const char *title,
    const char *subtitle, const QColor &iconColor, QWidget *statusView, QWidget *supplement,
    const QList<QWidget *> &content)
{
    const QPointer<AppView> view(this);
    ToviraBinding<bool> isExpanded {
        [view, section] { return view && view->isSidebarSectionExpanded(section); },
        [view, section](const bool &expanded) {
            if (view)
                view->toggleSidebarSection(section, expanded);
        },
    };
    auto *widget = new CollapsibleSidebarSection(icon, kit::tr(title), kit::tr(subtitle), iconColor,
        sidebarHorizontalPadding, std::move(isExpanded), statusView, supplement, content);
    widget->setObjectName(sidebarSectionRawValue(section) + QStringLiteral("Section"));
    m_sidebarSections.emplace_back(section, widget);
    m_sidebarContentLayout->addWidget(widget);
    return widget;
}

// ---- Layout -----------------------------------------------------------------------------------------------

void AppView::buildSidebar()
{
    makeSidebarSection(SidebarSection::settings, QStringLiteral("gearshape.fill"), "Settings",
        "Time, units, language & startup", rgb(0.55, 0.55, 0.58), nullptr, nullptr,
        m_general->makeSettingsBody());
    m_colorsOverrideKind = m_colors->colorsHeaderOverrideKind();
    makeSidebarSection(SidebarSection::colors, QStringLiteral("paintpalette.fill"), "Colors",
        "Solid, gradient, dynamic & custom", rgb(0.85, 0.45, 0.25), nullptr,
        new GlobalColorInfoBanner(*m_colorsOverrideKind), colorsSection());
    makeSidebarSection(SidebarSection::topBarSync, QStringLiteral("rectangle.topthird.inset.filled"), "Top bar sync",
        "Match the top bar with the wallpaper", rgb(0.25, 0.52, 0.95),
        SidebarStatusRows::makeTopBarSyncInlineStatus(), nullptr,
        { SidebarStatusRows::makeTopBarSyncInfoRow() });
    makeSidebarSection(SidebarSection::locationServices, QStringLiteral("location.fill"), "Location services",
        "Weather, sky & astronomical data", rgb(0.25, 0.6, 0.95),
        SidebarStatusRows::makeLocationServicesInlineStatus(), nullptr,
        { SidebarStatusRows::makeLocationServicesInfoRow() });
    makeSidebarSection(SidebarSection::screensaver, QStringLiteral("sparkles.tv"), "Screensaver",
        "Use Tovira as a screensaver", rgb(0.6, 0.4, 0.9), SidebarStatusRows::makeScreenSaverInlineStatus(),
        nullptr, { SidebarStatusRows::makeScreenSaverInfoRow(*this) });
    makeSidebarSection(SidebarSection::energy, QStringLiteral("bolt.fill"), "Energy",
        "Optimization & display protection", rgb(0.2, 0.78, 0.35), nullptr, nullptr,
        m_general->makeEnergyBody());
    m_resetDivider = new ToviraDivider;
    m_resetDivider->setObjectName(QStringLiteral("resetDivider"));
    m_sidebarContentLayout->addWidget(m_resetDivider);
    makeSidebarSection(SidebarSection::reset, QStringLiteral("arrow.counterclockwise"), "Reset",
        "Reset position, size & colors", rgb(0.9, 0.55, 0.22), nullptr, nullptr, resetSection());

    const QPointer<AppView> view(this);
    m_reviewRow = new SidebarActionSection(QStringLiteral("star.bubble"), kit::tr("Leave a Review"),
        rgb(0.95, 0.75, 0.2), sidebarHorizontalPadding, false,
        [view] {
            if (view)
                view->leaveReviewURL();
        },
        sidebarPillLabel("Open", QStringLiteral("arrow.up.right")));
    m_reviewRow->setObjectName(QStringLiteral("reviewRow"));
    m_bugReportRow = new SidebarActionSection(QStringLiteral("ladybug.fill"), kit::tr("Report a Bug"),
        rgb(0.82, 0.34, 0.3), sidebarHorizontalPadding, false,
        [view] {
            if (view)
                view->reportBug();
        },
        sidebarPillLabel("Open", QStringLiteral("arrow.up.right")));
    m_bugReportRow->setObjectName(QStringLiteral("bugReportRow"));
    m_updateRow = new SidebarActionSection(QStringLiteral("arrow.triangle.2.circlepath"), kit::tr("Check for Updates"),
        rgb(0.55, 0.55, 0.58), sidebarHorizontalPadding, !m_updateController->canCheckForUpdates().get(),
        [view] {
            if (view)
                view->m_updateController->checkForUpdates();
        },
        sidebarPillLabel("Check", QStringLiteral("arrow.triangle.2.circlepath")));
    m_updateRow->setObjectName(QStringLiteral("updateRow"));
    for (SidebarActionSection *row : { m_reviewRow, m_bugReportRow, m_updateRow })
        m_sidebarContentLayout->addWidget(row);

    // Neither is observable: each change asks for a pass.
    m_launchAtLoginObserver = m_launchAtLogin->isEnabled().subscribe([view](const bool &) {
        if (view)
            view->scheduleEvaluation();
    });
    m_canCheckForUpdatesObserver = m_updateController->canCheckForUpdates().subscribe([view](const bool &) {
        if (view)
            view->scheduleEvaluation();
    });
    addEvaluationStep([this] { configureSidebar(); });
}

// The Settings and Energy rows are a SettingsSection, the Colors body a ColorsSection, the Reset rows a
// ResetSection.

QList<QWidget *> AppView::colorsSection()
{
    const QPointer<AppView> view(this);
    setColorCommit({
        [view] { return view && view->m_colors->colorCommit().hasPending(); },
        [view] {
            if (view)
                view->m_colors->flushPendingEdits();
        },
    });
    QList<QWidget *> body = m_colors->makeBody();
    addEvaluationStep([this] { m_colors->configure(); });
    return body;
}

QList<QWidget *> AppView::resetSection()
{
    QWidget *body = m_resets->makeBody();
    addEvaluationStep([this] { m_resets->configure(); });
    return { body };
}

SidebarPillLabel *AppView::sidebarPillLabel(const char *title, const QString &symbol)
{
    return new SidebarPillLabel(kit::tr(title), symbol);
}

void AppView::refreshSidebarSections()
{
    for (const auto &[section, widget] : m_sidebarSections)
        widget->refresh();
}

void AppView::configureSidebar()
{
    // Read here so that a change of any of them asks for a pass.
    const bool resetShown = isResetSectionShown();
    m_resetDivider->setVisible(resetShown);
    for (const auto &[section, widget] : m_sidebarSections) {
        if (section == SidebarSection::reset)
            widget->setVisible(resetShown);
        widget->refresh();
    }
    const std::optional<GlobalColorInfoBanner::OverrideKind> kind = m_colors->colorsHeaderOverrideKind();
    if (m_colorsOverrideKind != kind) {
        m_colorsOverrideKind = kind;
        sidebarSection(SidebarSection::colors)->setHeaderSupplementary(new GlobalColorInfoBanner(kind));
    }
    m_updateRow->setActionDisabled(!m_updateController->canCheckForUpdates().get());
    m_general->configure();
}

// ---- Writes -----------------------------------------------------------------------------------------------

QString AppView::reviewPageAddress(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    QString code = language == QLocale::AnyLanguage || language == QLocale::C ? QString()
                                                                               : QLocale::languageToCode(language);
    if (!reviewLanguages().contains(code))
        code = QStringLiteral("en");
    QString root = supportBaseURL().toString();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + code + QStringLiteral("/reviews");
}

void AppView::leaveReviewURL()
{
    const QUrl url(reviewPageAddress(QLocale()), QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        openUrl(url);
}

void AppView::reportBug()
{
    const QPointer<const AppView> view(this);
    openBugReportPage([view](const QUrl &url) {
        if (view)
            view->openUrl(url);
    });
}

void AppView::openUrl(const QUrl &url) const
{
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        QDesktopServices::openUrl(url);
}
