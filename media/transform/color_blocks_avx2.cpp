// Built for AVX2 (its name says so; see media/blocks/README.md).
//
// AVX2 blocks of the colour conversions: sixteen pixels a block, eight in
// each 128-bit half, with the lane-by-lane arithmetic of the narrower code
// whose results they give (the SSSE3 blocks' rule for 8-bit YUV, the
// portable class's for packed 10-bit YUV and for RGB).
#include <immintrin.h>

#include "media/blocks/lanes.h"
#include "media/transform/color_blocks.h"
#include "media/transform/split_reciprocal.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Avx2 {
namespace {

constexpr char Z = -128;  // a shuffle index that gives a zero byte

using Blocks::Load16;
using Blocks::LoadHalves;
using Blocks::Store16;
using Blocks::Store32;

// The same byte shuffle in both halves.
__m256i Pick(__m256i bytes, __m128i pick) {
    return _mm256_shuffle_epi8(bytes, _mm256_broadcastsi128_si256(pick));
}

// x / divisor, rounded as the division rounds it (split_reciprocal.h).
__m256 Quotient(__m256 x, const SplitReciprocal& divisor) {
    return _mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(divisor.high)),
                         _mm256_mul_ps(x, _mm256_set1_ps(divisor.low)));
}

// Sixteen pixels' components as bytes, eight pixels in each half: B0..B7
// G0..G7 in `bg`, R0..R7 in the lower eight bytes of `r`.
struct Components {
    __m256i bg, r;
};

// Components from 32-bit lanes: `first` holds pixels 0-3 of each half,
// `second` pixels 4-7. The packs clamp to 0..255 with signed, then
// unsigned saturation.
Components Packed(const __m256i b[2], const __m256i g[2], const __m256i r[2]) {
    const __m256i rWords = _mm256_packs_epi32(r[0], r[1]);
    return Components{_mm256_packus_epi16(_mm256_packs_epi32(b[0], b[1]),
                                          _mm256_packs_epi32(g[0], g[1])),
                      _mm256_packus_epi16(rWords, rWords)};
}

// Rgba8: each half gives eight pixels of B, G, R, 255.
struct Rgba {
    __m256i first, second;  // pixels 0-3 and 4-7 of each half
};

Rgba Interleaved(const Components& px) {
    const __m256i bg = _mm256_unpacklo_epi8(px.bg, _mm256_srli_si256(px.bg, 8));
    const __m256i ra = _mm256_unpacklo_epi8(px.r, _mm256_set1_epi8(-1));
    return Rgba{_mm256_unpacklo_epi16(bg, ra), _mm256_unpackhi_epi16(bg, ra)};
}

// Rgb8: output byte k of a half's 24 is component k % 3 (B, G, R) of pixel
// k / 3: bytes 0-15 in `first`, 16-23 in the lower eight bytes of `rest`.
struct Rgb {
    __m256i first, rest;
};

Rgb Packed24(const Components& px) {
    return Rgb{
        _mm256_or_si256(Pick(px.bg, _mm_setr_epi8(0, 8, Z, 1, 9, Z, 2, 10, Z, 3, 11, Z, 4, 12, Z, 5)),
                        Pick(px.r, _mm_setr_epi8(Z, Z, 0, Z, Z, 1, Z, Z, 2, Z, Z, 3, Z, Z, 4, Z))),
        _mm256_or_si256(Pick(px.bg, _mm_setr_epi8(13, Z, 6, 14, Z, 7, 15, Z, Z, Z, Z, Z, Z, Z, Z, Z)),
                        Pick(px.r, _mm_setr_epi8(Z, 5, Z, Z, 6, Z, Z, 7, Z, Z, Z, Z, Z, Z, Z, Z)))};
}

// Sixteen pixels: the lower half's eight, then the upper half's.
void StoreSixteen(uint8_t* dst, const Components& px, int bytesPerPixel) {
    if (bytesPerPixel == 4) {
        const Rgba out = Interleaved(px);
        Store32(dst, _mm256_permute2x128_si256(out.first, out.second, 0x20));
        Store32(dst + 32, _mm256_permute2x128_si256(out.first, out.second, 0x31));
        return;
    }
    const Rgb out = Packed24(px);
    Store16(dst, _mm256_castsi256_si128(out.first));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), _mm256_castsi256_si128(out.rest));
    Store16(dst + 24, _mm256_extracti128_si256(out.first, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 40), _mm256_extracti128_si256(out.rest, 1));
}

