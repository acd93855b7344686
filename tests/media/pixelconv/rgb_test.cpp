// RGB conversions: the reference's defining values, the chroma of a pair,
// and how far the fixed-point levels may stray from the reference for the
// standard matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevel;
using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::ImplLevels::Reference;
namespace ImplLevels = Znapi::PixelConversions::ImplLevels;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
using Symbols = std::vector<unsigned>;
namespace PC = Znapi::PixelConversions;

// With the farthest that any fixed-point level strays from the reference,
// measured over every input of the 10-bit range (all 2^30 R, G, B and all
// Y, Cb, Cr): RGB to 4:2:2 one code at every level for the three matrices;
// 4:2:2 to RGB one code, but two with the BT.709 weights, where up to three
// truncations of almost one unit each at twice the output's scale add up.
struct Standard {
    const char* name;
    double kr;
    double kb;
    int rgbToUyvyBound;
    int uyvyToRgbBound;
};

const Standard kStandards[] = {
    {"BT.601", 0.299, 0.114, 1, 1}, {"BT.709", 0.2126, 0.0722, 1, 2}, {"BT.2020", 0.2627, 0.0593, 1, 1}};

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

// The fixed-point levels stay within the bounds measured for each matrix,
// on a sweep of the range that holds its ends.
TEST(RgbKernels, FixedPointLevelsStayCloseToTheReference) {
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
        int Standard::*bound;
    };
    const Sweep sweeps[] = {
        {&PC::Uyvy10_Rgb10, &uyvy, static_cast<int>(uyvy.size() / 4 * 6), &Standard::uyvyToRgbBound},
        {&PC::Rgb10_Uyvy10, &rgb, static_cast<int>(rgb.size() / 6 * 4), &Standard::rgbToUyvyBound}};
    for (const Sweep& sweep : sweeps) {
        for (const Standard& standard : kStandards) {
            const Symbols expected = Convert(sweep.conversion->FindKernel(Reference), standard, *sweep.in, sweep.outCount);
            OnEveryLevel(*sweep.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
                const Symbols actual = Convert(kernel, standard, *sweep.in, sweep.outCount);
                int worst = 0;
                for (size_t k = 0; k < expected.size(); ++k) {
                    worst = std::max(worst, std::abs(static_cast<int>(expected[k]) - static_cast<int>(actual[k])));
                }
                EXPECT_LE(worst, standard.*sweep.bound) << NarrowName(*sweep.conversion) << ", " << standard.name;
            });
        }
    }
}

// The fixed-point formulas, per component, as the tests' own arithmetic.
int Clamp10(int value) { return std::min(std::max(value, 0), 1023); }

// RGB to 4:2:2, row 0 luma, rows 1 and 2 chroma: the baseline's sum of
// 32-bit products over 8192 rounded, and the vector levels' sum of 16-bit
// high halves of products with the codes shifted left by 5.
using RowFormula = unsigned (*)(const int16_t* f, int row, int r, int g, int b);

unsigned BaselineRow(const int16_t* f, int row, int r, int g, int b) {
    const int32_t sum = f[3 * row] * r + f[3 * row + 1] * g + f[3 * row + 2] * b;
    return static_cast<unsigned>(Clamp10(((sum >> 12) + (row == 0 ? 129 : 1025)) >> 1));
}

unsigned VectorRow(const int16_t* f, int row, int r, int g, int b) {
    const auto term = [](int code, int16_t coefficient) { return ((code << 5) * coefficient) >> 16; };
    const auto sum = static_cast<int16_t>(term(r, f[3 * row]) + term(g, f[3 * row + 1]) + term(b, f[3 * row + 2]) +
                                          (row == 0 ? 259 : 2051));
    return static_cast<unsigned>(Clamp10(sum >> 2));
}

Symbols RgbToUyvyByFormula(const Symbols& bgr, const int16_t* f, RowFormula formula) {
    Symbols out;
    for (size_t k = 0; k + 6 <= bgr.size(); k += 6) {
        const auto row = [&](int i, size_t pixel) {
            return formula(f, i, static_cast<int>(bgr[pixel + 2]), static_cast<int>(bgr[pixel + 1]),
                           static_cast<int>(bgr[pixel]));
        };
        out.insert(out.end(), {row(1, k), row(0, k), row(2, k), row(0, k + 3)});
    }
    return out;
}

