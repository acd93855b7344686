/*
 * Moves runs between the two line orders with byte copies: the interleaved line alternates
 * five-byte groups from the left and right halves. The right half starts runPairs groups after the
 * left one. A count below eight gives no run pairs and no copies.
 */
#include "media/pixelconv/kernels/half_line_kernels.h"

#include <cstring>

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

constexpr int kGroupBytes = 5;

}  // namespace

// A run of four symbols is one five-byte group: runs move as whole groups.
int32_t CnvFull_Q2si(const PixelConversionJob* job) {
    const int runPairs = WholeRunPairs(job->in[0].numSymbols);
    const uint8_t* left = job->in[0].lines[0];
    // For 16 symbols there are two run pairs, so the right half begins at byte 10.
    const uint8_t* right = left + kGroupBytes * runPairs;
    uint8_t* interleaved = job->out[0].lines[0];
    for (int j = 0; j < runPairs; ++j, interleaved += 2 * kGroupBytes) {
        std::memcpy(interleaved, left + kGroupBytes * j, kGroupBytes);
        std::memcpy(interleaved + kGroupBytes, right + kGroupBytes * j, kGroupBytes);
    }
    return 0;
}

// This is the inverse copy: each interleaved pair of groups is split back into the two halves.
int32_t CnvQ2si_Full(const PixelConversionJob* job) {
    const int runPairs = WholeRunPairs(job->in[0].numSymbols);
    const uint8_t* interleaved = job->in[0].lines[0];
    uint8_t* left = job->out[0].lines[0];
    uint8_t* right = left + kGroupBytes * runPairs;
    for (int j = 0; j < runPairs; ++j, interleaved += 2 * kGroupBytes) {
        std::memcpy(left + kGroupBytes * j, interleaved, kGroupBytes);
        std::memcpy(right + kGroupBytes * j, interleaved + kGroupBytes, kGroupBytes);
    }
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
