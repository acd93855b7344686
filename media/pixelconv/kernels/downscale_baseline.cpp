/*
 * Scalar box averaging for packed 10-bit 4:2:2 lines: each output group of four symbols is built
 * by unpacking whole five-byte input groups into plain arrays, summing fixed taps over two or four
 * lines and dividing with truncation. ScalePlanes runs one group routine over each plane, using
 * the input count only to decide how many whole groups fit. The SSSE3 level calls ScalePlanes and
 * the group routines to finish its lines.
 */
#include "media/pixelconv/kernels/downscale_kernels.h"

#include <algorithm>

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

// Symbols 0 to 4 * kGroups - 1 of one line from kGroups five-byte groups.
template <int kGroups>
struct Unpacked {
    // Group g's four symbols land at indices 4g to 4g + 3.
    explicit Unpacked(const uint8_t* line) {
        for (int g = 0; g < kGroups; ++g) {
            const uint64_t group = Blocks::LoadGroup10(line + 5 * g);
            for (int i = 0; i < 4; ++i) symbol[4 * g + i] = Blocks::GroupSample10(group, i);
        }
    }
    unsigned symbol[4 * kGroups];
};

}  // namespace

// Per output group: the sums of Cb, first Y, Cr and second Y over the lines.
void ScaleGroupsBy2(const uint8_t* const* lines, uint8_t* out, int groups) {
    for (int j = 0; j < groups; ++j, out += 5) {
        // Output group j reads ten bytes, eight symbols, of each of the two lines at offset 10 *
        // j.
        const Unpacked<2> a(lines[0] + 10 * j);
        const Unpacked<2> b(lines[1] + 10 * j);
        // Each sum has four terms; symbols 100, 101, 102 and 103 give 406, and 406 / 4 stores 101.
        const auto sum = [&](int x, int y) { return a.symbol[x] + b.symbol[x] + a.symbol[y] + b.symbol[y]; };
        Blocks::StoreGroup10(out, Blocks::Group10(sum(0, 4) / 4, sum(1, 3) / 4, sum(2, 6) / 4, sum(5, 7) / 4));
    }
}

void ScaleGroupsBy4(const uint8_t* const* lines, uint8_t* out, int groups) {
    for (int j = 0; j < groups; ++j, out += 5) {
        unsigned cb = 0, y0 = 0, cr = 0, y1 = 0;
        for (int line = 0; line < 4; ++line) {
            // Sixteen symbols per line, so each sum has sixteen terms, at most 16 * 1023 = 16368.
            const Unpacked<4> in(lines[line] + 20 * j);
            const unsigned* s = in.symbol;
            cb += s[0] + s[4] + s[8] + s[12];
            y0 += s[1] + s[3] + s[5] + s[7];
            cr += s[2] + s[6] + s[10] + s[14];
            y1 += s[9] + s[11] + s[13] + s[15];
        }
        Blocks::StoreGroup10(out, Blocks::Group10(cb / 16, y0 / 16, cr / 16, y1 / 16));
    }
}

void ScalePlanes(const PixelConversionJob* job, int groupSymbols, ScaleGroups scale) {
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        // Counts below one group, and negative counts, write nothing; 20 symbols in groups of 8
        // give two groups, and the last four symbols are ignored.
        if (count >= groupSymbols) {
            scale(job->in[plane].lines, job->out[plane].lines[0], count / groupSymbols);
        }
    }
}

int32_t Uyvy10_Scale2(const PixelConversionJob* job) {
    ScalePlanes(job, 8, ScaleGroupsBy2);
    return 0;
}

int32_t Uyvy10_Scale4(const PixelConversionJob* job) {
    ScalePlanes(job, 16, ScaleGroupsBy4);
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
