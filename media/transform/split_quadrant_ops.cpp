// MxTransform: one frame cut into its top halves (two destination entries)
// or its four quadrants (four entries), copied or converted on the way into
// interleaved quadrant images.
#include <cstring>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_scalar.h"
#include "media/blocks/packed10_sse2.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/mx_utility.h"
#include "media/transform/mx_transform.h"
#include "media/transform/pack10_lines.h"
#include "media/transform/quadrant_lines.h"
#include "media/transform/spaced_lines.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

namespace Formats = MxPixelFormats;

// Clamps negative counts to zero so that loops driven by them do nothing; integer division
// truncates first, so a Width of 3 gives 3 / 4 = 0 pairs, and a Width of -8 gives -2, clamped to
// 0.
int NonNegative(int n) { return n > 0 ? n : 0; }

// One destination line of `pairs` pixel pairs from the plane lines at y, cb
// and cr: per pair Cb[t], Y[2t], Cr[t], Y[2t + 1].
using PlanarLineConvert = void (*)(const uint8_t* y, const uint8_t* cb, const uint8_t* cr,
                                   uint8_t* dst, int pairs);

// Each 16-pair block loads 16 Cb and 16 Cr bytes once and, for each half h, interleaves them into
// eight CbCr pairs that are then merged with 16 luma bytes, giving 32 destination bytes (pairs 8h
// to 8h + 7).
void Planar8ToUyvy8Line(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                        int pairs) {
    // Alignment is tested once per line: every block store advances by a multiple of 16 bytes, so
    // a line that starts aligned stays aligned for all its block stores.
    const bool streaming = Blocks::Aligned16(dst);
    int t = 0;
    // 32 pixels per block.
    for (; pairs - t >= 16; t += 16) {
        const __m128i blue = Blocks::Load16(cb + t);
        const __m128i red = Blocks::Load16(cr + t);
        for (int h = 0; h < 2; ++h) {
            const __m128i luma = Blocks::Load16(y + 2 * t + 16 * h);
            const __m128i chroma = h == 0 ? _mm_unpacklo_epi8(blue, red) : _mm_unpackhi_epi8(blue, red);
            Blocks::Store16(dst + 4 * t + 32 * h, _mm_unpacklo_epi8(chroma, luma), streaming);
            Blocks::Store16(dst + 4 * t + 32 * h + 16, _mm_unpackhi_epi8(chroma, luma), streaming);
        }
    }
    // Fewer than 16 pairs remain here, and they are written one 4-byte unit at a time.
    for (; t < pairs; ++t) {
        const uint8_t unit[4] = {cb[t], y[2 * t], cr[t], y[2 * t + 1]};
        std::memcpy(dst + 4 * t, unit, 4);
    }
}

// Pixel pairs 4h .. 4h + 3 of an eight-pair block as 16-bit words Cb Y Cr Y.
void Planar16Units(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, int t, int h,
                   __m128i* units01, __m128i* units23) {
    // The Cb and Cr loads take eight samples, pairs t to t + 7, whatever h is, so the caller must
    // have eight whole pairs left; h then picks the low or high four chroma pairs to match the
    // luma words at pixel 2t + 8h.
    const __m128i blue = Blocks::Load16(cb + 2 * t);
    const __m128i red = Blocks::Load16(cr + 2 * t);
    const __m128i luma = Blocks::Load16(y + 4 * t + 16 * h);
    const __m128i chroma = h == 0 ? _mm_unpacklo_epi16(blue, red) : _mm_unpackhi_epi16(blue, red);
    *units01 = _mm_unpacklo_epi16(chroma, luma);
    *units23 = _mm_unpackhi_epi16(chroma, luma);
}

