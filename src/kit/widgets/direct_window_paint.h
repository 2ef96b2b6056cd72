#pragma once

#include <functional>
#include <memory>

class QPainter;
class QRegion;
class QWidget;

namespace kit {

class WindowUpload;

// Paints part of a shown window straight into its backing store and sends it to the window system, past
// Qt's repaint manager, which would walk the widget, set up a shared painter and flush on another turn;
// after Qt's own flush its next paint of the same place may also wait for the server. One per window, for
// the upload road it keeps. Main thread only.
class DirectWindowPaint
{
public:
    DirectWindowPaint();
    ~DirectWindowPaint();
    DirectWindowPaint(const DirectWindowPaint &) = delete;
    DirectWindowPaint &operator=(const DirectWindowPaint &) = delete;

    // Paints `region` (the window's points) of `window` with `draw`, given a painter on the backing store
    // whose origin is the window's top left, then sends it. False, having drawn nothing, when the window
    // cannot be painted so: not a shown window, not exposed yet, or a backing store Qt has still to resize.
    bool paint(QWidget &window, const QRegion &region, const std::function<void(QPainter &)> &draw);

private:
    std::unique_ptr<WindowUpload> m_upload;
    bool m_uploadChecked = false;
};

} // namespace kit
