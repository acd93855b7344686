// The process-wide transform and the choice of its variant.
#include "media/transform/mx_transform_instance.h"

#include <cstdlib>

#include "media/transform/mx_transform_variant_table.h"
#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {
namespace Qlx1_0 {

// Constant-initialised: in place from program load, without its variant. The
// rank places the registration of its destruction, before the choice's own.
MxTransform MxTransformInstance ZN_STARTUP_RANK(ZN_RANK_TRANSFORM_VARIANT);

// From the last entry of the table up, the first variant whose selecting
// feature is reported; the portable class, first in the table, otherwise.
MxTransform& TransformVariantFor(const CpuFeatures& features) {
    for (int v = kTransformVariantCount - 1; v > 0; --v) {
        const TransformVariantEntry& variant = TransformVariantTable[v];
        if (Blocks::Reports(features, variant.set)) return *variant.transform;
    }
    return *TransformVariantTable[0].transform;
}

void ChooseTransformVariant() {
    MxTransformInstance.variant_ = &TransformVariantFor(CpuFeatures());
    std::atexit(DestroyTransformVariant);
}

void DestroyTransformVariant() { MxTransformInstance.variant_ = nullptr; }

namespace {

// Runs with the static initialisers of this file, which every user of the
// instance links in.
const StartupCall variantChosen ZN_STARTUP_RANK(ZN_RANK_TRANSFORM_VARIANT)(
    &ChooseTransformVariant);
const StartupStep variantChoiceDone ZN_STARTUP_RANK(ZN_RANK_TRANSFORM_VARIANT)(
    "frame-transform variant choice");

}  // namespace
}  // namespace Qlx1_0
}  // namespace Znapi
