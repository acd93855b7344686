// Symbol widths: the value mappings, exact counts and independent planes.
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

// One conversion with its input symbols and the symbols it must produce.
struct WidthCase {
    const PixelConversion* conversion;
    Symbols in;
    Symbols out;
};

// The 10-to-8 rows drop the two low bits, 1023 to 255 and 4 to 1. The 8-to-10 rows multiply by 4,
// 255 to 1020 and 64 to 256. The rows between 10 and 16 bits keep the values.
const WidthCase kWidthCases[] = {
    {&PC::Cnv10_16, {512, 64, 512, 64}, {512, 64, 512, 64}},
    {&PC::Cnv10_16, {0, 1023, 1, 1022, 5}, {0, 1023, 1, 1022, 5}},
    {&PC::Cnv10_8, {1023, 3, 4, 512, 1020}, {255, 0, 1, 128, 255}},
    {&PC::Cnv8_10, {255, 0, 1, 128, 64}, {1020, 0, 4, 512, 256}},
    {&PC::Cnv16_10, {0, 1023, 512, 64, 7}, {0, 1023, 512, 64, 7}},
    // Words above 1023 give their low ten bits and leave their neighbours
    // alone.
    {&PC::Cnv16_10, {0xFFFF, 0x0400, 0x83FF, 0x0001, 0xFC00, 0xFFFF, 0x7C05}, {1023, 0, 1023, 1, 0, 1023, 5}},
};

// Each case runs on every implementation level. CountArgs makes one plane holding as many symbols
// as the input.
TEST(BitDepthKernels, MapEachValue) {
    for (const WidthCase& c : kWidthCases) {
        SCOPED_TRACE(NarrowName(*c.conversion));
        OnEveryLevel(*c.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            const int count = static_cast<int>(c.in.size());
            EXPECT_EQ(ConvertSymbols(*c.conversion, CountArgs(count), {c.in}, kernel).outputs[0], c.out);
        });
    }
}

// Plane 1 is empty and plane 2 is longer than args.count, so output matching the input shows that
// each plane used its own count.
TEST(BitDepthKernels, ConvertEachPlaneWithItsOwnCount) {
    ShapeArgs args;
    args.count = 5;
    args.numPlanes = 3;
    args.planeCounts[0] = 5;
    args.planeCounts[1] = 0;
    args.planeCounts[2] = 9;
    const std::vector<Symbols> in = {{1, 2, 3, 4, 5}, {}, {10, 20, 30, 40, 50, 60, 70, 80, 90}};
    OnEveryLevel(PC::Cnv10_16, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
        EXPECT_EQ(ConvertSymbols(PC::Cnv10_16, args, in, kernel).outputs, in);
    });
}

}  // namespace
}  // namespace zntest
