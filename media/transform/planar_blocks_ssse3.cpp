// Built for SSSE3 (its name says so; see media/blocks/README.md).
//
// SSSE3 blocks of the planar conversions: one byte shuffle sorts a register's
// samples into luma and chroma halves.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/transform/planar_blocks.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {
namespace {

using Blocks::Aligned16;
using Blocks::Load16;
using Blocks::Store16;

// Eight pixels of 8-bit samples: chroma bytes in the low half, luma bytes in
// the high half.
__m128i ChromaThenLuma8(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15));
}

// Four pixels of 16-bit samples: chroma words, then luma words.
__m128i ChromaThenLuma16(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15));
}

// Blocks of 64 source bytes to three planes. `sort` turns each register
// into its luma (low half), then its Cb and its Cr samples (one 32-bit lane
// each): the luma of register pairs side by side, Cb and Cr gathered lane by
// lane.
int ToThreePlanes(const uint8_t* const* src, uint8_t* const* dst, int pixels, int blockPixels,
                  __m128i sort) {
    const uint8_t* in = src[0];
    uint8_t *luma = dst[0], *cb = dst[1], *cr = dst[2];
    const bool streamLuma = Aligned16(luma), streamCb = Aligned16(cb), streamCr = Aligned16(cr);
    int p = 0;
    for (; pixels - p >= blockPixels; p += blockPixels, in += 64, luma += 32, cb += 16, cr += 16) {
        const __m128i a = _mm_shuffle_epi8(Load16(in), sort);
        const __m128i b = _mm_shuffle_epi8(Load16(in + 16), sort);
        const __m128i c = _mm_shuffle_epi8(Load16(in + 32), sort);
        const __m128i d = _mm_shuffle_epi8(Load16(in + 48), sort);
        Store16(luma, _mm_unpacklo_epi64(a, b), streamLuma);
        Store16(luma + 16, _mm_unpacklo_epi64(c, d), streamLuma);
        const __m128i ab = _mm_unpackhi_epi32(a, b), cd = _mm_unpackhi_epi32(c, d);
        Store16(cb, _mm_unpacklo_epi64(ab, cd), streamCb);
        Store16(cr, _mm_unpackhi_epi64(ab, cd), streamCr);
    }
    return p;
}

}  // namespace

int Uyvy8ToYuv422P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t *luma = dst[0], *chroma = dst[1];
    const bool streamLuma = Aligned16(luma), streamChroma = Aligned16(chroma);
    int p = 0;
    for (; pixels - p >= 16; p += 16, in += 32, luma += 16, chroma += 16) {
        const __m128i a = ChromaThenLuma8(Load16(in)), b = ChromaThenLuma8(Load16(in + 16));
        Store16(luma, _mm_unpackhi_epi64(a, b), streamLuma);
        Store16(chroma, _mm_unpacklo_epi64(a, b), streamChroma);
    }
    return p;
}

int Uyvy16ToYuv422P2_16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t *luma = dst[0], *chroma = dst[1];
    const bool streamLuma = Aligned16(luma), streamChroma = Aligned16(chroma);
    int p = 0;
    for (; pixels - p >= 8; p += 8, in += 32, luma += 16, chroma += 16) {
        const __m128i a = ChromaThenLuma16(Load16(in)), b = ChromaThenLuma16(Load16(in + 16));
        Store16(luma, _mm_unpackhi_epi64(a, b), streamLuma);
        Store16(chroma, _mm_unpacklo_epi64(a, b), streamChroma);
    }
    return p;
}

int Uyvy8ToYuv422P8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    return ToThreePlanes(src, dst, pixels, 32,
                         _mm_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14));
}

int Uyvy16ToYuv422P16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    return ToThreePlanes(src, dst, pixels, 16,
                         _mm_setr_epi8(2, 3, 6, 7, 10, 11, 14, 15, 0, 1, 8, 9, 4, 5, 12, 13));
}

int Uyvy8ToY8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    const bool stream = Aligned16(luma);
    int p = 0;
    for (; pixels - p >= 16; p += 16, in += 32, luma += 16) {
        const __m128i a = ChromaThenLuma8(Load16(in)), b = ChromaThenLuma8(Load16(in + 16));
        Store16(luma, _mm_unpackhi_epi64(a, b), stream);
    }
    return p;
}

int Uyvy16ToY16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    const bool stream = Aligned16(luma);
    int p = 0;
    for (; pixels - p >= 8; p += 8, in += 32, luma += 16) {
        const __m128i a = ChromaThenLuma16(Load16(in)), b = ChromaThenLuma16(Load16(in + 16));
        Store16(luma, _mm_unpackhi_epi64(a, b), stream);
    }
    return p;
}

