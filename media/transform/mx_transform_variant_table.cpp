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
    {"Portable", &portableVariant, Blocks::InstructionSet::Sse2, "nothing beyond SSE2"},
    {"Ssse3", &ssse3Variant, Blocks::InstructionSet::Ssse3, "SSSE3"},
    {"Sse41", &sse41Variant, Blocks::InstructionSet::Sse41, "SSSE3 and SSE4.1"},
    {"Avx2", &avx2Variant, Blocks::InstructionSet::Avx2, "SSSE3, SSE4.1 and AVX2"},
};

}  // namespace Qlx1_0
}  // namespace Znapi