// 4:2:2 to RGB, the one formula of every fixed-point level, in 16-bit
// two's complement.
Symbols UyvyToRgbByFormula(const Symbols& uyvy, const int16_t* w) {
    const auto luma = [&](unsigned y) { return static_cast<int>((y << 4) * static_cast<uint16_t>(w[0]) >> 16); };
    const auto chroma = [](unsigned c, int16_t weight) { return (static_cast<int>(c << 4) * weight) >> 16; };
    const auto code = [](int sum) { return static_cast<unsigned>(Clamp10(static_cast<int16_t>(sum) >> 1)); };
    Symbols out;
    for (size_t k = 0; k + 4 <= uyvy.size(); k += 4) {
        const unsigned cb = uyvy[k];
        const unsigned cr = uyvy[k + 2];
        for (unsigned y : {uyvy[k + 1], uyvy[k + 3]}) {
            out.push_back(code(w[7] + luma(y) + chroma(cb, w[6])));
            out.push_back(code(w[5] + chroma(cr, w[4]) + luma(y) + chroma(cb, w[3])));
            out.push_back(code(w[2] + luma(y) + chroma(cr, w[1])));
        }
    }
    return out;
}

// The formula of each level of Rgb10_Uyvy10; a level missing here fails.
RowFormula RowFormulaOf(ImplLevel level) {
    if (level == ImplLevels::Baseline) return BaselineRow;
    if (level == ImplLevels::Ssse3) return VectorRow;
    return nullptr;
}

// Pixels (B, G, R) on which the baseline and vector formulas differ, so
// that a level that converts some pixels with the other one shows it.
Symbols PixelsWhereFormulasDiffer(const int16_t* f, std::mt19937& rng, int wanted) {
    Symbols pixels;
    while (static_cast<int>(pixels.size()) < 3 * wanted) {
        const int b = static_cast<int>(rng() % 1024), g = static_cast<int>(rng() % 1024), r = static_cast<int>(rng() % 1024);
        for (int row = 0; row < 3; ++row) {
            if (BaselineRow(f, row, r, g, b) != VectorRow(f, row, r, g, b)) {
                pixels.insert(pixels.end(), {static_cast<unsigned>(b), static_cast<unsigned>(g), static_cast<unsigned>(r)});
                break;
            }
        }
    }
    return pixels;
}

// Every pixel of a line, in the vector blocks and after them, follows the
// level's own formula: lines of every length up to several blocks, made of
// pixels on which the formulas disagree.
TEST(RgbKernels, EveryLevelFollowsItsOwnFormulaAtEveryPlaceInTheLine) {
    std::mt19937 rng(TestSeed());
    for (const Standard& standard : kStandards) {
        PixelConversionJob matrices;
        FillColourMatrices(matrices, standard.kr, standard.kb);
        const Symbols pixels = PixelsWhereFormulasDiffer(matrices.rgbToYcbcrFixed, rng, 70);
        Symbols uyvy(200);
        for (unsigned& symbol : uyvy) symbol = rng() % 1024;
        for (int count = 0; count <= 200; ++count) {
            SCOPED_TRACE(std::string(standard.name) + ", count " + std::to_string(count));
            OnEveryLevel(PC::Rgb10_Uyvy10, [&](const ImplLevelInfo& level, PixelConversionKernel kernel) {
                if (level.level == Reference) return;
                const RowFormula formula = RowFormulaOf(level.level);
                ASSERT_NE(formula, nullptr) << "no formula known for level " << level.name;
                const Symbols in(pixels.begin(), pixels.begin() + count);
                EXPECT_EQ(Convert(kernel, standard, in, count / 6 * 4),
                          RgbToUyvyByFormula(in, matrices.rgbToYcbcrFixed, formula));
            });
            OnEveryLevel(PC::Uyvy10_Rgb10, [&](const ImplLevelInfo& level, PixelConversionKernel kernel) {
                if (level.level == Reference) return;
                const Symbols in(uyvy.begin(), uyvy.begin() + count);
                EXPECT_EQ(Convert(kernel, standard, in, count / 4 * 6), UyvyToRgbByFormula(in, matrices.ycbcrToRgbFixed));
            });
        }
    }
}

}  // namespace
}  // namespace zntest
