// The processor-specific variants of MxTransform, derived in a chain: each
// inherits every operation it does not override and computes the portable
// class's results, except where an override below names its own rounding.
// Only a processor with the variant's instruction set (and those of the
// classes it derives from) may run it.
//
// The member functions are compiled for the baseline processor; they hand the
// blocks of a line to vector code in files built for one instruction set.
#pragma once

#include "media/transform/mx_transform.h"

namespace Znapi {
namespace Qlx1_0 {

// Needs SSSE3.
class MxTransformSsse3 : public MxTransform {
public:
    constexpr MxTransformSsse3() = default;
    ~MxTransformSsse3() override;

    void Uyvy10ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy8ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy16ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;

    // Planar, 4:2:0 and luma only. Uyvy8ToYuv420P2_8's blocks (16 pixels
    // each from the line's start, while 16 remain) round the chroma average
    // up where the portable class rounds it down; the pixels after the last
    // block, and all of Uyvy10ToYuv420P2_8, give the portable results.
    void Uyvy8ToYuv422P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) override;
    void Uyvy16ToYuv422P2_16(const MxPlaneDescr& src,
                             const std::vector<MxPlaneDescr>& dst) override;
    void Uyvy8ToYuv420P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) override;
    void Uyvy10ToYuv420P2_8(const MxPlaneDescr& src,
                            const std::vector<MxPlaneDescr>& dst) override;
    void Uyvy8ToYuv422P8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) override;
    void Uyvy16ToYuv422P16(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) override;
    void Uyvy8ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy16ToY16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;

    // Colour conversion. The blocks from 8-bit YUV round by their own rule
    // (color_blocks.h); the others give the portable results.
    void Uyvy8ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy8ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Rgb8ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;

    // Down-scaling by two.
    void Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Scale2Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;

    // Two-sample-interleave and quadrant merges and splits.
    void Merge2siUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) override;
    void Merge2siUyvy10ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                const MxPlaneDescr& dst) override;
    void Merge2siUyvy8ToYuv422P8(const std::vector<MxPlaneDescr>& src,
                                 const std::vector<MxPlaneDescr>& dst) override;
    void Merge2siUyvy16ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                   const std::vector<MxPlaneDescr>& dst) override;
    // The chroma of its blocks is rounded half up, not truncated: the
    // pixels of a half line that the 16-pixel blocks cover differ from the
    // portable result by one where the two lines' sum is odd.
    void MergeQuadrantsUyvy8ToYuv420P2_8(const std::vector<MxPlaneDescr>& src,
                                         const std::vector<MxPlaneDescr>& dst) override;
    void MergeQuadrantsUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                         const std::vector<MxPlaneDescr>& dst) override;
    void Split2siUyvy10(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst) override;
    void Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                   const std::vector<MxPlaneDescr>& dst) override;
    void SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                         const std::vector<MxPlaneDescr>& dst) override;

    // Packed 10-bit lines: bit depth, pair swaps, bit order and V210.
    void Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) override;
    void Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                             const MxPlaneDescr& dst) override;
    void Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                              const MxPlaneDescr& dst) override;
    void Split2siV210ToUyvy10(const MxPlaneDescr& src,
                              const std::vector<MxPlaneDescr>& dst) override;
    void MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                    const MxPlaneDescr& dst) override;
    void SplitQuadrantsV210ToUyvy10(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) override;
};

// Needs SSSE3 and SSE4.1.
class MxTransformSse41 : public MxTransformSsse3 {
public:
    constexpr MxTransformSse41() = default;
    ~MxTransformSse41() override;

    void InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                  const MxPlaneDescr& dst) override;
    void InterleaveSamples4Uyvy16(const std::vector<MxPlaneDescr>& src,
                                  const MxPlaneDescr& dst) override;
    void DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) override;
    void DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) override;
};

// Needs SSSE3, SSE4.1 and AVX2.
class MxTransformAvx2 : public MxTransformSse41 {
public:
    constexpr MxTransformAvx2() = default;
    ~MxTransformAvx2() override;

    // InterleaveSamples4Uyvy16 stays the SSE4.1 one.
    void Merge2siUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) override;
    void InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                  const MxPlaneDescr& dst) override;
    void DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) override;
    void DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) override;

    void Uyvy10ToYuv420P2_8(const MxPlaneDescr& src,
                            const std::vector<MxPlaneDescr>& dst) override;

    // Down-scaling and the filtered weave.
    void Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Scale4Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Scale2Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Scale4Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Scale2Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Scale4Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void FieldsToFrameFilteredUyvy8(const std::vector<MxPlaneDescr>& src,
                                    const MxPlaneDescr& dst) override;
    void FieldsToFrameFilteredUyvy10(const std::vector<MxPlaneDescr>& src,
                                     const MxPlaneDescr& dst) override;

    // Colour conversion, with the SSSE3 variant's results.
    void Uyvy8ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy8ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Rgb8ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;

    // Packed 10-bit lines: bit depth, pair swaps, bit order and V210.
    void Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) override;
    void Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                             const MxPlaneDescr& dst) override;
    void Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override;
    void Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                   const std::vector<MxPlaneDescr>& dst) override;
    void SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                         const std::vector<MxPlaneDescr>& dst) override;
    void Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                              const MxPlaneDescr& dst) override;
    void Split2siV210ToUyvy10(const MxPlaneDescr& src,
                              const std::vector<MxPlaneDescr>& dst) override;
    void MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                    const MxPlaneDescr& dst) override;
    void SplitQuadrantsV210ToUyvy10(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) override;
};

}  // namespace Qlx1_0
}  // namespace Znapi
