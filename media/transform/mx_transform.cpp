#include "media/transform/mx_transform.h"

#include "media/transform/mx_transform_variants.h"

namespace Znapi {
namespace Qlx1_0 {

// Nothing to free: the process-wide variant is a static object.
MxTransform::~MxTransform() { variant_ = nullptr; }

MxTransformSsse3::~MxTransformSsse3() = default;
MxTransformSse41::~MxTransformSse41() = default;
MxTransformAvx2::~MxTransformAvx2() = default;

}  // namespace Qlx1_0
}  // namespace Znapi
