// A float's bits as a whole number, for exact compares of "the same value" (NaN equal to itself, -0 apart from
// +0). std::bit_cast where the library has it; older libraries (the browser toolchain's) get the builtin the
// standard one is made of.
#pragma once

#include <bit>
#include <cstdint>

namespace engine {

inline uint32_t FloatBits(float v) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<uint32_t>(v);
#else
    return __builtin_bit_cast(uint32_t, v);
#endif
}

}  // namespace engine
