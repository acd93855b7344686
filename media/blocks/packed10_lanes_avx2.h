// The helpers of packed10_lanes_ssse3.h on both 128-bit halves of an AVX2
// register at once: each half holds the bytes of its own block (two loads
// into one register), since byte shuffles do not cross the halves. For AVX2
// files only; file-local and always inlined like chunk_stores.h.
#pragma once

#include <immintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_tables.h"

namespace Znapi {
namespace Blocks {
namespace {

[[gnu::always_inline]] inline __m256i Load32(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The 16 bytes at `low` in the lower half, those at `high` in the upper.
[[gnu::always_inline]] inline __m256i LoadHalves(const uint8_t* low, const uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(low)), Load16(high), 1);
}

[[gnu::always_inline]] inline __m256i BothHalves(__m128i v) { return _mm256_broadcastsi128_si256(v); }

[[gnu::always_inline]] inline __m128i LowHalf(__m256i v) { return _mm256_castsi256_si128(v); }
[[gnu::always_inline]] inline __m128i HighHalf(__m256i v) { return _mm256_extracti128_si256(v, 1); }

// A table of packed10_tables.h in both halves.
[[gnu::always_inline]] inline __m256i Vector(const int8_t (&bytes)[16]) {
    return BothHalves(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
}

[[gnu::always_inline]] inline __m256i Vector(const int16_t (&words)[8]) {
    return BothHalves(_mm_load_si128(reinterpret_cast<const __m128i*>(words)));
}

[[gnu::always_inline]] inline __m256i LiftedSamples(__m256i bytes, const LaneOrder& order) {
    return _mm256_mullo_epi16(_mm256_shuffle_epi8(bytes, Vector(order.pick)), Vector(order.scale));
}

[[gnu::always_inline]] inline __m256i Samples(__m256i bytes, const LaneOrder& order) {
    return _mm256_srli_epi16(LiftedSamples(bytes, order), 6);
}

[[gnu::always_inline]] inline __m256i LowTenBits(__m256i words) {
    return _mm256_and_si256(words, _mm256_set1_epi16(0x3FF));
}

[[gnu::always_inline]] inline __m256i PackedGroups(__m256i samples, const ByteGather& gather) {
    const __m256i shifted = _mm256_mullo_epi16(samples, Vector(kGroupScales));
    return _mm256_or_si256(_mm256_shuffle_epi8(shifted, Vector(gather.low)),
                           _mm256_shuffle_epi8(shifted, Vector(gather.high)));
}

[[gnu::always_inline]] inline __m256i PackedLsbFirst(__m256i samples) {
    return PackedGroups(samples, kGroupsLsbFirst);
}

// 32-byte stores: non-temporal on aligned lines, as two 16-byte halves where
// the line is aligned to 16 bytes only.
enum class Alignment { None, Sixteen, ThirtyTwo };

[[gnu::always_inline]] inline Alignment AlignmentOf(const uint8_t* p) {
    const auto address = reinterpret_cast<uintptr_t>(p);
    if ((address & 31) == 0) return Alignment::ThirtyTwo;
    return (address & 15) == 0 ? Alignment::Sixteen : Alignment::None;
}

[[gnu::always_inline]] inline void Store32(uint8_t* p, __m256i v, Alignment alignment) {
    switch (alignment) {
        case Alignment::ThirtyTwo:
            _mm256_stream_si256(reinterpret_cast<__m256i*>(p), v);
            break;
        case Alignment::Sixteen:
            _mm_stream_si128(reinterpret_cast<__m128i*>(p), LowHalf(v));
            _mm_stream_si128(reinterpret_cast<__m128i*>(p + 16), HighHalf(v));
            break;
        case Alignment::None:
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
            break;
    }
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
