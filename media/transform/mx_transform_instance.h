// The process-wide frame transform: MxTransformInstance holds the best variant
// that the processor supports, chosen during static initialisation.
//
//   MxTransformInstance.Variant()->CopyFrameUyvy8(src, dst);
#pragma once

#include "media/transform/mx_transform.h"
#include "platform/cpu_features.h"

namespace Znapi {
namespace Qlx1_0 {

// Constant-initialised, so it exists from program load; its variant is null
// until ChooseTransformVariant has run and again after DestroyTransformVariant.
extern MxTransform MxTransformInstance;

// The variant for a processor: AVX2, else SSE4.1, else SSSE3, else portable.
// One static object per variant, so the choice cannot fail.
MxTransform& TransformVariantFor(const CpuFeatures& features);

// The start-up initialiser: sets MxTransformInstance's variant for this
// processor and registers DestroyTransformVariant to run at exit.
void ChooseTransformVariant();

// The exit handler: clears MxTransformInstance's variant.
void DestroyTransformVariant();

}  // namespace Qlx1_0
}  // namespace Znapi