// The lower half's eight pixels alone.
void StoreEight(uint8_t* dst, const Components& px, int bytesPerPixel) {
    if (bytesPerPixel == 4) {
        const Rgba out = Interleaved(px);
        Store16(dst, _mm256_castsi256_si128(out.first));
        Store16(dst + 16, _mm256_castsi256_si128(out.second));
        return;
    }
    const Rgb out = Packed24(px);
    Store16(dst, _mm256_castsi256_si128(out.first));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), _mm256_castsi256_si128(out.rest));
}

// --- Uyvy8, the SSSE3 blocks' rule: luma scaled by the single-precision
// 1/219, chroma by each coefficient over 224, the sum times 255 rounded to
// nearest, ties to even.

struct BlockRuleCoefficients {
    __m256 luma, rCr, gCb, gCr, bCb;
};

BlockRuleCoefficients BlockRuleCoefficientsFor(const ColorMatrix& matrix) {
    const auto& m = matrix.m;
    return BlockRuleCoefficients{_mm256_set1_ps(1.0f / 219.0f), _mm256_set1_ps(m[0][2] / 224.0f),
                                 _mm256_set1_ps(m[1][1] / 224.0f), _mm256_set1_ps(m[1][2] / 224.0f),
                                 _mm256_set1_ps(m[2][1] / 224.0f)};
}

__m256 Floats(__m256i bytes, __m128i pick) { return _mm256_cvtepi32_ps(Pick(bytes, pick)); }

// value * 255, rounded to the nearest integer, ties to even.
__m256i Rounded(__m256 value) {
    return _mm256_cvtps_epi32(_mm256_mul_ps(value, _mm256_set1_ps(255.0f)));
}

// Sixteen Uyvy8 pixels, eight from each half of `uyvy`.
Components BlockRulePixels(__m256i uyvy, const BlockRuleCoefficients& c) {
    const __m128i luma[2] = {_mm_setr_epi8(1, Z, Z, Z, 3, Z, Z, Z, 5, Z, Z, Z, 7, Z, Z, Z),
                             _mm_setr_epi8(9, Z, Z, Z, 11, Z, Z, Z, 13, Z, Z, Z, 15, Z, Z, Z)};
    const __m128i cb[2] = {_mm_setr_epi8(0, Z, Z, Z, 0, Z, Z, Z, 4, Z, Z, Z, 4, Z, Z, Z),
                           _mm_setr_epi8(8, Z, Z, Z, 8, Z, Z, Z, 12, Z, Z, Z, 12, Z, Z, Z)};
    const __m128i cr[2] = {_mm_setr_epi8(2, Z, Z, Z, 2, Z, Z, Z, 6, Z, Z, Z, 6, Z, Z, Z),
                           _mm_setr_epi8(10, Z, Z, Z, 10, Z, Z, Z, 14, Z, Z, Z, 14, Z, Z, Z)};
    __m256i b[2], g[2], r[2];
    for (int q = 0; q < 2; ++q) {
        const __m256 y = _mm256_mul_ps(
            _mm256_sub_ps(Floats(uyvy, luma[q]), _mm256_set1_ps(16.0f)), c.luma);
        const __m256 u = _mm256_sub_ps(Floats(uyvy, cb[q]), _mm256_set1_ps(128.0f));
        const __m256 v = _mm256_sub_ps(Floats(uyvy, cr[q]), _mm256_set1_ps(128.0f));
        r[q] = Rounded(_mm256_add_ps(y, _mm256_mul_ps(v, c.rCr)));
        g[q] = Rounded(_mm256_add_ps(_mm256_add_ps(y, _mm256_mul_ps(u, c.gCb)),
                                     _mm256_mul_ps(v, c.gCr)));
        b[q] = Rounded(_mm256_add_ps(y, _mm256_mul_ps(u, c.bCb)));
    }
    return Packed(b, g, r);
}