// Bits 0-15 hold Cb, 16-31 Y0, 32-47 Cr and 48-63 Y1, so StoreLe64 lays the unit out as Cb Y0 Cr
// Y1 in little-endian words; for t = 3 it reads chroma bytes 6-7 and luma bytes 12-15.
uint64_t Planar16Unit(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, int t) {
    return uint64_t{LoadLe16(cb + 2 * t)} | uint64_t{LoadLe16(y + 4 * t)} << 16 |
           uint64_t{LoadLe16(cr + 2 * t)} << 32 | uint64_t{LoadLe16(y + 4 * t + 2)} << 48;
}

void Planar16ToUyvy16Line(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                          int pairs) {
    const bool streaming = Blocks::Aligned16(dst);
    int t = 0;
    // 16 pixels per block.
    for (; pairs - t >= 8; t += 8) {
        // Half h writes 32 bytes (four pairs of 8 bytes) at dst + 8t + 32h, so the two halves fill
        // the 64 bytes of the eight pairs.
        for (int h = 0; h < 2; ++h) {
            __m128i units01, units23;
            Planar16Units(y, cb, cr, t, h, &units01, &units23);
            Blocks::Store16(dst + 8 * t + 32 * h, units01, streaming);
            Blocks::Store16(dst + 8 * t + 32 * h + 16, units23, streaming);
        }
    }
    for (; t < pairs; ++t) StoreLe64(dst + 8 * t, Planar16Unit(y, cb, cr, t));
}

// The low ten bits of each word, packed.
void Planar16ToUyvy10Line(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                          int pairs) {
    const bool streaming = Blocks::Aligned16(dst);
    int t = 0;
    // 32 pixels (80 bytes) per block.
    for (; pairs - t >= 16; t += 16) {
        __m128i pieces[8];
        for (int q = 0; q < 4; ++q) {
            __m128i units01, units23;
            // Piece q covers pairs t + (q / 2) * 8 + (q % 2) * 4 and the next three: q = 0, 1, 2,
            // 3 start at pairs t, t + 4, t + 8 and t + 12. Each register holds two pairs (eight
            // words), packed to ten bytes, so the eight pieces come to 80 bytes.
            Planar16Units(y, cb, cr, t + q / 2 * 8, q % 2, &units01, &units23);
            pieces[2 * q] = Blocks::PackedEightWords10(units01);
            pieces[2 * q + 1] = Blocks::PackedEightWords10(units23);
        }
        Blocks::StoreEightChunks10(dst + 5 * t, pieces, streaming);
    }
    // Eight-pair blocks of 40 bytes: each half writes two ten-byte groups, at 20h and 20h + 10.
    for (; pairs - t >= 8; t += 8) {
        for (int h = 0; h < 2; ++h) {
            __m128i units01, units23;
            Planar16Units(y, cb, cr, t, h, &units01, &units23);
            Blocks::PackEightWords10(units01, dst + 5 * t + 20 * h);
            Blocks::PackEightWords10(units23, dst + 5 * t + 20 * h + 10);
        }
    }
    for (; t < pairs; ++t) {
        const uint64_t unit = Planar16Unit(y, cb, cr, t);
        // Each shift brings the next word of the unit to the bottom of its argument, in the order
        // Cb, Y0, Cr, Y1.
        Blocks::StoreGroup10(dst + 5 * t, Blocks::Group10(static_cast<unsigned>(unit), static_cast<unsigned>(unit >> 16),
                                          static_cast<unsigned>(unit >> 32),
                                          static_cast<unsigned>(unit >> 48)));
    }
}

// A destination pair (A, B): A gives the geometry of both, B only its Data.
void PairLines(const std::vector<MxPlaneDescr>& dst, size_t a, ptrdiff_t defaultDistance,
               SpacedLines* left, SpacedLines* right) {
    *left = LinesOf(dst[a], defaultDistance);
    *right = SpacedLines{dst[a + 1].Data, left->distance};
}

