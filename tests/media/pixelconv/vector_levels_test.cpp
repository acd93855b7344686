// Which of a conversion's vector kernels start-up chooses on processors of
// each kind (the levels each record holds are pinned by the registry's own
// test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/job_shapes.h"

namespace zntest {
namespace {

using Znapi::CpuFeatures;
using Znapi::PixelConversions::ChooseConversionKernel;
using Znapi::PixelConversions::ImplLevel;
using Znapi::PixelConversions::PixelConversion;
namespace Level = Znapi::PixelConversions::ImplLevels;
namespace PC = Znapi::PixelConversions;

// Builds x86 feature flags: SSE2 and SSE3 always, SSSE3 alone, SSE4.1 together with SSE4.2, AVX
// together with AVX2. Every other field keeps the value-initialised CpuFeatures state.
CpuFeatures Processor(bool ssse3, bool sse41, bool avx2) {
    CpuFeatures features = CpuFeatures();
    features.Sse2 = features.Sse3 = true;
    features.Ssse3 = ssse3;
    features.Sse41 = features.Sse42 = sse41;
    features.Avx = features.Avx2 = avx2;
    return features;
}

// On processor, start-up must pick exactly the conversion's kernel at level chosen.
struct ChoiceCase {
    const PixelConversion* conversion;
    CpuFeatures processor;
    ImplLevel chosen;
};

TEST(VectorLevels, StartUpTakesTheHighestLevelTheProcessorRuns) {
    // avx2 sets every flag, and sse41 differs only in lacking AVX and AVX2.
    const CpuFeatures avx2 = Processor(true, true, true);
    const CpuFeatures sse41 = Processor(true, true, false);
    const ChoiceCase cases[] = {
        {&PC::Cnv10_8, avx2, Level::Avx2},
        {&PC::Uyvy10_V210, avx2, Level::Avx2},
        {&PC::Uyvy10_Yuv422P2_16, avx2, Level::Avx2},
        {&PC::V210_Uyvy10, avx2, Level::Sse41},
        {&PC::Blank_Uyvy10, avx2, Level::Ssse3},
        {&PC::Uyvy10_Yuv422P8, avx2, Level::Ssse3},
        {&PC::Pack_V210, avx2, Level::Baseline},
        {&PC::CnvFull_Q2si, avx2, Level::Baseline},
        // Conversions without an AVX2 kernel keep their SSSE3 one.
        {&PC::Mux4k_Uyvy10, avx2, Level::Ssse3},
        {&PC::Demux4k2si_Uyvy16_Uyvy10, avx2, Level::Ssse3},
        {&PC::Rgb10_Uyvy10, avx2, Level::Ssse3},
        {&PC::Yuv422P2_10_Uyvy10, avx2, Level::Ssse3},
        {&PC::Uyvy10_V210, sse41, Level::Sse41},
        {&PC::Cnv10_8, sse41, Level::Ssse3},
        {&PC::Mux4k_Uyvy10, sse41, Level::Ssse3},
    };
    for (const ChoiceCase& c : cases) {
        // Asserted first because, if the level had no kernel, ChooseConversionKernel returning
        // null would make the comparison below pass.
        ASSERT_NE(c.conversion->FindKernel(c.chosen), nullptr) << NarrowName(*c.conversion) << ", level " << c.chosen;
        // Compares kernel pointers, so the exact kernel at that level is required, not one that
        // merely behaves alike.
        EXPECT_EQ(ChooseConversionKernel(*c.conversion, c.processor), c.conversion->FindKernel(c.chosen))
            << NarrowName(*c.conversion) << ", level " << c.chosen;
    }
}

}  // namespace
}  // namespace zntest
