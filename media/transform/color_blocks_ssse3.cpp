// Built for SSSE3 (its name says so; see media/blocks/README.md).
//
// SSSE3 blocks of the colour conversions: byte shuffles spread eight pixels'
// samples to 32-bit lanes and gather the results back.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/transform/color_blocks.h"
#include "media/transform/split_reciprocal.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {
namespace {

constexpr char Z = -128;  // a shuffle index that gives a zero byte

using Blocks::Load16;
using Blocks::Store16;

__m128 Floats(__m128i bytes, __m128i pick) {
    return _mm_cvtepi32_ps(_mm_shuffle_epi8(bytes, pick));
}

// x / divisor, rounded as the division rounds it (split_reciprocal.h).
__m128 Quotient(__m128 x, const SplitReciprocal& divisor) {
    return _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(divisor.high)),
                      _mm_mul_ps(x, _mm_set1_ps(divisor.low)));
}

// The luma, Cb and Cr of four pixels of a Uyvy8 register, less their
// offsets, as floats; `first` is the first pixel's index (0 or 4).
struct FourPixels {
    __m128 y, cb, cr;
};

FourPixels Spread(__m128i uyvy, int first) {
    const __m128i luma = first == 0 ? _mm_setr_epi8(1, Z, Z, Z, 3, Z, Z, Z, 5, Z, Z, Z, 7, Z, Z, Z)
                                    : _mm_setr_epi8(9, Z, Z, Z, 11, Z, Z, Z, 13, Z, Z, Z, 15, Z, Z, Z);
    const __m128i cb = first == 0 ? _mm_setr_epi8(0, Z, Z, Z, 0, Z, Z, Z, 4, Z, Z, Z, 4, Z, Z, Z)
                                  : _mm_setr_epi8(8, Z, Z, Z, 8, Z, Z, Z, 12, Z, Z, Z, 12, Z, Z, Z);
    const __m128i cr = first == 0 ? _mm_setr_epi8(2, Z, Z, Z, 2, Z, Z, Z, 6, Z, Z, Z, 6, Z, Z, Z)
                                  : _mm_setr_epi8(10, Z, Z, Z, 10, Z, Z, Z, 14, Z, Z, Z, 14, Z, Z, Z);
    return FourPixels{_mm_sub_ps(Floats(uyvy, luma), _mm_set1_ps(16.0f)),
                      _mm_sub_ps(Floats(uyvy, cb), _mm_set1_ps(128.0f)),
                      _mm_sub_ps(Floats(uyvy, cr), _mm_set1_ps(128.0f))};
}

// The coefficients of this variant's rounding rule.
struct YuvCoefficients {
    __m128 luma, rCr, gCb, gCr, bCb;
};

YuvCoefficients YuvCoefficientsFor(const ColorMatrix& matrix) {
    const auto& m = matrix.m;
    return YuvCoefficients{_mm_set1_ps(1.0f / 219.0f), _mm_set1_ps(m[0][2] / 224.0f),
                           _mm_set1_ps(m[1][1] / 224.0f), _mm_set1_ps(m[1][2] / 224.0f),
                           _mm_set1_ps(m[2][1] / 224.0f)};
}

// value * 255, rounded to the nearest integer, ties to even.
__m128i Rounded(__m128 value) { return _mm_cvtps_epi32(_mm_mul_ps(value, _mm_set1_ps(255.0f))); }

// Eight pixels of B, G, R bytes: B0..B7 G0..G7 in `bg`, R0..R7 in the low
// half of `r`.
struct Components {
    __m128i bg, r;
};

Components ConvertEight(__m128i uyvy, const YuvCoefficients& c) {
    __m128i b[2], g[2], r[2];
    for (int half = 0; half < 2; ++half) {
        const FourPixels px = Spread(uyvy, 4 * half);
        const __m128 y = _mm_mul_ps(px.y, c.luma);
        r[half] = Rounded(_mm_add_ps(y, _mm_mul_ps(px.cr, c.rCr)));
        g[half] = Rounded(_mm_add_ps(_mm_add_ps(y, _mm_mul_ps(px.cb, c.gCb)),
                                     _mm_mul_ps(px.cr, c.gCr)));
        b[half] = Rounded(_mm_add_ps(y, _mm_mul_ps(px.cb, c.bCb)));
    }
    // Signed then unsigned saturation clamps to 0..255.
    const __m128i rWords = _mm_packs_epi32(r[0], r[1]);
    return Components{
        _mm_packus_epi16(_mm_packs_epi32(b[0], b[1]), _mm_packs_epi32(g[0], g[1])),
        _mm_packus_epi16(rWords, rWords)};
}

