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

using Blocks::BothHalves;
using Blocks::Load16;
using Blocks::Load32;
using Blocks::Store16;
using Blocks::Store32;

// x / divisor, rounded as the division rounds it (split_reciprocal.h).
__m256 Quotient(__m256 x, const SplitReciprocal& divisor) {
    return _mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(divisor.high)),
                         _mm256_mul_ps(x, _mm256_set1_ps(divisor.low)));
}

// Sixteen pixels in 32-bit lanes, one pixel pair a lane: lane j of each
// half is pair j of the half's four (the lower half pixels 0-7, the upper
// 8-15). [0] holds the first pixel of each pair, [1] the second, so that
// the chroma of a pair is taken and multiplied once for both pixels.
struct PairLanes {
    __m256i b[2], g[2], r[2];
};

// The components as bytes in each half: B then G of the eight pixels in
// `bg`, R then eight bytes of 255 in `ra`. The packs clamp to 0..255 with
// signed, then unsigned saturation. A pixel's byte lies at its pair's lane
// for first pixels and four further on for second ones (PackedPlace).
struct PackedBytes {
    __m256i bg, ra;
};

PackedBytes Packed(const PairLanes& px) {
    return PackedBytes{
        _mm256_packus_epi16(_mm256_packs_epi32(px.b[0], px.b[1]),
                            _mm256_packs_epi32(px.g[0], px.g[1])),
        _mm256_packus_epi16(_mm256_packs_epi32(px.r[0], px.r[1]), _mm256_set1_epi16(255))};
}

// Where pixel k (0-7) of a half lies in the eight bytes of a component.
constexpr int PackedPlace(int k) { return k % 2 == 0 ? k / 2 : 4 + k / 2; }

// Byte shuffles of both halves, built at compile time.
struct Shuffle32 {
    alignas(32) int8_t bytes[32];
};

__m256i Pick(__m256i bytes, const Shuffle32& pick) {
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(pick.bytes));
    return _mm256_shuffle_epi8(bytes, order);
}

// Rgba8: B, G of each pixel in order, and R, 255.
constexpr Shuffle32 kBgInOrder = [] {
    Shuffle32 s{};
    for (int h = 0; h < 2; ++h) {
        for (int k = 0; k < 8; ++k) {
            s.bytes[16 * h + 2 * k] = static_cast<int8_t>(PackedPlace(k));
            s.bytes[16 * h + 2 * k + 1] = static_cast<int8_t>(8 + PackedPlace(k));
        }
    }
    return s;
}();
constexpr Shuffle32 kRaInOrder = [] {
    Shuffle32 s{};
    for (int h = 0; h < 2; ++h) {
        for (int k = 0; k < 8; ++k) {
            s.bytes[16 * h + 2 * k] = static_cast<int8_t>(PackedPlace(k));
            s.bytes[16 * h + 2 * k + 1] = 8;
        }
    }
    return s;
}();

// Rgba8: pixels 0-3 of each half in `first`, 4-7 in `second`.
struct Rgba {
    __m256i first, second;
};

Rgba Interleaved(const PackedBytes& px) {
    const __m256i bg = Pick(px.bg, kBgInOrder);
    const __m256i ra = Pick(px.ra, kRaInOrder);
    return Rgba{_mm256_unpacklo_epi16(bg, ra), _mm256_unpackhi_epi16(bg, ra)};
}

// Rgb8: byte n of a half's 24 is component n % 3 (B, G, R) of pixel n / 3.
// `whole` holds bytes 0-15 of the lower half's and 8-23 of the upper's, so
// that they are the first and last 16 of the 48; `middle` holds bytes 16-23
// of the lower half's in its bytes 0-7 and bytes 0-7 of the upper's in its
// bytes 8-15 of that half, zeros elsewhere, so that the halves' OR is the
// 16 bytes between.
struct Rgb {
    __m256i whole, middle;
};

// The shuffle that takes byte `first + i` of a half's 24 to byte i (i in
// `from` to `to`) of each half, from `bg` (B and G) or from `ra` (R).
constexpr Shuffle32 Rgb24Pick(bool fromRa, const int (&first)[2], const int (&from)[2],
                              const int (&to)[2]) {
    Shuffle32 s{};
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < 16; ++i) {
            int8_t index = -128;
            if (i >= from[h] && i < to[h]) {
                const int n = first[h] + i;
                const int k = n / 3, component = n % 3;
                if (fromRa && component == 2) index = static_cast<int8_t>(PackedPlace(k));
                if (!fromRa && component < 2) {
                    index = static_cast<int8_t>(8 * component + PackedPlace(k));
                }
            }
            s.bytes[16 * h + i] = index;
        }
    }
    return s;
}

