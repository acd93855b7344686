// MxTransform: four two-sample-interleave sub-images merged into one frame,
// interleaved, planar or V210.
#include <cstring>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_scalar.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/mx_utility.h"
#include "media/transform/mx_transform.h"
#include "media/transform/spaced_lines.h"
#include "media/transform/sub_image_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// in = {A, B}; out = {frame line} or {Y, Cb, Cr}.
struct MergeLayout {
    int unitBytes;     // of a sub-image unit
    int unitsPerStep;  // from each of A and B
    int stepWidth;     // frame samples (pixels, for planes) per step
    int planes;
    int stepBytes[3];  // that a step gives each output plane
    MxPixelFormat frameFormat;
    StepConvert convert;  // any number of steps
};

namespace {

namespace Formats = MxPixelFormats;

using In = const uint8_t* const*;
using Out = uint8_t* const*;

// A unit's four samples, ten bits each, as four 16-bit words.
uint64_t WidenGroup(uint64_t group) {
    return (group & 0x3FF) | (group >> 10 & 0x3FF) << 16 | (group >> 20 & 0x3FF) << 32 |
           (group >> 30 & 0x3FF) << 48;
}

void MergeUyvy8(In in, Out out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    uint8_t* d = out[0];
    const bool streaming = Blocks::Aligned16(d);
    int s = 0;
    // 64 frame samples per block: eight units of A and of B, side by side.
    for (; steps - s >= 8; s += 8) {
        for (int half = 0; half < 32; half += 16) {
            const __m128i va = Blocks::Load16(a + 4 * s + half);
            const __m128i vb = Blocks::Load16(b + 4 * s + half);
            Blocks::Store16(d + 8 * s + 2 * half, _mm_unpacklo_epi32(va, vb), streaming);
            Blocks::Store16(d + 8 * s + 2 * half + 16, _mm_unpackhi_epi32(va, vb), streaming);
        }
    }
    for (; s < steps; ++s) {
        std::memcpy(d + 8 * s, a + 4 * s, 4);
        std::memcpy(d + 8 * s + 4, b + 4 * s, 4);
    }
}

void MergeUyvy10(In in, Out out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    uint8_t* d = out[0];
    int s = 0;
    // Eight-byte moves of five-byte units: the three bytes after each unit
    // are rewritten by the next unit, and the last two steps stay exact.
    for (; steps - s >= 2; ++s) {
        StoreLe64(d + 10 * s, LoadLe64(a + 5 * s));
        StoreLe64(d + 10 * s + 5, LoadLe64(b + 5 * s));
    }
    for (; s < steps; ++s) {
        std::memcpy(d + 10 * s, a + 5 * s, 5);
        std::memcpy(d + 10 * s + 5, b + 5 * s, 5);
    }
}

void MergeUyvy16(In in, Out out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    uint8_t* d = out[0];
    const bool streaming = Blocks::Aligned16(d);
    int s = 0;
    // 16 frame samples per block: two units of A and of B.
    for (; steps - s >= 2; s += 2) {
        const __m128i va = Blocks::Load16(a + 8 * s);
        const __m128i vb = Blocks::Load16(b + 8 * s);
        Blocks::Store16(d + 16 * s, _mm_unpacklo_epi64(va, vb), streaming);
        Blocks::Store16(d + 16 * s + 16, _mm_unpackhi_epi64(va, vb), streaming);
    }
    for (; s < steps; ++s) {
        std::memcpy(d + 16 * s, a + 8 * s, 8);
        std::memcpy(d + 16 * s + 8, b + 8 * s, 8);
    }
}

void MergeUyvy10ToUyvy16(In in, Out out, int steps) {
    for (int s = 0; s < steps; ++s) {
        StoreLe64(out[0] + 16 * s, WidenGroup(Blocks::LoadGroup10(in[0] + 5 * s)));
        StoreLe64(out[0] + 16 * s + 8, WidenGroup(Blocks::LoadGroup10(in[1] + 5 * s)));
    }
}

// A unit's 40 bits from the eight bytes at p (the three after it are not its
// own).
__m128i TwoUnits(const uint8_t* first, const uint8_t* second) {
    const __m128i forty = _mm_set1_epi64x(0xFFFFFFFFFFll);
    return _mm_and_si128(
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second))),
        forty);
}

