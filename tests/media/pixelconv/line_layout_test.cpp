// Conversions between interleaved 4:2:2 lines and luma-only, planar,
// two-plane and 4:2:0 lines, in 10 bits and (the composite conversions) in 8
// and 16 bits: their defining results on known symbols, at every level.
#include <gtest/gtest.h>

#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionKernel;
using Symbols = std::vector<unsigned>;
using Lines = std::vector<Symbols>;
namespace PC = Znapi::PixelConversions;

struct LayoutCase {
    const PixelConversion* conversion;
    int count;
    Lines in;   // input lines in job order
    Lines out;  // the written symbols of the output lines in job order
};

const Symbols kGroup = {100, 200, 300, 400};

const LayoutCase kLayoutCases[] = {
    {&PC::Uyvy10_Y10, 4, {kGroup}, {{200, 400}}},
    {&PC::Uyvy10_Y10, 5, {{1, 2, 3, 4, 5}}, {{2, 4}}},
    {&PC::Y10_Uyvy10, 2, {{0, 1023}}, {{512, 0, 512, 1023}}},
    {&PC::Y10_Uyvy10, 1, {{5}}, {{512, 5}}},
    {&PC::Uyvy10_Yuv422P10, 4, {kGroup}, {{200, 400}, {100}, {300}}},
    {&PC::Uyvy10_Yuv422P10, 7, {{1, 2, 3, 4, 5, 6, 7}}, {{2, 4}, {1}, {3}}},
    {&PC::Uyvy10_Yuv422P16, 4, {kGroup}, {{200, 400}, {100}, {300}}},
    {&PC::Uyvy10_Yuv422P8, 4, {kGroup}, {{50, 100}, {25}, {75}}},
    {&PC::Uyvy10_Yuv422P8, 4, {{1023, 3, 4, 1020}}, {{0, 255}, {255}, {1}}},
    {&PC::Yuv422P10_Uyvy10, 5, {{1, 2, 3, 4, 5}, {10, 20}, {30, 40}}, {{10, 1, 30, 2, 20, 3, 40, 4}}},
    {&PC::Yuv422P8_Uyvy10, 2, {{255, 1}, {1}, {255}}, {{4, 1020, 1020, 4}}},
    // 16-bit words give their low ten bits.
    {&PC::Yuv422P16_Uyvy10, 2, {{0xFC05, 7}, {0x0409}, {3}}, {{9, 5, 3, 7}}},
    {&PC::Uyvy10_Yuv422P2_10, 4, {kGroup}, {{200, 400}, {100, 300}}},
    // Whole groups only, at every level: a last half group is not split.
    {&PC::Uyvy10_Yuv422P2_10, 6, {{100, 200, 300, 400, 500, 600}}, {{200, 400}, {100, 300}}},
    {&PC::Uyvy10_Yuv422P2_16, 4, {kGroup}, {{200, 400}, {100, 300}}},
    {&PC::Uyvy10_Yuv422P2_8, 6, {{100, 200, 300, 400, 500, 600}}, {{50, 100}, {25, 75}}},
    {&PC::Yuv422P2_10_Uyvy10, 3, {{1, 2, 3}, {10, 20, 30}}, {{10, 1, 20, 2, 30, 3}}},
    {&PC::Yuv422P2_8_Uyvy10, 1, {{7}, {9}}, {{36, 28}}},
    {&PC::Yuv422P2_16_Uyvy10, 2, {{0x8001, 2}, {3, 0xFFFF}}, {{3, 1, 1023, 2}}},
    // The chroma of a pair of lines is their mean, rounded down.
    {&PC::Uyvy10_Yuv420P2_10, 4, {{1023, 3, 1, 5}, {0, 1023, 2, 6}}, {{3, 5}, {1023, 6}, {511, 1}}},
    {&PC::Uyvy10_Yuv420P2_8, 4, {{1023, 3, 1, 5}, {0, 1023, 2, 6}}, {{0, 1}, {255, 1}, {127, 0}}},
    {&PC::Uyvy10_Yuv420P2_10, 2, {{1, 2}, {3, 4}}, {{}, {}, {}}},
    {&PC::Yuv420P2_10_Uyvy10,
     5,
     {Counting(5, 1), Counting(5, 6), Counting(5, 11)},
     {{11, 1, 12, 2, 13, 3, 14, 4, 15, 5}, {11, 6, 12, 7, 13, 8, 14, 9, 15, 10}}},
    {&PC::Yuv420P2_8_Uyvy10, 1, {{1}, {2}, {255}}, {{1020, 4}, {1020, 8}}},
    {&PC::Uyvy10_Yuyv16, 4, {kGroup}, {{200, 100, 400, 300}}},
    {&PC::Uyvy10_Yuyv8, 4, {kGroup}, {{50, 25, 100, 75}}},
    {&PC::Mux4k_Uyvy10_Uyvy16, 8, {{3, 7}, {1, 5}, {2, 6}, {0, 4}}, {Counting(8)}},
    {&PC::Demux4k_Uyvy16_Uyvy10, 8, {{0xFC00, 1, 2, 0x0403, 4, 5, 6, 7}}, {{3, 7}, {1, 5}, {2, 6}, {0, 4}}},
    {&PC::Mux4k2si_Uyvy10_Uyvy16, 16, {{3, 7, 11, 15, 1, 5, 9, 13}, {2, 6, 10, 14, 0, 4, 8, 12}}, {Counting(16)}},
    {&PC::Demux4k2si_Uyvy16_Uyvy10,
     16,
     {Counting(16)},
     {{3, 7, 11, 15, 1, 5, 9, 13}, {2, 6, 10, 14, 0, 4, 8, 12}}},
};

TEST(LineLayoutKernels, PlaceEverySample) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(testing::Message() << NarrowName(*c.conversion) << " of " << c.count);
        EXPECT_EQ(ConvertSymbols(*c.conversion, CountArgs(c.count), c.in, nullptr).outputs, c.out)
            << "what defines the conversion";
        OnEveryLevel(*c.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            EXPECT_EQ(ConvertSymbols(*c.conversion, CountArgs(c.count), c.in, kernel).outputs, c.out);
        });
    }
}

// The luma-only split reads the input count alone: an output count that
// asks for more pixels than the input holds changes nothing (its line ends
// at a no-access page after the input's pixels).
TEST(LineLayoutKernels, LumaSplitIsDrivenByTheInputCount) {
    OnEveryLevel(PC::Uyvy10_Y10, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
        for (int count : {2, 9, 40}) {
            Symbols line = Counting(count, 1);
            Symbols luma;
            for (int i = 1; i < count; i += 2) luma.push_back(line[static_cast<size_t>(i)]);
            EXPECT_EQ(ConvertSymbols(PC::Uyvy10_Y10, CountArgs(count), {line}, kernel).outputs[0], luma);
        }
    });
}

}  // namespace
}  // namespace zntest