constexpr Shuffle32 kWholeBg = Rgb24Pick(false, {0, 8}, {0, 0}, {16, 16});
constexpr Shuffle32 kWholeR = Rgb24Pick(true, {0, 8}, {0, 0}, {16, 16});
constexpr Shuffle32 kMiddleBg = Rgb24Pick(false, {16, -8}, {0, 8}, {8, 16});
constexpr Shuffle32 kMiddleR = Rgb24Pick(true, {16, -8}, {0, 8}, {8, 16});

Rgb Packed24(const PackedBytes& px) {
    return Rgb{_mm256_or_si256(Pick(px.bg, kWholeBg), Pick(px.ra, kWholeR)),
               _mm256_or_si256(Pick(px.bg, kMiddleBg), Pick(px.ra, kMiddleR))};
}

// Sixteen pixels: the lower half's eight, then the upper half's.
void StoreSixteen(uint8_t* dst, const PairLanes& lanes, int bytesPerPixel) {
    const PackedBytes px = Packed(lanes);
    if (bytesPerPixel == 4) {
        const Rgba out = Interleaved(px);
        Store32(dst, _mm256_permute2x128_si256(out.first, out.second, 0x20));
        Store32(dst + 32, _mm256_permute2x128_si256(out.first, out.second, 0x31));
        return;
    }
    const Rgb out = Packed24(px);
    Store16(dst, _mm256_castsi256_si128(out.whole));
    Store16(dst + 16, _mm_or_si128(_mm256_castsi256_si128(out.middle),
                                   _mm256_extracti128_si256(out.middle, 1)));
    Store16(dst + 32, _mm256_extracti128_si256(out.whole, 1));
}

// The lower half's eight pixels alone.
void StoreEight(uint8_t* dst, const PairLanes& lanes, int bytesPerPixel) {
    const PackedBytes px = Packed(lanes);
    if (bytesPerPixel == 4) {
        const Rgba out = Interleaved(px);
        Store16(dst, _mm256_castsi256_si128(out.first));
        Store16(dst + 16, _mm256_castsi256_si128(out.second));
        return;
    }
    const Rgb out = Packed24(px);
    Store16(dst, _mm256_castsi256_si128(out.whole));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), _mm256_castsi256_si128(out.middle));
}

// The samples of eight pixel pairs, one pair a lane, less their offsets.
struct PairSamples {
    __m256i y[2], cb, cr;
};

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

// value * 255, rounded to the nearest integer, ties to even.
__m256i Rounded(__m256 value) {
    return _mm256_cvtps_epi32(_mm256_mul_ps(value, _mm256_set1_ps(255.0f)));
}

// Eight Uyvy8 pairs, Cb Y0 Cr Y1 a 32-bit lane. The offsets come off as
// integers: the differences are exact as floats either way.
PairSamples Uyvy8Samples(__m256i uyvy) {
    const __m256i y0 = _mm256_shuffle_epi8(
        uyvy, BothHalves(_mm_setr_epi8(1, Z, Z, Z, 5, Z, Z, Z, 9, Z, Z, Z, 13, Z, Z, Z)));
    const __m256i cr = _mm256_shuffle_epi8(
        uyvy, BothHalves(_mm_setr_epi8(2, Z, Z, Z, 6, Z, Z, Z, 10, Z, Z, Z, 14, Z, Z, Z)));
    const __m256i luma = _mm256_set1_epi32(16), chroma = _mm256_set1_epi32(128);
    const __m256i y1 = _mm256_srli_epi32(uyvy, 24);
    return PairSamples{{_mm256_sub_epi32(y0, luma), _mm256_sub_epi32(y1, luma)},
                       _mm256_sub_epi32(_mm256_and_si256(uyvy, _mm256_set1_epi32(0xFF)), chroma),
                       _mm256_sub_epi32(cr, chroma)};
}

