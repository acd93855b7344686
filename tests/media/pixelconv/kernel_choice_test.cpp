// The start-up choice of one kernel per conversion, for any processor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "platform/result_code.h"
#include "tests/media/pixelconv/job_shapes.h"

namespace zntest {
namespace {

using Znapi::CpuFeatures;
using Znapi::PixelConversions::ChooseConversionKernel;
using Znapi::PixelConversions::ImplLevel;
using Znapi::PixelConversions::LevelKernel;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
namespace Level = Znapi::PixelConversions::ImplLevels;
namespace PC = Znapi::PixelConversions;

// Kernels that only say which level they stand for.
template <ImplLevel kLevel>
int32_t LevelMarker(const PixelConversionJob*) {
    // Returns its level, so a test tells which kernel was chosen by calling it; the job is ignored
    // and may be null.
    return kLevel;
}

// One marker per named level; any other value gives a null kernel.
PixelConversionKernel MarkerOf(ImplLevel level) {
    switch (level) {
        case Level::Avx2: return LevelMarker<Level::Avx2>;
        case Level::Baseline: return LevelMarker<Level::Baseline>;
        case Level::Reference: return LevelMarker<Level::Reference>;
        case Level::Ssse3: return LevelMarker<Level::Ssse3>;
        case Level::Sse41: return LevelMarker<Level::Sse41>;
    }
    return nullptr;
}

PixelConversion WithLevels(const std::vector<ImplLevel>& levels) {
    std::vector<LevelKernel> kernels;
    // Kernel entries are listed in the order of the given levels.
    for (ImplLevel level : levels) kernels.push_back({level, MarkerOf(level)});
    return PixelConversion(L"Test", 1, 1, 1, {}, {}, kernels, {});
}

// A processor's flags; the others stay false.
CpuFeatures Features(bool ssse3, bool sse41, bool avx2) {
    CpuFeatures features = CpuFeatures();
    // SSE2 is always set; SSE3 follows SSSE3, SSE4.2 follows SSE4.1 and AVX follows AVX2.
    features.Sse2 = true;
    features.Sse3 = ssse3;
    features.Ssse3 = ssse3;
    features.Sse41 = sse41;
    features.Sse42 = sse41;
    features.Avx = avx2;
    features.Avx2 = avx2;
    return features;
}

const CpuFeatures kAvx2Processor = Features(true, true, true);
const CpuFeatures kSse41Processor = Features(true, true, false);
const CpuFeatures kSsse3Processor = Features(true, false, false);
const CpuFeatures kSse2Processor = Features(false, false, false);

// Stands for no kernel chosen, compared against the markers' returns.
constexpr ImplLevel kNone = -1;

struct ChoiceCase {
    std::vector<ImplLevel> levels;
    CpuFeatures features;
    ImplLevel chosen;
};

// Each case: the levels the test conversion carries, as raw ImplLevel values, the processor's
// flags, and the level whose marker must be chosen, or kNone for a null kernel.
const ChoiceCase kChoiceCases[] = {
    {{3, 2, 4, 0}, kAvx2Processor, Level::Avx2},
    {{3, 2, 5, 0}, kAvx2Processor, Level::Avx2},
    {{3, 2, 5}, kAvx2Processor, Level::Sse41},
    {{3, 2, 4}, kAvx2Processor, Level::Ssse3},
    {{4}, kAvx2Processor, Level::Ssse3},
    {{3, 2}, kAvx2Processor, Level::Baseline},
    {{3, 2, 5, 0}, kSse41Processor, Level::Sse41},
    {{3, 2, 4, 0}, kSse41Processor, Level::Ssse3},
    {{4, 0}, kSsse3Processor, Level::Ssse3},
    {{3, 2, 5}, kSsse3Processor, Level::Baseline},
    {{3, 2, 4}, kSse2Processor, Level::Baseline},
    {{3, 4}, kSse2Processor, kNone},
    {{4, 0}, kSse2Processor, kNone},
    // The reference is never chosen.
    {{3}, kAvx2Processor, kNone},
    {{}, kAvx2Processor, kNone},
    // Each level asks for its own feature only.
    {{3, 2, 4}, Features(false, false, true), Level::Baseline},
    {{4, 0}, Features(false, false, true), Level::Avx2},
    {{5, 2}, Features(false, true, false), Level::Sse41},
};

TEST(KernelChoice, TakesTheHighestLevelWhoseFeatureTheProcessorHas) {
    for (const ChoiceCase& c : kChoiceCases) {
        const PixelConversion conversion = WithLevels(c.levels);
        const PixelConversionKernel chosen = ChooseConversionKernel(conversion, c.features);
        // A null choice maps to kNone, so both outcomes compare as levels.
        EXPECT_EQ(chosen != nullptr ? chosen(nullptr) : kNone, c.chosen)
            << "levels " << testing::PrintToString(c.levels) << ", SSSE3 " << c.features.Ssse3 << ", SSE4.1 "
            << c.features.Sse41 << ", AVX2 " << c.features.Avx2;
    }
}

TEST(KernelChoice, FindKernelTakesTheFirstEntryOfALevel) {
    const PixelConversion conversion(L"Test", 1, 1, 1, {}, {},
                                     {{Level::Ssse3, LevelMarker<Level::Ssse3>}, {Level::Ssse3, LevelMarker<Level::Avx2>}},
                                     {});
    // Two entries share the SSSE3 level; the first, whose marker returns the SSSE3 level, must be
    // found, and a level without an entry gives null.
    EXPECT_EQ(conversion.FindKernel(Level::Ssse3), &LevelMarker<Level::Ssse3>);
    EXPECT_EQ(conversion.FindKernel(Level::Baseline), nullptr);
}

// Every combination of the seven flags: the registry's conversions without
// a vector kernel that the flags allow fall to their baseline kernel, or to
// none.
TEST(KernelChoice, EveryProcessorGetsABaselineKernelOrNoneWhereNoVectorKernelFits) {
    // 128 is 2 to the 7th: bit f of bits sets flag f, so every on/off mix of the seven flags is
    // tried.
    for (unsigned bits = 0; bits < 128; ++bits) {
        CpuFeatures features = CpuFeatures();
        bool* flags[] = {&features.Sse2, &features.Sse3, &features.Ssse3, &features.Sse41,
                         &features.Sse42, &features.Avx,  &features.Avx2};
        for (int f = 0; f < 7; ++f) *flags[f] = (bits >> f) & 1;
        for (const PixelConversion* c : AllConversions()) {
            bool vectorFits = false;
            for (const auto& entry : c->Kernels) {
                // A conversion is skipped when any entry is a vector level whose own flag is set;
                // the rest must get exactly what FindKernel returns for the baseline level, null
                // where there is none.
                vectorFits |= (entry.level == Level::Avx2 && features.Avx2) ||
                              (entry.level == Level::Sse41 && features.Sse41) ||
                              (entry.level == Level::Ssse3 && features.Ssse3);
            }
            if (vectorFits) continue;
            EXPECT_EQ(ChooseConversionKernel(*c, features), c->FindKernel(Level::Baseline))
                << NarrowName(*c) << ", flags " << bits;
        }
    }
}

TEST(KernelChoice, ProcessorsWithoutSsse3) {
    // With only SSE2, Blank_Uyvy10 still gets its baseline kernel, while the two stream
    // conversions get none.
    EXPECT_EQ(ChooseConversionKernel(PC::Blank_Uyvy10, kSse2Processor), PC::Blank_Uyvy10.FindKernel(Level::Baseline));
    EXPECT_EQ(ChooseConversionKernel(PC::Demux4k_Uyvy10, kSse2Processor), nullptr);
    EXPECT_EQ(ChooseConversionKernel(PC::Mux4k2si_Uyvy10, kSse2Processor), nullptr);
    // Every two-step record gets no kernel on an SSE2-only processor.
    for (const PixelConversion* c : AllConversions()) {
        if (c->Steps.size() == 2) {
            EXPECT_EQ(ChooseConversionKernel(*c, kSse2Processor), nullptr) << NarrowName(*c);
        }
    }
    // These two get their baseline kernel even where AVX2 is present.
    for (const PixelConversion* c : {&PC::Pack_V210, &PC::CnvFull_Q2si}) {
        EXPECT_EQ(ChooseConversionKernel(*c, kAvx2Processor), c->FindKernel(Level::Baseline)) << NarrowName(*c);
    }
}

TEST(KernelChoice, StartUpChoseForThisProcessor) {
    for (const PixelConversion* c : AllConversions()) {
        // The kernel set at start-up must match what the one-argument ChooseConversionKernel picks
        // now, and availability must mean a non-null active kernel.
        EXPECT_EQ(c->ActiveKernel(), ChooseConversionKernel(*c)) << NarrowName(*c);
        EXPECT_EQ(c->IsAvailable(), c->ActiveKernel() != nullptr);
    }
}

// A conversion without a kernel for the processor says so and calls nothing.
TEST(KernelChoice, RunningAConversionWithoutAKernelReportsNotSupported) {
    const PixelConversion none = WithLevels({Level::Ssse3});
    EXPECT_FALSE(none.IsAvailable());
    PixelConversionJob job;  // null lines: a kernel that ran would fault
    job.numPlanes = 1;
    job.in[0].numSymbols = 64;
    int32_t phase = 77;
    // Run reports ResultNotSupported and leaves the phase as it was.
    EXPECT_EQ(none.Run(job, &phase), Znapi::ResultNotSupported);
    EXPECT_EQ(phase, 77);

    std::vector<uint8_t> line(8, 0);
    // The output starts one byte into an 8-byte line, and the job asks for 2 symbols at phase 1.
    job.out[0].lines[0] = line.data() + 1;
    job.out[0].numSymbols = 2;
    job.phase = 1;
    ASSERT_TRUE(PC::Blank_Uyvy10.IsAvailable());
    EXPECT_EQ(PC::Blank_Uyvy10.Run(job, &phase), Znapi::ResultOk);
    // The expected 3 is the job's phase 1 plus its 2 symbols.
    EXPECT_EQ(phase, 3);
}

}  // namespace
}  // namespace zntest
