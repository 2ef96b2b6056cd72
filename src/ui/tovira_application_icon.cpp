/*
 * Builds one icon from two bundled SVG files, the second registered for the 16 by 16 size.
 */
#include "ui/tovira_application_icon.h"

#include "kit/resources.h"

QIcon bundledApplicationIcon()
{
    QIcon icon(
        kit::Resources::path(QStringLiteral("AppIcon"), QStringLiteral("svg"), QStringLiteral("icons")));
    icon.addFile(
        kit::Resources::path(QStringLiteral("AppIconSmall"), QStringLiteral("svg"), QStringLiteral("icons")),
        QSize(16, 16));
    return icon;
}