// Sixteen Uyvy8 pixels, eight from each half of `uyvy`.
PairLanes BlockRulePixels(const PairSamples& s, const BlockRuleCoefficients& c) {
    const __m256 u = _mm256_cvtepi32_ps(s.cb), v = _mm256_cvtepi32_ps(s.cr);
    const __m256 bu = _mm256_mul_ps(u, c.bCb), gu = _mm256_mul_ps(u, c.gCb);
    const __m256 gv = _mm256_mul_ps(v, c.gCr), rv = _mm256_mul_ps(v, c.rCr);
    PairLanes px;
    for (int k = 0; k < 2; ++k) {
        const __m256 y = _mm256_mul_ps(_mm256_cvtepi32_ps(s.y[k]), c.luma);
        px.r[k] = Rounded(_mm256_add_ps(y, rv));
        px.g[k] = Rounded(_mm256_add_ps(_mm256_add_ps(y, gu), gv));
        px.b[k] = Rounded(_mm256_add_ps(y, bu));
    }
    return px;
}

// Blocks of eight pixels while 24 samples remain from a block's start, as
// the SSSE3 blocks take them, so that the same pixels follow the rule: two
// blocks at a time while both qualify, then one.
int Uyvy8ToRgbBlocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                     int bytesPerPixel) {
    const BlockRuleCoefficients c = BlockRuleCoefficientsFor(matrix);
    int p = 0;
    // Two blocks of sixteen at a time, their samples first: independent
    // work side by side, which the processor overlaps.
    for (; 2 * (pixels - p) >= 72; p += 32, src += 64, dst += 32 * bytesPerPixel) {
        const PairSamples first = Uyvy8Samples(Load32(src));
        const PairSamples second = Uyvy8Samples(Load32(src + 32));
        const PairLanes firstPixels = BlockRulePixels(first, c);
        const PairLanes secondPixels = BlockRulePixels(second, c);
        StoreSixteen(dst, firstPixels, bytesPerPixel);
        StoreSixteen(dst + 16 * bytesPerPixel, secondPixels, bytesPerPixel);
    }
    for (; 2 * (pixels - p) >= 40; p += 16, src += 32, dst += 16 * bytesPerPixel) {
        StoreSixteen(dst, BlockRulePixels(Uyvy8Samples(Load32(src)), c), bytesPerPixel);
    }
    if (2 * (pixels - p) >= 24) {
        StoreEight(dst, BlockRulePixels(Uyvy8Samples(_mm256_castsi128_si256(Load16(src))), c),
                   bytesPerPixel);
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

// Eight five-byte groups (16 pixels, 40 bytes) from two loads: `low` holds
// bytes 0-31, `high` bytes 8-39. Each half of the loads holds two groups of
// the half's four: the shuffles put a group's bytes 0-3 (Cb in bits 0-9,
// Cr in bits 20-29) into one 32-bit lane and its bytes 1-4 (Y0 in bits
// 2-11, Y1 in bits 22-31) into another.
constexpr Shuffle32 GroupLanes(const int (&at)[2]) {
    Shuffle32 s{};
    for (int h = 0; h < 2; ++h) {
        for (int g = 0; g < 2; ++g) {
            const int start = at[h] + 5 * g;
            for (int i = 0; i < 4; ++i) {
                s.bytes[16 * h + 4 * g + i] = static_cast<int8_t>(start + i);          // chroma
                s.bytes[16 * h + 8 + 4 * g + i] = static_cast<int8_t>(start + 1 + i);  // luma
            }
        }
    }
    return s;
}

// Groups 0-1 at bytes 0 and 5 of the lower half of `low`, 4-5 at bytes 4
// and 9 of its upper half; groups 2-3 at bytes 2 and 7 of the lower half of
// `high`, 6-7 at bytes 6 and 11 of its upper half.
constexpr Shuffle32 kLowGroups = GroupLanes({0, 4});
constexpr Shuffle32 kHighGroups = GroupLanes({2, 6});

PairSamples Uyvy10Samples(const uint8_t* src) {
    const __m256i first = Pick(Load32(src), kLowGroups);
    const __m256i second = Pick(Load32(src + 8), kHighGroups);
    const __m256i chroma = _mm256_unpacklo_epi64(first, second);
    const __m256i luma = _mm256_unpackhi_epi64(first, second);
    const __m256i tenBits = _mm256_set1_epi32(0x3FF);
    const __m256i black = _mm256_set1_epi32(64), centre = _mm256_set1_epi32(512);
    return PairSamples{
        {_mm256_sub_epi32(_mm256_and_si256(_mm256_srli_epi32(luma, 2), tenBits), black),
         _mm256_sub_epi32(_mm256_srli_epi32(luma, 22), black)},
        _mm256_sub_epi32(_mm256_and_si256(chroma, tenBits), centre),
        _mm256_sub_epi32(_mm256_and_si256(_mm256_srli_epi32(chroma, 20), tenBits), centre)};
}

PairLanes PortablePixels(const PairSamples& s, const PortableCoefficients& c) {
    const __m256 u = Quotient(_mm256_cvtepi32_ps(s.cb), kChromaSpan10);
    const __m256 v = Quotient(_mm256_cvtepi32_ps(s.cr), kChromaSpan10);
    const __m256 bu = _mm256_mul_ps(c.bCb, u), gu = _mm256_mul_ps(c.gCb, u);
    const __m256 gv = _mm256_mul_ps(c.gCr, v), rv = _mm256_mul_ps(c.rCr, v);
    PairLanes px;
    for (int k = 0; k < 2; ++k) {
        const __m256 y = Quotient(_mm256_cvtepi32_ps(s.y[k]), kLumaSpan10);
        px.b[k] = Truncated(_mm256_add_ps(y, bu));
        px.g[k] = Truncated(_mm256_add_ps(_mm256_add_ps(y, gu), gv));
        px.r[k] = Truncated(_mm256_add_ps(y, rv));
    }
    return px;
}

int Uyvy10ToRgbBlocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix,
                      int bytesPerPixel) {
    const auto& m = matrix.m;
    const PortableCoefficients c = {_mm256_set1_ps(m[0][2]), _mm256_set1_ps(m[1][1]),
                                    _mm256_set1_ps(m[1][2]), _mm256_set1_ps(m[2][1])};
    int p = 0;
    // Sixteen pixels are eight groups, 40 bytes, which the two loads cover.
    // Two independent blocks at a time give the processor more to overlap.
    for (; pixels - p >= 32; p += 32, src += 80, dst += 32 * bytesPerPixel) {
        const PairSamples first = Uyvy10Samples(src), second = Uyvy10Samples(src + 40);
        const PairLanes firstPixels = PortablePixels(first, c);
        const PairLanes secondPixels = PortablePixels(second, c);
        StoreSixteen(dst, firstPixels, bytesPerPixel);
        StoreSixteen(dst + 16 * bytesPerPixel, secondPixels, bytesPerPixel);
    }
    for (; pixels - p >= 16; p += 16, src += 40, dst += 16 * bytesPerPixel) {
        StoreSixteen(dst, PortablePixels(Uyvy10Samples(src), c), bytesPerPixel);
    }
    return p;
}

// --- RGB to Uyvy8, the portable class's rule.

// R, G, B of eight pixels, normalised, four in each half.
struct EightRgb {
    __m256 r, g, b;
};

// Each 32-bit lane takes one byte, then three zeros: component `component`
// of pixel j of the four that start at byte at[h] of half h.
constexpr Shuffle32 RgbComponent(int component, const int (&at)[2]) {
    Shuffle32 s{};
    for (int h = 0; h < 2; ++h) {
        for (int j = 0; j < 4; ++j) {
            s.bytes[16 * h + 4 * j] = static_cast<int8_t>(at[h] + 3 * j + component);
            for (int i = 1; i < 4; ++i) s.bytes[16 * h + 4 * j + i] = -128;
        }
    }
    return s;
}

// Four pixels of each half, from byte at[h] of half h (B, G, R in memory).
template <int kLowAt, int kHighAt>
EightRgb SpreadRgb(__m256i bytes) {
    static constexpr Shuffle32 kPicks[3] = {RgbComponent(0, {kLowAt, kHighAt}),
                                            RgbComponent(1, {kLowAt, kHighAt}),
                                            RgbComponent(2, {kLowAt, kHighAt})};
    auto normalised = [&](int component) {
        return Quotient(_mm256_cvtepi32_ps(Pick(bytes, kPicks[component])), kRgbFull);
    };
    return EightRgb{normalised(2), normalised(1), normalised(0)};
}

// The matrix rows, each coefficient in every lane.
struct RowCoefficients {
    __m256 r, g, b;
};

RowCoefficients RowOf(const float row[3]) {
    return RowCoefficients{_mm256_set1_ps(row[0]), _mm256_set1_ps(row[1]), _mm256_set1_ps(row[2])};
}

// A matrix row times (r, g, b), summed left to right.
__m256 Dot(const RowCoefficients& row, const EightRgb& px) {
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(row.r, px.r), _mm256_mul_ps(row.g, px.g)),
                         _mm256_mul_ps(row.b, px.b));
}

