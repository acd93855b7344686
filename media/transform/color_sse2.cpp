// SSE2 blocks of the portable colour conversions: four pixels per lane set,
// each lane taking the per-pair code's steps (one rounding per operation,
// truncation), so that the bytes are the portable class's own. Each
// normalising division is done as the exact split-reciprocal products of
// split_reciprocal.h, which give the division's floats.
#include <emmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_sse2.h"
#include "media/transform/color_blocks.h"
#include "media/transform/split_reciprocal.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Sse2 {
namespace {

// x / divisor, rounded as the division rounds it (split_reciprocal.h).
__m128 Quotient(__m128 x, const SplitReciprocal& divisor) {
    return _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(divisor.high)),
                      _mm_mul_ps(x, _mm_set1_ps(divisor.low)));
}

// The studio range of the samples and the conversion's coefficients.
struct Coefficients {
    __m128i lumaBlack, chromaCentre;
    SplitReciprocal lumaSpan, chromaSpan;
    __m128 rCr, gCb, gCr, bCb;
};

Coefficients CoefficientsFor(const ColorMatrix& matrix, bool tenBit) {
    const auto& m = matrix.m;
    return Coefficients{_mm_set1_epi32(tenBit ? 64 : 16),
                        _mm_set1_epi32(tenBit ? 512 : 128),
                        tenBit ? kLumaSpan10 : kLumaSpan8,
                        tenBit ? kChromaSpan10 : kChromaSpan8,
                        _mm_set1_ps(m[0][2]),
                        _mm_set1_ps(m[1][1]),
                        _mm_set1_ps(m[1][2]),
                        _mm_set1_ps(m[2][1])};
}

// value * 255 + 0.5, truncated.
__m128i Component(__m128 value) {
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(value, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

// Four pixels given as eight words Cb0 Y0 Cr0 Y1 Cb1 Y2 Cr1 Y3 to four
// 32-bit B, G, R, 255 pixels, each component clamped to 0..255.
__m128i FourPixels(__m128i words, const Coefficients& c) {
    const __m128i luma = _mm_srli_epi32(words, 16);
    const __m128i chroma = _mm_and_si128(words, _mm_set1_epi32(0xFFFF));  // Cb0 Cr0 Cb1 Cr1
    const __m128 y = Quotient(_mm_cvtepi32_ps(_mm_sub_epi32(luma, c.lumaBlack)), c.lumaSpan);
    const __m128 pairs =
        Quotient(_mm_cvtepi32_ps(_mm_sub_epi32(chroma, c.chromaCentre)), c.chromaSpan);
    const __m128 cb = _mm_shuffle_ps(pairs, pairs, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 cr = _mm_shuffle_ps(pairs, pairs, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i r = Component(_mm_add_ps(y, _mm_mul_ps(c.rCr, cr)));
    const __m128i g =
        Component(_mm_add_ps(_mm_add_ps(y, _mm_mul_ps(c.gCb, cb)), _mm_mul_ps(c.gCr, cr)));
    const __m128i b = Component(_mm_add_ps(y, _mm_mul_ps(c.bCb, cb)));
    // Saturating packs clamp: B G | R A as words, then bytes.
    const __m128i bg = _mm_packs_epi32(b, g);
    const __m128i ra = _mm_packs_epi32(r, _mm_set1_epi32(255));
    const __m128i bytes = _mm_packus_epi16(bg, ra);  // B0..B3 G0..G3 R0..R3 A A A A
    const __m128i bgPairs = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 4));
    const __m128i raPairs = _mm_unpacklo_epi8(_mm_srli_si128(bytes, 8), _mm_srli_si128(bytes, 12));
    return _mm_unpacklo_epi16(bgPairs, raPairs);
}

// Four 32-bit pixels to their twelve B, G, R bytes in the low bytes.
__m128i Drop4thBytes(__m128i pixels) {
    // Within each 64-bit lane: bytes 0-2 stay, bytes 4-6 move to 3-5.
    const __m128i lanes =
        _mm_or_si128(_mm_and_si128(pixels, _mm_set1_epi64x(0xFFFFFF)),
                     _mm_and_si128(_mm_srli_epi64(pixels, 8), _mm_set1_epi64x(0xFFFFFF000000)));
    // The second lane's six bytes follow the first lane's.
    return _mm_or_si128(_mm_move_epi64(lanes), _mm_slli_si128(_mm_srli_si128(lanes, 8), 6));
}

__m128i Words8(const uint8_t* src) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)),
                             _mm_setzero_si128());
}

// Eight pixels: Rgba8 stores both halves, Rgb8 packs them to 24 bytes.
void Store8Pixels(uint8_t* dst, __m128i first, __m128i second, int bytesPerPixel) {
    if (bytesPerPixel == 4) {
        Blocks::Store16(dst, first);
        Blocks::Store16(dst + 16, second);
        return;
    }
    const __m128i a = Drop4thBytes(first), b = Drop4thBytes(second);
    Blocks::Store16(dst, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), _mm_srli_si128(b, 4));
}

