// MxTransformSsse3: the overrides walk the lines as the portable operations
// do and hand the blocks of each line to the SSSE3 code.
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/transform/blocks_ssse3.h"
#include "media/transform/color_blocks.h"
#include "media/transform/color_lines.h"
#include "media/transform/mx_transform_variants.h"
#include "media/transform/pack10_lines.h"
#include "media/transform/pair_swap_lines.h"
#include "media/transform/planar_blocks.h"
#include "media/transform/planar_lines.h"
#include "media/transform/quadrant_lines.h"
#include "media/transform/repack10_lines.h"
#include "media/transform/scale_blocks.h"
#include "media/transform/scale_lines.h"
#include "media/transform/sub_image_lines.h"
#include "media/transform/unpack10_lines.h"
#include "media/transform/v210_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// Neither the Sse41 nor the Avx2 variant overrides this, so virtual calls on the Ssse3, Sse41 and
// Avx2 objects all land here.
void MxTransformSsse3::Uyvy10ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    // The fence is destroyed only when the function returns or unwinds, after the last line has
    // been written, so anything its destructor does follows every store of the walk.
    const Blocks::StreamedStoresFence fence;
    Unpack10To16Lines(src, dst, SampleOrder::PairsSwapped, Blocks::Ssse3::Unpack10To16PairsSwapped);
}

void MxTransformSsse3::Uyvy10ToUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Unpack10To16Lines(src, dst, SampleOrder::Kept, Blocks::Ssse3::Unpack10To16);
}

// This uses the same walker as Uyvy16ToYuyv16. Besides the block routine, the only argument that
// differs is the number, 1 here against 2 there, following the 8- and 16-bit names.
void MxTransformSsse3::Uyvy8ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    SwapPairLines(src, dst, 1, Ssse3::SwapPairs8Blocks);
}

void MxTransformSsse3::Uyvy16ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    SwapPairLines(src, dst, 2, Ssse3::SwapPairs16Blocks);
}

// The two-plane and three-plane splits below take the same number: 1 for the 8-bit sources and 2
// for the 16-bit ones.
void MxTransformSsse3::Uyvy8ToYuv422P2_8(const MxPlaneDescr& src,
                                         const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToTwoPlaneLines(src, dst, 1, Ssse3::Uyvy8ToYuv422P2_8Blocks);
}

void MxTransformSsse3::Uyvy16ToYuv422P2_16(const MxPlaneDescr& src,
                                           const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToTwoPlaneLines(src, dst, 2, Ssse3::Uyvy16ToYuv422P2_16Blocks);
}

// Both 4:2:0 targets share InterleavedToYuv420Lines, which learns the source layout from the
// Yuv420Source value. On a 40-pixel line the 16-pixel blocks cover pixels 0 to 31, and pixels 32
// to 39 get the portable results. The Avx2 variant replaces only the 10-bit form, so this 8-bit
// one is inherited by every variant above it.
void MxTransformSsse3::Uyvy8ToYuv420P2_8(const MxPlaneDescr& src,
                                         const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToYuv420Lines(src, dst, Yuv420Source::Uyvy8, Ssse3::Uyvy8ToYuv420P2_8Blocks);
}

void MxTransformSsse3::Uyvy10ToYuv420P2_8(const MxPlaneDescr& src,
                                          const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToYuv420Lines(src, dst, Yuv420Source::Uyvy10, Ssse3::Uyvy10ToYuv420P2_8Blocks);
}

void MxTransformSsse3::Uyvy8ToYuv422P8(const MxPlaneDescr& src,
                                       const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToThreePlaneLines(src, dst, 1, Ssse3::Uyvy8ToYuv422P8Blocks);
}

void MxTransformSsse3::Uyvy16ToYuv422P16(const MxPlaneDescr& src,
                                         const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToThreePlaneLines(src, dst, 2, Ssse3::Uyvy16ToYuv422P16Blocks);
}

// LumaLines takes two numbers. Only the first differs from Uyvy16ToY16, 1 here and 2 there; the
// second is 1 in both.
void MxTransformSsse3::Uyvy8ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    LumaLines(src, dst, 1, 1, Ssse3::Uyvy8ToY8Blocks);
}

void MxTransformSsse3::Uyvy16ToY16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    LumaLines(src, dst, 2, 1, Ssse3::Uyvy16ToY16Blocks);
}

// The count is 3 for the Rgb8 targets and 4 for the Rgba8 ones, and the YuvSource value tells the
// walker whether the source is the 8- or 10-bit packed layout. The Avx2 variant overrides all five
// colour conversions, so virtual calls reach these bodies from the Ssse3 and Sse41 objects, not
// from the Avx2 one.
void MxTransformSsse3::Uyvy8ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy8, 3, Ssse3::Uyvy8ToRgb8Blocks);
}

void MxTransformSsse3::Uyvy10ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy10, 3, Ssse3::Uyvy10ToRgb8Blocks);
}

void MxTransformSsse3::Uyvy8ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy8, 4, Ssse3::Uyvy8ToRgba8Blocks);
}

void MxTransformSsse3::Uyvy10ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy10, 4, Ssse3::Uyvy10ToRgba8Blocks);
}

void MxTransformSsse3::Rgb8ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    RgbToYuvLines(src, dst, Ssse3::Rgb8ToUyvy8Blocks);
}

// The factor 2 follows the Scale2 names. Both scale overrides here are replaced in the Avx2
// variant, so virtual calls on the Avx2 object do not reach them.
void MxTransformSsse3::Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy8, 2, Ssse3::Scale2Uyvy8Blocks);
}