// One step: A's three units (A0-A11) and B's (B0-B11) in frame order A0-3
// B0-3 A4-7 B4-7 A8-11 B8-11, three samples a word. Words 0-3 and 4-7 take
// the same shape from units (A0-3, B4-7), (B0-3, A8-11) and (A4-7, B8-11),
// so each pair of words is made in the two lanes at once. Reads eight bytes
// from each unit's start.
void V210Step(const uint8_t* a, const uint8_t* b, uint8_t* dst, bool streaming) {
    const __m128i one = _mm_set1_epi64x(0x3FF), two = _mm_set1_epi64x(0xFFFFF),
                  three = _mm_set1_epi64x(0x3FFFFFFF);
    const __m128i p = TwoUnits(a, b + 5);       // A0-3, B4-7
    const __m128i q = TwoUnits(b, a + 10);      // B0-3, A8-11
    const __m128i r = TwoUnits(a + 5, b + 10);  // A4-7, B8-11
    const __m128i w0w4 = _mm_and_si128(p, three);
    const __m128i w1w5 = _mm_or_si128(_mm_srli_epi64(p, 30),
                                      _mm_slli_epi64(_mm_and_si128(q, two), 10));
    const __m128i w2w6 = _mm_or_si128(_mm_srli_epi64(q, 20),
                                      _mm_slli_epi64(_mm_and_si128(r, one), 20));
    const __m128i w3w7 = _mm_srli_epi64(r, 10);
    const __m128i w01w45 = _mm_or_si128(w0w4, _mm_slli_epi64(w1w5, 32));
    const __m128i w23w67 = _mm_or_si128(w2w6, _mm_slli_epi64(w3w7, 32));
    Blocks::Store16(dst, _mm_unpacklo_epi64(w01w45, w23w67), streaming);
    Blocks::Store16(dst + 16, _mm_unpackhi_epi64(w01w45, w23w67), streaming);
}

void MergeUyvy10ToV210(In in, Out out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    uint8_t* d = out[0];
    const bool streaming = Blocks::Aligned16(d);
    int s = 0;
    for (; s < steps - 1; ++s, a += 15, b += 15, d += 32) V210Step(a, b, d, streaming);
    if (s < steps) {
        // The last step's units, with room for the eight-byte reads.
        uint8_t lastA[24] = {}, lastB[24] = {};
        std::memcpy(lastA, a, 15);
        std::memcpy(lastB, b, 15);
        V210Step(lastA, lastB, d, streaming);
    }
}

// A unit Cb Y0 Cr Y1 gives Y0 Y1 to the luma plane, Cb and Cr one each to
// the chroma planes; A's unit comes first.
void MergeUyvy8ToPlanar8(In in, Out out, int steps) {
    for (int s = 0; s < steps; ++s) {
        const uint32_t ua = LoadLe32(in[0] + 4 * s);
        const uint32_t ub = LoadLe32(in[1] + 4 * s);
        uint8_t* y = out[0] + 4 * s;
        y[0] = static_cast<uint8_t>(ua >> 8);
        y[1] = static_cast<uint8_t>(ua >> 24);
        y[2] = static_cast<uint8_t>(ub >> 8);
        y[3] = static_cast<uint8_t>(ub >> 24);
        out[1][2 * s] = static_cast<uint8_t>(ua);
        out[1][2 * s + 1] = static_cast<uint8_t>(ub);
        out[2][2 * s] = static_cast<uint8_t>(ua >> 16);
        out[2][2 * s + 1] = static_cast<uint8_t>(ub >> 16);
    }
}

// Four 16-bit words Cb Y0 Cr Y1 of each unit to the planes.
void PutUnit16(uint64_t words, uint8_t* y, uint8_t* cb, uint8_t* cr) {
    const uint32_t luma = static_cast<uint32_t>((words >> 16 & 0xFFFF) | (words >> 48) << 16);
    std::memcpy(y, &luma, 4);
    StoreLe16(cb, static_cast<unsigned>(words & 0xFFFF));
    StoreLe16(cr, static_cast<unsigned>(words >> 32 & 0xFFFF));
}

