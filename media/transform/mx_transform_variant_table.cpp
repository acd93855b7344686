#include "media/transform/mx_transform_variant_table.h"

#include "media/transform/mx_transform_variants.h"
#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Constant-initialised, like the table that points at them, so a variant is
// usable as soon as it is chosen, whatever the order of static initialisation.
// The rank places the registration of their destruction.
#define ZN_VARIANT_RANK ZN_STARTUP_RANK(ZN_RANK_TRANSFORM_VARIANTS)
MxTransform portableVariant ZN_VARIANT_RANK;
MxTransformSsse3 ssse3Variant ZN_VARIANT_RANK;
MxTransformSse41 sse41Variant ZN_VARIANT_RANK;
MxTransformAvx2 avx2Variant ZN_VARIANT_RANK;
const StartupStep variantsBuilt ZN_VARIANT_RANK("frame-transform variant objects");
#undef ZN_VARIANT_RANK

}  // namespace

const TransformVariantEntry TransformVariantTable[kTransformVariantCount] = {
    {"Portable", &portableVariant, 0, "nothing beyond SSE2", nullptr},
    {"Ssse3", &ssse3Variant, kTransformSsse3, "SSSE3", &CpuFeatures::Ssse3},
    {"Sse41", &sse41Variant, kTransformSsse3 | kTransformSse41, "SSSE3 and SSE4.1",
     &CpuFeatures::Sse41},
    {"Avx2", &avx2Variant, kTransformSsse3 | kTransformSse41 | kTransformAvx2,
     "SSSE3, SSE4.1 and AVX2", &CpuFeatures::Avx2},
};

bool TransformVariantEntry::RunsOn(const CpuFeatures& features) const {
    return ((needs & kTransformSsse3) == 0 || features.Ssse3) &&
           ((needs & kTransformSse41) == 0 || features.Sse41) &&
           ((needs & kTransformAvx2) == 0 || features.Avx2);
}

}  // namespace Qlx1_0
}  // namespace Znapi
