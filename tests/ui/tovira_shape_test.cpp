// Shadows come from a cache keyed by what they depend on: every input must still change the picture.
#include "ui/tovira_shape.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

// Built positionally below, so the field order matters: radius, offsetY and scale are all qreal,
// and swapping two of them still compiles.
struct Shadow
{
    QPainterPath shape;
    QColor color;
    qreal radius;
    qreal offsetY;
    qreal scale;
};

QImage drawn(const Shadow &shadow)
{
    // Sized in device pixels for a fixed 120 by 90 logical area: a scale of 2 would give 240 by
    // 180, while shapes keep their logical coordinates.
    QImage image((QSizeF(120, 90) * shadow.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(shadow.scale);
    // A new QImage holds uninitialised memory, and without the fill two equal drawings could
    // differ.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ToviraShape::drawShadow(painter, shadow.shape, shadow.color, shadow.radius, shadow.offsetY);
    return image;
}

TEST(ToviraShapeShadowTest, EachInputChangesTheShadowDrawnFromTheCache)
{
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(30, 20, 60, 40));
    const Shadow base { ToviraShape::roundedRect(QRectF(30, 20, 60, 40), 8), QColor(0, 0, 0, 90), 6, 3, 1 };
    const QImage first = drawn(base);
    EXPECT_TRUE(drawn(base) == first) << "the same shadow again";

    // Each row changes one input of base, which has already been drawn, so a cache key that left
    // that input out would bring back the base picture. The ellipse has the rounded rectangle's
    // bounds, so bounds alone cannot tell them apart.
    const struct
    {
        const char *change;
        Shadow shadow;
    } cases[] = {
        { "another shape of the same bounds", { ellipse, base.color, base.radius, base.offsetY, base.scale } },
        { "moved", { base.shape.translated(5, 0), base.color, base.radius, base.offsetY, base.scale } },
        { "colour", { base.shape, QColor(200, 0, 0, 90), base.radius, base.offsetY, base.scale } },
        { "opacity", { base.shape, QColor(0, 0, 0, 40), base.radius, base.offsetY, base.scale } },
        { "radius", { base.shape, base.color, 10, base.offsetY, base.scale } },
        { "offset", { base.shape, base.color, base.radius, 1, base.scale } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        EXPECT_FALSE(drawn(c.shadow) == first);
    }
}

} // namespace