void MergeUyvy16ToPlanar16(In in, Out out, int steps) {
    for (int s = 0; s < steps; ++s) {
        for (int side = 0; side < 2; ++side) {
            PutUnit16(LoadLe64(in[side] + 8 * s), out[0] + 8 * s + 4 * side,
                      out[1] + 4 * s + 2 * side, out[2] + 4 * s + 2 * side);
        }
    }
}

// Two units of a sub-image (groups at p and p + 5, 13 readable bytes) as
// two 64-bit lanes, then each lane's luma pair (Y0 | Y1 << 16) and chroma
// pair (Cb | Cr << 16) in its low 32 bits.
void SplitTwoUnits10(const uint8_t* p, __m128i* luma, __m128i* chroma) {
    const __m128i lanes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 5)));
    const __m128i low = _mm_set1_epi64x(0x3FF);
    const __m128i high = _mm_set1_epi64x(0x3FF0000);
    *luma = _mm_or_si128(_mm_and_si128(_mm_srli_epi64(lanes, 10), low),
                         _mm_and_si128(_mm_srli_epi64(lanes, 14), high));
    *chroma = _mm_or_si128(_mm_and_si128(lanes, low), _mm_and_si128(_mm_srli_epi64(lanes, 4), high));
}

void MergeUyvy10ToPlanar16(In in, Out out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    const bool streaming = Blocks::Aligned16(out[0]) && Blocks::Aligned16(out[1]) && Blocks::Aligned16(out[2]);
    int s = 0;
    // 16 pixels per block: two unit pairs from each of A and B. A pair's
    // 13-byte read needs one more unit after the block.
    for (; steps - s >= 5; s += 4) {
        __m128i luma[2], chroma[2];
        for (int h = 0; h < 2; ++h) {
            __m128i lumaA, chromaA, lumaB, chromaB;
            SplitTwoUnits10(a + 5 * (s + 2 * h), &lumaA, &chromaA);
            SplitTwoUnits10(b + 5 * (s + 2 * h), &lumaB, &chromaB);
            // Per step, A's pair then B's.
            luma[h] = _mm_or_si128(lumaA, _mm_slli_epi64(lumaB, 32));
            chroma[h] = _mm_or_si128(chromaA, _mm_slli_epi64(chromaB, 32));
        }
        const __m128i lowHalf = _mm_set1_epi32(0xFFFF);
        Blocks::Store16(out[0] + 8 * s, luma[0], streaming);
        Blocks::Store16(out[0] + 8 * s + 16, luma[1], streaming);
        Blocks::Store16(out[1] + 4 * s,
                     _mm_packs_epi32(_mm_and_si128(chroma[0], lowHalf),
                                     _mm_and_si128(chroma[1], lowHalf)),
                     streaming);
        Blocks::Store16(out[2] + 4 * s,
                     _mm_packs_epi32(_mm_srli_epi32(chroma[0], 16), _mm_srli_epi32(chroma[1], 16)),
                     streaming);
    }
    for (; s < steps; ++s) {
        for (int side = 0; side < 2; ++side) {
            PutUnit16(WidenGroup(Blocks::LoadGroup10(in[side] + 5 * s)), out[0] + 8 * s + 4 * side,
                      out[1] + 4 * s + 2 * side, out[2] + 4 * s + 2 * side);
        }
    }
}

// Output line i from sub-images A and B at their line i / 2. A sub-image's
// lines lie `steps` steps apart when its Pitch is -1.
void MergeLines(const std::vector<MxPlaneDescr>& subImages, const SpacedLines* out, int lines,
                int steps, const MergeLayout& layout, StepRun blocks) {
    const ptrdiff_t stepInBytes = ptrdiff_t{layout.unitsPerStep} * layout.unitBytes;
    SpacedLines in[4];
    for (int k = 0; k < 4; ++k) in[k] = LinesOf(subImages[k], steps * stepInBytes);
    for (int i = 0; i < lines; ++i) {
        const int pair = (i & 1) * 2;
        const uint8_t* lineIn[2] = {in[pair].Line(i / 2), in[pair + 1].Line(i / 2)};
        uint8_t* lineOut[3] = {};
        for (int p = 0; p < layout.planes; ++p) lineOut[p] = out[p].Line(i);
        const int done = blocks != nullptr && steps > 0 ? blocks(lineIn, lineOut, steps) : 0;
        if (done == steps) continue;
        for (const uint8_t*& line : lineIn) line += done * stepInBytes;
        for (int p = 0; p < layout.planes; ++p) lineOut[p] += ptrdiff_t{done} * layout.stepBytes[p];
        layout.convert(lineIn, lineOut, steps - done);
    }
}

}  // namespace

