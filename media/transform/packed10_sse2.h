// Two five-byte groups of packed 10-bit samples in the two 64-bit lanes of
// an SSE2 register, for the portable operations' blocks (SSE2 is the
// baseline of every processor these run on). Sample j of a lane's group lies
// at bits 10j of the lane, so 64-bit shifts and masks move whole samples.
//
// Compiled for the baseline processor only: vector files keep their own
// helpers.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "media/transform/vector_store.h"

namespace Znapi {
namespace Qlx1_0 {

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

// Writes exactly the ten bytes at the bottom of `packed`.
inline void StoreTenBytes(uint8_t* p, __m128i packed) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
    const int last = _mm_extract_epi16(packed, 4);
    p[8] = static_cast<uint8_t>(last);
    p[9] = static_cast<uint8_t>(last >> 8);
}

// Writes exactly the ten bytes of the two groups in the lanes' bits 0-39.
inline void StoreTwoGroups10(uint8_t* p, __m128i lanes) { StoreTenBytes(p, JoinTwoGroups10(lanes)); }

// Eight pieces of ten bytes (each at the bottom of its register, the rest
// zero) as 80 bytes, in five 16-byte stores.
inline void StoreEightPieces10(uint8_t* p, const __m128i pieces[8], bool streaming) {
    const __m128i* g = pieces;
    Store16(p, _mm_or_si128(g[0], _mm_slli_si128(g[1], 10)), streaming);
    Store16(p + 16,
            _mm_or_si128(_mm_or_si128(_mm_srli_si128(g[1], 6), _mm_slli_si128(g[2], 4)),
                         _mm_slli_si128(g[3], 14)),
            streaming);
    Store16(p + 32, _mm_or_si128(_mm_srli_si128(g[3], 2), _mm_slli_si128(g[4], 8)), streaming);
    Store16(p + 48,
            _mm_or_si128(_mm_or_si128(_mm_srli_si128(g[4], 8), _mm_slli_si128(g[5], 2)),
                         _mm_slli_si128(g[6], 12)),
            streaming);
    Store16(p + 64, _mm_or_si128(_mm_srli_si128(g[6], 4), _mm_slli_si128(g[7], 6)), streaming);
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
    StoreTenBytes(dst, PackedEightWords10(words));
}

}  // namespace Qlx1_0
}  // namespace Znapi
