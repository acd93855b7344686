// Built for AVX2 (its name says so; see media/blocks/README.md).
//
// AVX2 blocks of the 4:2:0, down-scaling and filtered-weave operations on
// packed 10-bit lines, of the down-scaling of 8- and 16-bit lines, and of
// the 8-bit filtered weave.
#include <immintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/transform/filter_lines.h"
#include "media/transform/planar_blocks.h"
#include "media/transform/scale_blocks.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Avx2 {
namespace {

using Blocks::Alignment;
using Blocks::AlignmentOf;
using Blocks::Load16;
using Blocks::Load32;
using Blocks::LoadHalves;
using Blocks::BothHalves;
using Blocks::Store32;

// Sixteen pixels of packed 10-bit samples (40 bytes) at `in`: pixels 0-7 in
// the lower half, 8-15 in the upper. Each half takes its first four pixels
// from a load at its first byte and the next four from six bytes into a load
// four bytes later, so that no load leaves the 40 bytes. The shuffles put
// the two bytes that hold a sample into a word; multiplying by 2^(6 - shift)
// moves the sample to the word's top ten bits.
struct Sixteen10 {
    __m256i atStart, fourLater;
};

Sixteen10 LoadSixteen10(const uint8_t* in) {
    return Sixteen10{LoadHalves(in, in + 20), LoadHalves(in + 4, in + 24)};
}

// The luma samples at the words' top ten bits.
__m256i LumaAtTop(const Sixteen10& px) {
    return Blocks::LiftedSamples(px.atStart, px.fourLater, Blocks::kLumaOfFourGroups);
}

// The luma samples' top eight bits, as words.
__m256i LumaWords(const Sixteen10& px) { return _mm256_srli_epi16(LumaAtTop(px), 8); }

// The luma samples, ten bits in words.
__m256i LumaSamples(const Sixteen10& px) { return _mm256_srli_epi16(LumaAtTop(px), 6); }

// The chroma samples (Cb, Cr, Cb, Cr ...), ten bits in words.
__m256i ChromaWords(const Sixteen10& px) {
    return _mm256_srli_epi16(Blocks::LiftedSamples(px.atStart, px.fourLater, Blocks::kChromaOfFourGroups), 6);
}

// Two registers of sixteen words (pixels 0-15, 16-31) to 32 bytes in order.
__m256i Bytes32(__m256i first, __m256i second) {
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), _MM_SHUFFLE(3, 1, 2, 0));
}

// Writes exactly the first ten bytes of v.
void Store10(uint8_t* dst, __m128i v) { Blocks::StoreLowBytes<10>(dst, v); }

// Sums of adjacent 32-bit lanes in each half: a0 + a1, a2 + a3, b0 + b1,
// b2 + b3.
__m256i PairSums(__m256i a, __m256i b) {
    const __m256 fa = _mm256_castsi256_ps(a), fb = _mm256_castsi256_ps(b);
    return _mm256_add_epi32(
        _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))),
        _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1))));
}

// The vertical filter on words: (-L0 + 4 L1 + 2 L2 + 4 L3 - L4 + 4) / 8,
// from 0 up to `largest`.
__m256i FilteredWords(const __m256i l[5], __m256i largest) {
    const __m256i sum = _mm256_sub_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(_mm256_add_epi16(l[1], l[3]), 2),
                         _mm256_slli_epi16(l[2], 1)),
        _mm256_add_epi16(l[0], l[4]));
    const __m256i value = _mm256_srai_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(4)), 3);
    return _mm256_min_epi16(_mm256_max_epi16(value, _mm256_setzero_si256()), largest);
}

// The upper line of a pair is read from start to end before the lower one,
// in chunks of up to kChunkPixels, so that memory sees one sequential stream
// of source lines; the upper line's chroma waits on the stack.
constexpr int kChunkPixels = 4096;

}  // namespace

