// MxTransformAvx2: the overrides walk the lines as the portable operations
// do and hand the blocks of each line to the AVX2 code; the steps after the
// last block go to the portable code.
#include "media/transform/avx2_blocks.h"
#include "media/transform/interleave4_lines.h"
#include "media/transform/mx_transform_variants.h"
#include "media/transform/sub_image_lines.h"

namespace Znapi {
namespace Qlx1_0 {

void MxTransformAvx2::Merge2siUyvy8(const std::vector<MxPlaneDescr>& src,
                                    const MxPlaneDescr& dst) {
    Merge2siLines(src, dst, SubImageFormat::Uyvy8, Avx2::Merge2siUyvy8Steps);
}

void MxTransformAvx2::InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                               const MxPlaneDescr& dst) {
    InterleaveSamples4Lines(src, dst, SampleWidth::Packed10, Avx2::InterleaveSamples4Uyvy10Steps);
}

void MxTransformAvx2::DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Packed10,
                              Avx2::DeinterleaveSamples4Uyvy10Steps);
}

void MxTransformAvx2::DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Words16,
                              Avx2::DeinterleaveSamples4Uyvy16Steps);
}

}  // namespace Qlx1_0
}  // namespace Znapi
