/*
 * Symbol-by-symbol reference for the half-line reorders. The full-order line is split into two
 * Symbols10 views of 4 * runPairs symbols each, and each four-symbol run is copied with Get and
 * Set. Output symbols past 8 * runPairs are not written.
 */
#include "media/pixelconv/kernels/half_line_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {
namespace {

// Run j of the interleaved line is left run j then right run j, four symbols
// each.
struct Halves {
    Symbols10 left;
    Symbols10 right;
};

Halves HalvesOf(const uint8_t* line, int runPairs) {
    const int half = 4 * runPairs;
    // half is a multiple of four, so half * 10 / 8 is the exact byte 5 * runPairs; half 8 puts the
    // right view at byte 10.
    return {Line10(line, half), Line10(line + half * 10 / 8, half)};
}

}  // namespace

int32_t CnvFull_Q2si(const PixelConversionJob* job) {
    const int runPairs = WholeRunPairs(job->in[0].numSymbols);
    const Halves full = HalvesOf(job->in[0].lines[0], runPairs);
    Symbols10 interleaved = Line10(job->out[0].lines[0], 8 * runPairs);
    for (int j = 0; j < runPairs; ++j) {
        for (int k = 0; k < 4; ++k) {
            // For run j = 1, interleaved symbols 8 to 11 come from left symbols 4 to 7, and
            // symbols 12 to 15 come from right symbols 4 to 7.
            interleaved.Set(8 * j + k, full.left.Get(4 * j + k));
            interleaved.Set(8 * j + 4 + k, full.right.Get(4 * j + k));
        }
    }
    return 0;
}

int32_t CnvQ2si_Full(const PixelConversionJob* job) {
    const int runPairs = WholeRunPairs(job->in[0].numSymbols);
    const Symbols10 interleaved = Line10(job->in[0].lines[0], 8 * runPairs);
    Halves full = HalvesOf(job->out[0].lines[0], runPairs);
    for (int j = 0; j < runPairs; ++j) {
        for (int k = 0; k < 4; ++k) {
            full.left.Set(4 * j + k, interleaved.Get(8 * j + k));
            full.right.Set(4 * j + k, interleaved.Get(8 * j + 4 + k));
        }
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
