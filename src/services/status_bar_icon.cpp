/*
 * Renders the tray icon's SVG into a transparent image, recolours it for a dark or light
 * appearance and, on request, paints a badge dot over it. Both the plain and the badged image
 * start from the same tinting step, and the tray's icon collects one of them at two scales. A
 * failed load travels through as a null image.
 */
#include "services/status_bar_icon.h"

#include "kit/resources.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

constexpr double badgeDiameter = 8.0;
constexpr double badgeRightInset = 2.0;
constexpr double badgeBottomInset = 3.0;

QImage tinted(bool isDark, double scale)
{
    const QString path = kit::Resources::path(QStringLiteral("StatusBarIcon"), QStringLiteral("svg"),
        QStringLiteral("icons"));
    if (path.isEmpty())
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // Rounds to whole pixels: 22 points at scale 1.25 are 27.5, which becomes 28.
    const QSize pixels(int(std::lround(StatusBarIcon::size.width() * scale)),
        int(std::lround(StatusBarIcon::size.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter starts, so all drawing below is in points: at scale 2 the 22-point
    // rectangle covers 44 pixels.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), StatusBarIcon::size);
    renderer.render(&painter, rect);
    // The icon's own colour does not matter: only its coverage does.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(rect, isDark ? Qt::white : Qt::black);
    return image;
}

} // namespace

namespace StatusBarIcon {

QImage plainImage(bool isDark, double scale)
{
    return tinted(isDark, scale);
}

QIcon icon(bool isDark, bool badged)
{
    QIcon icon;
    for (const double scale : { 1.0, 2.0 }) {
        const QImage image = badged ? statusBarIconImage(isDark, scale) : plainImage(isDark, scale);
        // Null images are left out, so a missing resource yields an icon without pixmaps.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QColor accentColor(bool isDark)
{
    return isDark ? QColor(0xF2, 0xA6, 0x4D) : QColor(0xAD, 0x61, 0x1B);
}

} // namespace StatusBarIcon

QImage statusBarIconImage(bool isDark, double scale)
{
    QImage image = tinted(isDark, scale);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StatusBarIcon::accentColor(isDark));
    // Placed from the bottom-left as the badge is specified, drawn in the image's top-left space.
    const double left = StatusBarIcon::size.width() - badgeDiameter - badgeRightInset;
    // With y growing downwards, the dot's top is 22 - 3 - 8 = 11 and its left is 22 - 8 - 2 = 12.
    const double top = StatusBarIcon::size.height() - badgeBottomInset - badgeDiameter;
    painter.drawEllipse(QRectF(left, top, badgeDiameter, badgeDiameter));
    return image;
}
