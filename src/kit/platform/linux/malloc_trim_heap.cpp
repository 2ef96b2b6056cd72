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

} // namespace kit
