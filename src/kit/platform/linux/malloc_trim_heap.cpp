#include "kit/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kit {

void releaseFreeHeapMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from moving it.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

} // namespace kit
