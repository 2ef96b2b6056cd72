#include "ui/tovira_application_icon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ToviraApplicationIcon, HasItsArt)
{
    const QIcon icon = bundledApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    // The tile is opaque at the centre and clear at the corner.
    EXPECT_EQ(qAlpha(image.pixel(32, 32)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

} // namespace
