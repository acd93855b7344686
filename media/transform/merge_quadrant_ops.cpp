// MxTransform: four quadrants (top-left, top-right, bottom-left,
// bottom-right) merged into one frame, copied or converted on the way.
#include <algorithm>
#include <cstring>

#include "media/blocks/packed10_scalar.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/mx_utility.h"
#include "media/transform/mx_transform.h"
#include "media/transform/quadrant_lines.h"
#include "media/transform/spaced_lines.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

namespace Formats = MxPixelFormats;

int NonNegative(int n) { return n > 0 ? n : 0; }

// The quadrant lines of merged line i: the top pair while i is below
// `topLines`, then the bottom pair from their first line.
struct QuadrantRows {
    SpacedLines quadrants[4];
    int topLines;

    void Row(int i, uint8_t** left, uint8_t** right) const {
        const bool top = i < topLines;
        const int line = top ? i : i - topLines;
        *left = quadrants[top ? 0 : 2].Line(line);
        *right = quadrants[top ? 1 : 3].Line(line);
    }
};

QuadrantRows RowsOf(const std::vector<MxPlaneDescr>& src, ptrdiff_t defaultDistance,
                    int topLines) {
    QuadrantRows rows;
    for (size_t k = 0; k < 4; ++k) rows.quadrants[k] = EntryLinesOf(src, k, defaultDistance);
    rows.topLines = topLines;
    return rows;
}

// 4:2:0: one chroma byte per luma pair of a line pair, Cb and Cr alternating
// as in the quadrants; the portable chroma is the truncated mean.
void Yuv420PairPixels(const uint8_t* line0, const uint8_t* line1, uint8_t* luma0, uint8_t* luma1,
                      uint8_t* chroma, int pixels) {
    for (int k = 0; k < pixels; ++k) {
        chroma[k] = static_cast<uint8_t>((line0[2 * k] + line1[2 * k]) / 2);
        luma0[k] = line0[2 * k + 1];
        luma1[k] = line1[2 * k + 1];
    }
}

// The last line of a frame with an odd line count has no partner: its
// chroma is its own.
void Yuv420LastLinePixels(const uint8_t* line, uint8_t* luma, uint8_t* chroma, int pixels) {
    for (int k = 0; k < pixels; ++k) {
        chroma[k] = line[2 * k];
        luma[k] = line[2 * k + 1];
    }
}

// Each group Cb Y0 Cr Y1 puts Y0 and Y1 into the luma plane, Cb and Cr into
// theirs, as 16-bit words.
void Yuv422P16Groups(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int groups) {
    for (int g = 0; g < groups; ++g) {
        const uint64_t group = Blocks::LoadGroup10(src + 5 * g);
        StoreLe16(y + 4 * g, Blocks::GroupSample10(group, 1));
        StoreLe16(y + 4 * g + 2, Blocks::GroupSample10(group, 3));
        StoreLe16(cb + 2 * g, Blocks::GroupSample10(group, 0));
        StoreLe16(cr + 2 * g, Blocks::GroupSample10(group, 2));
    }
}

}  // namespace

void MergeQuadrantsYuv420Lines(const std::vector<MxPlaneDescr>& src,
                               const std::vector<MxPlaneDescr>& dst, StepRun blocks) {
    const int halfPixels = NonNegative(src[0].Width / 2 + src[0].Width % 2);
    const QuadrantRows rows = RowsOf(
        src, MxUtility::LineNumBytes(Formats::Uyvy8, 0, src[0].Width / 2, -1), src[0].NumLines);
    // Both planes take the luma distance: the chroma plane's own Pitch is
    // not read.
    const ptrdiff_t distance = LineDistance(
        dst[0], MxUtility::LineNumBytes(Formats::Yuv420P2_8, 0, 2 * (src[0].Width / 2), -1));
    const int lines = dst[0].NumLines;
    for (int r = 0; r < lines; r += 2) {
        uint8_t* luma = dst[0].Data + r * distance;
        uint8_t* chroma = dst[1].Data + r / 2 * distance;
        for (int half = 0; half < 2; ++half) {
            uint8_t* row0[2];
            uint8_t* row1[2];
            rows.Row(r, &row0[0], &row0[1]);
            const ptrdiff_t at = ptrdiff_t{half} * halfPixels;
            if (r + 1 == lines) {
                Yuv420LastLinePixels(row0[half], luma + at, chroma + at, halfPixels);
                continue;
            }
            rows.Row(r + 1, &row1[0], &row1[1]);
            const uint8_t* in[2] = {row0[half], row1[half]};
            uint8_t* out[3] = {luma + at, luma + distance + at, chroma + at};
            const int done = blocks != nullptr && halfPixels > 0 ? blocks(in, out, halfPixels) : 0;
            Yuv420PairPixels(in[0] + 2 * done, in[1] + 2 * done, out[0] + done, out[1] + done,
                             out[2] + done, halfPixels - done);
        }
    }
}

