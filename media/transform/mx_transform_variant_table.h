// The one list of the frame transform's variants: each variant's name, its
// process-wide object and the instruction sets that its code executes. The
// start-up choice (mx_transform_instance.h), the tests and the benchmark all
// read it, so a new variant is added here and nowhere else.
//
//   for (const TransformVariantEntry& v : TransformVariantTable) {
//       if (v.RunsOn(CpuFeatures())) v.transform->CopyFrameUyvy8(src, dst);
//   }
#pragma once

#include "media/blocks/instruction_sets.h"
#include "media/transform/mx_transform.h"
#include "platform/cpu_features.h"

namespace Znapi {
namespace Qlx1_0 {

struct TransformVariantEntry {
    const char* name;        // "Portable", "Ssse3", "Sse41", "Avx2"
    MxTransform* transform;  // a static object, usable from program load
    // The variant's own instruction set. Its code uses that set and those of
    // the variants it derives from, so it runs where all of them are
    // reported; the start-up choice looks at its own set alone, from the last
    // entry up: a processor reporting AVX2 gets the AVX2 variant.
    Blocks::InstructionSet set;
    const char* needsText;   // the sets that it runs on, in words, for reports

    // Whether every instruction set that the code uses is reported.
    bool RunsOn(const CpuFeatures& features) const { return Blocks::ReportsUpTo(features, set); }
};

constexpr int kTransformVariantCount = 4;

// Portable first, then each variant up the chain of derivation.
extern const TransformVariantEntry TransformVariantTable[kTransformVariantCount];

}  // namespace Qlx1_0
}  // namespace Znapi
