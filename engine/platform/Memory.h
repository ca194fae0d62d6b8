// Handing freed memory back to the system after a large release (a level scene unloaded).
#pragma once

namespace engine {

// Returns the free pages the allocator still keeps; nothing on platforms whose allocator does so by itself.
void ReleaseFreeMemory();

// While on (a start-up making its first pictures), large blocks come from the allocator's heap and freed ones
// stay there for the next: every picture passes through passing buffers of its own size, and each of those
// mapped afresh from the system costs a page fault per 4 KB and a return of its pages when freed. Turned off,
// large blocks are mapped on their own again (and go back to the system when freed) and what the heap holds
// free is returned. Does nothing where the allocator is not the C library's.
void KeepFreedMemoryForReuse(bool on);

}  // namespace engine
