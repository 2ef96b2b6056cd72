// The root view's part of the settings sidebar: the sections' bodies and status views handed to the frame
// (SettingsSidebar), the evaluation steps of those that have them, and the review and bug-report pages. The
// bodies are classes of their own (SettingsSection, ColorsSection, SidebarStatusRows, ResetSection).
#include "mainwindow/app_view.h"

#include "mainwindow/colors_section.h"
#include "mainwindow/reset_section.h"
#include "mainwindow/settings_section.h"
#include "mainwindow/settings_sidebar.h"
#include "mainwindow/sidebar_status_rows.h"
#include "pickers/bug_report_page.h"
#include "services/launch_at_login.h"
#include "services/support_links.h"

#include <QDesktopServices>
#include <QPointer>
#include <QSet>
#include <QUrl>

namespace {

// The languages the site has review pages in; any other gets the English page.
const QSet<QString> &reviewLanguages()
{
    static const QSet<QString> languages { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
        QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("ko") };
    return languages;
}

} // namespace

// ---- Layout -----------------------------------------------------------------------------------------------

void AppView::buildSidebar()
{
    // Made in the order the sections show, each body by the class that owns it.
    SettingsSidebar::Content content;
    content.settings.body = m_general->makeSettingsBody();
    content.colors.body = colorsSection();
    content.topBarSync.statusView = SidebarStatusRows::makeTopBarSyncInlineStatus();
    content.topBarSync.body = { SidebarStatusRows::makeTopBarSyncInfoRow() };
    content.locationServices.statusView = SidebarStatusRows::makeLocationServicesInlineStatus();
    content.locationServices.body = { SidebarStatusRows::makeLocationServicesInfoRow() };
    content.screensaver.statusView = SidebarStatusRows::makeScreenSaverInlineStatus();
    content.screensaver.body = { SidebarStatusRows::makeScreenSaverInfoRow(*this) };
    content.energy.body = m_general->makeEnergyBody();
    content.reset.body = resetSection();
    m_sidebar->makeSections(m_sidebarContentLayout, std::move(content));

    // Not observable: each change asks for a pass, which shows it in the Settings section's switch.
    const QPointer<AppView> view(this);
    m_launchAtLoginObserver = m_launchAtLogin->isEnabled().subscribe([view](const bool &) {
        if (view)
            view->scheduleEvaluation();
    });
    addEvaluationStep([this] {
        m_sidebar->configure();
        m_general->configure();
    });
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
