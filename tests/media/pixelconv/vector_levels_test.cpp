// The vector kernels of the blanking, copy, bit-depth, multiplexing,
// downscaling and V210 conversions: the levels each record holds, in the
// table's order, and which of them start-up chooses on processors of each
// kind.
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

struct LevelsCase {
    const PixelConversion* conversion;
    std::vector<ImplLevel> levels;
};

const LevelsCase kLevelsCases[] = {
    {&PC::Blank_Uyvy10, {3, 2, 4}},
    {&PC::Copy10, {3, 2, 4}},
    {&PC::Cnv10_16, {3, 2, 4, 0}},
    {&PC::Cnv10_8, {3, 2, 4, 0}},
    {&PC::Cnv16_10, {3, 2, 4, 0}},
    {&PC::Cnv8_10, {3, 2, 4, 0}},
    {&PC::CnvFull_Q2si, {3, 2}},
    {&PC::CnvQ2si_Full, {3, 2}},
    {&PC::Demux4k_Uyvy10, {3, 4, 0}},
    {&PC::Demux4k_Uyvy16_Uyvy10, {4, 0}},
    {&PC::Mux4k_Uyvy10, {3, 4, 0}},
    {&PC::Mux4k_Uyvy10_Uyvy16, {4, 0}},
    {&PC::Demux4k2si_Uyvy10, {3, 4, 0}},
    {&PC::Demux4k2si_Uyvy16_Uyvy10, {4, 0}},
    {&PC::Mux4k2si_Uyvy10, {3, 4, 0}},
    {&PC::Mux4k2si_Uyvy10_Uyvy16, {4, 0}},
    {&PC::Uyvy10_Scale2, {3, 2, 4}},
    {&PC::Uyvy10_Scale4, {3, 2, 4}},
    {&PC::Uyvy10_V210, {3, 2, 5, 0}},
    {&PC::V210_Uyvy10, {3, 2, 5}},
    {&PC::Pack_V210, {3, 2}},
    {&PC::Unpack_V210, {3, 2}},
};

TEST(VectorLevels, EachRecordHoldsTheLevelsOfTheTable) {
    for (const LevelsCase& c : kLevelsCases) {
        std::vector<ImplLevel> levels;
        for (const auto& entry : c.conversion->Kernels) levels.push_back(entry.level);
        EXPECT_EQ(levels, c.levels) << NarrowName(*c.conversion);
    }
}

CpuFeatures Processor(bool ssse3, bool sse41, bool avx2) {
    CpuFeatures features = CpuFeatures();
    features.Sse2 = features.Sse3 = true;
    features.Ssse3 = ssse3;
    features.Sse41 = features.Sse42 = sse41;
    features.Avx = features.Avx2 = avx2;
    return features;
}

struct ChoiceCase {
    const PixelConversion* conversion;
    CpuFeatures processor;
    ImplLevel chosen;
};

TEST(VectorLevels, StartUpTakesTheHighestLevelTheProcessorRuns) {
    const CpuFeatures avx2 = Processor(true, true, true);
    const CpuFeatures sse41 = Processor(true, true, false);
    const ChoiceCase cases[] = {
        {&PC::Cnv10_8, avx2, Level::Avx2},        {&PC::Uyvy10_V210, avx2, Level::Avx2},
        {&PC::V210_Uyvy10, avx2, Level::Sse41},   {&PC::Blank_Uyvy10, avx2, Level::Ssse3},
        {&PC::Pack_V210, avx2, Level::Baseline},  {&PC::CnvFull_Q2si, avx2, Level::Baseline},
        {&PC::Uyvy10_V210, sse41, Level::Sse41},  {&PC::Cnv10_8, sse41, Level::Ssse3},
        {&PC::Mux4k_Uyvy10, sse41, Level::Ssse3},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(ChooseConversionKernel(*c.conversion, c.processor), c.conversion->FindKernel(c.chosen))
            << NarrowName(*c.conversion) << ", level " << c.chosen;
    }
}

}  // namespace
}  // namespace zntest
