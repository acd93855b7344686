// MxTransform: 4:2:2 interleaved frames to and from planar layouts, 4:2:0
// two-plane frames, and the luma alone. The lines are walked in
// planar_lines.cpp; SSE2 blocks (planar_sse2.cpp) take their bulk.
#include "media/blocks/streamed_stores_fence.h"
#include "media/transform/mx_transform.h"
#include "media/transform/planar_blocks.h"
#include "media/transform/planar_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// Each operation holds a StreamedStoresFence for its whole body, because the block code it hands
// to the walker stores non-temporally on 16-byte-aligned lines. The object lives until every line
// has been written.
void MxTransform::Uyvy8ToYuv422P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // A bytesPerSample of 1 selects the walker's uint8_t samples, matching the 8-bit block code.
    InterleavedToTwoPlaneLines(src, dst, 1, Sse2::Uyvy8ToYuv422P2_8Blocks);
}

void MxTransform::Uyvy16ToYuv422P2_16(const MxPlaneDescr& src,
                                      const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // With two bytes a sample, the walker copies uint16_t samples and the run moves eight pixels
    // per 32 source bytes.
    InterleavedToTwoPlaneLines(src, dst, 2, Sse2::Uyvy16ToYuv422P2_16Blocks);
}

void MxTransform::Uyvy8ToYuv420P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // The chroma of each line pair is averaged and rounded down, the same result the walker's
    // per-pixel path gives.
    InterleavedToYuv420Lines(src, dst, Yuv420Source::Uyvy8, Sse2::Uyvy8ToYuv420P2_8Blocks);
}

void MxTransform::Uyvy10ToYuv420P2_8(const MxPlaneDescr& src,
                                     const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // Luma keeps its top eight bits, and chroma is the pair's 10-bit sum shifted right by three.
    InterleavedToYuv420Lines(src, dst, Yuv420Source::Uyvy10, Sse2::Uyvy10ToYuv420P2_8Blocks);
}

void MxTransform::Yuv422P2_8ToUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    TwoPlaneToInterleavedLines(src, dst, 1, Sse2::Yuv422P2_8ToUyvy8Blocks);
}

void MxTransform::Yuv422P2_16ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    TwoPlaneToInterleavedLines(src, dst, 2, Sse2::Yuv422P2_16ToUyvy16Blocks);
}

void MxTransform::Yuv420P2_8ToUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    // A line's chroma comes from the chroma plane as a two-plane line's does.
    Yuv420ToInterleavedLines(src, dst, Sse2::Yuv422P2_8ToUyvy8Blocks);
}

void MxTransform::Uyvy8ToYuv422P8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // The walker gives the Cb and Cr lines (pixels + 1) / 2 samples each; the run takes 32 pixels
    // a block.
    InterleavedToThreePlaneLines(src, dst, 1, Sse2::Uyvy8ToYuv422P8Blocks);
}

void MxTransform::Uyvy16ToYuv422P16(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToThreePlaneLines(src, dst, 2, Sse2::Uyvy16ToYuv422P16Blocks);
}

void MxTransform::Uyvy8ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    LumaLines(src, dst, 1, 1, Sse2::Uyvy8ToY8Blocks);
}

void MxTransform::Uyvy16ToY16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    LumaLines(src, dst, 2, 1, Sse2::Uyvy16ToY16Blocks);
}

void MxTransform::Yuyv8ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    // Yuyv keeps luma at the even samples, so the index is 0 and the run keeps the even bytes.
    LumaLines(src, dst, 1, 0, Sse2::Yuyv8ToY8Blocks);
}

void MxTransform::Yuv422P8ToUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    // Lines are counted on the luma plane src[0], not on the output.
    ThreePlaneToInterleavedLines(src, dst, 1, Sse2::Yuv422P8ToUyvy8Blocks);
}

void MxTransform::Yuv422P16ToUyvy16(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ThreePlaneToInterleavedLines(src, dst, 2, Sse2::Yuv422P16ToUyvy16Blocks);
}

}  // namespace Qlx1_0
}  // namespace Znapi