// value * scale + offset, truncated.
__m256i Stored(__m256 value, float scale, float offset) {
    return _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(value, _mm256_set1_ps(scale)), _mm256_set1_ps(offset)));
}

// Lanes 0 and 2 of a, then of b, in each half: the first pixels of pairs.
__m256 EvenLanes(__m256 a, __m256 b) { return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)); }

// The rows of the matrix for Y, Cb and Cr.
struct YuvRows {
    RowCoefficients y, cb, cr;
};

// Sixteen pixels are 48 bytes, four sets of four pixels: set 0 from the
// lower half of a load at byte 0, set 3 from the upper half of one at byte
// 16 (blended into one register), sets 1 and 2 from a load at byte 8, four
// bytes into its lower half and at the start of its upper half.
struct RgbBytes {
    __m256i outer, inner;  // pixels 0-3 and 12-15; pixels 4-7 and 8-11
};

RgbBytes SixteenRgb(const uint8_t* src) {
    return RgbBytes{_mm256_blend_epi32(Load32(src), Load32(src + 16), 0xF0), Load32(src + 8)};
}

// R, G, B of sixteen pixels, normalised: pixels 0-3 and 12-15 in `outer`,
// 4-7 and 8-11 in `inner`.
struct SixteenNormalised {
    EightRgb outer, inner;
};

