// SSE2 blocks of the portable down-scaling: luma sums in 16-bit lanes where
// they fit (8-bit samples) and in 32-bit lanes otherwise, chroma taken from
// the last line, four output groups (8-bit) or two (10- and 16-bit) a block.
#include <emmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_sse2.h"
#include "media/transform/scale_blocks.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Sse2 {
namespace {

// Sums of adjacent 32-bit lanes: a0 + a1, a2 + a3, b0 + b1, b2 + b3.
__m128i PairSums(__m128i a, __m128i b) {
    const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
    return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))),
                         _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1))));
}

// Lanes 0 and 2 of a, then of b.
__m128i EvenLanes(__m128i a, __m128i b) {
    return _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

// The luma bytes of a register of 8-bit samples as words.
__m128i LumaWords8(const uint8_t* p) { return _mm_srli_epi16(Blocks::Load16(p), 8); }

// The chroma bytes as words: Cb, Cr, Cb, Cr ... (32-bit lane: Cb | Cr << 16).
__m128i ChromaWords8(const uint8_t* p) { return _mm_and_si128(Blocks::Load16(p), _mm_set1_epi16(0x00FF)); }

// Output bytes Cb, Y0, Cr, Y1 ... from chroma words and luma means as words.
__m128i GroupBytes(__m128i chromaWords, __m128i lumaWords) {
    return _mm_or_si128(chromaWords, _mm_slli_epi16(lumaWords, 8));
}

// Output words Cb, Y0, Cr, Y1 ... from 32-bit lanes: the low words of
// `chromaLanes` and the luma means.
__m128i GroupWords(__m128i chromaLanes, __m128i lumaMeans) {
    return _mm_or_si128(_mm_and_si128(chromaLanes, _mm_set1_epi32(0xFFFF)),
                        _mm_slli_epi32(lumaMeans, 16));
}

// Scale by two on eight 16-bit-lane samples per line and group (16-bit words
// or widened 10-bit samples): two groups' words.
__m128i Scale2Words(__m128i upper0, __m128i lower0, __m128i upper1, __m128i lower1) {
    const __m128i sums0 = _mm_add_epi32(_mm_srli_epi32(upper0, 16), _mm_srli_epi32(lower0, 16));
    const __m128i sums1 = _mm_add_epi32(_mm_srli_epi32(upper1, 16), _mm_srli_epi32(lower1, 16));
    const __m128i means = _mm_srli_epi32(PairSums(sums0, sums1), 2);
    return GroupWords(_mm_unpacklo_epi64(lower0, lower1), means);
}

// Scale by four: `words[r][h]` holds half h (eight samples) of a group's
// block on line r; two groups' words.
__m128i Scale4Words(const __m128i (*group0)[2], const __m128i (*group1)[2]) {
    __m128i halves[2];
    for (int g = 0; g < 2; ++g) {
        const __m128i(*words)[2] = g == 0 ? group0 : group1;
        __m128i sums[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
        for (int r = 0; r < 4; ++r) {
            for (int h = 0; h < 2; ++h) sums[h] = _mm_add_epi32(sums[h], _mm_srli_epi32(words[r][h], 16));
        }
        halves[g] = PairSums(sums[0], sums[1]);
    }
    const __m128i means = _mm_srli_epi32(PairSums(halves[0], halves[1]), 4);
    return GroupWords(_mm_unpacklo_epi64(group0[3][0], group1[3][0]), means);
}

}  // namespace

int Scale2Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const bool stream = Blocks::Aligned16(dst);
    const __m128i ones = _mm_set1_epi16(1);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 16) {
        __m128i means[2], chroma[2];
        for (int h = 0; h < 2; ++h) {
            const uint8_t* upper = lines[0] + 8 * j + 16 * h;
            const uint8_t* lower = lines[1] + 8 * j + 16 * h;
            const __m128i luma = _mm_add_epi16(LumaWords8(upper), LumaWords8(lower));
            means[h] = _mm_srli_epi32(_mm_madd_epi16(luma, ones), 2);
            chroma[h] = ChromaWords8(lower);
        }
        Blocks::Store16(dst,
                GroupBytes(EvenLanes(chroma[0], chroma[1]), _mm_packs_epi32(means[0], means[1])),
                stream);
    }
    return j;
}

