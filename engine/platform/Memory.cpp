// Freed memory back to the system.
#include "engine/platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KeepFreedMemoryForReuse(bool on) {
#if defined(__GLIBC__)
    // Off: the program's usual setting (app/Host.cpp), a block of 128 KB or more mapped on its own.
    constexpr int kUsual = 128 * 1024;
    constexpr int kHeld = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, on ? kHeld : kUsual);
    mallopt(M_TRIM_THRESHOLD, on ? kHeld : kUsual);
    if (!on) malloc_trim(0);
#else
    (void)on;
#endif
}

}  // namespace engine