void MxTransformSsse3::Scale2Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy16, 2, Ssse3::Scale2Uyvy16Blocks);
}

// The merges pass a MergeLayouts value naming the source and target layouts, so one Merge2siLines
// walk serves the 10-bit, the 10-to-16-bit and, further down, the 10-to-V210 merges. Of the three,
// the Avx2 variant overrides only Merge2siUyvy10ToV210.
void MxTransformSsse3::Merge2siUyvy10(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy10, Ssse3::Merge2siUyvy10Steps);
}

void MxTransformSsse3::Merge2siUyvy10ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                              const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy10ToUyvy16, Ssse3::Merge2siUyvy10ToUyvy16Steps);
}

// Planar targets go through Merge2siPlanarLines instead, with the layout value naming both the
// planar target and the packed source.
void MxTransformSsse3::Merge2siUyvy8ToYuv422P8(const std::vector<MxPlaneDescr>& src,
                                               const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siPlanarLines(src, dst, MergeLayouts::Yuv422P8Uyvy8,
                        Ssse3::Merge2siUyvy8ToYuv422P8Steps);
}

void MxTransformSsse3::Merge2siUyvy16ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siPlanarLines(src, dst, MergeLayouts::Yuv422P16Uyvy16,
                        Ssse3::Merge2siUyvy16ToYuv422P16Steps);
}

// With the rounding that the declaration names, two chroma lines holding 7 and 8 give 8 in the
// block-covered pixels and 7 in the portable ones. The Sse41 and Avx2 variants inherit this
// unchanged.
void MxTransformSsse3::MergeQuadrantsUyvy8ToYuv420P2_8(const std::vector<MxPlaneDescr>& src,
                                                       const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantsYuv420Lines(src, dst, Ssse3::Yuv420PairBlocks);
}

void MxTransformSsse3::MergeQuadrantsUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                                       const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantsYuv422P16Lines(src, dst, Ssse3::Uyvy10ToYuv422P16Groups);
}

// This is the only split that the Avx2 variant does not override; every split below is replaced
// there.
void MxTransformSsse3::Split2siUyvy10(const MxPlaneDescr& src,
                                      const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siLines(src, dst, SplitLayouts::Uyvy10, Ssse3::Split2siUyvy10Steps);
}

// Every override from here to the end of the file is replaced in the Avx2 variant, so virtual
// calls reach these bodies from the Ssse3 and Sse41 objects only.
void MxTransformSsse3::Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                         const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackThreePlanes16To10Lines(src, dst, Blocks::Ssse3::PackThreePlanes16To10);
}

void MxTransformSsse3::Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                           const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackTwoPlanes16To10Lines(src, dst, Blocks::Ssse3::PackTwoPlanes16To10);
}

// Unpack10To8Lines serves both 10-to-8 conversions. PairsSwapped here gives the Yuyv order, while
// Kept in Uyvy10ToUyvy8 leaves the source order.
void MxTransformSsse3::Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Unpack10To8Lines(src, dst, SampleOrder::PairsSwapped, Blocks::Ssse3::Unpack10To8PairsSwapped);
}

void MxTransformSsse3::Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Pack16To10Lines(src, dst, Blocks::Ssse3::Pack16To10);
}

void MxTransformSsse3::Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Unpack10To8Lines(src, dst, SampleOrder::Kept, Blocks::Ssse3::Unpack10To8);
}

void MxTransformSsse3::Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    LsbToMsbLines(src, dst, Blocks::Ssse3::Packed10LsbToMsb);
}

void MxTransformSsse3::Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    SwapPairs10Lines(src, dst, Blocks::Ssse3::SwapPairs10);
}

// The block routines Packed10ToV210 and V210ToPacked10 used by this pair are reused by
// MergeQuadrantsUyvy10ToV210 and SplitQuadrantsV210ToUyvy10, whose own walkers handle the quadrant
// layout.
void MxTransformSsse3::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackedToV210Lines(src, dst, Blocks::Ssse3::Packed10ToV210);
}

void MxTransformSsse3::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    V210ToPackedLines(src, dst, Blocks::Ssse3::V210ToPacked10);
}

void MxTransformSsse3::Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siPlanarLines(src, dst, SplitLayouts::Yuv422P16Uyvy10, Ssse3::Split2siYuv422P16ToUyvy10Steps);
}

// This reuses PackThreePlanes16To10, the block routine of Yuv422P16ToUyvy10, so its blocks pack
// the planes exactly as that conversion's blocks do.
void MxTransformSsse3::SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                                       const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantsYuv422P16ToUyvy10Lines(src, dst, Blocks::Ssse3::PackThreePlanes16To10);
}

void MxTransformSsse3::Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                            const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy10ToV210, Ssse3::Merge2siUyvy10ToV210Steps);
}

void MxTransformSsse3::Split2siV210ToUyvy10(const MxPlaneDescr& src,
                                            const std::vector<MxPlaneDescr>& dst) {
    Split2siLines(src, dst, SplitLayouts::V210ToUyvy10, Ssse3::Split2siV210ToUyvy10Steps);
}

void MxTransformSsse3::MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                                  const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantsV210Lines(src, dst, Blocks::Ssse3::Packed10ToV210);
}

void MxTransformSsse3::SplitQuadrantsV210ToUyvy10(const MxPlaneDescr& src,
                                                  const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantsV210Lines(src, dst, Blocks::Ssse3::V210ToPacked10);
}

}  // namespace Qlx1_0
}  // namespace Znapi
