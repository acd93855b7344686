/*
 * Reference downscale as plain per-symbol arithmetic: for each plane, every output symbol sums its
 * tap symbols over two or four input lines, read through Symbols10 views, and divides by the
 * number of terms. Only whole input groups are used, and the output view is sized to four symbols
 * per group.
 */
#include "media/pixelconv/kernels/downscale_kernels.h"

#include <algorithm>

#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {
namespace {

// Input symbols (within a group of one line) that each output symbol of the
// group averages: Cb, Y, Cr, Y.
constexpr int kScale2Taps[4][2] = {{0, 4}, {1, 3}, {2, 6}, {5, 7}};
constexpr int kScale4Taps[4][4] = {{0, 4, 8, 12}, {1, 3, 5, 7}, {2, 6, 10, 14}, {9, 11, 13, 15}};

template <int kLines, int kTaps>
void ScalePlanes(const PixelConversionJob* job, const int (&taps)[4][kTaps]) {
    // Two lines take groups of 8 symbols and a divisor of 4; four lines take groups of 16 and a
    // divisor of 16.
    constexpr int kGroupSymbols = 8 * kLines / 2;
    constexpr int kDivisor = kLines * kTaps;
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        // A count of zero or below gives no groups, so nothing is set; 20 symbols at scale two
        // give 2 groups.
        const int groups = count > 0 ? count / kGroupSymbols : 0;
        Symbols10 in[kLines];
        for (int line = 0; line < kLines; ++line) in[line] = Line10(job->in[plane].lines[line], count);
        Symbols10 out = Line10(job->out[plane].lines[0], 4 * groups);
        for (int j = 0; j < groups; ++j) {
            for (int k = 0; k < 4; ++k) {
                unsigned sum = 0;
                for (int line = 0; line < kLines; ++line) {
                    for (int tap : taps[k]) sum += in[line].Get(kGroupSymbols * j + tap);
                }
                // At scale four, sixteen symbols of 64 sum to 1024, and 1024 / 16 stores 64.
                out.Set(4 * j + k, sum / kDivisor);
            }
        }
    }
}

}  // namespace

int32_t Uyvy10_Scale2(const PixelConversionJob* job) {
    ScalePlanes<2>(job, kScale2Taps);
    return 0;
}

int32_t Uyvy10_Scale4(const PixelConversionJob* job) {
    ScalePlanes<4>(job, kScale4Taps);
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
