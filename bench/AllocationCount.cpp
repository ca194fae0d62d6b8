// The counting replacements of the global allocation functions (one set for the whole benchmark program).
#include "bench/AllocationCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by other files' static constructors are already
// counted; it never goes down, so subtracting two readings gives the allocations between them.
std::atomic<long long> gCount{0};
std::atomic<long long> gLiveBytes{0};

void* Allocate(std::size_t n) noexcept {
    // malloc(0) may return null, which operator new would take for failure, so zero bytes become
    // one.
    void* p = std::malloc(n ? n : 1);
    if (p) {
        ++gCount;
        // Adds the usable size, not n, because Free can ask for that same figure again.
        gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    }
    return p;
}
void Free(void* p) noexcept {
    if (!p) return;
    // Must be read before the block is freed.
    gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

namespace benchalloc {
long long Count() { return gCount; }
long long LiveBytes() { return gLiveBytes; }
}  // namespace benchalloc

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
// The size passed in is ignored; Free asks the allocator.
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
