/*
 * Builds the support page address for the default locale and hands it to the caller's opener or
 * the desktop's.
 */
#include "pickers/bug_report_page.h"

#include "services/support_links.h"

#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

void openBugReportPage(const std::function<void(const QUrl &)> &openUrl)
{
    const QUrl url = supportPageURL(SupportPage::bugReport, QLocale());
    if (openUrl)
        openUrl(url);
    else
        QDesktopServices::openUrl(url);
}
