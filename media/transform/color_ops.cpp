// MxTransform: colour conversion between studio-range 4:2:2 YUV and 8-bit
// RGB (B, G, R per pixel, and A = 255 for Rgba8). The matrix is the
// destination's Colorimetry's; where source and destination Orientation
// differ, the source lines are taken bottom-up.
#include "media/transform/color_blocks.h"
#include "media/transform/color_lines.h"
#include "media/transform/mx_transform.h"

namespace Znapi {
namespace Qlx1_0 {

void MxTransform::Uyvy8ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy8, 3, Sse2::Uyvy8ToRgb8Blocks);
}

void MxTransform::Uyvy10ToRgb8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy10, 3, Sse2::Uyvy10ToRgb8Blocks);
}

void MxTransform::Uyvy8ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy8, 4, Sse2::Uyvy8ToRgba8Blocks);
}

void MxTransform::Uyvy10ToRgba8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    YuvToRgbLines(src, dst, YuvSource::Uyvy10, 4, Sse2::Uyvy10ToRgba8Blocks);
}

void MxTransform::Rgb8ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    RgbToYuvLines(src, dst, Sse2::Rgb8ToUyvy8Blocks);
}

}  // namespace Qlx1_0
}  // namespace Znapi
