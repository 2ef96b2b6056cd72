/*
 * Helpers for overlay tests: a shown host window, a rendering over fixed stripes, and the path of
 * an approved image.
 */
#include "overlay_test_support.h"

#include <QPainter>

std::unique_ptr<QWidget> makeHost(QSize size)
{
    auto host = std::make_unique<QWidget>();
    host->resize(size);
    host->show();
    return host;
}

QImage renderOverBackdrop(QWidget &widget, qreal scale)
{
    // At scale 2 a 480 by 600 widget gets 960 by 1200 pixels, while painting stays in widget
    // coordinates.
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(), widget.size()), QColor(52, 70, 96));
    for (int x = 0; x < widget.width(); x += 80)
        painter.fillRect(QRect(x, 0, 40, widget.height()), QColor(120, 150, 180));
    // An image takes one painter at a time, so this one must end before `render` starts its own.
    painter.end();
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QString approvedOnboardingImage(const QString &name)
{
    return QStringLiteral(TOVIRA_TEST_DIR "/approved/") + name;
}
