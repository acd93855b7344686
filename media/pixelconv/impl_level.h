// Implementation levels of the pixel-conversion kernels, and the one table
// of them that the start-up choice, the tests and the benchmark all read.
#pragma once

#include <cstdint>

#include "media/blocks/instruction_sets.h"
#include "platform/cpu_features.h"

namespace Znapi {
namespace PixelConversions {

using ImplLevel = int32_t;

namespace ImplLevels {
constexpr ImplLevel Avx2 = 0;
constexpr ImplLevel Unused = 1;  // listed, but no conversion has a kernel of it
constexpr ImplLevel Baseline = 2;  // portable scalar code on whole packing groups
constexpr ImplLevel Reference = 3;  // symbol by symbol; defines every result
constexpr ImplLevel Ssse3 = 4;
constexpr ImplLevel Sse41 = 5;
}  // namespace ImplLevels

struct ImplLevelInfo {
    ImplLevel level;
    const char* name;
    // The instruction set that the level's kernels use (SSE2 for the scalar
    // levels).
    Blocks::InstructionSet set;
    // Whether the start-up choice takes kernels of this level.
    bool chosen;

    // Whether a processor with these features may run the level's kernels:
    // it reports the level's own set, the one feature that the start-up
    // choice asks for (the processors with a set have the sets below it).
    bool runsOn(const CpuFeatures& features) const { return Blocks::Reports(features, set); }
};

// The levels that hold kernels, in the order in which the start-up choice
// tries them; the reference comes last and is never chosen. Each level asks
// for its own feature only.
inline constexpr ImplLevelInfo kImplLevels[] = {
    {ImplLevels::Avx2, "Avx2", Blocks::InstructionSet::Avx2, true},
    {ImplLevels::Sse41, "Sse41", Blocks::InstructionSet::Sse41, true},
    {ImplLevels::Ssse3, "Ssse3", Blocks::InstructionSet::Ssse3, true},
    {ImplLevels::Baseline, "Baseline", Blocks::InstructionSet::Sse2, true},
    {ImplLevels::Reference, "Reference", Blocks::InstructionSet::Sse2, false},
};

}  // namespace PixelConversions
}  // namespace Znapi
