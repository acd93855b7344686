// Conversions that move symbols without changing them: half-line
// interleaving, four-stream and two-sample-interleave multiplexing, and the
// pair order swap.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionKernel;
using Symbols = std::vector<unsigned>;
namespace PC = Znapi::PixelConversions;

// One kernel call's expectation: in and out hold one symbol vector per stream, and count is the
// symbol count passed to the kernel.
struct ReorderCase {
    const PixelConversion* conversion;
    int count;
    std::vector<Symbols> in;
    std::vector<Symbols> out;
};

// CnvFull_Q2si alternates four-symbol blocks from the first and second halves: with 16 that gives
// 0-3, 8-11, 4-7, 12-15, and with 24 the halves are 0-11 and 12-23. Demultiplexing works in units
// of 8 (15 keeps 8, 7 keeps none), or 16 for the 2si form. A pair swap drops an odd last symbol.
const ReorderCase kReorderCases[] = {
    {&PC::CnvFull_Q2si, 16, {Counting(16)}, {{0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15}}},
    {&PC::CnvQ2si_Full, 16, {{0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15}}, {Counting(16)}},
    {&PC::CnvFull_Q2si,
     24,
     {Counting(24)},
     {{0, 1, 2, 3, 12, 13, 14, 15, 4, 5, 6, 7, 16, 17, 18, 19, 8, 9, 10, 11, 20, 21, 22, 23}}},
    {&PC::CnvFull_Q2si, 8, {Counting(8)}, {Counting(8)}},
    // A count that is not a multiple of 8 is taken down to one.
    {&PC::CnvFull_Q2si, 20, {Counting(20)}, {{0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15}}},
    {&PC::CnvFull_Q2si, 7, {Counting(7)}, {{}}},
    {&PC::Demux4k_Uyvy10, 8, {Counting(8)}, {{3, 7}, {1, 5}, {2, 6}, {0, 4}}},
    {&PC::Demux4k_Uyvy10, 15, {Counting(15)}, {{3, 7}, {1, 5}, {2, 6}, {0, 4}}},
    {&PC::Demux4k_Uyvy10, 7, {Counting(7)}, {{}, {}, {}, {}}},
    {&PC::Mux4k_Uyvy10, 8, {{3, 7}, {1, 5}, {2, 6}, {0, 4}}, {Counting(8)}},
    {&PC::Demux4k2si_Uyvy10,
     32,
     {Counting(32)},
     {{3, 7, 11, 15, 1, 5, 9, 13, 19, 23, 27, 31, 17, 21, 25, 29},
      {2, 6, 10, 14, 0, 4, 8, 12, 18, 22, 26, 30, 16, 20, 24, 28}}},
    {&PC::Demux4k2si_Uyvy10, 15, {Counting(15)}, {{}, {}}},
    {&PC::Mux4k2si_Uyvy10, 16, {{3, 7, 11, 15, 1, 5, 9, 13}, {2, 6, 10, 14, 0, 4, 8, 12}}, {Counting(16)}},
    {&PC::Uyvy10_Yuyv10, 4, {{100, 200, 300, 400}}, {{200, 100, 400, 300}}},
    {&PC::Yuyv10_Uyvy10, 4, {{200, 100, 400, 300}}, {{100, 200, 300, 400}}},
    {&PC::Uyvy10_Yuyv10, 5, {{100, 200, 300, 400, 500}}, {{200, 100, 400, 300}}},
};

TEST(ReorderKernels, PlaceEverySymbol) {
    for (const ReorderCase& c : kReorderCases) {
        SCOPED_TRACE(testing::Message() << NarrowName(*c.conversion) << " of " << c.count);
        OnEveryLevel(*c.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            // Each level's kernel must give exactly these streams, in stream order.
            EXPECT_EQ(ConvertSymbols(*c.conversion, CountArgs(c.count), c.in, kernel).outputs, c.out);
        });
    }
}

// Pairs a conversion with its inverse and the unit below which trailing symbols are dropped.
struct RoundTrip {
    const PixelConversion* there;
    const PixelConversion* back;
    int unit;  // symbols that go there and back
};

// Demultiplexing then multiplexing (and each interleave then its inverse)
// gives back the whole units of the line.
TEST(ReorderKernels, InversesRestoreTheLine) {
    const RoundTrip trips[] = {
        {&PC::Demux4k_Uyvy10, &PC::Mux4k_Uyvy10, 8},
        {&PC::Demux4k2si_Uyvy10, &PC::Mux4k2si_Uyvy10, 16},
        {&PC::CnvFull_Q2si, &PC::CnvQ2si_Full, 8},
        {&PC::Uyvy10_Yuyv10, &PC::Yuyv10_Uyvy10, 2},
    };
    std::mt19937 rng(TestSeed());
    for (const RoundTrip& trip : trips) {
        // The counts include 0 and values that are not multiples of the unit, such as 15 and 63,
        // so the dropped tail is exercised.
        for (int count : {0, 8, 15, 16, 40, 63, 64, 1000, 3840}) {
            SCOPED_TRACE(testing::Message() << NarrowName(*trip.there) << " of " << count);
            Symbols line(static_cast<size_t>(count));
            // Random 10-bit codes, repeatable from the test seed.
            for (unsigned& symbol : line) symbol = rng() % 1024;
            const auto streams = ConvertSymbols(*trip.there, CountArgs(count), {line}, nullptr).outputs;
            // Only whole units survive the first step. For example, 63 symbols with a unit of 16
            // leave 48, which are fed back and compared with the line's first 48.
            const int whole = count / trip.unit * trip.unit;
            const Symbols back = ConvertSymbols(*trip.back, CountArgs(whole), streams, nullptr).outputs[0];
            EXPECT_EQ(back, Symbols(line.begin(), line.begin() + whole));
        }
    }
}

}  // namespace
}  // namespace zntest