int Scale4Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const bool stream = Blocks::Aligned16(dst);
    const __m128i ones = _mm_set1_epi16(1);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 16) {
        __m128i pairSums[4], chroma[4];
        for (int g = 0; g < 4; ++g) {
            __m128i luma = _mm_setzero_si128();
            for (int r = 0; r < 4; ++r) luma = _mm_add_epi16(luma, LumaWords8(lines[r] + 16 * (j + g)));
            pairSums[g] = _mm_madd_epi16(luma, ones);
            chroma[g] = ChromaWords8(lines[3] + 16 * (j + g));
        }
        const __m128i means01 = _mm_srli_epi32(PairSums(pairSums[0], pairSums[1]), 4);
        const __m128i means23 = _mm_srli_epi32(PairSums(pairSums[2], pairSums[3]), 4);
        // Each group's chroma pair is lane 0 of its register.
        const __m128i chromaPairs = _mm_unpacklo_epi64(_mm_unpacklo_epi32(chroma[0], chroma[1]),
                                                       _mm_unpacklo_epi32(chroma[2], chroma[3]));
        Blocks::Store16(dst, GroupBytes(chromaPairs, _mm_packs_epi32(means01, means23)), stream);
    }
    return j;
}

int Scale2Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const bool stream = Blocks::Aligned16(dst);
    int j = 0;
    for (; groups - j >= 2; j += 2, dst += 16) {
        const uint8_t* upper = lines[0] + 16 * j;
        const uint8_t* lower = lines[1] + 16 * j;
        Blocks::Store16(dst, Scale2Words(Blocks::Load16(upper), Blocks::Load16(lower), Blocks::Load16(upper + 16), Blocks::Load16(lower + 16)),
                stream);
    }
    return j;
}

int Scale4Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const bool stream = Blocks::Aligned16(dst);
    int j = 0;
    for (; groups - j >= 2; j += 2, dst += 16) {
        __m128i words[2][4][2];
        for (int g = 0; g < 2; ++g) {
            for (int r = 0; r < 4; ++r) {
                for (int h = 0; h < 2; ++h) words[g][r][h] = Blocks::Load16(lines[r] + 32 * (j + g) + 16 * h);
            }
        }
        Blocks::Store16(dst, Scale4Words(words[0], words[1]), stream);
    }
    return j;
}

// Packed 10-bit: the same on widened samples; two groups are ten bytes. The
// two-group loads read three bytes beyond their ten, which a third group's
// source holds.
int Scale2Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    int j = 0;
    for (; groups - j >= 3; j += 2, dst += 10) {
        const uint8_t* upper = lines[0] + 10 * j;
        const uint8_t* lower = lines[1] + 10 * j;
        Blocks::PackEightWords10(Scale2Words(Blocks::WidenedTwoGroups10<0>(upper), Blocks::WidenedTwoGroups10<0>(lower),
                                     Blocks::WidenedTwoGroups10<0>(upper + 10),
                                     Blocks::WidenedTwoGroups10<0>(lower + 10)),
                         dst);
    }
    return j;
}

int Scale4Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    int j = 0;
    for (; groups - j >= 3; j += 2, dst += 10) {
        __m128i words[2][4][2];
        for (int g = 0; g < 2; ++g) {
            for (int r = 0; r < 4; ++r) {
                for (int h = 0; h < 2; ++h) {
                    words[g][r][h] = Blocks::WidenedTwoGroups10<0>(lines[r] + 20 * (j + g) + 10 * h);
                }
            }
        }
        Blocks::PackEightWords10(Scale4Words(words[0], words[1]), dst);
    }
    return j;
}

}  // namespace Sse2
}  // namespace Qlx1_0
}  // namespace Znapi
