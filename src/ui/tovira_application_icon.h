#pragma once

#include <QIcon>

// The application icon ("AppIcon" in resources/icons), for the windows of both programs.
QIcon bundledApplicationIcon();
