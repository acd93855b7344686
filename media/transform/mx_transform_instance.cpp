// The process-wide transform and the choice of its variant.
#include "media/transform/mx_transform_instance.h"

#include <cstdlib>

#include "media/transform/mx_transform_variants.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Constant-initialised like the instance, so a variant is usable as soon as
// it is chosen, whatever the order of static initialisation.
MxTransform portableVariant;
MxTransformSsse3 ssse3Variant;
MxTransformSse41 sse41Variant;
MxTransformAvx2 avx2Variant;

}  // namespace

MxTransform MxTransformInstance;

MxTransform& TransformVariantFor(const CpuFeatures& features) {
    if (features.Avx2) return avx2Variant;
    if (features.Sse41) return sse41Variant;
    if (features.Ssse3) return ssse3Variant;
    return portableVariant;
}

void ChooseTransformVariant() {
    MxTransformInstance.variant_ = &TransformVariantFor(CpuFeatures());
    std::atexit(DestroyTransformVariant);
}

void DestroyTransformVariant() { MxTransformInstance.variant_ = nullptr; }

namespace {

// Runs with the static initialisers of this file, which every user of the
// instance links in.
const bool variantChosen = (ChooseTransformVariant(), true);

}  // namespace
}  // namespace Qlx1_0
}  // namespace Znapi
