#pragma once

#include <QObject>
#include <QRect>
#include <QUrl>

#include <optional>

namespace kit {

// The desktop's background picture as a window must paint it itself to look see-through: where no
// compositing manager runs, the pixels a transparent window leaves unpainted are not the desktop behind
// it. Tells whether painting is needed, where the picture of an area can be read (an address for
// kit::ImageSource, to be read off the main thread), and, by changed(), when either may have changed.
// This base knows no picture and never needs painting (no window system, or one that composites).
// Main thread.
class DesktopBackdrop : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DesktopBackdrop() override;

    // No compositing manager shows the desktop behind transparent windows, and a picture is known.
    virtual bool needsPainting() const { return false; }
    // The address of the picture's `area` (device pixels of the whole desktop); none without a picture.
    virtual std::optional<QUrl> areaAddress(const QRect &area) const;

signals:
    void changed();
};

} // namespace kit
