#include "media/pixelconv/kernels/blank_copy_kernels.h"

#include <algorithm>
#include <cstring>

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

int Bytes10(int count) { return static_cast<int>((10 * int64_t{count} + 7) / 8); }

}  // namespace

int BlankPairs(uint8_t* byte, int phase, int pairs) {
    Blocks::Packed10Writer line(byte, phase);
    // Pairs move the phase by two: from phase 2 one pair reaches a group
    // boundary, from an odd phase none does.
    for (; pairs > 0 && line.phase() != 0; --pairs) {
        line.Put(kBlankChroma);
        line.Put(kBlankLuma);
    }
    uint8_t* group = line.byte();
    for (; pairs >= 2 && line.phase() == 0; pairs -= 2, group += 5) {
        std::memcpy(group, kBlankGroup, sizeof kBlankGroup);
    }
    Blocks::Packed10Writer rest(group, line.phase());
    for (; pairs > 0; --pairs) {
        rest.Put(kBlankChroma);
        rest.Put(kBlankLuma);
    }
    return rest.phase();
}

int32_t Blank_Uyvy10(const PixelConversionJob* job) {
    const int pairs = job->out[0].numSymbols / 2;
    if (pairs < 1) return job->phase;
    return BlankPairs(job->out[0].lines[0], job->phase, pairs);
}

// Whole bytes: the bits after the last symbol come from the input.
int32_t Copy10(const PixelConversionJob* job) {
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        if (count <= 0) continue;
        std::memcpy(job->out[plane].lines[0], job->in[plane].lines[0], Bytes10(count));
    }
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
