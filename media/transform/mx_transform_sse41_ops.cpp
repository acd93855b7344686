// MxTransformSse41: the overrides walk the lines as the portable operations
// do and hand the blocks of each line to the SSE4.1 code.
#include "media/blocks/streamed_stores_fence.h"
#include "media/transform/blocks_sse41.h"
#include "media/transform/interleave4_lines.h"
#include "media/transform/mx_transform_variants.h"

namespace Znapi {
namespace Qlx1_0 {

// The Avx2 variant overrides this method, so virtual calls on the Avx2 object never dispatch to
// this body.
void MxTransformSse41::InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                                const MxPlaneDescr& dst) {
    // The fence is a local whose destructor runs when the call returns or unwinds, so whatever it
    // does comes after InterleaveSamples4Lines has written every line.
    const Blocks::StreamedStoresFence fence;
    InterleaveSamples4Lines(src, dst, SampleWidth::Packed10, Sse41::InterleaveSamples4Uyvy10Steps);
}

// The Avx2 variant inherits this override, so virtual calls on both the Sse41 and Avx2 objects
// land here. Words16 is the only width argument that differs from the 10-bit form.
void MxTransformSse41::InterleaveSamples4Uyvy16(const std::vector<MxPlaneDescr>& src,
                                                const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleaveSamples4Lines(src, dst, SampleWidth::Words16, Sse41::InterleaveSamples4Uyvy16Steps);
}

void MxTransformSse41::DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Packed10,
                              Sse41::DeinterleaveSamples4Uyvy10Steps);
}

// Like the 10-bit deinterleave above, this is replaced in the Avx2 variant.
void MxTransformSse41::DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Words16,
                              Sse41::DeinterleaveSamples4Uyvy16Steps);
}

}  // namespace Qlx1_0
}  // namespace Znapi
