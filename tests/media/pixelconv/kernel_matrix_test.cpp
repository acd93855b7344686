// Every kernel of every conversion, at every level this processor runs,
// against the result that defines the conversion, on random lines of every
// harness count.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::CpuFeatures;
using Znapi::PixelConversions::ImplLevelInfo;
namespace ImplLevels = Znapi::PixelConversions::ImplLevels;
using Znapi::PixelConversions::kImplLevels;
using Znapi::PixelConversions::PixelConversion;

// Caps how many failing cases one kernel reports; after the third, the loop over counts stops, so
// a broken kernel shows a few case descriptions rather than one per harness count.
constexpr int kFailingCasesShown = 3;

// One test instance: a conversion paired with a level at which it has a kernel. Both pointers
// refer to entries of the conversion list and of kImplLevels.
struct KernelParam {
    const PixelConversion* conversion;
    const ImplLevelInfo* level;
};

void PrintTo(const KernelParam& param, std::ostream* os) {
    *os << NarrowName(*param.conversion) << " at level " << param.level->name;
}

// Lists every conversion/level pair that has a kernel, whether or not this processor runs that
// level; the test skips the levels that cannot run here.
std::vector<KernelParam> EveryKernel() {
    std::vector<KernelParam> params;
    for (const PixelConversion* conversion : AllConversions()) {
        for (const ImplLevelInfo& level : kImplLevels) {
            if (conversion->FindKernel(level.level) != nullptr) params.push_back({conversion, &level});
        }
    }
    return params;
}

std::string ParamName(const testing::TestParamInfo<KernelParam>& info) {
    return NarrowName(*info.param.conversion) + "_" + info.param.level->name;
}

int PickCount(std::mt19937& rng) { return HarnessCounts()[rng() % HarnessCounts().size()]; }

class KernelMatrix : public testing::TestWithParam<KernelParam> {};

TEST_P(KernelMatrix, MatchesWhatDefinesTheConversion) {
    const PixelConversion& conversion = *GetParam().conversion;
    const ImplLevelInfo& level = *GetParam().level;
    if (!level.runsOn(CpuFeatures())) GTEST_SKIP() << "This processor does not run level " << level.name;
    const auto kernel = conversion.FindKernel(level.level);
    // Reference and Baseline are checked only against the definition. Any other level is also
    // compared bit for bit with the Baseline kernel's output when the conversion's traits say
    // vector levels match Baseline.
    const bool vector = level.level != ImplLevels::Reference && level.level != ImplLevels::Baseline;
    const auto exactPeer = vector && TraitsOf(conversion).vectorLevelsMatchBaseline
                               ? conversion.FindKernel(ImplLevels::Baseline)
                               : nullptr;
    std::mt19937 rng(TestSeed());
    int failingCases = 0;
    for (int count : HarnessCounts()) {
        ShapeArgs args;
        args.count = count;
        // One to three planes; plane 0 always takes the case's count, and the other planes take
        // random harness counts.
        args.numPlanes = 1 + static_cast<int>(rng() % 3);
        args.planeCounts[0] = count;
        args.planeCounts[1] = PickCount(rng);
        args.planeCounts[2] = PickCount(rng);
        // The starting phase is drawn from [0, NumPhases), so each count runs from one random
        // phase rather than from all of them.
        args.phase = static_cast<int>(rng() % conversion.NumPhases);
        const auto values = static_cast<Values>(rng() % kValueModes);
        // Building the case draws the line contents from the same generator, so each later count's
        // choices depend on the earlier draws; one seed gives one whole sequence.
        const KernelCase built(conversion, args, values, rng);
        const CurrentCase current(built.description() + " at level " + level.name);
        const std::string fault = built.Check(kernel, exactPeer);
        if (fault.empty()) continue;
        ADD_FAILURE() << current.description() << "\n  " << fault;
        if (++failingCases == kFailingCasesShown) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelMatrix, testing::ValuesIn(EveryKernel()), ParamName);

}  // namespace
}  // namespace zntest
