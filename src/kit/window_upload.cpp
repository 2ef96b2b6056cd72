#include "kit/window_upload.h"

#include <utility>

namespace kit {

namespace {

int g_batches = 0;
void (*g_pendingSend)() = nullptr;

} // namespace

WindowUpload::~WindowUpload() = default;

WindowUpload::Batch::Batch()
{
    ++g_batches;
}

WindowUpload::Batch::~Batch()
{
    if (--g_batches == 0) {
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
