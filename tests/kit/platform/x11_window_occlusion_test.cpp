// The cover rule a compositor's desktop needs: which client windows hide a window of ours.
#include "kit/platform/x11/x11_window_occlusion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Client = kit::X11WindowOcclusion::ClientWindow;

TEST(X11WindowOcclusionTest, CoverRule)
{
    const QRect screen(1920, 0, 1280, 720);
    // The baseline satisfies every condition of the rule, so a row that changes one field shows
    // the effect of that field alone.
    const Client fullScreen { .frame = screen, .isViewable = true, .desktop = 1 };
    // Works on a copy, so a change made for one row does not leak into the next.
    const auto with = [&](const std::function<void(Client &)> &change) {
        Client client = fullScreen;
        change(client);
        return client;
    };
    struct Case
    {
        const char *name;
        Client client;
        // Empty when the current workspace is not known; the client then counts as being on it, as
        // the "workspace unknown" row expects.
        std::optional<quint32> current;
        bool covers;
    };
    // The screen spans x 1920 to 3199, as QRect's right edge is inclusive. A frame of 3200 × 1080
    // at the origin contains it, while a right edge of 3198 leaves one column uncovered and so
    // does not count. Desktop 0xFFFFFFFF is the window manager convention for all workspaces,
    // hence it covers although the current one is 0.
    const Case cases[] = {
        { "full screen on the current workspace", fullScreen, 1, true },
        { "larger than the screen", with([](Client &c) { c.frame = QRect(0, 0, 3200, 1080); }), 1, true },
        { "one pixel short", with([](Client &c) { c.frame.setRight(c.frame.right() - 1); }), 1, false },
        { "half the screen", with([](Client &c) { c.frame.setWidth(640); }), 1, false },
        { "on another workspace", fullScreen, 0, false },
        { "on every workspace", with([](Client &c) { c.desktop = 0xFFFFFFFF; }), 0, true },
        { "no workspace given", with([](Client &c) { c.desktop.reset(); }), 0, true },
        { "workspace unknown", fullScreen, std::nullopt, true },
        { "not viewable (iconified)", with([](Client &c) { c.isViewable = false; }), 1, false },
        { "hidden", with([](Client &c) { c.isHidden = true; }), 1, false },
        { "translucent", with([](Client &c) { c.isTranslucent = true; }), 1, false },
        { "another desktop window", with([](Client &c) { c.isDesktop = true; }), 1, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(kit::X11WindowOcclusion::covers(c.client, screen, c.current), c.covers) << c.name;
    // Stands outside the table because it varies the window to be covered, not the client: even a
    // full-screen client does not cover an empty rectangle.
    EXPECT_FALSE(kit::X11WindowOcclusion::covers(fullScreen, QRect(), 1)) << "a window without size";
}

} // namespace
