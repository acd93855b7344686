// MxTransformAvx2: the overrides walk the lines as the portable operations
// do and hand the blocks of each line to the AVX2 code.
#include "media/blocks/packed10_avx2.h"
#include "media/transform/mx_transform_variants.h"
#include "media/transform/pack10_lines.h"
#include "media/transform/repack10_lines.h"
#include "media/transform/unpack10_lines.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// Packs the three 16-bit planes of the source vector into one packed 10-bit line per row. Per the
// variant's rule, the AVX2 block converts what it can of each line and the line helper finishes
// the rest.
void MxTransformAvx2::Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                        const MxPlaneDescr& dst) {
    PackThreePlanes16To10Lines(src, dst, Blocks::Avx2::PackThreePlanes16To10);
}

// Same packing as the three-plane case, but from the two-plane 16-bit layout.
void MxTransformAvx2::Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                          const MxPlaneDescr& dst) {
    PackTwoPlanes16To10Lines(src, dst, Blocks::Avx2::PackTwoPlanes16To10);
}

// SampleOrder::PairsSwapped makes the 8-bit output YUYV. Uyvy10ToUyvy8 below calls the same helper
// with SampleOrder::Kept, so the tag and the block must be changed together.
void MxTransformAvx2::Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To8Lines(src, dst, SampleOrder::PairsSwapped, Blocks::Avx2::Unpack10To8PairsSwapped);
}

void MxTransformAvx2::Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Pack16To10Lines(src, dst, Blocks::Avx2::Pack16To10);
}

void MxTransformAvx2::Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To8Lines(src, dst, SampleOrder::Kept, Blocks::Avx2::Unpack10To8);
}

void MxTransformAvx2::Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    LsbToMsbLines(src, dst, Blocks::Avx2::Packed10LsbToMsb);
}

void MxTransformAvx2::Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairs10Lines(src, dst, Blocks::Avx2::SwapPairs10);
}

// The two V210 directions use mirrored line helpers, each given the AVX2 block for its own
// direction.
void MxTransformAvx2::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    PackedToV210Lines(src, dst, Blocks::Avx2::Packed10ToV210);
}

void MxTransformAvx2::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    V210ToPackedLines(src, dst, Blocks::Avx2::V210ToPacked10);
}

}  // namespace Qlx1_0
}  // namespace Znapi
