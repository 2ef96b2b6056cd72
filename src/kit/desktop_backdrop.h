#pragma once

#include "kit/desktop_picture.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <QUrl>

namespace kit {

// What a see-through window paints under its content for one screen.
struct DesktopBackdropPaint
{
    enum class Kind {
        nothing, // the desktop shows through by itself (a compositor), or nothing is asked
        rootPixmap, // the screen's part of the root window's pixmap, read at `address`
        picture, // the picture file at `address`, laid over `color` by `placement`
        color, // the desktop's plain `color`
        neutral, // nothing is known of the desktop: DesktopBackdrop::neutralFill()
    };
    Kind kind = Kind::nothing;
    QUrl address;
    DesktopPicturePlacement placement = DesktopPicturePlacement::fill;
    // Opaque; for a picture, the colour it leaves uncovered (the neutral fill where the desktop names none).
    QColor color;

    bool operator==(const DesktopBackdropPaint &) const = default;
};

// The desktop's background as a window must paint it itself to look see-through: where no compositing
// manager runs, the pixels a transparent window leaves unpainted are not the desktop behind it, but black.
// Tells whether painting is needed, what to paint for a screen (in this order: the root window's pixmap,
// else the picture the desktop's setting names, placed as the desktop places it, else the desktop's plain
// colour, else a neutral dark fill), and, by changed(), when either may have changed. This base never
// needs painting (no window system, or one that composites). Main thread.
class DesktopBackdrop : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DesktopBackdrop() override;

    // No compositing manager shows the desktop behind transparent windows.
    virtual bool needsPainting() const { return false; }
    // What to paint for `screen` (its geometry in device pixels of the whole desktop): nothing where
    // painting is not needed.
    virtual DesktopBackdropPaint paint(const DesktopPictureScreen &screen, const DesktopPictureContext &context) const;

    // The dark grey painted where nothing is known of the desktop: light text reads on it.
    static QColor neutralFill();

signals:
    void changed();
};

} // namespace kit