// Eight pixels' B0..B7 G0..G7 and R0..R7 to their B, G, R (, 255) bytes.
void StoreEight(uint8_t* dst, const Components& px, int bytesPerPixel) {
    if (bytesPerPixel == 4) {
        const __m128i bg = _mm_unpacklo_epi8(px.bg, _mm_srli_si128(px.bg, 8));
        const __m128i ra = _mm_unpacklo_epi8(px.r, _mm_set1_epi8(-1));
        Store16(dst, _mm_unpacklo_epi16(bg, ra));
        Store16(dst + 16, _mm_unpackhi_epi16(bg, ra));
        return;
    }
    // Output byte k is component k % 3 (B, G, R) of pixel k / 3.
    const __m128i first = _mm_or_si128(
        _mm_shuffle_epi8(px.bg, _mm_setr_epi8(0, 8, Z, 1, 9, Z, 2, 10, Z, 3, 11, Z, 4, 12, Z, 5)),
        _mm_shuffle_epi8(px.r, _mm_setr_epi8(Z, Z, 0, Z, Z, 1, Z, Z, 2, Z, Z, 3, Z, Z, 4, Z)));
    const __m128i rest = _mm_or_si128(
        _mm_shuffle_epi8(px.bg, _mm_setr_epi8(13, Z, 6, 14, Z, 7, 15, Z, Z, Z, Z, Z, Z, Z, Z, Z)),
        _mm_shuffle_epi8(px.r, _mm_setr_epi8(Z, 5, Z, Z, 6, Z, Z, 7, Z, Z, Z, Z, Z, Z, Z, Z)));
    Store16(dst, first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), rest);
}

int Uyvy8ToRgbBlocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                     int bytesPerPixel) {
    const YuvCoefficients c = YuvCoefficientsFor(matrix);
    int p = 0;
    for (; 2 * (pixels - p) >= 24; p += 8, src += 16, dst += 8 * bytesPerPixel) {
        StoreEight(dst, ConvertEight(Load16(src), c), bytesPerPixel);
    }
    return p;
}

// Packed 10-bit to the portable class's rule: the per-pair code's steps,
// lane by lane, each division by the exact split-reciprocal products.
struct PortableCoefficients {
    __m128 rCr, gCb, gCr, bCb;
};

// value * 255 + 0.5, truncated.
__m128i Truncated(__m128 value) {
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(value, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

// Two five-byte groups from the start of `bytes` to four pixels' B, G, R
// (32-bit lanes each). The byte shuffles put the two bytes that hold each
// sample into the low word of a lane; multiplying by 2^(6 - shift) and
// shifting right by 6 keeps the sample's ten bits.
struct FourComponents {
    __m128i b, g, r;
};

FourComponents TwoGroups10(__m128i bytes, const PortableCoefficients& c) {
    const __m128i luma = _mm_srli_epi16(
        _mm_mullo_epi16(
            _mm_shuffle_epi8(bytes, _mm_setr_epi8(1, 2, Z, Z, 3, 4, Z, Z, 6, 7, Z, Z, 8, 9, Z, Z)),
            _mm_setr_epi16(16, 0, 1, 0, 16, 0, 1, 0)),
        6);
    // Cb0 Cr0 Cb1 Cr1.
    const __m128i chroma = _mm_srli_epi16(
        _mm_mullo_epi16(
            _mm_shuffle_epi8(bytes, _mm_setr_epi8(0, 1, Z, Z, 2, 3, Z, Z, 5, 6, Z, Z, 7, 8, Z, Z)),
            _mm_setr_epi16(64, 0, 4, 0, 64, 0, 4, 0)),
        6);
    const __m128 y =
        Quotient(_mm_cvtepi32_ps(_mm_sub_epi32(luma, _mm_set1_epi32(64))), kLumaSpan10);
    const __m128 pairs =
        Quotient(_mm_cvtepi32_ps(_mm_sub_epi32(chroma, _mm_set1_epi32(512))), kChromaSpan10);
    const __m128 cb = _mm_shuffle_ps(pairs, pairs, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 cr = _mm_shuffle_ps(pairs, pairs, _MM_SHUFFLE(3, 3, 1, 1));
    return FourComponents{
        Truncated(_mm_add_ps(y, _mm_mul_ps(c.bCb, cb))),
        Truncated(_mm_add_ps(_mm_add_ps(y, _mm_mul_ps(c.gCb, cb)), _mm_mul_ps(c.gCr, cr))),
        Truncated(_mm_add_ps(y, _mm_mul_ps(c.rCr, cr)))};
}

int Uyvy10ToRgbBlocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                      int bytesPerPixel) {
    const auto& m = matrix.m;
    const PortableCoefficients c = {_mm_set1_ps(m[0][2]), _mm_set1_ps(m[1][1]),
                                    _mm_set1_ps(m[1][2]), _mm_set1_ps(m[2][1])};
    int p = 0;
    // Eight pixels are four groups, 20 bytes: the second load starts four
    // bytes in, so that both stay inside them.
    for (; pixels - p >= 8; p += 8, src += 20, dst += 8 * bytesPerPixel) {
        const FourComponents first = TwoGroups10(Load16(src), c);
        const FourComponents second = TwoGroups10(_mm_srli_si128(Load16(src + 4), 6), c);
        const __m128i rWords = _mm_packs_epi32(first.r, second.r);
        const Components px = {
            _mm_packus_epi16(_mm_packs_epi32(first.b, second.b),
                             _mm_packs_epi32(first.g, second.g)),
            _mm_packus_epi16(rWords, rWords)};
        StoreEight(dst, px, bytesPerPixel);
    }
    return p;
}

// Dot product of a matrix row with (r, g, b), summed left to right.
__m128 Dot(const float row[3], __m128 r, __m128 g, __m128 b) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(row[0]), r), _mm_mul_ps(_mm_set1_ps(row[1]), g)),
                      _mm_mul_ps(_mm_set1_ps(row[2]), b));
}

