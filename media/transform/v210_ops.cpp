// MxTransform: packed 10-bit lines to and from V210 words, sample order kept.
#include "media/blocks/streamed_stores_fence.h"
#include "media/transform/mx_transform.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {

void MxTransform::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackedToV210Lines(src, dst, nullptr);
}

void MxTransform::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    V210ToPackedLines(src, dst, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
