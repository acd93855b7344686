// MxTransform: packed 10-bit lines to and from V210 words, sample order kept.
#include "media/transform/mx_transform.h"
#include "media/transform/stream_fence.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {

void MxTransform::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    PackedToV210Lines(src, dst, nullptr);
    FenceStreamedStores();
}

void MxTransform::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    V210ToPackedLines(src, dst, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
