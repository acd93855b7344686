// The store fence that closes a frame-transform operation or a
// pixel-conversion kernel that may store non-temporally. Streaming stores are
// weakly ordered: without a store fence after them, a thread that receives
// the output through an ordinary release store (a lock-free queue, say) may
// still read old bytes of it. One fence per call, not per line or block,
// costs nothing measurable.
//
// The fence is an object, declared first in the function:
//
//     void MxTransform::Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
//         const Blocks::StreamedStoresFence fence;
//         ScaleLines(...);
//     }
//
// Its destructor fences on every way out of the function, after everything
// the function did, the call of a `return` included: the fence cannot come
// before the walk, be left out on one branch, or precede a tail call. Media
// code issues no store fence of its own; tests/media/pixelconv holds the
// checks of both rules.
//
// File-local (README.md): vector files declare it too, and the instruction is
// the same on every level.
#pragma once

#include <xmmintrin.h>

namespace Znapi {
namespace Blocks {
namespace {

class StreamedStoresFence {
public:
    // Not defaulted: a fence made as a temporary, which would fence at once,
    // is then warned of as a discarded value.
    [[nodiscard, gnu::always_inline]] StreamedStoresFence() {}
    StreamedStoresFence(const StreamedStoresFence&) = delete;
    StreamedStoresFence& operator=(const StreamedStoresFence&) = delete;
    [[gnu::always_inline]] ~StreamedStoresFence() { _mm_sfence(); }
};

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
