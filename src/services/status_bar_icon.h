#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSizeF>

// The tray item's images, drawn from the bundled "StatusBarIcon" (resources/icons/StatusBarIcon.svg, black
// on transparent) like a template image: its opaque pixels take white in a dark appearance and black in a
// light one, its transparent pixels stay transparent.
namespace StatusBarIcon {

// The icon's size in points.
inline constexpr QSizeF size { 22.0, 22.0 };

// The plain icon at `scale` device pixels per point; a null image when the resource is missing.
QImage plainImage(bool isDark, double scale);

// The tray's icon in both pixel densities: the badged image while `badged`, else the plain one.
QIcon icon(bool isDark, bool badged);

// The user interface's accent colour in an appearance.
QColor accentColor(bool isDark);

} // namespace StatusBarIcon

// The icon with the update badge: the tinted icon and a dot of 8 points in the accent colour, 2 points in
// from the right edge and 3 points up from the bottom. A null image when the resource is missing.
QImage statusBarIconImage(bool isDark, double scale);
