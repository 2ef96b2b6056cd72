#include "ui_snapshot.h"

#include "support/approved_image.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

QImage renderInAppearance(QWidget &widget, kit::Appearance::Name appearance, qreal scale)
{
    ToviraColors::setAppearance(&widget, appearance);
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(appearance == kit::Appearance::Name::dark ? QColor(30, 30, 32) : QColor(236, 236, 236));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QString approvedUiImage(const QString &name)
{
    return QStringLiteral(TOVIRA_TEST_DIR "/approved/") + name;
}

void expectMatchesApprovedInBothAppearances(QWidget &widget, const QString &name)
{
    for (const auto appearance : { kit::Appearance::Name::light, kit::Appearance::Name::dark }) {
        for (const qreal scale : { 1.0, 2.0 }) {
            const QString file = QStringLiteral("%1-%2@%3x.png")
                                     .arg(name,
                                         appearance == kit::Appearance::Name::dark ? QStringLiteral("dark")
                                                                                   : QStringLiteral("light"))
                                     .arg(int(scale));
            EXPECT_TRUE(matchesApprovedImage(renderInAppearance(widget, appearance, scale), approvedUiImage(file)));
        }
    }
}