int Uyvy8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                int bytesPerPixel) {
    const Coefficients c = CoefficientsFor(matrix, false);
    int p = 0;
    for (; pixels - p >= 8; p += 8, src += 16, dst += 8 * bytesPerPixel) {
        Store8Pixels(dst, FourPixels(Words8(src), c), FourPixels(Words8(src + 8), c),
                     bytesPerPixel);
    }
    return p;
}

int Uyvy10Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                 int bytesPerPixel) {
    const Coefficients c = CoefficientsFor(matrix, true);
    // Eight pixels are 20 bytes; the second two-group load reads three more,
    // which ten pixels (25 bytes) hold.
    int p = 0;
    for (; pixels - p >= 10; p += 8, src += 20, dst += 8 * bytesPerPixel) {
        Store8Pixels(dst, FourPixels(Blocks::WidenedTwoGroups10<0>(src), c),
                     FourPixels(Blocks::WidenedTwoGroups10<0>(src + 10), c), bytesPerPixel);
    }
    return p;
}

// Lanes i and j of a, then k and l of b (shuffle_ps takes its low two
// lanes from the first operand, its high two from the second).
template <int kI, int kJ, int kK, int kL>
__m128 Lanes(__m128 a, __m128 b) {
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(kL, kK, kJ, kI));
}

// R, G and B of four pixels, each divided by 255.
struct FourRgb {
    __m128 r, g, b;
};

// Twelve bytes B0 G0 R0 B1 ... R3 (sixteen readable) to normalised floats.
FourRgb LoadFourRgb(const uint8_t* src) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = Blocks::Load16(src);
    const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
    auto normalised = [](__m128i words) {
        return Quotient(_mm_cvtepi32_ps(words), kRgbFull);
    };
    const __m128 a = normalised(_mm_unpacklo_epi16(low, zero));   // B0 G0 R0 B1
    const __m128 b = normalised(_mm_unpackhi_epi16(low, zero));   // G1 R1 B2 G2
    const __m128 c = normalised(_mm_unpacklo_epi16(high, zero));  // R2 B3 G3 R3
    // R0 = a2, R1 = b1, R2 = c0, R3 = c3; G0 = a1, G1 = b0, G2 = b3, G3 = c2;
    // B0 = a0, B1 = a3, B2 = b2, B3 = c1.
    const __m128 ab = Lanes<2, 1, 1, 0>(a, b);  // a2 a1 b1 b0
    const __m128 bc = Lanes<3, 2, 2, 1>(b, c);  // b3 b2 c2 c1
    return FourRgb{Lanes<0, 2, 0, 3>(ab, c), Lanes<1, 3, 0, 2>(ab, bc), Lanes<0, 3, 1, 3>(a, bc)};
}

// A matrix row times (r, g, b), summed left to right.
__m128 Dot(const float row[3], const FourRgb& px) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(row[0]), px.r),
                                 _mm_mul_ps(_mm_set1_ps(row[1]), px.g)),
                      _mm_mul_ps(_mm_set1_ps(row[2]), px.b));
}

// value * scale + offset, truncated.
__m128i Stored(__m128 value, float scale, float offset) {
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(value, _mm_set1_ps(scale)), _mm_set1_ps(offset)));
}

// The first pixel of each pair: lanes 0 and 2 of a, then of b.
__m128 EvenLanes(__m128 a, __m128 b) { return Lanes<0, 2, 0, 2>(a, b); }

}  // namespace

int Uyvy8ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy8Blocks(src, dst, pixels, matrix, 3);
}

int Uyvy8ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy8Blocks(src, dst, pixels, matrix, 4);
}

int Uyvy10ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy10Blocks(src, dst, pixels, matrix, 3);
}

int Uyvy10ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    return Uyvy10Blocks(src, dst, pixels, matrix, 4);
}

int Rgb8ToUyvy8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix) {
    const auto& m = matrix.m;
    int p = 0;
    // Eight pixels are 24 bytes; the second load reads four more, which ten
    // pixels (30 bytes) hold.
    for (; pixels - p >= 10; p += 8, src += 24, dst += 16) {
        const FourRgb first = LoadFourRgb(src), second = LoadFourRgb(src + 12);
        // The chroma of each pair is its first pixel's.
        const FourRgb even = {EvenLanes(first.r, second.r), EvenLanes(first.g, second.g),
                              EvenLanes(first.b, second.b)};
        const __m128i luma = _mm_packs_epi32(Stored(Dot(m[0], first), 219.0f, 16.5f),
                                             Stored(Dot(m[0], second), 219.0f, 16.5f));
        const __m128i cb = Stored(Dot(m[1], even), 224.0f, 128.5f);
        const __m128i cr = Stored(Dot(m[2], even), 224.0f, 128.5f);
        const __m128i chroma = _mm_unpacklo_epi16(_mm_packs_epi32(cb, cb), _mm_packs_epi32(cr, cr));
        // Cb Y0 Cr Y1 per pair; the byte pack clamps to 0..255.
        Blocks::Store16(dst, _mm_packus_epi16(_mm_unpacklo_epi16(chroma, luma),
                                              _mm_unpackhi_epi16(chroma, luma)));
    }
    return p;
}

}  // namespace Sse2
}  // namespace Qlx1_0
}  // namespace Znapi
