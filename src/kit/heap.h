#pragma once

namespace kit {

// Hands the memory the allocator keeps free back to the system (glibc's malloc_trim): after a large part
// of the program (a window with its previews and images) was destroyed, the freed pages would otherwise
// stay resident. Costs a few milliseconds on a large heap; call it once after such a release, never per
// frame. No effect where the allocator cannot do it. Any thread.
void releaseFreeHeapMemory();

// How many times `releaseFreeHeapMemory` ran in this process, so that tests can see when it runs.
int heapReleaseCount();

} // namespace kit
