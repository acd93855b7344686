// The 16-byte store of the portable block code: non-temporal where the
// address allows it (the frame goes to memory without passing through the
// caches), an ordinary unaligned store elsewhere, with the same bytes.
//
// Compiled for the baseline processor only: vector files keep their own
// helpers.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

inline bool Aligned16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

inline __m128i Load16(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store16(uint8_t* p, __m128i v, bool streaming) {
    if (streaming) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
