// Freed memory back to the system.
#include "engine/platform/Memory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {
std::mutex holdMutex;
int holds = 0;
}  // namespace

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KeepFreedMemoryForReuse(bool on) {
    std::lock_guard<std::mutex> lock(holdMutex);
    if (on ? holds++ != 0 : holds == 0 || --holds != 0) return;
#if defined(__GLIBC__)
    // Given back: the program's usual setting (app/Host.cpp), a block of 128 KB or more mapped on its own.
    constexpr int kUsual = 128 * 1024;
    constexpr int kHeld = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, on ? kHeld : kUsual);
    mallopt(M_TRIM_THRESHOLD, on ? kHeld : kUsual);
    if (!on) malloc_trim(0);
#endif
}

bool KeepingFreedMemory() {
    std::lock_guard<std::mutex> lock(holdMutex);
    return holds > 0;
}

}  // namespace engine
