// The blanking generator's bytes at every phase and the plane-by-plane copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/guarded_buffer.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::Blank_Uyvy10;
using Znapi::PixelConversions::Copy10;
using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
using Bytes = std::vector<uint8_t>;

// Runs the kernel from `phase` on a line whose bytes are `line`, the job
// pointing at the byte that holds the phase's symbol; returns the phase.
int Blank(PixelConversionKernel kernel, Bytes& line, int phase, int count) {
    PixelConversionJob job;
    job.out[0].lines[0] = line.data() + 10 * phase / 8;
    job.out[0].numSymbols = count;
    job.phase = phase;
    return kernel(&job);
}

struct BlankCase {
    int phase;
    int count;
    Bytes before;
    Bytes after;
    int returned;
};

// The whole-byte pattern of each phase: chroma 512 then luma 64, the high
// bits of each symbol stored into its next byte whole.
const BlankCase kBlankCases[] = {
    {0, 8, Bytes(10, 0xFF), {0x00, 0x02, 0x01, 0x20, 0x10, 0x00, 0x02, 0x01, 0x20, 0x10}, 0},
    {0, 2, Bytes(5, 0xFF), {0x00, 0x02, 0x01, 0xFF, 0xFF}, 2},
    {1, 2, {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x08, 0x04, 0x00}, 3},
    {2, 2, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x20, 0x10, 0x00, 0x00}, 0},
    {3, 2, Bytes(7, 0x00), {0x00, 0x00, 0x00, 0x00, 0x80, 0x40, 0x00}, 1},
    {3, 6, Bytes(12, 0x00), {0x00, 0x00, 0x00, 0x00, 0x80, 0x40, 0x00, 0x08, 0x04, 0x80, 0x40, 0x00}, 1},
    // An odd count leaves its last symbol out.
    {0, 5, Bytes(6, 0xFF), {0x00, 0x02, 0x01, 0x20, 0x10, 0xFF}, 0},
    // Fewer than two symbols: nothing written, the phase returned as given.
    {2, 1, Bytes(4, 0xEE), Bytes(4, 0xEE), 2},
    {3, 0, Bytes(4, 0xEE), Bytes(4, 0xEE), 3},
};

TEST(BlankUyvy10, WritesTheBlankingBytesOfEveryPhase) {
    OnEveryLevel(Blank_Uyvy10, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
        for (const BlankCase& c : kBlankCases) {
            SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", count " << c.count);
            Bytes line = c.before;
            EXPECT_EQ(Blank(kernel, line, c.phase, c.count), c.returned);
            EXPECT_EQ(line, c.after);
        }
    });
}

// A line continued at a later phase need not hold zeros where the new
// symbols go: their bits are cleared, and the symbols before them kept.
TEST(BlankUyvy10, ContinuingOverOtherDataKeepsEarlierSymbolsAndWritesBlanking) {
    OnEveryLevel(Blank_Uyvy10, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
        for (int phase = 0; phase < 4; ++phase) {
            for (int count : {2, 4, 6, 10}) {
                SCOPED_TRACE(testing::Message() << "phase " << phase << ", count " << count);
                const std::vector<unsigned> earlier = {1023, 1, 682, 341};
                Bytes line(LayoutBytes(Layout::Packed10, 4 + count), 0xFF);
                for (int k = 0; k < phase; ++k) PutSymbol(Layout::Packed10, line.data(), k, earlier[k]);
                Blank(kernel, line, phase, count);
                for (int k = 0; k < phase; ++k) EXPECT_EQ(GetSymbol(Layout::Packed10, line.data(), k), earlier[k]);
                for (int k = phase; k < phase + count; ++k) {
                    EXPECT_EQ(GetSymbol(Layout::Packed10, line.data(), k), (k - phase) % 2 == 0 ? 512u : 64u) << k;
                }
            }
        }
    });
}

TEST(Copy10, CopiesEachPlaneWithItsOwnCount) {
    OnEveryLevel(Copy10, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
        const int counts[3] = {7, 0, 13};
        std::vector<GuardedBuffer> in;
        std::vector<GuardedBuffer> out;
        PixelConversionJob job;
        job.numPlanes = 3;
        for (int p = 0; p < 3; ++p) {
            const size_t bytes = static_cast<size_t>(LayoutBytes(Layout::Packed10, counts[p]));
            in.emplace_back(bytes);
            out.emplace_back(bytes);
            for (int k = 0; k < counts[p]; ++k) PutSymbol(Layout::Packed10, in.back().data(), k, 100 * p + 37 * k);
            job.in[p].lines[0] = in.back().data();
            job.in[p].numSymbols = counts[p];
            job.out[p].lines[0] = out.back().data();
            job.out[p].numSymbols = 9999;  // not read
        }
        EXPECT_EQ(kernel(&job), 0);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(SymbolsOf(Layout::Packed10, out[p].data(), counts[p]),
                      SymbolsOf(Layout::Packed10, in[p].data(), counts[p]))
                << "plane " << p;
        }
    });
}

TEST(PlaneByPlaneKernels, NoPlanesTouchNoBuffer) {
    for (const auto* conversion : AllConversions()) {
        if (!TraitsOf(*conversion).planeByPlane) continue;
        SCOPED_TRACE(NarrowName(*conversion));
        OnEveryLevel(*conversion, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
            PixelConversionJob job;  // null lines: touching one faults
            job.numPlanes = 0;
            job.in[0].numSymbols = 64;
            EXPECT_EQ(kernel(&job), 0);
        });
    }
}

// Three symbols take 30 bits: the reference leaves the fourth byte's top two
// bits as they were, the whole-byte copies take them from the input.
TEST(Copy10, ThreeSymbolsEndInsideTheFourthByte) {
    const Bytes input = {0x11, 0x22, 0x33, 0xC4};
    OnEveryLevel(Copy10, [&](const ImplLevelInfo& level, PixelConversionKernel kernel) {
        Bytes output(4, 0x00);
        PixelConversionJob job;
        job.numPlanes = 1;
        job.in[0].lines[0] = const_cast<uint8_t*>(input.data());
        job.in[0].numSymbols = 3;
        job.out[0].lines[0] = output.data();
        kernel(&job);
        const uint8_t topBits = level.level == Znapi::PixelConversions::ImplLevels::Reference ? 0x00 : 0xC0;
        EXPECT_EQ(output, (Bytes{0x11, 0x22, 0x33, static_cast<uint8_t>(0x04 | topBits)}));
    });
}

}  // namespace
}  // namespace zntest
