// Built for SSSE3 (its name says so; see media/blocks/README.md).
//
// SSSE3 blocks of the scaling by two: byte shuffles gather each group's
// luma samples and its chroma pair, multiply-adds form the sums.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/transform/scale_blocks.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {
namespace {

constexpr char Z = -128;  // a shuffle index that gives a zero byte

using Blocks::Aligned16;
using Blocks::Load16;
using Blocks::Store16;

}  // namespace

// Sixteen source bytes of a line hold two groups' blocks. Luma bytes are
// summed pairwise by an unsigned-by-signed byte multiply-add with weights
// 0 and 1, then pairwise again in 32 bits.
int Scale2Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const bool stream = Aligned16(dst);
    const __m128i lumaWeights = _mm_set1_epi16(0x0100);
    const __m128i ones = _mm_set1_epi16(1);
    // Cb and Cr of the two blocks of a register, as bytes 0, 2 and 4, 6.
    const __m128i chromaFirst = _mm_setr_epi8(0, Z, 2, Z, 8, Z, 10, Z, Z, Z, Z, Z, Z, Z, Z, Z);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 16) {
        __m128i means[2], chroma[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i upper = Load16(lines[0] + 8 * j + 16 * h);
            const __m128i lower = Load16(lines[1] + 8 * j + 16 * h);
            const __m128i luma = _mm_add_epi16(_mm_maddubs_epi16(upper, lumaWeights),
                                               _mm_maddubs_epi16(lower, lumaWeights));
            means[h] = _mm_srli_epi32(_mm_madd_epi16(luma, ones), 2);
            chroma[h] = _mm_shuffle_epi8(lower, chromaFirst);
        }
        const __m128i lumaWords = _mm_packs_epi32(means[0], means[1]);
        const __m128i chromaWords = _mm_unpacklo_epi64(chroma[0], chroma[1]);
        Store16(dst, _mm_or_si128(chromaWords, _mm_slli_epi16(lumaWords, 8)), stream);
    }
    return j;
}

// A group's block is 16 bytes of each line: the luma words gather into
// 32-bit lanes, summed over the lines and then pairwise.
int Scale2Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const bool stream = Aligned16(dst);
    const __m128i lumaLanes = _mm_setr_epi8(2, 3, Z, Z, 6, 7, Z, Z, 10, 11, Z, Z, 14, 15, Z, Z);
    const __m128i chromaPair = _mm_setr_epi8(0, 1, Z, Z, 4, 5, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z);
    int j = 0;
    for (; groups - j >= 2; j += 2, dst += 16) {
        __m128i sums[2], chroma[2];
        for (int g = 0; g < 2; ++g) {
            const __m128i upper = Load16(lines[0] + 16 * (j + g));
            const __m128i lower = Load16(lines[1] + 16 * (j + g));
            sums[g] = _mm_add_epi32(_mm_shuffle_epi8(upper, lumaLanes),
                                    _mm_shuffle_epi8(lower, lumaLanes));
            chroma[g] = _mm_shuffle_epi8(lower, chromaPair);
        }
        // Lanes s0, s1, s2, s3 of each group to s0, s2 | s1, s3, so that
        // Y0 = s0 + s1 and Y1 = s2 + s3 form lane by lane.
        const __m128i first = _mm_shuffle_epi32(sums[0], _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i second = _mm_shuffle_epi32(sums[1], _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i even = _mm_unpacklo_epi64(first, second);  // s0 s2 of each group
        const __m128i odd = _mm_unpackhi_epi64(first, second);   // s1 s3 of each group
        const __m128i sumsByHalf = _mm_add_epi32(even, odd);     // s0+s1, s2+s3, ...
        const __m128i means = _mm_srli_epi32(sumsByHalf, 2);
        const __m128i chromaLanes = _mm_unpacklo_epi64(chroma[0], chroma[1]);
        Store16(dst, _mm_or_si128(chromaLanes, _mm_slli_epi32(means, 16)), stream);
    }
    return j;
}

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
