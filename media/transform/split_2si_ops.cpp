// MxTransform: one frame, interleaved, planar or V210, split into its four
// two-sample-interleave sub-images.
#include <cstring>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_scalar.h"
#include "media/blocks/packed10_sse2.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/mx_utility.h"
#include "media/transform/mx_transform.h"
#include "media/transform/spaced_lines.h"
#include "media/transform/sub_image_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// What a sub-image line's default position is when its Pitch is -1.
enum class SubImageDefault { BackToBack, WidthBytes, TwiceWidthBytes };

// in = {frame line} or {Y, Cb, Cr}; out = {A, B}.
struct SplitLayout {
    int planes;           // source planes
    int stepInBytes[3];   // that a step takes from each source plane
    int stepWidth;        // frame samples (pixels, for planes) per step
    int stepOutBytes;     // that a step gives each of A and B
    MxPixelFormat frameFormat;
    SubImageDefault subImageDefault;
    StepConvert convert;  // any number of steps
};

namespace {

namespace Formats = MxPixelFormats;

using In = const uint8_t* const*;
using Out = uint8_t* const*;

void SplitUyvy8(In in, Out out, int steps) {
    const uint8_t* src = in[0];
    uint8_t* a = out[0];
    uint8_t* b = out[1];
    const bool streamA = Blocks::Aligned16(a), streamB = Blocks::Aligned16(b);
    int s = 0;
    // 32 frame samples per block: units 0, 2, 4, 6 to A, 1, 3, 5, 7 to B.
    for (; steps - s >= 4; s += 4) {
        const __m128i even0odd0 = _mm_shuffle_epi32(Blocks::Load16(src + 8 * s), 0xD8);
        const __m128i even1odd1 = _mm_shuffle_epi32(Blocks::Load16(src + 8 * s + 16), 0xD8);
        Blocks::Store16(a + 4 * s, _mm_unpacklo_epi64(even0odd0, even1odd1), streamA);
        Blocks::Store16(b + 4 * s, _mm_unpackhi_epi64(even0odd0, even1odd1), streamB);
    }
    for (; s < steps; ++s) {
        std::memcpy(a + 4 * s, src + 8 * s, 4);
        std::memcpy(b + 4 * s, src + 8 * s + 4, 4);
    }
}

void SplitUyvy10(In in, Out out, int steps) {
    const uint8_t* src = in[0];
    uint8_t* a = out[0];
    uint8_t* b = out[1];
    int s = 0;
    // Eight-byte moves of five-byte units: the three bytes after each unit
    // are rewritten by the next one, and the last two steps stay exact.
    for (; steps - s >= 2; ++s) {
        StoreLe64(a + 5 * s, LoadLe64(src + 10 * s));
        StoreLe64(b + 5 * s, LoadLe64(src + 10 * s + 5));
    }
    for (; s < steps; ++s) {
        std::memcpy(a + 5 * s, src + 10 * s, 5);
        std::memcpy(b + 5 * s, src + 10 * s + 5, 5);
    }
}

// A step of 16 samples: two units to A and two to B.
void SplitUyvy16(In in, Out out, int steps) {
    const uint8_t* src = in[0];
    const bool streamA = Blocks::Aligned16(out[0]), streamB = Blocks::Aligned16(out[1]);
    for (int s = 0; s < steps; ++s) {
        const __m128i first = Blocks::Load16(src + 32 * s);
        const __m128i second = Blocks::Load16(src + 32 * s + 16);
        Blocks::Store16(out[0] + 16 * s, _mm_unpacklo_epi64(first, second), streamA);
        Blocks::Store16(out[1] + 16 * s, _mm_unpackhi_epi64(first, second), streamB);
    }
}

// One step: eight words (24 samples) to units 0, 2, 4 for A and 1, 3, 5 for
// B, 15 bytes each. Units (0, 3), (1, 4) and (2, 5) take the same shape from
// words 0-3 and 4-7, so each pair is made in the two lanes at once. Writes 16
// bytes to each of A and B: the last one is the next step's first.
void V210Step(const uint8_t* words, uint8_t* a, uint8_t* b) {
    const __m128i three = _mm_set1_epi32(0x3FFFFFFF);
    const __m128i one = _mm_set1_epi64x(0x3FF), two = _mm_set1_epi64x(0xFFFFF),
                  low = _mm_set1_epi64x(0xFFFFFFFF);
    // Bits 30-31 of the words carry no sample.
    const __m128i first = _mm_and_si128(Blocks::Load16(words), three);
    const __m128i second = _mm_and_si128(Blocks::Load16(words + 16), three);
    const __m128i w01w45 = _mm_unpacklo_epi64(first, second);
    const __m128i w23w67 = _mm_unpackhi_epi64(first, second);
    const __m128i w0w4 = _mm_and_si128(w01w45, low), w1w5 = _mm_srli_epi64(w01w45, 32);
    const __m128i w2w6 = _mm_and_si128(w23w67, low), w3w7 = _mm_srli_epi64(w23w67, 32);
    const __m128i u0u3 = _mm_or_si128(w0w4, _mm_slli_epi64(_mm_and_si128(w1w5, one), 30));
    const __m128i u1u4 = _mm_or_si128(_mm_srli_epi64(w1w5, 10),
                                      _mm_slli_epi64(_mm_and_si128(w2w6, two), 20));
    const __m128i u2u5 = _mm_or_si128(_mm_srli_epi64(w2w6, 20), _mm_slli_epi64(w3w7, 10));
    // A's units 0, 2, 4 in the low lanes, B's 1, 3, 5 in the high ones.
    const __m128i first3 = _mm_unpacklo_epi64(u0u3, u1u4);
    const __m128i second3 =
        _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(u0u3), _mm_castsi128_pd(u2u5)));
    const __m128i third3 = _mm_unpackhi_epi64(u1u4, u2u5);
    // 120 bits per lane: stream bits 0-63 and 64-119.
    const __m128i bits0 = _mm_or_si128(first3, _mm_slli_epi64(second3, 40));
    const __m128i bits64 = _mm_or_si128(_mm_srli_epi64(second3, 24), _mm_slli_epi64(third3, 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(a), _mm_unpacklo_epi64(bits0, bits64));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b), _mm_unpackhi_epi64(bits0, bits64));
}