int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *upper = src[0], *lower = src[1];
    uint8_t *lumaUpper = dst[0], *lumaLower = dst[1], *chroma = dst[2];
    const Alignment streamUpper = AlignmentOf(lumaUpper), streamLower = AlignmentOf(lumaLower),
                    streamChroma = AlignmentOf(chroma);
    alignas(32) uint16_t upperChroma[kChunkPixels];
    int done = 0;
    // Thirty-two pixels (80 bytes) a block.
    while (pixels - done >= 32) {
        const int blocks = (pixels - done) / 32;
        const int end = done + 32 * (blocks < kChunkPixels / 32 ? blocks : kChunkPixels / 32);
        for (int p = done; p < end; p += 32) {
            const Sixteen10 first = LoadSixteen10(upper + 5 * p / 2);
            const Sixteen10 second = LoadSixteen10(upper + 5 * p / 2 + 40);
            Store32(lumaUpper + p, Bytes32(LumaWords(first), LumaWords(second)), streamUpper);
            __m256i* above = reinterpret_cast<__m256i*>(upperChroma + p - done);
            _mm256_store_si256(above, ChromaWords(first));
            _mm256_store_si256(above + 1, ChromaWords(second));
        }
        for (int p = done; p < end; p += 32) {
            const Sixteen10 first = LoadSixteen10(lower + 5 * p / 2);
            const Sixteen10 second = LoadSixteen10(lower + 5 * p / 2 + 40);
            Store32(lumaLower + p, Bytes32(LumaWords(first), LumaWords(second)), streamLower);
            const __m256i* above = reinterpret_cast<const __m256i*>(upperChroma + p - done);
            // The two lines' sum divided by eight.
            const __m256i mean0 =
                _mm256_srli_epi16(_mm256_add_epi16(_mm256_load_si256(above), ChromaWords(first)), 3);
            const __m256i mean1 = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_load_si256(above + 1), ChromaWords(second)), 3);
            Store32(chroma + p, Bytes32(mean0, mean1), streamChroma);
        }
        done = end;
    }
    return done;
}

// The down-scaling blocks on packed 10-bit lines take each output group's
// Cb and Cr from the lifted samples of its first source group and put the
// luma means into the odd words between them: eight words a half, two
// output groups, packed to ten bytes.

// The 16 bytes at `low` in the lower half, those at `high` in the upper: a
// broadcast load and a blend, which leave the shuffle units to the samples.
__m256i LoadHalvesBlended(const uint8_t* low, const uint8_t* high) {
    return _mm256_blend_epi32(_mm256_castsi128_si256(Blocks::Load16(low)),
                              _mm256_broadcastsi128_si256(Blocks::Load16(high)), 0xF0);
}

// Sixteen pixels whose halves start at `low` and `high` (20 bytes each).
Sixteen10 LoadSixteen10At(const uint8_t* low, const uint8_t* high) {
    return Sixteen10{LoadHalvesBlended(low, high), LoadHalvesBlended(low + 4, high + 4)};
}

// Cb and Cr of the groups that start at bytes 0 and `second` of each half,
// lifted to the top ten bits of words 0, 2 and 4, 6 (-1: the other group is
// taken from another register); words 1, 3, 5 and 7 zero.
struct ChromaPick {
    alignas(16) int8_t pick[16];
};
constexpr ChromaPick kChromaToFirstGroup = {{0, 1, -1, -1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
constexpr ChromaPick kChromaToSecondGroup = {{-1, -1, -1, -1, -1, -1, -1, -1, 0, 1, -1, -1, 2, 3, -1, -1}};
alignas(16) constexpr int16_t kChromaScales[8] = {64, 0, 4, 0, 64, 0, 4, 0};

__m256i PickedBytes(__m256i bytes, const ChromaPick& pick) {
    return _mm256_shuffle_epi8(bytes, BothHalves(_mm_load_si128(reinterpret_cast<const __m128i*>(pick.pick))));
}

// Lifted chroma words to their ten bits.
__m256i ChromaInPlace(__m256i lifted) {
    return _mm256_srli_epi16(
        _mm256_mullo_epi16(lifted, BothHalves(_mm_load_si128(reinterpret_cast<const __m128i*>(kChromaScales)))), 6);
}

// Chroma words (even words) and 32-bit luma means (one per odd word) to
// two packed groups a half.
__m256i GroupsOf(__m256i chroma, __m256i means) {
    return Blocks::PackedLsbFirst(_mm256_or_si256(chroma, _mm256_slli_epi32(means, 16)));
}

// Each half's ten bytes: with one 16-byte store each where at least two
// more groups of the line follow (the spill lies on bytes a later group
// writes), else exactly.
void StoreGroups10(uint8_t* dst, __m256i packed, bool spill) {
    if (spill) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(packed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 10), _mm256_extracti128_si256(packed, 1));
    } else {
        Store10(dst, _mm256_castsi256_si128(packed));
        Store10(dst + 10, _mm256_extracti128_si256(packed, 1));
    }
}

// Scaling by two works on the groups' bits in place: each output group is
// its first source group on the lower line with the luma bits replaced.