// Planar frames: the top pair takes the first dst[0].NumLines plane lines,
// the bottom pair (four entries or more) the lines after them. convert(y,
// cb, cr, dst, pairs) is a PlanarLineConvert or acts as one.
template <typename LineConvert>
void SplitPlanarQuadrants(const std::vector<MxPlaneDescr>& src,
                          const std::vector<MxPlaneDescr>& dst, MxPixelFormat planar,
                          MxPixelFormat quadrant, LineConvert convert) {
    // Plane lines default to the full frame width, so one plane line holds both the left and the
    // right quadrant.
    SpacedLines planes[3];
    ptrdiff_t halfOffset[3];
    for (int k = 0; k < 3; ++k) {
        planes[k] = LinesOf(src[k], MxUtility::LineNumBytes(planar, k, src[0].Width, -1));
        // The byte length of half the frame width in plane k, which is where the right quadrant's
        // samples start on each plane line.
        halfOffset[k] = MxUtility::LineNumBytes(planar, k, src[0].Width / 2, -1);
    }
    // Kept across both destination pairs, so the bottom pair continues at the plane line after the
    // top pair's last one.
    int planeLine = 0;
    // With two or three entries only a = 0 runs; with four or more, a = 0 and a = 2 run, and
    // entries past the fourth are never read.
    for (size_t a = 0; a + 1 < dst.size() && a < 4; a += 2) {
        // The geometry comes from the destination: a Width of 1920 gives 480 pairs per line, and a
        // default line length from LineNumBytes at width 960.
        const int pairs = NonNegative(dst[a].Width / 4);
        SpacedLines left, right;
        PairLines(dst, a, MxUtility::LineNumBytes(quadrant, 0, dst[a].Width / 2, -1), &left, &right);
        for (int i = 0; i < dst[a].NumLines; ++i, ++planeLine) {
            const uint8_t* y = planes[0].Line(planeLine);
            const uint8_t* cb = planes[1].Line(planeLine);
            const uint8_t* cr = planes[2].Line(planeLine);
            convert(y, cb, cr, left.Line(i), pairs);
            // The right destination takes the same plane line, shifted by the per-plane half
            // offsets.
            convert(y + halfOffset[0], cb + halfOffset[1], cr + halfOffset[2], right.Line(i), pairs);
        }
    }
}

}  // namespace

// Each frame line is one stream of V210 words: the right half starts at its
// first sample, inside a word when the half's sample count is not a multiple
// of three.
void SplitQuadrantsV210Lines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                             BlockRun run) {
    // Where the right half begins on a frame line, in samples: a src.Width of 3840 gives 2 * 960 =
    // 1920.
    const int halfSamples = NonNegative(2 * (src.Width / 4));
    // One sample count from dst[0] is used for both halves and for every entry.
    const int samples = NonNegative(dst[0].Width);
    const SpacedLines in =
        LinesOf(src, 2 * ptrdiff_t{MxUtility::LineNumBytes(Formats::V210, 0, src.Width / 4, -1)});
    // Any count other than exactly four reads two entries, the top halves, so dst must hold at
    // least two.
    const size_t entries = dst.size() == 4 ? 4 : 2;
    // Because EntryLinesOf takes the distance from dst[0], every entry steps by dst[0]'s Pitch or
    // by this default.
    const ptrdiff_t quadrantLine = MxUtility::LineNumBytes(Formats::Uyvy10, 0, dst[0].Width / 2, -1);
    SpacedLines out[4];
    for (size_t k = 0; k < entries; ++k) out[k] = EntryLinesOf(dst, k, quadrantLine);
    auto cut = [&](int line, const SpacedLines& left, const SpacedLines& right, int j) {
        Blocks::V210Cursor words{in.Line(line), 0};
        V210ToPackedLine(words, Blocks::Packed10Cursor{left.Line(j), 0}, samples, run);
        words.Advance(halfSamples);
        V210ToPackedLine(words, Blocks::Packed10Cursor{right.Line(j), 0}, samples, run);
    };
    const int topLines = NonNegative(dst[0].NumLines);
    for (int i = 0; i < topLines; ++i) cut(i, out[0], out[1], i);
    if (entries < 4) return;
    for (int j = 0; j < dst[2].NumLines; ++j) cut(topLines + j, out[2], out[3], j);
}

