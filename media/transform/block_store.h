// 16-byte stores of the portable block code (SSE2, the baseline of every
// processor these run on): non-temporal where the destination is aligned,
// ordinary unaligned stores elsewhere, with the same bytes either way.
//
// Compiled for the baseline processor only: vector files keep their own
// helpers.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace Znapi {
namespace Qlx1_0 {

inline bool Aligned16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

inline __m128i LoadBlock16(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void StoreBlock16(uint8_t* p, __m128i v, bool streaming) {
    if (streaming) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
}

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace Qlx1_0
}  // namespace Znapi