void SplitV210ToUyvy10(In in, Out out, int steps) {
    const uint8_t* src = in[0];
    int s = 0;
    for (; s < steps - 1; ++s, src += 32) V210Step(src, out[0] + 15 * s, out[1] + 15 * s);
    if (s < steps) {
        uint8_t lastA[16], lastB[16];
        V210Step(src, lastA, lastB);
        std::memcpy(out[0] + 15 * s, lastA, 15);
        std::memcpy(out[1] + 15 * s, lastB, 15);
    }
}

// The units of pixel pairs 2t and 2t + 1 (Cb Y0 Cr Y1) from the planes.
template <typename Sample>
void PlanarUnits(In in, int s, Sample unit[2][4]) {
    for (int side = 0; side < 2; ++side) {
        const int pair = 2 * s + side;
        Sample y0, y1, cb, cr;
        std::memcpy(&y0, in[0] + sizeof(Sample) * (2 * pair), sizeof(Sample));
        std::memcpy(&y1, in[0] + sizeof(Sample) * (2 * pair + 1), sizeof(Sample));
        std::memcpy(&cb, in[1] + sizeof(Sample) * pair, sizeof(Sample));
        std::memcpy(&cr, in[2] + sizeof(Sample) * pair, sizeof(Sample));
        unit[side][0] = cb;
        unit[side][1] = y0;
        unit[side][2] = cr;
        unit[side][3] = y1;
    }
}

void SplitPlanar8(In in, Out out, int steps) {
    const bool streamA = Blocks::Aligned16(out[0]), streamB = Blocks::Aligned16(out[1]);
    int s = 0;
    // 32 pixels per block: 16 units, the even ones to A.
    for (; steps - s >= 8; s += 8) {
        const __m128i cb = Blocks::Load16(in[1] + 2 * s);
        const __m128i cr = Blocks::Load16(in[2] + 2 * s);
        for (int h = 0; h < 2; ++h) {
            const __m128i luma = Blocks::Load16(in[0] + 4 * s + 16 * h);
            const __m128i chroma = h == 0 ? _mm_unpacklo_epi8(cb, cr) : _mm_unpackhi_epi8(cb, cr);
            const __m128i units0 = _mm_shuffle_epi32(_mm_unpacklo_epi8(chroma, luma), 0xD8);
            const __m128i units1 = _mm_shuffle_epi32(_mm_unpackhi_epi8(chroma, luma), 0xD8);
            Blocks::Store16(out[0] + 4 * s + 16 * h, _mm_unpacklo_epi64(units0, units1), streamA);
            Blocks::Store16(out[1] + 4 * s + 16 * h, _mm_unpackhi_epi64(units0, units1), streamB);
        }
    }
    for (; s < steps; ++s) {
        uint8_t unit[2][4];
        PlanarUnits(in, s, unit);
        std::memcpy(out[0] + 4 * s, unit[0], 4);
        std::memcpy(out[1] + 4 * s, unit[1], 4);
    }
}

