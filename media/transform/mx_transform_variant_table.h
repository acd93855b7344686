// The one list of the frame transform's variants: each variant's name, its
// process-wide object and the instruction sets that its code executes. The
// start-up choice (mx_transform_instance.h), the tests and the benchmark all
// read it, so a new variant is added here and nowhere else.
//
//   for (const TransformVariantEntry& v : TransformVariantTable) {
//       if (v.RunsOn(CpuFeatures())) v.transform->CopyFrameUyvy8(src, dst);
//   }
#pragma once

#include "media/transform/mx_transform.h"
#include "platform/cpu_features.h"

namespace Znapi {
namespace Qlx1_0 {

// Instruction sets beyond the baseline (SSE2) that a variant's code uses.
enum TransformInstructionSet : unsigned {
    kTransformSsse3 = 1u << 0,
    kTransformSse41 = 1u << 1,
    kTransformAvx2 = 1u << 2,
};

struct TransformVariantEntry {
    const char* name;        // "Portable", "Ssse3", "Sse41", "Avx2"
    MxTransform* transform;  // a static object, usable from program load
    unsigned needs;          // TransformInstructionSet bits its code executes
    const char* needsText;   // the same in words, for reports
    // The feature whose report selects this variant at start-up (null for the
    // portable class). The choice looks at this flag alone, from the top of
    // the table down: a processor reporting AVX2 gets the AVX2 variant.
    bool CpuFeatures::*chosenBy;

    // Whether every instruction set that the code uses is reported.
    bool RunsOn(const CpuFeatures& features) const;
};

constexpr int kTransformVariantCount = 4;

// Portable first, then each variant up the chain of derivation.
extern const TransformVariantEntry TransformVariantTable[kTransformVariantCount];

}  // namespace Qlx1_0
}  // namespace Znapi
