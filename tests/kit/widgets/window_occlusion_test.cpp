// Window occlusion announced per top-level window: watched while shown, visible when shown, changes only.
#include "kit/notification_center.h"
#include "kit/widgets/window_occlusion.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// The test plays the part of the window system through a fake backend: it sets the occlusion state
// itself, then compares the watched ids and the posted notifications after each step.
TEST(WindowOcclusionTest, AnnouncesEachShownWindowsChanges)
{
    auto backend = std::make_unique<kit::FakeWindowOcclusionBackend>();
    // Kept because the owning pointer moves into `occlusion` below; it may be used only while that
    // object still holds the backend.
    kit::FakeWindowOcclusionBackend *fake = backend.get();
    kit::NotificationCenter center;
    kit::WindowOcclusion occlusion(std::move(backend), &center);
    QList<std::pair<const void *, bool>> posted;
    const auto token = center.addObserver(kit::WindowOcclusionNotifications::didChangeOcclusionState, nullptr,
        [&](const kit::Notification &n) {
            posted.append({ n.object, n.userInfo.value(kit::WindowOcclusionNotifications::occludedKey).toBool() });
        });

    QWidget window;
    QWidget child(&window);
    window.show();
    const auto id = quintptr(window.winId());
    EXPECT_EQ(fake->watched, QSet<quintptr>({ id })) << "top-level windows only";
    EXPECT_EQ(posted, (QList<std::pair<const void *, bool>> { { &window, false } })) << "visible when shown";

    fake->setOccluded(id, true);
    // The repeat must add nothing: showing posted false, then came true and false, three posts in
    // all.
    fake->setOccluded(id, true);
    EXPECT_TRUE(occlusion.isOccluded(&window));
    fake->setOccluded(id, false);
    EXPECT_EQ(posted.size(), 3) << "a repeated state is not announced";
    EXPECT_EQ(posted[1], std::make_pair(static_cast<const void *>(&window), true));

    window.hide();
    // Hiding ends the watch, and a window no longer watched counts as not occluded, as does null.
    EXPECT_TRUE(fake->watched.isEmpty());
    EXPECT_FALSE(occlusion.isOccluded(&window));
    EXPECT_FALSE(occlusion.isOccluded(nullptr));
}

} // namespace