// Blocks of eight pixels while 24 samples remain from a block's start, as
// the SSSE3 blocks take them, so that the same pixels follow the rule: two
// blocks at a time while both qualify, then one.
int Uyvy8ToRgbBlocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                     int bytesPerPixel) {
    const BlockRuleCoefficients c = BlockRuleCoefficientsFor(matrix);
    int p = 0;
    for (; 2 * (pixels - p) >= 40; p += 16, src += 32, dst += 16 * bytesPerPixel) {
        StoreSixteen(dst, BlockRulePixels(LoadHalves(src, src + 16), c), bytesPerPixel);
    }
    if (2 * (pixels - p) >= 24) {
        StoreEight(dst, BlockRulePixels(_mm256_castsi128_si256(Load16(src)), c), bytesPerPixel);
        p += 8;
    }
    return p;
}

// --- Packed 10-bit, the portable class's rule: its per-pair steps lane by
// lane, each division by the exact split-reciprocal products.

struct PortableCoefficients {
    __m256 rCr, gCb, gCr, bCb;
};

// value * 255 + 0.5, truncated.
__m256i Truncated(__m256 value) {
    return _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(value, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// Two five-byte groups in each half, from byte `at` (0 or 6) of the half,
// to four pixels' components in 32-bit lanes. The byte shuffles put the two
// bytes that hold a sample into a lane; a shift by its place and a mask
// keep its ten bits.
void TwoGroups10(__m256i bytes, int at, const PortableCoefficients& c, __m256i* b, __m256i* g,
                 __m256i* r) {
    const __m128i luma = _mm_add_epi8(
        _mm_setr_epi8(1, 2, Z, Z, 3, 4, Z, Z, 6, 7, Z, Z, 8, 9, Z, Z),
        _mm_setr_epi8(at, at, 0, 0, at, at, 0, 0, at, at, 0, 0, at, at, 0, 0));
    const __m128i chroma = _mm_add_epi8(
        _mm_setr_epi8(0, 1, Z, Z, 2, 3, Z, Z, 5, 6, Z, Z, 7, 8, Z, Z),
        _mm_setr_epi8(at, at, 0, 0, at, at, 0, 0, at, at, 0, 0, at, at, 0, 0));
    const __m256i tenBits = _mm256_set1_epi32(0x3FF);
    const __m256i lumaSamples = _mm256_and_si256(
        _mm256_srlv_epi32(Pick(bytes, luma), _mm256_setr_epi32(2, 6, 2, 6, 2, 6, 2, 6)), tenBits);
    // Cb0 Cr0 Cb1 Cr1 in each half.
    const __m256i chromaSamples = _mm256_and_si256(
        _mm256_srlv_epi32(Pick(bytes, chroma), _mm256_setr_epi32(0, 4, 0, 4, 0, 4, 0, 4)), tenBits);
    const __m256 y = Quotient(
        _mm256_cvtepi32_ps(_mm256_sub_epi32(lumaSamples, _mm256_set1_epi32(64))), kLumaSpan10);
    const __m256 pairs = Quotient(
        _mm256_cvtepi32_ps(_mm256_sub_epi32(chromaSamples, _mm256_set1_epi32(512))), kChromaSpan10);
    const __m256 u = _mm256_shuffle_ps(pairs, pairs, _MM_SHUFFLE(2, 2, 0, 0));
    const __m256 v = _mm256_shuffle_ps(pairs, pairs, _MM_SHUFFLE(3, 3, 1, 1));
    *b = Truncated(_mm256_add_ps(y, _mm256_mul_ps(c.bCb, u)));
    *g = Truncated(_mm256_add_ps(_mm256_add_ps(y, _mm256_mul_ps(c.gCb, u)), _mm256_mul_ps(c.gCr, v)));
    *r = Truncated(_mm256_add_ps(y, _mm256_mul_ps(c.rCr, v)));
}

int Uyvy10ToRgbBlocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                      int bytesPerPixel) {
    const auto& m = matrix.m;
    const PortableCoefficients c = {_mm256_set1_ps(m[0][2]), _mm256_set1_ps(m[1][1]),
                                    _mm256_set1_ps(m[1][2]), _mm256_set1_ps(m[2][1])};
    int p = 0;
    // Sixteen pixels are eight groups, 40 bytes: groups 0-1 and 4-5 from the
    // starts of two loads, groups 2-3 and 6-7 from six bytes into loads that
    // start four bytes later, so that every load stays inside the 40.
    for (; pixels - p >= 16; p += 16, src += 40, dst += 16 * bytesPerPixel) {
        __m256i b[2], g[2], r[2];
        TwoGroups10(LoadHalves(src, src + 20), 0, c, &b[0], &g[0], &r[0]);
        TwoGroups10(LoadHalves(src + 4, src + 24), 6, c, &b[1], &g[1], &r[1]);
        StoreSixteen(dst, Packed(b, g, r), bytesPerPixel);
    }
    return p;
}

// --- RGB to Uyvy8, the portable class's rule.

// R, G, B of eight pixels, normalised: pixels 0-3 in the lower half, 4-7 in
// the upper.
struct EightRgb {
    __m256 r, g, b;
};

// `bytes` holds four pixels (twelve bytes) in each half, from byte `at` (0
// or 4) of the upper half.
EightRgb SpreadRgb(__m256i bytes, int at) {
    auto pick = [&](int component) {
        const __m256i offsets = _mm256_setr_epi32(0, 0, 0, 0, at, at, at, at);
        const __m256i lanes = _mm256_add_epi32(
            _mm256_setr_epi32(component, 3 + component, 6 + component, 9 + component,
                              component, 3 + component, 6 + component, 9 + component),
            offsets);
        // Each 32-bit lane of the shuffle takes one byte, then three zeros.
        const __m256i indices = _mm256_or_si256(lanes, _mm256_set1_epi32(static_cast<int>(0x80808000)));
        return Quotient(_mm256_cvtepi32_ps(_mm256_shuffle_epi8(bytes, indices)), kRgbFull);
    };
    return EightRgb{pick(2), pick(1), pick(0)};
}

__m256 Dot(const float row[3], const EightRgb& px) {
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(row[0]), px.r),
                                       _mm256_mul_ps(_mm256_set1_ps(row[1]), px.g)),
                         _mm256_mul_ps(_mm256_set1_ps(row[2]), px.b));
}

