// MxTransformSsse3: the overrides walk the lines as the portable operations
// do and hand the blocks of each line to the SSSE3 code.
#include "media/blocks/packed10_ssse3.h"
#include "media/transform/mx_transform_variants.h"
#include "media/transform/pack10_lines.h"
#include "media/transform/pair_swap_lines.h"
#include "media/transform/repack10_lines.h"
#include "media/transform/ssse3_blocks.h"
#include "media/transform/unpack10_lines.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// Both unpacking overrides share Unpack10To16Lines, and the sample-order argument decides the
// output order: PairsSwapped for the Yuyv target, Kept for the Uyvy one. Each call passes the
// block routine written for that order.
void MxTransformSsse3::Uyvy10ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To16Lines(src, dst, SampleOrder::PairsSwapped, Ssse3::Uyvy10ToYuyv16Blocks);
}

void MxTransformSsse3::Uyvy10ToUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To16Lines(src, dst, SampleOrder::Kept, Ssse3::Uyvy10ToUyvy16Blocks);
}

// Besides the block routine, the only argument that differs from Uyvy16ToYuyv16 is this number, 1
// here and 2 there, following the 8- and 16-bit names.
void MxTransformSsse3::Uyvy8ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairLines(src, dst, 1, Ssse3::SwapPairs8Blocks);
}

void MxTransformSsse3::Uyvy16ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairLines(src, dst, 2, Ssse3::SwapPairs16Blocks);
}

// The three-plane and two-plane 16-bit sources go through separate line walkers, each paired with
// the block routine for its plane count.
void MxTransformSsse3::Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                         const MxPlaneDescr& dst) {
    PackThreePlanes16To10Lines(src, dst, Blocks::Ssse3::PackThreePlanes16To10);
}

void MxTransformSsse3::Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                           const MxPlaneDescr& dst) {
    PackTwoPlanes16To10Lines(src, dst, Blocks::Ssse3::PackTwoPlanes16To10);
}

// Unpack10To8Lines serves both 10-to-8 conversions, with PairsSwapped here and Kept in
// Uyvy10ToUyvy8.
void MxTransformSsse3::Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To8Lines(src, dst, SampleOrder::PairsSwapped, Blocks::Ssse3::Unpack10To8PairsSwapped);
}

void MxTransformSsse3::Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Pack16To10Lines(src, dst, Blocks::Ssse3::Pack16To10);
}

void MxTransformSsse3::Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To8Lines(src, dst, SampleOrder::Kept, Blocks::Ssse3::Unpack10To8);
}

void MxTransformSsse3::Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    LsbToMsbLines(src, dst, Blocks::Ssse3::Packed10LsbToMsb);
}

void MxTransformSsse3::Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairs10Lines(src, dst, Blocks::Ssse3::SwapPairs10);
}

// The V210 pair is symmetric: PackedToV210Lines and V210ToPackedLines walk the lines and hand each
// line's blocks to Packed10ToV210 or V210ToPacked10.
void MxTransformSsse3::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    PackedToV210Lines(src, dst, Blocks::Ssse3::Packed10ToV210);
}

void MxTransformSsse3::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    V210ToPackedLines(src, dst, Blocks::Ssse3::V210ToPacked10);
}

}  // namespace Qlx1_0
}  // namespace Znapi