// The luma words of four groups a half (lanes as kLumaOfFourGroups picks
// them) with their other bits cleared: Y0 at bits 2-11 of its word, Y1 at
// bits 6-15.
__m256i LumaBitsInPlace(const Sixteen10& px) {
    const Blocks::SplitLaneOrder& order = Blocks::kLumaOfFourGroups;
    const __m256i words =
        _mm256_or_si256(_mm256_shuffle_epi8(px.atStart, Blocks::Avx2::Lanes::Table(order.pickFirst)),
                        _mm256_shuffle_epi8(px.fourLater, Blocks::Avx2::Lanes::Table(order.pickSecond)));
    return _mm256_and_si256(words, _mm256_set1_epi32(0xFFC00FFC));
}

// Bytes 0-4 and 10-14 of each half (source groups 0 and 2) to the first
// five bytes of its 64-bit lanes, the rest of the lanes zero; and the lanes'
// first five bytes back to ten bytes at the start of the half.
constexpr ChromaPick kGroups0And2ToLanes = {{0, 1, 2, 3, 4, -1, -1, -1, 10, 11, 12, 13, 14, -1, -1, -1}};
constexpr ChromaPick kLanesToGroups = {{0, 1, 2, 3, 4, 8, 9, 10, 11, 12, -1, -1, -1, -1, -1, -1}};

// Four output groups a block, each from 10 bytes of either line; half h
// holds groups 2h and 2h + 1.
int Scale2Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    // The mean of the lines' luma words (exact: the cleared low bits make
    // their sums even) brought down to the sums themselves.
    const __m256i toSums = _mm256_setr_epi16(1 << 15, 1 << 11, 1 << 15, 1 << 11, 1 << 15, 1 << 11, 1 << 15, 1 << 11,
                                             1 << 15, 1 << 11, 1 << 15, 1 << 11, 1 << 15, 1 << 11, 1 << 15, 1 << 11);
    const __m256i times256 = _mm256_set1_epi16(256);
    // Within a group's 64-bit lane: Cb and Cr, Y0, Y1.
    const __m256i chromaBits = _mm256_set1_epi64x(0x3FF003FF);
    const __m256i y0Bits = _mm256_set1_epi64x(int64_t{0x3FF} << 10);
    const __m256i y1Bits = _mm256_set1_epi64x(int64_t{0x3FF} << 30);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 20) {
        const uint8_t* upperAt = lines[0] + 10 * j;
        const uint8_t* lowerAt = lines[1] + 10 * j;
        const Sixteen10 upper = LoadSixteen10At(upperAt, upperAt + 20);
        const Sixteen10 lower = LoadSixteen10At(lowerAt, lowerAt + 20);
        const __m256i lineSums =
            _mm256_mulhi_epu16(_mm256_avg_epu16(LumaBitsInPlace(upper), LumaBitsInPlace(lower)), toSums);
        // Each 32-bit lane: a source group's four luma samples summed,
        // times 256; a 64-bit lane holds an output group's two sums, the
        // first with its mean at bits 10-19 already.
        const __m256i sums = _mm256_madd_epi16(lineSums, times256);
        const __m256i luma = _mm256_or_si256(_mm256_and_si256(sums, y0Bits),
                                             _mm256_and_si256(_mm256_srli_epi64(sums, 12), y1Bits));
        const __m256i chroma = _mm256_and_si256(PickedBytes(lower.atStart, kGroups0And2ToLanes), chromaBits);
        StoreGroups10(dst, PickedBytes(_mm256_or_si256(chroma, luma), kLanesToGroups), groups - j >= 6);
    }
    return j;
}

// Four output groups a block, each from 20 bytes of each of the four lines;
// half h holds groups 2h and 2h + 1.
int Scale4Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const __m256i ones = _mm256_set1_epi16(1);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 20) {
        // Register k: output group 2h + k in half h, its sixteen luma
        // samples summed over the lines.
        __m256i luma[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
        __m256i chroma = _mm256_setzero_si256();
        for (int k = 0; k < 2; ++k) {
            for (int r = 0; r < 4; ++r) {
                const uint8_t* at = lines[r] + 20 * j + 20 * k;
                const Sixteen10 px = LoadSixteen10At(at, at + 40);
                luma[k] = _mm256_add_epi16(luma[k], LumaSamples(px));
                if (r == 3) {
                    chroma = _mm256_or_si256(
                        chroma, PickedBytes(px.atStart, k == 0 ? kChromaToFirstGroup : kChromaToSecondGroup));
                }
            }
        }
        // Each half: Y0, Y1 of group 2h, then of group 2h + 1.
        const __m256i means = _mm256_srli_epi32(
            PairSums(_mm256_madd_epi16(luma[0], ones), _mm256_madd_epi16(luma[1], ones)), 4);
        StoreGroups10(dst, GroupsOf(ChromaInPlace(chroma), means), groups - j >= 6);
    }
    return j;
}

