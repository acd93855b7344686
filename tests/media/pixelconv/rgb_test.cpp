// RGB conversions: the reference's defining values, the chroma of a pair,
// and how far the fixed-point levels may stray from the reference for the
// standard matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::ImplLevels::Reference;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
using Symbols = std::vector<unsigned>;
namespace PC = Znapi::PixelConversions;

struct Standard {
    const char* name;
    double kr;
    double kb;
};

const Standard kStandards[] = {{"BT.601", 0.299, 0.114}, {"BT.709", 0.2126, 0.0722}, {"BT.2020", 0.2627, 0.0593}};

// One line through a kernel with the given standard's matrices.
Symbols Convert(PixelConversionKernel kernel, const Standard& standard, const Symbols& in, int outCount) {
    const std::vector<uint8_t> line = LineOf(Layout::Packed10, in);
    std::vector<uint8_t> out(static_cast<size_t>(LayoutBytes(Layout::Packed10, outCount)), 0);
    PixelConversionJob job;
    FillColourMatrices(job, standard.kr, standard.kb);
    job.in[0].lines[0] = const_cast<uint8_t*>(line.data());
    job.in[0].numSymbols = static_cast<int>(in.size());
    job.out[0].lines[0] = out.data();
    EXPECT_EQ(kernel(&job), 0);
    return SymbolsOf(Layout::Packed10, out.data(), outCount);
}

// Black and full-scale luma with neutral chroma are black and 1020 whatever
// the chroma weights; full scale is 1020, not 1023.
TEST(RgbKernels, ReferenceMapsTheLumaRangeOntoZeroTo1020) {
    const PixelConversionKernel reference = PC::Uyvy10_Rgb10.FindKernel(Reference);
    for (const Standard& standard : kStandards) {
        EXPECT_EQ(Convert(reference, standard, {512, 64, 512, 940}, 6), Symbols({0, 0, 0, 1020, 1020, 1020}))
            << standard.name;
    }
}

TEST(RgbKernels, ReferenceMapsWhiteAndBlackOntoTheLumaRange) {
    const PixelConversionKernel reference = PC::Rgb10_Uyvy10.FindKernel(Reference);
    for (const Standard& standard : kStandards) {
        // B, G, R of a white and a black pixel: Cb, Y0, Cr, Y1.
        EXPECT_EQ(Convert(reference, standard, {1020, 1020, 1020, 0, 0, 0}, 4), Symbols({512, 940, 512, 64}))
            << standard.name;
    }
}

TEST(RgbKernels, ChromaOfAPairComesFromItsFirstPixel) {
    OnEveryLevel(PC::Rgb10_Uyvy10, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
        const Symbols pairs = {100, 700, 300, 0, 0, 1020, 100, 700, 300, 1020, 1020, 0};
        const Symbols out = Convert(kernel, kStandards[1], pairs, 8);
        EXPECT_EQ(out[0], out[4]);
        EXPECT_EQ(out[2], out[6]);
        EXPECT_EQ(out[1], out[5]);
        EXPECT_NE(out[3], out[7]);
    });
}

// The fixed-point levels follow their own formulas; with matrices scaled
// from the floating-point ones they stay within two codes of the reference.
// Mostly within one: the 4:2:2-to-RGB formula truncates up to three terms,
// each by almost one unit at twice the output's scale, and with the BT.709
// weights a few inputs come out two codes apart.
TEST(RgbKernels, FixedPointLevelsStayCloseToTheReference) {
    constexpr int kTolerance = 2;
    Symbols uyvy;
    for (unsigned cb = 0; cb < 1024; cb += 31) {
        for (unsigned y = 0; y < 1024; y += 29) {
            for (unsigned cr = 0; cr < 1024; cr += 37) uyvy.insert(uyvy.end(), {cb, y, cr, 1023 - y});
        }
    }
    Symbols rgb;
    for (unsigned b = 0; b < 1024; b += 27) {
        for (unsigned g = 0; g < 1024; g += 33) {
            for (unsigned r = 0; r < 1024; r += 31) rgb.insert(rgb.end(), {b, g, r, 1023 - r, 1023 - g, b / 2});
        }
    }
    struct Sweep {
        const PixelConversion* conversion;
        const Symbols* in;
        int outCount;
    };
    const Sweep sweeps[] = {{&PC::Uyvy10_Rgb10, &uyvy, static_cast<int>(uyvy.size() / 4 * 6)},
                            {&PC::Rgb10_Uyvy10, &rgb, static_cast<int>(rgb.size() / 6 * 4)}};
    for (const Sweep& sweep : sweeps) {
        for (const Standard& standard : kStandards) {
            const Symbols expected = Convert(sweep.conversion->FindKernel(Reference), standard, *sweep.in, sweep.outCount);
            OnEveryLevel(*sweep.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
                const Symbols actual = Convert(kernel, standard, *sweep.in, sweep.outCount);
                int worst = 0;
                for (size_t k = 0; k < expected.size(); ++k) {
                    worst = std::max(worst, std::abs(static_cast<int>(expected[k]) - static_cast<int>(actual[k])));
                }
                EXPECT_LE(worst, kTolerance) << NarrowName(*sweep.conversion) << ", " << standard.name;
            });
        }
    }
}

}  // namespace
}  // namespace zntest
