// Handing freed memory back to the system after a large release (a level scene unloaded).
#pragma once

namespace engine {

// Returns the free pages the allocator still keeps; nothing on platforms whose allocator does so by itself.
void ReleaseFreeMemory();

// While held (a start-up making its first pictures, the threads rasterising pictures ahead), large blocks come
// from the allocator's heaps and freed ones stay there for the next: every picture passes through passing
// buffers of its own size, and each of those mapped afresh from the system costs a page fault per 4 KB and a
// return of its pages when freed. Holds are counted (true takes one, false gives one back), so that one holder
// letting go does not end another's: once the last is given back, large blocks are mapped on their own again
// (and go back to the system when freed) and what the heaps hold free is returned. Safe from any thread. Does
// nothing where the allocator is not the C library's.
void KeepFreedMemoryForReuse(bool on);

// Whether freed memory is kept for reuse now (some hold is taken).
bool KeepingFreedMemory();

}  // namespace engine
