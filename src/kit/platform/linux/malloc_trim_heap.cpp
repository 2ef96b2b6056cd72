/*
 * Returns free allocator memory to the system where glibc is in use, and counts the requests on
 * every platform.
 */
#include "kit/heap.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kit {

namespace {
std::atomic<int> releaseCount { 0 };
} // namespace

void releaseFreeHeapMemory()
{
    releaseCount.fetch_add(1, std::memory_order_relaxed);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int heapReleaseCount()
{
    return releaseCount.load(std::memory_order_relaxed);
}

} // namespace kit