// value * scale + offset, truncated.
__m256i Stored(__m256 value, float scale, float offset) {
    return _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(value, _mm256_set1_ps(scale)), _mm256_set1_ps(offset)));
}

// Lanes 0 and 2 of a, then of b, in each half: the first pixels of pairs.
__m256 EvenLanes(__m256 a, __m256 b) { return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)); }

}  // namespace

int Uyvy8ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy8ToRgbBlocks(src, dst, pixels, matrix, 3);
}

int Uyvy8ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy8ToRgbBlocks(src, dst, pixels, matrix, 4);
}

int Uyvy10ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy10ToRgbBlocks(src, dst, pixels, matrix, 3);
}

int Uyvy10ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy10ToRgbBlocks(src, dst, pixels, matrix, 4);
}

int Rgb8ToUyvy8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    const auto& m = matrix.m;
    int p = 0;
    // Sixteen pixels are 48 bytes: pixels 0-3, 4-7, 8-11 from the starts of
    // three loads, 12-15 from four bytes into a load that ends at byte 48.
    for (; pixels - p >= 16; p += 16, src += 48, dst += 32) {
        const EightRgb first = SpreadRgb(LoadHalves(src, src + 12), 0);    // pixels 0-7
        const EightRgb second = SpreadRgb(LoadHalves(src + 24, src + 32), 4);  // 8-15
        // Pairs 0, 1, 4, 5 in the lower half, 2, 3, 6, 7 in the upper.
        const EightRgb even = {EvenLanes(first.r, second.r), EvenLanes(first.g, second.g),
                               EvenLanes(first.b, second.b)};
        const __m256i luma = _mm256_packs_epi32(Stored(Dot(m[0], first), 219.0f, 16.5f),
                                                Stored(Dot(m[0], second), 219.0f, 16.5f));
        const __m256i chroma = _mm256_packs_epi32(Stored(Dot(m[1], even), 224.0f, 128.5f),
                                                  Stored(Dot(m[2], even), 224.0f, 128.5f));
        // Each half: Cb of four pairs, their Cr, their two Y each; the byte
        // pack clamps to 0..255. Then Cb Y0 Cr Y1 per pair, and the pairs in
        // order.
        const __m256i bytes = Pick(_mm256_packus_epi16(chroma, luma),
                                   _mm_setr_epi8(0, 8, 4, 9, 1, 10, 5, 11, 2, 12, 6, 13, 3, 14, 7, 15));
        Store32(dst, _mm256_permute4x64_epi64(bytes, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return p;
}

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
