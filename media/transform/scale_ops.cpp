// MxTransform: down-scaling of 4:2:2 interleaved frames by two and by four.
#include "media/blocks/streamed_stores_fence.h"
#include "media/transform/mx_transform.h"
#include "media/transform/scale_blocks.h"
#include "media/transform/scale_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// The 8- and 16-bit block runs pass Store16 a stream flag set when the output is 16-byte aligned;
// the fence lives until ScaleLines returns, covering every line's stores.
void MxTransform::Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy8, 2, Sse2::Scale2Uyvy8Blocks);
}

// Factor 4: each output line reads four source lines, each group's block 16 bytes wide on each
// line.
void MxTransform::Scale4Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy8, 4, Sse2::Scale4Uyvy8Blocks);
}

// No fence: the 10-bit runs write through PackEightWords10 without a stream flag, and leave at
// least one last group to per-group code, since their loads read three bytes past two groups.
void MxTransform::Scale2Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    ScaleLines(src, dst, ScaleFormat::Uyvy10, 2, Sse2::Scale2Uyvy10Blocks);
}

void MxTransform::Scale4Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    ScaleLines(src, dst, ScaleFormat::Uyvy10, 4, Sse2::Scale4Uyvy10Blocks);
}

void MxTransform::Scale2Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy16, 2, Sse2::Scale2Uyvy16Blocks);
}

void MxTransform::Scale4Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy16, 4, Sse2::Scale4Uyvy16Blocks);
}

}  // namespace Qlx1_0
}  // namespace Znapi
