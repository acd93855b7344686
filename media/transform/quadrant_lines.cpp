#include "media/transform/quadrant_lines.h"

#include <algorithm>

#include "media/blocks/packed10_scalar.h"
#include "media/mx_utility.h"
#include "media/transform/copy_lines.h"
#include "media/transform/spaced_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Half a line of packed 10-bit samples with an odd pixel count ends in the
// middle of a byte: the left half fills the low four bits of its last byte,
// the right half begins in the high four.
bool HalfEndsMidByte(MxPixelFormat format, int halfPixels) {
    return format == MxPixelFormats::Uyvy10 && halfPixels % 2 != 0;
}

// Writes `n` bytes at dst from a stream that starts four bits into src[0]:
// dst[j] = high four bits of src[j], low four bits of src[j + 1]. The last
// byte takes only the high four bits of src[n - 1]: no byte after it is read.
void CopyFromMidByte(uint8_t* dst, const uint8_t* src, int n) {
    int j = 0;
    for (; n - j >= 9; j += 8) {
        StoreLe64(dst + j, LoadLe64(src + j) >> 4 | uint64_t{src[j + 8]} << 60);
    }
    for (; j < n - 1; ++j) dst[j] = static_cast<uint8_t>(src[j] >> 4 | src[j + 1] << 4);
    if (n > 0) dst[n - 1] = static_cast<uint8_t>(src[n - 1] >> 4);
}

// Writes the stream of src four bits into dst[0], keeping the low four bits
// of dst[0]: n bytes are written, the high four bits of src[n - 1] (which
// follow the stream's last sample) dropped.
void CopyToMidByte(uint8_t* dst, const uint8_t* src, int n) {
    if (n <= 0) return;
    dst[0] = static_cast<uint8_t>((dst[0] & 0x0F) | src[0] << 4);
    int j = 1;
    for (; n - j >= 8; j += 8) StoreLe64(dst + j, LoadLe64(src + j) << 4 | src[j - 1] >> 4);
    for (; j < n; ++j) dst[j] = static_cast<uint8_t>(src[j] << 4 | src[j - 1] >> 4);
}

// A merged line from its halves of `halfBytes` bytes each.
void JoinHalves(uint8_t* line, const uint8_t* left, const uint8_t* right, int halfBytes,
                bool midByte) {
    CopyLineBytes(line, left, halfBytes);
    if (midByte) {
        // The right half's bits follow the left half's directly.
        CopyToMidByte(line + halfBytes - 1, right, halfBytes);
    } else {
        CopyLineBytes(line + halfBytes, right, halfBytes);
    }
}

void CutHalves(const uint8_t* line, uint8_t* left, uint8_t* right, int halfBytes, bool midByte) {
    if (midByte) {
        CopyLineBytes(left, line, halfBytes - 1);
        left[halfBytes - 1] = static_cast<uint8_t>(line[halfBytes - 1] & 0x0F);
        CopyFromMidByte(right, line + halfBytes - 1, halfBytes);
    } else {
        CopyLineBytes(left, line, halfBytes);
        CopyLineBytes(right, line + halfBytes, halfBytes);
    }
}

}  // namespace

void MergeQuadrantLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                        MxPixelFormat format) {
    const int halfPixels = dst.Width / 4;
    const int halfBytes = MxUtility::LineNumBytes(format, 0, halfPixels, -1);
    const bool midByte = HalfEndsMidByte(format, halfPixels);
    const ptrdiff_t quadrantLine = MxUtility::LineNumBytes(format, 0, src[0].Width / 2, -1);
    SpacedLines quadrants[4];
    for (size_t k = 0; k < 4; ++k) quadrants[k] = EntryLinesOf(src, k, quadrantLine);
    const SpacedLines out = LinesOf(dst, 2 * ptrdiff_t{halfBytes});
    const int topLines = std::min(src[0].NumLines, dst.NumLines);
    for (int i = 0; i < dst.NumLines; ++i) {
        const bool top = i < topLines;
        const int line = top ? i : i - topLines;
        const SpacedLines& left = quadrants[top ? 0 : 2];
        const SpacedLines& right = quadrants[top ? 1 : 3];
        JoinHalves(out.Line(i), left.Line(line), right.Line(line), halfBytes, midByte);
    }
}

void SplitQuadrantLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                        MxPixelFormat format) {
    const int halfPixels = src.Width / 4;
    const int halfBytes = MxUtility::LineNumBytes(format, 0, halfPixels, -1);
    const bool midByte = HalfEndsMidByte(format, halfPixels);
    const SpacedLines in = LinesOf(src, MxUtility::LineNumBytes(format, 0, src.Width / 2, -1));
    const size_t entries = dst.size() == 4 ? 4 : 2;
    const ptrdiff_t quadrantLine = MxUtility::LineNumBytes(format, 0, dst[0].Width / 2, -1);
    SpacedLines out[4];
    for (size_t k = 0; k < entries; ++k) out[k] = EntryLinesOf(dst, k, quadrantLine);
    const int topLines = std::max(dst[0].NumLines, 0);
    for (int i = 0; i < topLines; ++i) {
        CutHalves(in.Line(i), out[0].Line(i), out[1].Line(i), halfBytes, midByte);
    }
    if (entries < 4) return;
    for (int j = 0; j < dst[2].NumLines; ++j) {
        CutHalves(in.Line(topLines + j), out[2].Line(j), out[3].Line(j), halfBytes, midByte);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
