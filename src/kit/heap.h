#pragma once

namespace kit {

// Hands the memory the allocator keeps free back to the system (glibc's malloc_trim): after a large part
// of the program (a window with its previews and images) was destroyed, the freed pages would otherwise
// stay resident. Costs a few milliseconds on a large heap; call it once after such a release, never per
// frame. No effect where the allocator cannot do it. Any thread.
void releaseFreeHeapMemory();

// Blocks of largeBlockBytes and more (images, pixel buffers) get pages of their own, which go back to the
// system as soon as they are freed. glibc otherwise raises that size to the largest such block freed so
// far, and later blocks below it fill the heap, which a program that runs all day rarely gets back. Call
// once at start, before other threads allocate. No effect where the allocator has no such setting.
inline constexpr int largeBlockBytes = 1024 * 1024;
void returnLargeBlocksWhenFreed();

} // namespace kit
