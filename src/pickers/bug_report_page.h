#pragma once

#include <functional>

class QUrl;

// Opens the product web site's bug-report page in the language of the current locale (supportPageURL)
// through `openUrl`, or QDesktopServices (the desktop's URL handler, never a shell) when it is empty. The
// sidebar's "Report a Bug" row and the About panel's button call it.
void openBugReportPage(const std::function<void(const QUrl &)> &openUrl = {});
