// MxTransform: whole-frame conversions between the pixel formats, one virtual
// operation per conversion. The portable class defines every result; it is
// SSE2 code, not plain scalar code: SSE2 is the baseline of both targets, and
// its blocks (*_sse2.cpp, media/blocks/packed10_sse2.h) use SSE2 instructions.
// The variants (mx_transform_variants.h) override some operations with code
// for their instruction set and give the same results, except for the few
// whose rounding mx_transform_variants.h names.
//
// Shared rules: each operation reads the descriptors it names, returns
// nothing and checks nothing; the caller provides buffers that hold what the
// descriptors say. Unless an operation says otherwise the line count is the
// destination's NumLines (entry 0 of a destination vector) and a count below 1
// writes nothing. 16-bit samples carry 10-bit values in their low ten bits.
// Much of the code writes with non-temporal stores; an operation that may
// have done so ends with one store fence, so a frame handed to another
// thread by an ordinary release store is complete when the thread sees it.
#pragma once

#include <vector>

#include "media/mx_pixel_format.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

class MxTransform {
public:
    constexpr MxTransform() = default;
    MxTransform(const MxTransform&) = delete;
    MxTransform& operator=(const MxTransform&) = delete;

    // Packing and bit depth: packed 10-bit, 8-bit and 16-bit samples.
    virtual void Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy16ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy16ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst);

    // Line-by-line copies and swaps of the two samples of every pair.
    virtual void CopyFrameUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void CopyFrameUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void CopyFrameUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void CopyFrameYuv420P2_8(const std::vector<MxPlaneDescr>& src,
                                     const std::vector<MxPlaneDescr>& dst);
    virtual void CopyFrameRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void CopyFrameV210(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy8ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy16ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst);

    // Interleaved to and from planar, 4:2:0 and luma only.
    virtual void Uyvy8ToYuv422P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Uyvy16ToYuv422P2_16(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Uyvy8ToYuv420P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Uyvy10ToYuv420P2_8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Yuv422P2_8ToUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Yuv422P2_16ToUyvy16(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Yuv420P2_8ToUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Uyvy8ToYuv422P8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Uyvy16ToYuv422P16(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Uyvy8ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy16ToY16(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Yuyv8ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Yuv422P8ToUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Yuv422P16ToUyvy16(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);

    // Colour conversion between studio-range YUV and 8-bit RGB; the only
    // operations that read Orientation and Colorimetry.
    virtual void Uyvy8ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy8ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Uyvy10ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Rgb8ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst);

    // Packed 10-bit to and from V210 words.
    virtual void Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst);

    // Down-scaling by two and by four.
    virtual void Scale2Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Scale4Uyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Scale2Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Scale4Uyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Scale2Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst);
    virtual void Scale4Uyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst);

    // Four two-sample-interleave sub-images to one frame.
    virtual void Merge2siUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Merge2siUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Merge2siUyvy10ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                        const MxPlaneDescr& dst);
    virtual void Merge2siUyvy16(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void Merge2siUyvy8ToYuv422P8(const std::vector<MxPlaneDescr>& src,
                                         const std::vector<MxPlaneDescr>& dst);
    virtual void Merge2siUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                           const std::vector<MxPlaneDescr>& dst);
    virtual void Merge2siUyvy16ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                           const std::vector<MxPlaneDescr>& dst);
    virtual void Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst);

    // Four quadrants to one frame.
    virtual void MergeQuadrantsUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void MergeQuadrantsUyvy10(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst);
    virtual void MergeQuadrantsUyvy16(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst);
    virtual void MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>& src,
                                            const MxPlaneDescr& dst);
    virtual void MergeQuadrantsUyvy8ToYuv420P2_8(const std::vector<MxPlaneDescr>& src,
                                                 const std::vector<MxPlaneDescr>& dst);
    virtual void MergeQuadrantsUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>& src,
                                                 const std::vector<MxPlaneDescr>& dst);

    // One line from the samples of four lines in turn.
    virtual void InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                          const MxPlaneDescr& dst);
    virtual void InterleaveSamples4Uyvy16(const std::vector<MxPlaneDescr>& src,
                                          const MxPlaneDescr& dst);

    // One frame to its two top halves (two entries) or four quadrants.
    virtual void SplitQuadrantsUyvy8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsUyvy10(const MxPlaneDescr& src,
                                      const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsUyvy16(const MxPlaneDescr& src,
                                      const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsUyvy16ToUyvy10(const MxPlaneDescr& src,
                                              const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsYuv422P8ToUyvy8(const std::vector<MxPlaneDescr>& src,
                                               const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsYuv422P16ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                                 const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                                 const std::vector<MxPlaneDescr>& dst);
    virtual void SplitQuadrantsV210ToUyvy10(const MxPlaneDescr& src,
                                            const std::vector<MxPlaneDescr>& dst);

    // One frame to four two-sample-interleave sub-images.
    virtual void Split2siUyvy8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Split2siUyvy10(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Split2siUyvy16(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void Split2siYuv422P8ToUyvy8(const std::vector<MxPlaneDescr>& src,
                                         const std::vector<MxPlaneDescr>& dst);
    virtual void Split2siYuv422P16ToUyvy16(const std::vector<MxPlaneDescr>& src,
                                           const std::vector<MxPlaneDescr>& dst);
    virtual void Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                           const std::vector<MxPlaneDescr>& dst);
    virtual void Split2siV210ToUyvy10(const MxPlaneDescr& src,
                                      const std::vector<MxPlaneDescr>& dst);

    // The samples of one line dealt to four lines.
    virtual void DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                            const std::vector<MxPlaneDescr>& dst);
    virtual void DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                            const std::vector<MxPlaneDescr>& dst);

    // Fields and frames: entry 0 holds the even rows, entry 1 the odd rows.
    virtual void FieldsToFrameUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void FieldsToFrameUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void FieldToFrameUyvy8(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void FieldToFrameUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst);
    virtual void FieldsToFrameFilteredUyvy8(const std::vector<MxPlaneDescr>& src,
                                            const MxPlaneDescr& dst);
    virtual void FieldsToFrameFilteredUyvy10(const std::vector<MxPlaneDescr>& src,
                                             const MxPlaneDescr& dst);
    virtual void FrameToFieldsUyvy8(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void FrameToFieldsV210(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst);
    virtual void FrameToFields(const MxPlaneDescr& src, MxPixelFormat format,
                               const std::vector<MxPlaneDescr>& dst);

    // Declared after the operations so that they keep the first 88 slots of
    // the table. Virtual, so that a variant may be destroyed through a
    // pointer to this class.
    virtual ~MxTransform();

    // The process-wide variant, chosen at start-up; set in MxTransformInstance
    // only, null there before start-up and after exit. Operations that hand
    // work to the process-wide variant call through it.
    MxTransform* Variant() const { return variant_; }

private:
    friend void ChooseTransformVariant();
    friend void DestroyTransformVariant();

    // Not owned: the variants are static objects.
    MxTransform* variant_ = nullptr;
};

}  // namespace Qlx1_0
}  // namespace Znapi
