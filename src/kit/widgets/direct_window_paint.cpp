#include "kit/widgets/direct_window_paint.h"

#include "kit/platform/platform_backends.h"
#include "kit/window_upload.h"

#include <QBackingStore>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace kit {

DirectWindowPaint::DirectWindowPaint() = default;

DirectWindowPaint::~DirectWindowPaint() = default;

bool DirectWindowPaint::paint(
    QWidget &window, const QRegion &region, const std::function<void(QPainter &)> &draw)
{
    if (!window.isWindow() || !window.isVisible() || !window.updatesEnabled())
        return false;
    QWindow *handle = window.windowHandle();
    QBackingStore *store = window.backingStore();
    if (!handle || !handle->isExposed() || !store || store->size() != window.size())
        return false;
    if (region.isEmpty())
        return true;
    store->beginPaint(region);
    QPaintDevice *device = store->paintDevice();
    if (!device) {
        store->endPaint();
        return false;
    }
    {
        QPainter painter(device);
        draw(painter);
    }
    store->endPaint();
    if (!m_uploadChecked) {
        m_uploadChecked = true;
        m_upload = PlatformBackends::windowUpload(*handle);
    }
    // The platform's road to the window system, where there is one, spares the frame the backing store's
    // flush.
    if (!m_upload || device->devType() != QInternal::Image
        || !m_upload->upload(*static_cast<const QImage *>(device), region))
        store->flush(region, handle);
    return true;
}

} // namespace kit
