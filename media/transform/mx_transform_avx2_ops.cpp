// MxTransformAvx2: the overrides walk the lines as the portable operations
// do and hand the blocks of each line to the AVX2 code; what the blocks leave
// goes to the portable code (the packed 10-bit and V210 rows of media/blocks
// first hand it to their SSSE3 twins).
#include "media/blocks/packed10_avx2.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/transform/blocks_avx2.h"
#include "media/transform/color_blocks.h"
#include "media/transform/color_lines.h"
#include "media/transform/field_lines.h"
#include "media/transform/interleave4_lines.h"
#include "media/transform/mx_transform_variants.h"
#include "media/transform/pack10_lines.h"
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

// Merge2siLines serves the two-sample-interleave merges: MergeLayouts picks the source and
// destination layout (here Uyvy8 to Uyvy8), and the Steps table supplies the AVX2 work for each
// line. A layout tag and a Steps table belong together.
void MxTransformAvx2::Merge2siUyvy8(const std::vector<MxPlaneDescr>& src,
                                    const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy8, Avx2::Merge2siUyvy8Steps);
}

// SampleWidth tells the shared walk how samples are stored: Packed10 for packed 10-bit samples,
// Words16 for 16-bit words. The deinterleave overrides below use the same tags.
void MxTransformAvx2::InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                               const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleaveSamples4Lines(src, dst, SampleWidth::Packed10, Avx2::InterleaveSamples4Uyvy10Steps);
}

void MxTransformAvx2::DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Packed10,
                              Avx2::DeinterleaveSamples4Uyvy10Steps);
}

void MxTransformAvx2::DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Words16,
                              Avx2::DeinterleaveSamples4Uyvy16Steps);
}

// The Yuv420Source tag tells the shared interleaved-to-4:2:0 walk that the source is packed
// 10-bit. The AVX2 blocks do the per-line work.
void MxTransformAvx2::Uyvy10ToYuv420P2_8(const MxPlaneDescr& src,
                                         const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    InterleavedToYuv420Lines(src, dst, Yuv420Source::Uyvy10, Avx2::Uyvy10ToYuv420P2_8Blocks);
}

// ScaleLines takes the format tag and the factor, 2 or 4. Each block set is written for one format
// and one factor, so changing the factor also means passing the matching block set.
void MxTransformAvx2::Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy8, 2, Avx2::Scale2Uyvy8Blocks);
}

void MxTransformAvx2::Scale4Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy8, 4, Avx2::Scale4Uyvy8Blocks);
}

// 10-bit scaling uses the same ScaleLines walk, with the Uyvy10 tag and the 10-bit block sets.
void MxTransformAvx2::Scale2Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    ScaleLines(src, dst, ScaleFormat::Uyvy10, 2, Avx2::Scale2Uyvy10Blocks);
}

void MxTransformAvx2::Scale4Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    ScaleLines(src, dst, ScaleFormat::Uyvy10, 4, Avx2::Scale4Uyvy10Blocks);
}

void MxTransformAvx2::Scale2Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy16, 2, Avx2::Scale2Uyvy16Blocks);
}

void MxTransformAvx2::Scale4Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    ScaleLines(src, dst, ScaleFormat::Uyvy16, 4, Avx2::Scale4Uyvy16Blocks);
}

// The filtered field weaves have separate 8-bit and 10-bit line helpers instead of a format tag,
// and each takes its own filter block.
void MxTransformAvx2::FieldsToFrameFilteredUyvy8(const std::vector<MxPlaneDescr>& src,
                                                 const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    FilteredWeave8Lines(src, dst, Avx2::FilterLine8Blocks);
}

void MxTransformAvx2::FieldsToFrameFilteredUyvy10(const std::vector<MxPlaneDescr>& src,
                                                  const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    FilteredWeave10Lines(src, dst, Avx2::FilterLine10Blocks);
}

// YuvToRgbLines serves all four YUV-to-RGB overrides. The source tag picks 8-bit or packed 10-bit
// input. The calls differ in 3 versus 4, which goes with the Rgb8 or Rgba8 output and its block.
void MxTransformAvx2::Uyvy8ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy8, 3, Avx2::Uyvy8ToRgb8Blocks);
}