// 16-bit units of pixels 8h .. 8h + 7 of a 16-pixel block: four units, as
// two registers of two.
void PlanarUnits16(In in, int s, int h, __m128i* units01, __m128i* units23) {
    const __m128i cb = Blocks::Load16(in[1] + 4 * s);
    const __m128i cr = Blocks::Load16(in[2] + 4 * s);
    const __m128i luma = Blocks::Load16(in[0] + 8 * s + 16 * h);
    const __m128i chroma = h == 0 ? _mm_unpacklo_epi16(cb, cr) : _mm_unpackhi_epi16(cb, cr);
    *units01 = _mm_unpacklo_epi16(chroma, luma);
    *units23 = _mm_unpackhi_epi16(chroma, luma);
}

void SplitPlanar16(In in, Out out, int steps) {
    const bool streamA = Blocks::Aligned16(out[0]), streamB = Blocks::Aligned16(out[1]);
    int s = 0;
    // 16 pixels per block: eight units, the even ones to A.
    for (; steps - s >= 4; s += 4) {
        for (int h = 0; h < 2; ++h) {
            __m128i units01, units23;
            PlanarUnits16(in, s, h, &units01, &units23);
            Blocks::Store16(out[0] + 8 * s + 16 * h, _mm_unpacklo_epi64(units01, units23), streamA);
            Blocks::Store16(out[1] + 8 * s + 16 * h, _mm_unpackhi_epi64(units01, units23), streamB);
        }
    }
    for (; s < steps; ++s) {
        uint16_t unit[2][4];
        PlanarUnits(in, s, unit);
        std::memcpy(out[0] + 8 * s, unit[0], 8);
        std::memcpy(out[1] + 8 * s, unit[1], 8);
    }
}

void SplitPlanar16To10(In in, Out out, int steps) {
    const bool streamA = Blocks::Aligned16(out[0]), streamB = Blocks::Aligned16(out[1]);
    int s = 0;
    // 64 pixels per block: 16 units, 80 bytes to each.
    for (; steps - s >= 16; s += 16) {
        __m128i a[8], b[8];
        for (int q = 0; q < 8; ++q) {
            __m128i units01, units23;
            PlanarUnits16(in, s + q / 2 * 4, q % 2, &units01, &units23);
            a[q] = Blocks::PackedEightWords10(_mm_unpacklo_epi64(units01, units23));
            b[q] = Blocks::PackedEightWords10(_mm_unpackhi_epi64(units01, units23));
        }
        Blocks::StoreEightChunks10(out[0] + 5 * s, a, streamA);
        Blocks::StoreEightChunks10(out[1] + 5 * s, b, streamB);
    }
    // 16 pixels per block: eight units, two groups of ten bytes to each.
    for (; steps - s >= 4; s += 4) {
        for (int h = 0; h < 2; ++h) {
            __m128i units01, units23;
            PlanarUnits16(in, s, h, &units01, &units23);
            Blocks::PackEightWords10(_mm_unpacklo_epi64(units01, units23), out[0] + 5 * s + 10 * h);
            Blocks::PackEightWords10(_mm_unpackhi_epi64(units01, units23), out[1] + 5 * s + 10 * h);
        }
    }
    for (; s < steps; ++s) {
        uint16_t unit[2][4];
        PlanarUnits(in, s, unit);
        for (int side = 0; side < 2; ++side) {
            Blocks::StoreGroup10(out[side] + 5 * s,
                         Blocks::Group10(unit[side][0], unit[side][1], unit[side][2], unit[side][3]));
        }
    }
}

ptrdiff_t SubImageDistance(const MxPlaneDescr& subImage, const SplitLayout& layout, int steps) {
    switch (layout.subImageDefault) {
        case SubImageDefault::WidthBytes: return subImage.Width;
        case SubImageDefault::TwiceWidthBytes: return 2 * ptrdiff_t{subImage.Width};
        case SubImageDefault::BackToBack: break;
    }
    return ptrdiff_t{steps} * layout.stepOutBytes;
}