// value * scale + offset, truncated.
__m128i Stored(__m128 value, float scale, float offset) {
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(value, _mm_set1_ps(scale)), _mm_set1_ps(offset)));
}

// R, G, B of four pixels, normalised.
struct FourRgb {
    __m128 r, g, b;
};

FourRgb SpreadRgb(__m128i bytes) {
    const __m128i pickB = _mm_setr_epi8(0, Z, Z, Z, 3, Z, Z, Z, 6, Z, Z, Z, 9, Z, Z, Z);
    const __m128i pickG = _mm_setr_epi8(1, Z, Z, Z, 4, Z, Z, Z, 7, Z, Z, Z, 10, Z, Z, Z);
    const __m128i pickR = _mm_setr_epi8(2, Z, Z, Z, 5, Z, Z, Z, 8, Z, Z, Z, 11, Z, Z, Z);
    return FourRgb{Quotient(Floats(bytes, pickR), kRgbFull), Quotient(Floats(bytes, pickG), kRgbFull),
                   Quotient(Floats(bytes, pickB), kRgbFull)};
}

// The first pixel of each pair: lanes 0 and 2 of a, then of b.
__m128 EvenLanes(__m128 a, __m128 b) { return _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)); }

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
    // A block reads 32 bytes for its 24.
    for (; 3 * (pixels - p) >= 32; p += 8, src += 24, dst += 16) {
        const __m128i low = Load16(src);
        const FourRgb first = SpreadRgb(low);
        const FourRgb second = SpreadRgb(_mm_alignr_epi8(Load16(src + 16), low, 12));
        // The chroma of each pair is its first pixel's.
        const __m128 r = EvenLanes(first.r, second.r), g = EvenLanes(first.g, second.g),
                     b = EvenLanes(first.b, second.b);
        const __m128i luma =
            _mm_packs_epi32(Stored(Dot(m[0], first.r, first.g, first.b), 219.0f, 16.5f),
                            Stored(Dot(m[0], second.r, second.g, second.b), 219.0f, 16.5f));
        const __m128i cb = Stored(Dot(m[1], r, g, b), 224.0f, 128.5f);
        const __m128i cr = Stored(Dot(m[2], r, g, b), 224.0f, 128.5f);
        const __m128i chroma = _mm_unpacklo_epi16(_mm_packs_epi32(cb, cb), _mm_packs_epi32(cr, cr));
        // Cb Y0 Cr Y1 per pair; the byte pack clamps to 0..255.
        Store16(dst, _mm_packus_epi16(_mm_unpacklo_epi16(chroma, luma),
                                      _mm_unpackhi_epi16(chroma, luma)));
    }
    return p;
}

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