namespace MergeLayouts {
const MergeLayout Uyvy8 = {4, 1, 8, 1, {8}, Formats::Uyvy8, MergeUyvy8};
const MergeLayout Uyvy10 = {5, 1, 8, 1, {10}, Formats::Uyvy10, MergeUyvy10};
const MergeLayout Uyvy16 = {8, 1, 8, 1, {16}, Formats::Uyvy16, MergeUyvy16};
const MergeLayout Uyvy10ToUyvy16 = {5, 1, 8, 1, {16}, Formats::Uyvy16, MergeUyvy10ToUyvy16};
const MergeLayout Uyvy10ToV210 = {5, 3, 24, 1, {32}, Formats::V210, MergeUyvy10ToV210};
const MergeLayout Yuv422P8Uyvy8 = {4, 1, 4, 3, {4, 2, 2}, Formats::Yuv422P8, MergeUyvy8ToPlanar8};
const MergeLayout Yuv422P16Uyvy16 = {8, 1, 4, 3, {8, 4, 4}, Formats::Yuv422P16,
                                     MergeUyvy16ToPlanar16};
const MergeLayout Yuv422P16Uyvy10 = {5, 1, 4, 3, {8, 4, 4}, Formats::Yuv422P16,
                                     MergeUyvy10ToPlanar16};
}  // namespace MergeLayouts

void Merge2siLines(const std::vector<MxPlaneDescr>& subImages, const MxPlaneDescr& dst,
                   const MergeLayout& layout, StepRun blocks) {
    const SpacedLines out =
        LinesOf(dst, MxUtility::LineNumBytes(layout.frameFormat, 0, dst.Width / 2, -1));
    MergeLines(subImages, &out, dst.NumLines, StepsOver(dst.Width, layout.stepWidth), layout,
               blocks);
}

void Merge2siPlanarLines(const std::vector<MxPlaneDescr>& subImages,
                         const std::vector<MxPlaneDescr>& dst, const MergeLayout& layout,
                         StepRun blocks) {
    const int steps = StepsOver(dst[0].Width, layout.stepWidth);
    SpacedLines out[3];
    for (int p = 0; p < 3; ++p) out[p] = LinesOf(dst[p], ptrdiff_t{steps} * layout.stepBytes[p]);
    MergeLines(subImages, out, dst[0].NumLines, steps, layout, blocks);
}

void MxTransform::Merge2siUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy8, nullptr);
}

void MxTransform::Merge2siUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    Merge2siLines(src, dst, MergeLayouts::Uyvy10, nullptr);
}

void MxTransform::Merge2siUyvy10ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                         const MxPlaneDescr& dst) {
    Merge2siLines(src, dst, MergeLayouts::Uyvy10ToUyvy16, nullptr);
}

void MxTransform::Merge2siUyvy16(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy16, nullptr);
}

void MxTransform::Merge2siUyvy8ToYuv422P8(const std::vector<MxPlaneDescr>& src,
                                          const std::vector<MxPlaneDescr>& dst) {
    Merge2siPlanarLines(src, dst, MergeLayouts::Yuv422P8Uyvy8, nullptr);
}

void MxTransform::Merge2siUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                            const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siPlanarLines(src, dst, MergeLayouts::Yuv422P16Uyvy10, nullptr);
}

void MxTransform::Merge2siUyvy16ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                            const std::vector<MxPlaneDescr>& dst) {
    Merge2siPlanarLines(src, dst, MergeLayouts::Yuv422P16Uyvy16, nullptr);
}

void MxTransform::Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                       const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy10ToV210, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
