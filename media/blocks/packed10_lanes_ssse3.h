// Two packed 10-bit groups (eight samples in ten bytes) to eight 16-bit
// lanes and back, with SSSE3 byte shuffles and multiplies by powers of two in
// place of per-lane shifts. For the SSSE3 and SSE4.1 files that convert
// packed lines: every function lies in an anonymous namespace and is always
// inlined, so each file compiles its own copy for its own instruction set
// (see chunk_stores.h).
#pragma once

#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_tables.h"

namespace Znapi {
namespace Blocks {
namespace {

// The lane order in which lane j takes sample `samples[j]` of the two
// groups, built as kSamplesInOrder is.
constexpr LaneOrder LanesTaking(const int (&samples)[8]) {
    LaneOrder order{};
    for (int lane = 0; lane < 8; ++lane) {
        const int bit = 10 * samples[lane];
        order.pick[2 * lane] = static_cast<int8_t>(bit / 8);
        order.pick[2 * lane + 1] = static_cast<int8_t>(bit / 8 + 1);
        order.scale[lane] = static_cast<int16_t>(1 << (6 - bit % 8));
    }
    return order;
}

[[gnu::always_inline]] inline __m128i Vector(const int8_t (&bytes)[16]) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

[[gnu::always_inline]] inline __m128i Vector(const int16_t (&words)[8]) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(words));
}

// Exactly the ten bytes of two groups, the rest of the vector zero.
[[gnu::always_inline]] inline __m128i Load10(const uint8_t* p) {
    uint16_t last;
    std::memcpy(&last, p + 8, 2);
    return _mm_insert_epi16(Load8(p), last, 4);
}

// Eight samples at bits 6-15 of their lanes (bits 0-5 hold neighbours' bits).
[[gnu::always_inline]] inline __m128i LiftedSamples(__m128i bytes, const LaneOrder& order) {
    return _mm_mullo_epi16(_mm_shuffle_epi8(bytes, Vector(order.pick)), Vector(order.scale));
}

[[gnu::always_inline]] inline __m128i Samples(__m128i bytes, const LaneOrder& order) {
    return _mm_srli_epi16(LiftedSamples(bytes, order), 6);
}

[[gnu::always_inline]] inline __m128i LowTenBits(__m128i words) {
    return _mm_and_si128(words, _mm_set1_epi16(0x3FF));
}

// Eight samples below 1024 in 16-bit lanes to two packed groups in the low
// ten bytes (the rest zero), as kGroupsLsbFirst or kGroupsMsbFirst says.
[[gnu::always_inline]] inline __m128i PackedGroups(__m128i samples, const ByteGather& gather) {
    const __m128i shifted = _mm_mullo_epi16(samples, Vector(kGroupScales));
    return _mm_or_si128(_mm_shuffle_epi8(shifted, Vector(gather.low)),
                        _mm_shuffle_epi8(shifted, Vector(gather.high)));
}

[[gnu::always_inline]] inline __m128i PackedLsbFirst(__m128i samples) {
    return PackedGroups(samples, kGroupsLsbFirst);
}

// The packed groups of eight samples at p: exactly their ten bytes where
// `exact`, else one 16-byte store whose last six bytes the caller's next
// store overwrites.
[[gnu::always_inline]] inline void StorePackedLsbFirst(uint8_t* p, __m128i samples, bool exact) {
    const __m128i packed = PackedLsbFirst(samples);
    if (exact) {
        StoreLowBytes<10>(p, packed);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), packed);
    }
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