// Frame line i to sub-images A and B at their line i / 2.
void SplitLines(const SpacedLines* in, const std::vector<MxPlaneDescr>& subImages, int lines,
                int steps, const SplitLayout& layout, StepRun blocks) {
    SpacedLines out[4];
    for (int k = 0; k < 4; ++k) {
        out[k] = LinesOf(subImages[k], SubImageDistance(subImages[k], layout, steps));
    }
    for (int i = 0; i < lines; ++i) {
        const int pair = (i & 1) * 2;
        const uint8_t* lineIn[3] = {};
        for (int p = 0; p < layout.planes; ++p) lineIn[p] = in[p].Line(i);
        uint8_t* lineOut[2] = {out[pair].Line(i / 2), out[pair + 1].Line(i / 2)};
        const int done = blocks != nullptr && steps > 0 ? blocks(lineIn, lineOut, steps) : 0;
        if (done == steps) continue;
        for (int p = 0; p < layout.planes; ++p) lineIn[p] += ptrdiff_t{done} * layout.stepInBytes[p];
        for (uint8_t*& line : lineOut) line += ptrdiff_t{done} * layout.stepOutBytes;
        layout.convert(lineIn, lineOut, steps - done);
    }
}

}  // namespace

namespace SplitLayouts {
using D = SubImageDefault;
const SplitLayout Uyvy8 = {1, {8}, 8, 4, Formats::Uyvy8, D::BackToBack, SplitUyvy8};
const SplitLayout Uyvy10 = {1, {10}, 8, 5, Formats::Uyvy10, D::BackToBack, SplitUyvy10};
const SplitLayout Uyvy16 = {1, {32}, 16, 16, Formats::Uyvy16, D::BackToBack, SplitUyvy16};
const SplitLayout V210ToUyvy10 = {1, {32}, 24, 15, Formats::V210, D::BackToBack,
                                  SplitV210ToUyvy10};
const SplitLayout Yuv422P8Uyvy8 = {3, {4, 2, 2}, 4, 4, Formats::Yuv422P8, D::WidthBytes,
                                   SplitPlanar8};
const SplitLayout Yuv422P16Uyvy16 = {3, {8, 4, 4}, 4, 8, Formats::Yuv422P16, D::TwiceWidthBytes,
                                     SplitPlanar16};
const SplitLayout Yuv422P16Uyvy10 = {3, {8, 4, 4}, 4, 5, Formats::Yuv422P16, D::BackToBack,
                                     SplitPlanar16To10};
}  // namespace SplitLayouts

void Split2siLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& subImages,
                   const SplitLayout& layout, StepRun blocks) {
    const int steps = StepsOver(src.Width, layout.stepWidth);
    const SpacedLines in = LinesOf(src, ptrdiff_t{steps} * layout.stepInBytes[0]);
    SplitLines(&in, subImages, src.NumLines, steps, layout, blocks);
}

void Split2siPlanarLines(const std::vector<MxPlaneDescr>& src,
                         const std::vector<MxPlaneDescr>& subImages, const SplitLayout& layout,
                         StepRun blocks) {
    SpacedLines in[3];
    for (int k = 0; k < 3; ++k) {
        in[k] = LinesOf(src[k], MxUtility::LineNumBytes(layout.frameFormat, k, src[0].Width, -1));
    }
    SplitLines(in, subImages, src[0].NumLines, StepsOver(src[0].Width, layout.stepWidth), layout,
               blocks);
}

void MxTransform::Split2siUyvy8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siLines(src, dst, SplitLayouts::Uyvy8, nullptr);
}

void MxTransform::Split2siUyvy10(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    Split2siLines(src, dst, SplitLayouts::Uyvy10, nullptr);
}

void MxTransform::Split2siUyvy16(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siLines(src, dst, SplitLayouts::Uyvy16, nullptr);
}

void MxTransform::Split2siYuv422P8ToUyvy8(const std::vector<MxPlaneDescr>& src,
                                          const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siPlanarLines(src, dst, SplitLayouts::Yuv422P8Uyvy8, nullptr);
}

void MxTransform::Split2siYuv422P16ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                            const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siPlanarLines(src, dst, SplitLayouts::Yuv422P16Uyvy16, nullptr);
}

void MxTransform::Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                            const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siPlanarLines(src, dst, SplitLayouts::Yuv422P16Uyvy10, nullptr);
}

void MxTransform::Split2siV210ToUyvy10(const MxPlaneDescr& src,
                                       const std::vector<MxPlaneDescr>& dst) {
    Split2siLines(src, dst, SplitLayouts::V210ToUyvy10, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