// The 4:2:0 blocks read the upper line of a pair from start to end before
// the lower one, in chunks of up to kChunkPixels: memory then sees one
// sequential stream of source lines instead of two interleaved ones. The
// upper line's chroma waits in a buffer on the stack.
constexpr int kChunkPixels = 4096;

// Whole 16-pixel blocks from `done`, at most kChunkPixels of them.
int ChunkEnd(int done, int pixels, int blockPixels) {
    const int blocks = (pixels - done) / blockPixels;
    return done + blockPixels * (blocks < kChunkPixels / blockPixels ? blocks : kChunkPixels / blockPixels);
}

int Uyvy8ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *upper = src[0], *lower = src[1];
    uint8_t *lumaUpper = dst[0], *lumaLower = dst[1], *chroma = dst[2];
    const bool streamUpper = Aligned16(lumaUpper), streamLower = Aligned16(lumaLower),
               streamChroma = Aligned16(chroma);
    alignas(16) uint8_t upperChroma[kChunkPixels];
    int done = 0;
    while (pixels - done >= 16) {
        const int end = ChunkEnd(done, pixels, 16);
        for (int p = done; p < end; p += 16) {
            const __m128i a = ChromaThenLuma8(Load16(upper + 2 * p));
            const __m128i b = ChromaThenLuma8(Load16(upper + 2 * p + 16));
            Store16(lumaUpper + p, _mm_unpackhi_epi64(a, b), streamUpper);
            _mm_store_si128(reinterpret_cast<__m128i*>(upperChroma + p - done), _mm_unpacklo_epi64(a, b));
        }
        for (int p = done; p < end; p += 16) {
            const __m128i a = ChromaThenLuma8(Load16(lower + 2 * p));
            const __m128i b = ChromaThenLuma8(Load16(lower + 2 * p + 16));
            Store16(lumaLower + p, _mm_unpackhi_epi64(a, b), streamLower);
            const __m128i above = _mm_load_si128(reinterpret_cast<const __m128i*>(upperChroma + p - done));
            Store16(chroma + p, _mm_avg_epu8(above, _mm_unpacklo_epi64(a, b)), streamChroma);
        }
        done = end;
    }
    return done;
}

// Luma samples' top eight bits, as words.
__m128i LumaWords10(__m128i low, __m128i high) {
    return _mm_srli_epi16(Blocks::LiftedSamples(low, high, Blocks::kLumaOfFourGroups), 8);
}

// Chroma samples (Cb, Cr, Cb, Cr ...), ten bits in words.
__m128i ChromaWords10(__m128i low, __m128i high) {
    return _mm_srli_epi16(Blocks::LiftedSamples(low, high, Blocks::kChromaOfFourGroups), 6);
}

int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *upper = src[0], *lower = src[1];
    uint8_t *lumaUpper = dst[0], *lumaLower = dst[1], *chroma = dst[2];
    const bool streamUpper = Aligned16(lumaUpper), streamLower = Aligned16(lumaLower),
               streamChroma = Aligned16(chroma);
    alignas(16) uint16_t upperChroma[kChunkPixels];
    int done = 0;
    // Sixteen pixels (40 bytes) a block, as two times eight.
    while (pixels - done >= 16) {
        const int end = ChunkEnd(done, pixels, 16);
        for (int p = done; p < end; p += 16) {
            const uint8_t* in = upper + 5 * p / 2;
            const __m128i a = Load16(in), b = Load16(in + 4), c = Load16(in + 20),
                          d = Load16(in + 24);
            Store16(lumaUpper + p, _mm_packus_epi16(LumaWords10(a, b), LumaWords10(c, d)),
                    streamUpper);
            __m128i* above = reinterpret_cast<__m128i*>(upperChroma + p - done);
            _mm_store_si128(above, ChromaWords10(a, b));
            _mm_store_si128(above + 1, ChromaWords10(c, d));
        }
        for (int p = done; p < end; p += 16) {
            const uint8_t* in = lower + 5 * p / 2;
            const __m128i a = Load16(in), b = Load16(in + 4), c = Load16(in + 20),
                          d = Load16(in + 24);
            Store16(lumaLower + p, _mm_packus_epi16(LumaWords10(a, b), LumaWords10(c, d)),
                    streamLower);
            const __m128i* above = reinterpret_cast<const __m128i*>(upperChroma + p - done);
            // The two lines' sum divided by eight.
            const __m128i first = _mm_srli_epi16(_mm_add_epi16(_mm_load_si128(above), ChromaWords10(a, b)), 3);
            const __m128i second =
                _mm_srli_epi16(_mm_add_epi16(_mm_load_si128(above + 1), ChromaWords10(c, d)), 3);
            Store16(chroma + p, _mm_packus_epi16(first, second), streamChroma);
        }
        done = end;
    }
    return done;
}

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
