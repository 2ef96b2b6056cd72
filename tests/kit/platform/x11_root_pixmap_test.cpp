// Which screens a root pixmap stands for: only a picture of the whole root, and only inside it.
#include "kit/platform/x11/x11_root_pixmap.h"

#include <gtest/gtest.h>

namespace {

TEST(RootPixmap, StandsForAScreenOnlyAsThePictureOfTheWholeRoot)
{
    struct Case
    {
        const char *name;
        QSize pixmap;
        QSize root;
        QRect screen;
        bool covers;
    };
    const QList<Case> cases = {
        { "one monitor, root-sized", QSize(1920, 1080), QSize(1920, 1080), QRect(0, 0, 1920, 1080), true },
        { "right of two, root-sized", QSize(1920, 1080), QSize(1920, 1080), QRect(960, 0, 960, 1080), true },
        // PCManFM over two monitors leaves the last monitor's picture, at that monitor's size.
        { "left of two, monitor-sized", QSize(960, 1080), QSize(1920, 1080), QRect(0, 0, 960, 1080), false },
        { "right of two, monitor-sized", QSize(960, 1080), QSize(1920, 1080), QRect(960, 0, 960, 1080), false },
        { "larger than the root", QSize(2560, 1440), QSize(1920, 1080), QRect(0, 0, 1920, 1080), true },
        { "screen past the pixmap", QSize(1920, 1080), QSize(1920, 1080), QRect(1000, 0, 1920, 1080), false },
        { "empty screen", QSize(1920, 1080), QSize(1920, 1080), QRect(), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(kit::RootPixmap::covers(c.pixmap, c.root, c.screen), c.covers) << c.name;
}

} // namespace
