// MxTransform: the operations whose conversions are not built yet. Each
// writes nothing until it is.
#include "media/transform/mx_transform.h"

namespace Znapi {
namespace Qlx1_0 {

// Conversions out of a packed plane take that plane first and the destination planes as a vector;
// conversions into a packed plane take the vector of source planes first.
void MxTransform::Uyvy8ToYuv422P2_8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Uyvy16ToYuv422P2_16(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Uyvy8ToYuv420P2_8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Uyvy10ToYuv420P2_8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Yuv422P2_8ToUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Yuv422P2_16ToUyvy16(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Yuv420P2_8ToUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Uyvy8ToYuv422P8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Uyvy16ToYuv422P16(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Uyvy8ToY8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Uyvy16ToY16(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Yuyv8ToY8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Yuv422P8ToUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Yuv422P16ToUyvy16(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Uyvy8ToRgb8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Uyvy10ToRgb8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Uyvy8ToRgba8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Uyvy10ToRgba8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Rgb8ToUyvy8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Scale2Uyvy8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Scale4Uyvy8(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Scale2Uyvy10(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Scale4Uyvy10(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Scale2Uyvy16(const MxPlaneDescr&, const MxPlaneDescr&) {}
void MxTransform::Scale4Uyvy16(const MxPlaneDescr&, const MxPlaneDescr&) {}
// The field operations hold their fields as a vector of planes, on the opposite side from the
// single frame plane.
void MxTransform::FieldsToFrameUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::FieldsToFrameUyvy10(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::FieldToFrameUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::FieldToFrameUyvy10(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::FieldsToFrameFilteredUyvy8(const std::vector<MxPlaneDescr>&,
                                             const MxPlaneDescr&) {}
void MxTransform::FieldsToFrameFilteredUyvy10(const std::vector<MxPlaneDescr>&,
                                              const MxPlaneDescr&) {}
void MxTransform::FrameToFieldsUyvy8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::FrameToFieldsV210(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
// The pixel format comes as its own argument, between the frame plane and the field planes, unlike
// the variants above that carry the format in their names.
void MxTransform::FrameToFields(const MxPlaneDescr&, MxPixelFormat,
                                const std::vector<MxPlaneDescr>&) {}

}  // namespace Qlx1_0
}  // namespace Znapi