void MergeQuadrantsYuv422P16Lines(const std::vector<MxPlaneDescr>& src,
                                  const std::vector<MxPlaneDescr>& dst, StepRun blocks) {
    const int groups = NonNegative(dst[0].Width / 4);
    // Quadrants with Pitch -1 are read back to back, each from its own start.
    const QuadrantRows rows = {{LinesOf(src[0], 5 * ptrdiff_t{groups}),
                                LinesOf(src[1], 5 * ptrdiff_t{groups}),
                                LinesOf(src[2], 5 * ptrdiff_t{groups}),
                                LinesOf(src[3], 5 * ptrdiff_t{groups})},
                               std::min(src[0].NumLines, dst[0].NumLines)};
    const SpacedLines y = LinesOf(dst[0], 8 * ptrdiff_t{groups});
    const SpacedLines cb = LinesOf(dst[1], 4 * ptrdiff_t{groups});
    const SpacedLines cr = LinesOf(dst[2], 4 * ptrdiff_t{groups});
    for (int i = 0; i < dst[0].NumLines; ++i) {
        uint8_t* halves[2];
        rows.Row(i, &halves[0], &halves[1]);
        for (int half = 0; half < 2; ++half) {
            const ptrdiff_t at = ptrdiff_t{half} * groups;
            const uint8_t* in[1] = {halves[half]};
            uint8_t* out[3] = {y.Line(i) + 4 * at, cb.Line(i) + 2 * at, cr.Line(i) + 2 * at};
            const int done = blocks != nullptr && groups > 0 ? blocks(in, out, groups) : 0;
            Yuv422P16Groups(in[0] + 5 * done, out[0] + 4 * done, out[1] + 2 * done,
                            out[2] + 2 * done, groups - done);
        }
    }
}

// Each merged line is one stream of V210 words: the right half continues the
// left half's last word when the half's sample count is not a multiple of
// three, and the line ends with the word of its last sample.
void MergeQuadrantsV210Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                             BlockRun run) {
    const int samples = NonNegative(src[0].Width);
    const QuadrantRows rows =
        RowsOf(src, MxUtility::LineNumBytes(Formats::Uyvy10, 0, src[0].Width / 2, -1),
               std::min(src[0].NumLines, dst.NumLines));
    const SpacedLines out =
        LinesOf(dst, 2 * ptrdiff_t{MxUtility::LineNumBytes(Formats::V210, 0, dst.Width / 4, -1)});
    for (int i = 0; i < dst.NumLines; ++i) {
        uint8_t* left;
        uint8_t* right;
        rows.Row(i, &left, &right);
        Blocks::V210Cursor line{out.Line(i), 0};
        PackedToV210Line(Blocks::Packed10Cursor{left, 0}, line, samples, run);
        line.Advance(samples);
        PackedToV210Line(Blocks::Packed10Cursor{right, 0}, line, samples, run);
    }
}

void MxTransform::MergeQuadrantsUyvy8(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantLines(src, dst, Formats::Uyvy8);
}

void MxTransform::MergeQuadrantsUyvy10(const std::vector<MxPlaneDescr>& src,
                                       const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantLines(src, dst, Formats::Uyvy10);
}

void MxTransform::MergeQuadrantsUyvy16(const std::vector<MxPlaneDescr>& src,
                                       const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantLines(src, dst, Formats::Uyvy16);
}

void MxTransform::MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                             const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantsV210Lines(src, dst, nullptr);
}

void MxTransform::MergeQuadrantsUyvy8ToYuv420P2_8(const std::vector<MxPlaneDescr>& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    MergeQuadrantsYuv420Lines(src, dst, nullptr);
}

void MxTransform::MergeQuadrantsUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    MergeQuadrantsYuv422P16Lines(src, dst, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
