// MxTransform: line-by-line frame copies and swaps of the two samples of
// every pair.
#include "media/blocks/streamed_stores_fence.h"
#include "media/mx_utility.h"
#include "media/transform/copy_lines.h"
#include "media/transform/mx_transform.h"
#include "media/transform/pair_swap_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// A pitch of -1 stands for lines back to back; every other pitch, zero and
// negative ones included, is the stride as it stands.
int Stride(const MxPlaneDescr& plane, int lineBytes) {
    return plane.Pitch == -1 ? lineBytes : plane.Pitch;
}

// Copies the plane with lines of `pixels` pixels of the given format, the
// line count being the destination's.
void CopyPlane(const MxPlaneDescr& src, const MxPlaneDescr& dst, MxPixelFormat format, int plane,
               int pixels) {
    const int lineBytes = MxUtility::LineNumBytes(format, plane, pixels, -1);
    CopyLines(dst.Data, src.Data, lineBytes, dst.NumLines, Stride(src, lineBytes),
              Stride(dst, lineBytes));
}

}  // namespace

void MxTransform::CopyFrameUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    CopyPlane(src, dst, MxPixelFormats::Uyvy8, 0, src.Width / 2);
}

void MxTransform::CopyFrameUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    CopyPlane(src, dst, MxPixelFormats::Uyvy10, 0, src.Width / 2);
}

void MxTransform::CopyFrameUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    CopyPlane(src, dst, MxPixelFormats::Uyvy16, 0, src.Width / 2);
}

void MxTransform::CopyFrameYuv420P2_8(const std::vector<MxPlaneDescr>& src,
                                      const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    // Width is the byte width of each plane here.
    for (int plane = 0; plane < 2; ++plane) {
        CopyPlane(src[plane], dst[plane], MxPixelFormats::Yuv420P2_8, plane, src[plane].Width);
    }
}

void MxTransform::CopyFrameRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    CopyPlane(src, dst, MxPixelFormats::Rgb8, 0, src.Width / 3);
}

void MxTransform::CopyFrameV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    CopyPlane(src, dst, MxPixelFormats::V210, 0, src.Width / 2);
}

void MxTransform::Uyvy8ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairLines(src, dst, 1, nullptr);
}

void MxTransform::Uyvy16ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairLines(src, dst, 2, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