void MxTransformAvx2::Uyvy10ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy10, 3, Avx2::Uyvy10ToRgb8Blocks);
}

void MxTransformAvx2::Uyvy8ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy8, 4, Avx2::Uyvy8ToRgba8Blocks);
}

void MxTransformAvx2::Uyvy10ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy10, 4, Avx2::Uyvy10ToRgba8Blocks);
}

// The reverse direction has its own line helper and takes no source tag, since its only input
// format is Rgb8.
void MxTransformAvx2::Rgb8ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    RgbToYuvLines(src, dst, Avx2::Rgb8ToUyvy8Blocks);
}

// The fence object is constructed before the line walk, so it lives until the walk has returned.
void MxTransformAvx2::Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                        const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackThreePlanes16To10Lines(src, dst, Blocks::Avx2::PackThreePlanes16To10);
}

void MxTransformAvx2::Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                          const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackTwoPlanes16To10Lines(src, dst, Blocks::Avx2::PackTwoPlanes16To10);
}

void MxTransformAvx2::Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Unpack10To8Lines(src, dst, SampleOrder::PairsSwapped, Blocks::Avx2::Unpack10To8PairsSwapped);
}

void MxTransformAvx2::Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Pack16To10Lines(src, dst, Blocks::Avx2::Pack16To10);
}

void MxTransformAvx2::Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Unpack10To8Lines(src, dst, SampleOrder::Kept, Blocks::Avx2::Unpack10To8);
}

void MxTransformAvx2::Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    LsbToMsbLines(src, dst, Blocks::Avx2::Packed10LsbToMsb);
}

void MxTransformAvx2::Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    SwapPairs10Lines(src, dst, Blocks::Avx2::SwapPairs10);
}

void MxTransformAvx2::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    PackedToV210Lines(src, dst, Blocks::Avx2::Packed10ToV210);
}

void MxTransformAvx2::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    V210ToPackedLines(src, dst, Blocks::Avx2::V210ToPacked10);
}

// Split2siPlanarLines reads a planar source vector. SplitLayouts::Yuv422P16Uyvy10 selects 16-bit
// planes to packed 10-bit sub-images, done by the AVX2 Steps.
void MxTransformAvx2::Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                                const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split2siPlanarLines(src, dst, SplitLayouts::Yuv422P16Uyvy10, Avx2::Split2siYuv422P16ToUyvy10Steps);
}

// Each quadrant is packed with PackThreePlanes16To10, the same block that Yuv422P16ToUyvy10 uses
// for a whole frame.
void MxTransformAvx2::SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                                      const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantsYuv422P16ToUyvy10Lines(src, dst, Blocks::Avx2::PackThreePlanes16To10);
}

void MxTransformAvx2::Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                           const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Merge2siLines(src, dst, MergeLayouts::Uyvy10ToV210, Avx2::Merge2siUyvy10ToV210Steps);
}

// The V210 source is a single descriptor, so this goes through Split2siLines and not the planar
// variant.
void MxTransformAvx2::Split2siV210ToUyvy10(const MxPlaneDescr& src,
                                           const std::vector<MxPlaneDescr>& dst) {
    Split2siLines(src, dst, SplitLayouts::V210ToUyvy10, Avx2::Split2siV210ToUyvy10Steps);
}

// MergeQuadrantsV210Lines writes each merged line as one V210 word stream from the left quadrant
// and then the right one. The right half starts inside the left half's last word when the half's
// sample count is not a multiple of three. The portable operation passes nullptr where this passes
// the AVX2 block, and that is the only difference between them.
void MxTransformAvx2::MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                                 const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    MergeQuadrantsV210Lines(src, dst, Blocks::Avx2::Packed10ToV210);
}

// The reverse of the merge above: each V210 line is cut into quadrant halves, with the AVX2
// V210-to-packed block doing the conversion.
void MxTransformAvx2::SplitQuadrantsV210ToUyvy10(const MxPlaneDescr& src,
                                                 const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    SplitQuadrantsV210Lines(src, dst, Blocks::Avx2::V210ToPacked10);
}

}  // namespace Qlx1_0
}  // namespace Znapi