// The fence object lives until the function returns, so its destructor runs after every store that
// SplitQuadrantLines makes.
void MxTransform::SplitQuadrantsUyvy8(const MxPlaneDescr& src,
                                      const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantLines(src, dst, Formats::Uyvy8);
}

void MxTransform::SplitQuadrantsUyvy10(const MxPlaneDescr& src,
                                       const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantLines(src, dst, Formats::Uyvy10);
}

void MxTransform::SplitQuadrantsUyvy16(const MxPlaneDescr& src,
                                       const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantLines(src, dst, Formats::Uyvy16);
}

// Each quadrant is converted by this object's Uyvy16ToUyvy10 over a view of
// the frame half: top-left, top-right, bottom-right, bottom-left.
void MxTransform::SplitQuadrantsUyvy16ToUyvy10(const MxPlaneDescr& src,
                                               const std::vector<MxPlaneDescr>& dst) {
    // The byte offset of the right half on a frame line.
    const int halfBytes = MxUtility::LineNumBytes(Formats::Uyvy16, 0, src.Width / 4, -1);
    MxPlaneDescr half = src;
    half.Width = src.Width / 2;
    // Gives the view an explicit line distance equal to the full frame line, which the step down
    // below relies on, since a Pitch of -1 would multiply as -1.
    if (src.Pitch == -1) half.Pitch = MxUtility::LineNumBytes(Formats::Uyvy16, 0, src.Width / 2, -1);
    Uyvy16ToUyvy10(half, dst[0]);
    half.Data += halfBytes;
    Uyvy16ToUyvy10(half, dst[1]);
    // With any count other than four, only the two top halves are written.
    if (dst.size() != 4) return;
    // Steps down by dst[0].NumLines frame lines while staying in the right column: with 540 lines
    // and a distance of P bytes, Data moves 540 * P bytes, reaching the bottom-right quadrant
    // first.
    half.Data += static_cast<ptrdiff_t>(NonNegative(dst[0].NumLines)) * half.Pitch;
    Uyvy16ToUyvy10(half, dst[3]);
    half.Data -= halfBytes;
    Uyvy16ToUyvy10(half, dst[2]);
}

// Converts the width that the destinations give, in whole pixel pairs.
void MxTransform::SplitQuadrantsYuv422P8ToUyvy8(const std::vector<MxPlaneDescr>& src,
                                                const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitPlanarQuadrants(src, dst, Formats::Yuv422P8, Formats::Uyvy8, Planar8ToUyvy8Line);
}

void MxTransform::SplitQuadrantsYuv422P16ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitPlanarQuadrants(src, dst, Formats::Yuv422P16, Formats::Uyvy16, Planar16ToUyvy16Line);
}

void SplitQuadrantsYuv422P16ToUyvy10Lines(const std::vector<MxPlaneDescr>& src,
                                          const std::vector<MxPlaneDescr>& dst,
                                          ThreePlanesBlockRun run) {
    // With no run, the line converter above is used; otherwise a lambda captures run, which is why
    // SplitPlanarQuadrants takes any callable rather than a PlanarLineConvert pointer.
    if (run == nullptr) {
        SplitPlanarQuadrants(src, dst, Formats::Yuv422P16, Formats::Uyvy10, Planar16ToUyvy10Line);
        return;
    }
    SplitPlanarQuadrants(src, dst, Formats::Yuv422P16, Formats::Uyvy10,
                         [run](const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* out,
                               int pairs) { PackThreePlanes16To10Line(y, cb, cr, out, pairs, run); });
}

void MxTransform::SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // Passing nullptr selects Planar16ToUyvy10Line.
    SplitQuadrantsYuv422P16ToUyvy10Lines(src, dst, nullptr);
}

void MxTransform::SplitQuadrantsV210ToUyvy10(const MxPlaneDescr& src,
                                             const std::vector<MxPlaneDescr>& dst) {
    // No fence is held here, and a null BlockRun is passed down to V210ToPackedLine.
    SplitQuadrantsV210Lines(src, dst, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