SixteenNormalised Normalised(const RgbBytes& rgb) {
    return SixteenNormalised{SpreadRgb<0, 4>(rgb.outer), SpreadRgb<4, 0>(rgb.inner)};
}

// The 32 Uyvy8 bytes of sixteen pixels.
__m256i SixteenUyvy(const SixteenNormalised& px, const YuvRows& rows) {
    const EightRgb& first = px.outer;
    const EightRgb& second = px.inner;
    // The first pixels of pairs 0-3 in the lower half, of pairs 6, 7, 4 and
    // 5 in the upper.
    const EightRgb even = {EvenLanes(first.r, second.r), EvenLanes(first.g, second.g),
                           EvenLanes(first.b, second.b)};
    const __m256i y = _mm256_packs_epi32(Stored(Dot(rows.y, first), 219.0f, 16.5f),
                                         Stored(Dot(rows.y, second), 219.0f, 16.5f));
    const __m256i chroma = _mm256_packs_epi32(Stored(Dot(rows.cb, even), 224.0f, 128.5f),
                                              Stored(Dot(rows.cr, even), 224.0f, 128.5f));
    // Each half: Cb of four pairs, their Cr, their eight Y; the byte pack
    // clamps to 0..255. Then Cb Y0 Cr Y1 per pair, pairs 0-3 and 4-7.
    const __m256i pairOrder =
        _mm256_setr_epi8(0, 8, 4, 9, 1, 10, 5, 11, 2, 12, 6, 13, 3, 14, 7, 15,  //
                         2, 12, 6, 13, 3, 14, 7, 15, 0, 8, 4, 9, 1, 10, 5, 11);
    return _mm256_shuffle_epi8(_mm256_packus_epi16(chroma, y), pairOrder);
}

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
    const YuvRows rows = {RowOf(matrix.m[0]), RowOf(matrix.m[1]), RowOf(matrix.m[2])};
    int p = 0;
    // Two blocks at a time, both normalised first: independent work side by
    // side, which the processor overlaps.
    for (; pixels - p >= 32; p += 32, src += 96, dst += 64) {
        const SixteenNormalised first = Normalised(SixteenRgb(src));
        const SixteenNormalised second = Normalised(SixteenRgb(src + 48));
        const __m256i firstUyvy = SixteenUyvy(first, rows);
        const __m256i secondUyvy = SixteenUyvy(second, rows);
        Store32(dst, firstUyvy);
        Store32(dst + 32, secondUyvy);
    }
    for (; pixels - p >= 16; p += 16, src += 48, dst += 32) {
        Store32(dst, SixteenUyvy(Normalised(SixteenRgb(src)), rows));
    }
    return p;
}

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
