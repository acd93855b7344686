// The instruction-set levels of the media code's processor-specific code,
// with the feature test of each: the one table that the frame transform's
// variant table, the pixel-conversion registry's level list, their tests and
// the benchmarks read.
#pragma once

#include "platform/cpu_features.h"

namespace Znapi {
namespace Blocks {

// Lowest first: each level's processors run the levels below it too.
enum class InstructionSet { Sse2, Ssse3, Sse41, Avx2 };

struct InstructionSetInfo {
    InstructionSet set;
    const char* name;
    // The feature that a processor reports for the set; null for SSE2, the
    // baseline of every processor that the program runs on.
    bool CpuFeatures::*feature;
};

inline constexpr InstructionSetInfo kInstructionSets[] = {
    {InstructionSet::Sse2, "SSE2", nullptr},
    {InstructionSet::Ssse3, "SSSE3", &CpuFeatures::Ssse3},
    {InstructionSet::Sse41, "SSE4.1", &CpuFeatures::Sse41},
    {InstructionSet::Avx2, "AVX2", &CpuFeatures::Avx2},
};

constexpr const InstructionSetInfo& InfoOf(InstructionSet set) { return kInstructionSets[static_cast<int>(set)]; }

// Whether the processor reports this one set (its own feature alone).
inline bool Reports(const CpuFeatures& features, InstructionSet set) {
    const bool CpuFeatures::*feature = InfoOf(set).feature;
    return feature == nullptr || features.*feature;
}

// Whether it reports this set and every set below it: what code that builds
// on the levels below its own needs.
inline bool ReportsUpTo(const CpuFeatures& features, InstructionSet set) {
    for (const InstructionSetInfo& info : kInstructionSets) {
        if (!Reports(features, info.set)) return false;
        if (info.set == set) return true;
    }
    return true;
}

}  // namespace Blocks
}  // namespace Znapi