// Scaling of 8- and 16-bit lines. Sums that stay within 16 bits (8-bit
// samples) are formed in words, others in 32-bit lanes; the 128-bit halves
// work apart, and a final permutation puts the groups in order.

// Eight output groups (32 bytes) a block, each from two source groups of
// either line.
int Scale2Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const Alignment streaming = AlignmentOf(dst);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i chromaBytes = _mm256_set1_epi16(0x00FF);
    int j = 0;
    for (; groups - j >= 8; j += 8, dst += 32) {
        // Register h: source groups 8h to 8h + 7, each half four of them.
        __m256i means[2], chroma[2];
        for (int h = 0; h < 2; ++h) {
            const __m256i upper = Load32(lines[0] + 8 * j + 32 * h);
            const __m256i lower = Load32(lines[1] + 8 * j + 32 * h);
            const __m256i luma =
                _mm256_add_epi16(_mm256_srli_epi16(upper, 8), _mm256_srli_epi16(lower, 8));
            means[h] = _mm256_srli_epi32(_mm256_madd_epi16(luma, ones), 2);
            chroma[h] = _mm256_and_si256(lower, chromaBytes);
        }
        // Each half: output groups 4h' and 4h' + 1 of either register.
        const __m256 c0 = _mm256_castsi256_ps(chroma[0]), c1 = _mm256_castsi256_ps(chroma[1]);
        const __m256i evenChroma =
            _mm256_castps_si256(_mm256_shuffle_ps(c0, c1, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256i out = _mm256_or_si256(
            evenChroma, _mm256_slli_epi16(_mm256_packs_epi32(means[0], means[1]), 8));
        Store32(dst, _mm256_permute4x64_epi64(out, _MM_SHUFFLE(3, 1, 2, 0)), streaming);
    }
    return j;
}

// Eight output groups (32 bytes) a block, each from four source groups (16
// bytes) of each of the four lines.
int Scale4Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const Alignment streaming = AlignmentOf(dst);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i chromaBytes = _mm256_set1_epi16(0x00FF);
    int j = 0;
    for (; groups - j >= 8; j += 8, dst += 32) {
        // Register m: output groups 2m (lower half) and 2m + 1 (upper half);
        // its 32-bit lanes hold each source group's Y0 + Y1 over the lines.
        __m256i sums[4], chroma[4];
        for (int m = 0; m < 4; ++m) {
            __m256i luma = _mm256_setzero_si256();
            for (int r = 0; r < 4; ++r) {
                luma = _mm256_add_epi16(luma, _mm256_srli_epi16(Load32(lines[r] + 16 * j + 32 * m), 8));
            }
            sums[m] = _mm256_madd_epi16(luma, ones);
            chroma[m] = _mm256_and_si256(Load32(lines[3] + 16 * j + 32 * m), chromaBytes);
        }
        // Halves: Y0, Y1 of groups 0, 2, 4, 6 | 1, 3, 5, 7.
        const __m256i means01 = _mm256_srli_epi32(_mm256_hadd_epi32(sums[0], sums[1]), 4);
        const __m256i means23 = _mm256_srli_epi32(_mm256_hadd_epi32(sums[2], sums[3]), 4);
        // Each group's Cb, Cr: the first 32-bit lane of its half.
        const __m256i chromaPairs = _mm256_unpacklo_epi64(_mm256_unpacklo_epi32(chroma[0], chroma[1]),
                                                          _mm256_unpacklo_epi32(chroma[2], chroma[3]));
        const __m256i out = _mm256_or_si256(
            chromaPairs, _mm256_slli_epi16(_mm256_packs_epi32(means01, means23), 8));
        Store32(dst, _mm256_permutevar8x32_epi32(out, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)),
                streaming);
    }
    return j;
}

// Four output groups (32 bytes) a block, each from two source groups of
// either line.
int Scale2Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const Alignment streaming = AlignmentOf(dst);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 32) {
        // Register h: source groups 4h to 4h + 3, each half two of them.
        __m256i sums[2], lower[2];
        for (int h = 0; h < 2; ++h) {
            const __m256i upper = Load32(lines[0] + 16 * j + 32 * h);
            lower[h] = Load32(lines[1] + 16 * j + 32 * h);
            sums[h] = _mm256_add_epi32(_mm256_srli_epi32(upper, 16), _mm256_srli_epi32(lower[h], 16));
        }
        // Halves: Y0, Y1 of groups 0, 2 | 1, 3.
        const __m256i means = _mm256_srli_epi32(_mm256_hadd_epi32(sums[0], sums[1]), 2);
        const __m256i chroma = _mm256_and_si256(_mm256_unpacklo_epi64(lower[0], lower[1]),
                                                _mm256_set1_epi32(0xFFFF));
        const __m256i out = _mm256_or_si256(chroma, _mm256_slli_epi32(means, 16));
        Store32(dst, _mm256_permute4x64_epi64(out, _MM_SHUFFLE(3, 1, 2, 0)), streaming);
    }
    return j;
}

