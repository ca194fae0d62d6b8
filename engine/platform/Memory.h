// Handing freed memory back to the system after a large release (a level scene unloaded).
#pragma once

namespace engine {

// Returns the free pages the allocator still keeps; nothing on platforms whose allocator does so by itself.
void ReleaseFreeMemory();

}  // namespace engine
