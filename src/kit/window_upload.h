#pragma once

#include <QtGlobal>

class QImage;
class QRegion;

namespace kit {

// Sends a window's newly painted pixels to the window system by a faster road than the backing store's
// own flush, where there is one. Main thread only.
class WindowUpload
{
public:
    virtual ~WindowUpload();

    // Sends `region` (pixels of the window, top-left origin) of `image`, the window's backing store, whose
    // pixel (0, 0) is the window's. False when this road cannot take it (a format the window does not
    // hold, no room yet): the caller then flushes the backing store as usual.
    virtual bool upload(const QImage &image, const QRegion &region) = 0;
};

} // namespace kit