// Four output groups (32 bytes) a block, each from four source groups (32
// bytes) of each of the four lines.
int Scale4Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups) {
    const Alignment streaming = AlignmentOf(dst);
    int j = 0;
    for (; groups - j >= 4; j += 4, dst += 32) {
        // Register m: output group m, its Y0 samples in the lower half and
        // its Y1 samples in the upper, summed over the lines.
        __m256i sums[4];
        for (int m = 0; m < 4; ++m) {
            sums[m] = _mm256_setzero_si256();
            for (int r = 0; r < 4; ++r) {
                sums[m] = _mm256_add_epi32(
                    sums[m], _mm256_srli_epi32(Load32(lines[r] + 32 * j + 32 * m), 16));
            }
        }
        // Halves: Y0 of groups 0-3 | Y1 of groups 0-3, then Y0, Y1 of each
        // group in turn.
        const __m256i totals = _mm256_hadd_epi32(_mm256_hadd_epi32(sums[0], sums[1]),
                                                 _mm256_hadd_epi32(sums[2], sums[3]));
        const __m256i means = _mm256_permutevar8x32_epi32(
            _mm256_srli_epi32(totals, 4), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        // Each group's Cb, Cr: the first 64 bits of its block on the last line.
        const uint8_t* last = lines[3] + 32 * j;
        const __m256i chroma01 = _mm256_unpacklo_epi64(Load32(last), Load32(last + 32));
        const __m256i chroma23 = _mm256_unpacklo_epi64(Load32(last + 64), Load32(last + 96));
        const __m256i chroma = _mm256_and_si256(_mm256_permute2x128_si256(chroma01, chroma23, 0x20),
                                                _mm256_set1_epi32(0xFFFF));
        Store32(dst, _mm256_or_si256(chroma, _mm256_slli_epi32(means, 16)), streaming);
    }
    return j;
}

// Sixteen units (32 bytes) a block.
int FilterLine8Blocks(uint8_t* dst, const uint8_t* const lines[5], int units) {
    const Alignment streaming = AlignmentOf(dst);
    const __m256i largest = _mm256_set1_epi16(255);
    int u = 0;
    for (; units - u >= 16; u += 16) {
        __m256i luma[5];
        for (int k = 0; k < 5; ++k) luma[k] = _mm256_srli_epi16(Load32(lines[k] + 2 * u), 8);
        const __m256i chroma =
            _mm256_and_si256(Load32(lines[2] + 2 * u), _mm256_set1_epi16(0x00FF));
        const __m256i filtered = FilteredWords(luma, largest);
        Store32(dst + 2 * u, _mm256_or_si256(chroma, _mm256_slli_epi16(filtered, 8)), streaming);
    }
    return u;
}

// Sixteen units (32 samples, 40 bytes) a block.
int FilterLine10Blocks(uint8_t* dst, const uint8_t* const lines[5], int units) {
    const __m256i largest = _mm256_set1_epi16(1023);
    int u = 0;
    for (; units - u >= 16; u += 16) {
        const int at = 5 * u / 2;
        __m256i luma[5];
        Sixteen10 middle;
        for (int k = 0; k < 5; ++k) {
            const Sixteen10 px = LoadSixteen10(lines[k] + at);
            luma[k] = LumaSamples(px);
            if (k == 2) middle = px;
        }
        const __m256i chroma = ChromaWords(middle);
        const __m256i filtered = FilteredWords(luma, largest);
        // Units 0-3 | 8-11 and 4-7 | 12-15 as chroma, luma words.
        const __m256i first = Blocks::PackedLsbFirst(_mm256_unpacklo_epi16(chroma, filtered));
        const __m256i second = Blocks::PackedLsbFirst(_mm256_unpackhi_epi16(chroma, filtered));
        Store10(dst + at, _mm256_castsi256_si128(first));
        Store10(dst + at + 10, _mm256_castsi256_si128(second));
        Store10(dst + at + 20, _mm256_extracti128_si256(first, 1));
        Store10(dst + at + 30, _mm256_extracti128_si256(second, 1));
    }
    return u;
}

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
