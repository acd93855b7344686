// Box averages of the downscalers, truncated, at every level.
#include <gtest/gtest.h>

#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionKernel;
using Symbols = std::vector<unsigned>;
namespace PC = Znapi::PixelConversions;

// A line of count copies of one value.
Symbols Constant(int count, unsigned value) { return Symbols(static_cast<size_t>(count), value); }

// Input pixel 4 of a line (symbols 8 and 9: Cb of the third pair, Y) with
// luma 1023, all else 0.
Symbols OnlyPixel4Luma(int count) {
    Symbols line = Constant(count, 0);
    // Symbol 9 is that pixel's luma.
    line[9] = 1023;
    return line;
}

// One case: the conversion, symbols per input line, the input lines (two for Scale2, four for
// Scale4) and the expected output.
struct ScaleCase {
    const PixelConversion* conversion;
    int count;
    std::vector<Symbols> lines;
    Symbols out;
};

// Worked row: Scale2 of {0..7} on two lines averages four values per output symbol: Cb (0+4+0+4)/4
// = 2, Y (1+3+1+3)/4 = 2, Cr (2+6+2+6)/4 = 4, Y (5+7+5+7)/4 = 6. Scale4 divides by 16, so the
// single 1023 luma on four lines gives 4092/16, truncated to 255. Fifteen symbols hold one full
// group of 8 and give 4 outputs; seven symbols give none.
const ScaleCase kScaleCases[] = {
    {&PC::Uyvy10_Scale2, 16, {Constant(16, 777), Constant(16, 777)}, Constant(8, 777)},
    {&PC::Uyvy10_Scale4, 32, std::vector<Symbols>(4, Constant(32, 1023)), Constant(8, 1023)},
    {&PC::Uyvy10_Scale2, 8, {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}}, {2, 2, 4, 6}},
    // Sums that are not a multiple of the divisor are truncated.
    {&PC::Uyvy10_Scale2, 8, {{1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}}, {0, 0, 0, 0}},
    {&PC::Uyvy10_Scale2, 8, {{3, 0, 0, 0, 3, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}}, {2, 0, 0, 0}},
    {&PC::Uyvy10_Scale4, 16, std::vector<Symbols>(4, OnlyPixel4Luma(16)), {0, 0, 0, 255}},
    // A partial last group is not used.
    {&PC::Uyvy10_Scale2, 15, {Constant(15, 40), Constant(15, 44)}, Constant(4, 42)},
    {&PC::Uyvy10_Scale4, 31, {Constant(31, 1), Constant(31, 2), Constant(31, 3), Constant(31, 6)}, Constant(4, 3)},
    {&PC::Uyvy10_Scale2, 7, {Constant(7, 1), Constant(7, 1)}, {}},
};

TEST(DownscaleKernels, AverageEachGroup) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(testing::Message() << NarrowName(*c.conversion) << " of " << c.count);
        OnEveryLevel(*c.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            EXPECT_EQ(ConvertSymbols(*c.conversion, CountArgs(c.count), c.lines, kernel).outputs[0], c.out);
        });
    }
}

// Three planes with counts 8, 16 and 0. The lines are given plane by plane, two for each plane
// with symbols: plane 0 averages 10 and 20 to 15, plane 1 averages 30 and 40 to 35, and plane 2
// yields nothing.
TEST(DownscaleKernels, ScaleEachPlaneWithItsOwnCount) {
    ShapeArgs args;
    args.count = 8;
    args.numPlanes = 3;
    args.planeCounts[0] = 8;
    args.planeCounts[1] = 16;
    args.planeCounts[2] = 0;
    const std::vector<Symbols> lines = {Constant(8, 10), Constant(8, 20), Constant(16, 30), Constant(16, 40)};
    OnEveryLevel(PC::Uyvy10_Scale2, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
        EXPECT_EQ(ConvertSymbols(PC::Uyvy10_Scale2, args, lines, kernel).outputs,
                  (std::vector<Symbols>{Constant(4, 15), Constant(8, 35), {}}));
    });
}

}  // namespace
}  // namespace zntest
