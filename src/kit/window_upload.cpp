/*
 * Counts nested batches and holds back at most one send function until the outermost batch ends.
 */
#include "kit/window_upload.h"

#include <QRegion>

#include <utility>

namespace kit {

namespace {

int g_batches = 0;
void (*g_pendingSend)() = nullptr;

} // namespace

WindowUpload::~WindowUpload() = default;

QRegion WindowUpload::devicePixels(const QRegion &region, qreal ratio)
{
    if (ratio == 1)
        return region;
    // At ratio 1.5, one point at x 1 spans 1.5 to 3 and becomes pixels 1 and 2.
    QRegion pixels;
    for (const QRect &rect : region)
        pixels += QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    return pixels;
}

WindowUpload::Batch::Batch()
{
    ++g_batches;
}

WindowUpload::Batch::~Batch()
{
    if (--g_batches == 0) {
        // Empties the slot before the call, so anything queued during the send is kept.
        if (void (*send)() = std::exchange(g_pendingSend, nullptr))
            send();
    }
}

void WindowUpload::sendWhenBatchEnds(void (*send)())
{
    if (g_batches == 0) {
        send();
        return;
    }
    // Another road's queue goes now: only one send waits.
    if (g_pendingSend && g_pendingSend != send)
        g_pendingSend();
    g_pendingSend = send;
}

} // namespace kit
