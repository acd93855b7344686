// Two five-byte groups of packed 10-bit samples in the two 64-bit lanes of
// an SSE2 register, for the portable operations' blocks (SSE2 is the
// baseline of every processor these run on). Sample j of a lane's group lies
// at bits 10j of the lane, so 64-bit shifts and masks move whole samples.
//
// Baseline code only (see media/blocks/README.md): its inline functions are
// not file-local.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "media/blocks/chunk_stores.h"

namespace Znapi {
namespace Blocks {

// Reads the 13 bytes from p: groups at p and p + 5 (the lanes' bits 40-63
// hold the bytes that follow each group).
inline __m128i LoadTwoGroups10(const uint8_t* p) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 5)));
}

// The ten bytes of the two groups in the lanes' bits 0-39 (bits 40-63 must
// be zero), side by side at the bottom of the register, the rest zero.
inline __m128i JoinTwoGroups10(__m128i lanes) {
    return _mm_or_si128(_mm_move_epi64(lanes), _mm_slli_si128(_mm_srli_si128(lanes, 8), 5));
}

// Writes exactly the ten bytes of the two groups in the lanes' bits 0-39.
inline void StoreTwoGroups10(uint8_t* p, __m128i lanes) {
    StoreLowBytes<10>(p, JoinTwoGroups10(lanes));
}

// The lanes shifted left by `left` bits (right for a negative count).
inline __m128i Shifted(__m128i lanes, int left) {
    return left >= 0 ? _mm_slli_epi64(lanes, left) : _mm_srli_epi64(lanes, -left);
}

// Eight samples from src (13 readable bytes) as eight 16-bit words; with
// kSwap the two samples of every pair change places.
template <int kSwap>
__m128i WidenedTwoGroups10(const uint8_t* src) {
    const __m128i lanes = LoadTwoGroups10(src);
    __m128i words = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const int sample = k ^ kSwap;
        const __m128i field = _mm_set1_epi64x(0x3FFll << (16 * k));
        words = _mm_or_si128(words, _mm_and_si128(Shifted(lanes, 16 * k - 10 * sample), field));
    }
    return words;
}

template <int kSwap>
void WidenTwoGroups10(const uint8_t* src, uint8_t* dst) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), WidenedTwoGroups10<kSwap>(src));
}

// The top eight bits of eight samples from src (13 readable bytes), one byte
// each; with kSwap the two samples of every pair change places.
template <int kSwap>
void NarrowTwoGroups10(const uint8_t* src, uint8_t* dst) {
    const __m128i lanes = LoadTwoGroups10(src);
    __m128i bytes = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const int sample = k ^ kSwap;
        const __m128i field = _mm_set1_epi64x(0xFFll << (8 * k));
        bytes = _mm_or_si128(bytes, _mm_and_si128(Shifted(lanes, 8 * k - 10 * sample - 2), field));
    }
    // The first four bytes of each lane, side by side.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi32(bytes, 0x08));
}

// Eight 16-bit samples as two groups, ten bytes at the bottom of the
// register: the low ten bits of each word, so that no upper bit reaches a
// neighbour.
inline __m128i PackedEightWords10(__m128i words) {
    const __m128i samples = _mm_and_si128(words, _mm_set1_epi16(0x3FF));
    // s0 + s1 * 1024 in every 32-bit lane: twenty bits per pair of samples.
    const __m128i pairs = _mm_madd_epi16(samples, _mm_set1_epi32(0x04000001));
    // Forty bits per 64-bit lane.
    const __m128i groups = _mm_or_si128(_mm_and_si128(pairs, _mm_set_epi32(0, -1, 0, -1)),
                                        _mm_slli_epi64(_mm_srli_epi64(pairs, 32), 20));
    return JoinTwoGroups10(groups);
}

// The same written to dst (exactly ten bytes).
inline void PackEightWords10(__m128i words, uint8_t* dst) {
    StoreLowBytes<10>(dst, PackedEightWords10(words));
}

}  // namespace Blocks
}  // namespace Znapi
