// Allocation counting for the benchmark program: AllocationCount.cpp replaces the global allocation functions
// once for the whole program, so that any benchmark can check a frame for allocating nothing.
#pragma once

namespace benchalloc {

// Allocations made so far by the program.
long long Count();
// Bytes allocated and not yet freed (as the allocator rounds them).
long long LiveBytes();

}  // namespace benchalloc
