// The pair swaps of the vector levels, for SSSE3 and AVX2 alike: the shared
// packed 10-bit blocks of the level do the work (for every whole group of a
// line, and for the rest through zero-padded copies). Their stores may
// stream: the kernel that calls this fences them.
//
// Included by the vector files only (see media/blocks/README.md).
#pragma once

#include "media/pixelconv/kernels/luma_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// kSwapPairs(src, dst, samples) is the level's block function, samples a
// multiple of four (its name, in these functions' names, carries the level);
// a unit is a pair, the block two groups.
template <int (*kSwapPairs)(const uint8_t*, uint8_t*, int)>
ZN_LANES_INLINE void SwapPairsOfLine(const PixelConversionJob* job) {
    const LineBits<1, 1> bits = {{20}, {20}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    ConvertUnits<4>(bits, lines, WholePixels(job->in[0].numSymbols), [&](LineSet<1, 1> at, int units) {
        return kSwapPairs(at.in[0], at.out[0], 4 * (units / 2)) / 2;
    });
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
