#pragma once

#include "kit/platform/edid.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace kit {

// One connected screen, as a plain value. Lengths are in points (device-independent pixels), as Qt's
// QScreen reports them; a point covers `backingScale` device pixels on each axis.
//
// Two global coordinate spaces describe the same desktop:
//  - y-up (`frame`, `visibleFrame`): origin at the bottom-left corner of the primary screen, y grows
//    upwards. Placement code works in this space.
//  - y-down (`geometry`, `availableGeometry`): the window system's and Qt's space, origin at the top-left
//    of the desktop, y grows downwards. Windows are placed in it (QWidget::setGeometry).
// Screens derives the y-up rectangles from the y-down ones; see Screens::toYUp.
struct ScreenInfo
{
    // The display's number: the RandR output id, or for a RandR monitor without an output the monitor's
    // name atom; stable while the display stays connected. Where the window system tells none, the
    // screen's position in the list plus one.
    quint32 number = 0;
    // The connector or monitor name ("eDP-1", "HDMI-1").
    QString name;
    // A name for people: the EDID monitor name, else the model, else `name`.
    QString localizedName;
    QRectF frame;
    QRectF visibleFrame;
    QRectF geometry;
    // `geometry` less panels and docks that reserve space.
    QRectF availableGeometry;
    // Device pixels per point; 1.0 when unknown.
    double backingScale = 1.0;
    // The panel of a laptop or tablet (connector eDP, LVDS or DSI).
    bool isBuiltIn = false;
    // The display's EDID identity; none when the output has no EDID or it is malformed.
    std::optional<Edid> edid;

    bool operator==(const ScreenInfo &) const = default;
};

} // namespace kit
