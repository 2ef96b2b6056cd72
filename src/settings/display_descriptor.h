#pragma once

#include "kit/views/screen_info.h"
#include "settings/display_kind.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

// The identity of one connected screen, and the screen lookups every per-display table relies on.
//
// The display identifier (`id`) keys every per-display table and is found again at every launch. It is
// chosen in this order:
//  1. the display's UUID in lower case (36 characters), when the platform gives one;
//  2. else, when any of them is not zero, the vendor, model, serial and unit numbers in decimal, joined
//     by "-" ("4268-41234-0-2305567401");
//  3. else the decimal display number (`rawScreenId`).
// Linux gives no display UUID, so rule 1 applies only to a screen that carries one (none does today).
// The vendor, model and serial numbers are the EDID manufacturer id, product code and serial number
// (0 without an EDID). The unit number is derived from the connector name ("DP-1", "HDMI-1"): its
// 32-bit FNV-1a hash over UTF-8, 0 for a screen without a name. The connector name is stable across
// restarts for a monitor left on the same port, and two identical monitors (equal EDID numbers, often
// both serial 0) sit on different connectors, so they get distinct identifiers that stay the same
// from launch to launch. A monitor moved to another port is a new display to the settings. The RandR
// output id (`rawScreenId`) is not used for this: it is not guaranteed to survive a restart of the
// window system.
//
// A value type; equal, and hashed, over all five fields (texts by code units).
struct DisplayDescriptor
{
    QString id; // the display identifier, above
    QString rawScreenId; // the decimal display number (kit::ScreenInfo::number)
    DisplayKind displayKind = DisplayKind::external;
    QString localizedName; // the screen's name for people
    bool isOLED = false; // the only field a holder may change: whether burn-in protection treats it as OLED

    // The descriptor of `screen`; none when the screen has no display number (number 0).
    static std::optional<DisplayDescriptor> fromScreen(const kit::ScreenInfo &screen);

    // The `id` of the screen's descriptor, or screenNumberString() ("0") for a screen without one.
    static QString displayIdForScreen(const kit::ScreenInfo &screen);
    // The decimal display number; "0" when the screen has none.
    static QString screenNumberString(const kit::ScreenInfo &screen);
    // True exactly when the EDID vendor is 1552 (0x0610, "APP") and the localized name, upper-cased,
    // contains "XDR" or "OLED". A screen without a display number is not OLED.
    static bool isOLEDScreen(const kit::ScreenInfo &screen);

    // The lookups below read the connected screens afresh on every call (screens()); nothing is cached.

    // One descriptor per connected screen, in screen order (primary first); screens without a
    // descriptor are left out. Empty when none is connected.
    static QList<DisplayDescriptor> connectedDisplays();
    // The first screen whose displayIdForScreen() equals `displayId` exactly (case-sensitive); none
    // for no identifier or no match.
    static std::optional<kit::ScreenInfo> screenForDisplayId(const std::optional<QString> &displayId);
    // The first screen whose y-up `frame` contains `point` (y-up global space, points). The minimum
    // edges belong to a frame, the maximum edges do not. None for no point, a non-finite point or no
    // match.
    static std::optional<kit::ScreenInfo> screenContainingPoint(const std::optional<QPointF> &point);
    // The screen whose y-up `frame` shares the largest area with `frame` (y-up global space, points);
    // on equal areas the earlier screen. When no screen overlaps it, the screen containing its
    // midpoint. None for no frame, an empty or non-finite one, or no match.
    static std::optional<kit::ScreenInfo> screenForWindowFrame(const std::optional<QRectF> &frame);

    // Where the lookups read the connected screens: primary first, each with its y-up `frame` set (as
    // kit::Screens gives them). The application installs its kit::Screens at start-up, tests a list of
    // their own; until one is installed no screen is connected. Main thread.
    using ScreenSource = std::function<QList<kit::ScreenInfo>()>;
    static void setScreenSource(ScreenSource source);
    // The installed source's screens; empty without a source.
    static QList<kit::ScreenInfo> screens();

    bool operator==(const DisplayDescriptor &) const = default;
};

size_t qHash(const DisplayDescriptor &descriptor, size_t seed = 0);
