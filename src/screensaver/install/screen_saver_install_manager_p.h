/*
 * Gives the installer's sources one shared log category and fixed text forms for booleans and
 * optional strings.
 */
#pragma once

#include "kit/log.h"

#include <QLoggingCategory>
#include <QString>

namespace screen_saver_install {

inline const QLoggingCategory &log()
{
    return kit::Log::category("ScreenSaverInstall");
}

inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An empty text comes back empty; only an absent one gets the placeholder.
inline QString orNone(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("<none>");
}

} // namespace screen_saver_install
