// The luma-only conversions of the vector levels, written once for SSSE3
// and AVX2 over the lane template (media/blocks/lanes.h).
//
// Included by the vector files only.
#pragma once

#include "media/pixelconv/kernels/luma_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// A pixel is two symbols in and one out; a block half takes eight (20
// bytes in, 10 out). Its second load reaches six bytes past the half: three
// more pixels.
template <class V>
ZN_LANES_INLINE void LumaOfLine(const PixelConversionJob* job) {
    constexpr int kHalfPixels = 8;
    const LineBits<1, 1> bits = {{20}, {10}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<1, 1> at, int units) {
        return WholeBlocks<V::kHalves * kHalfPixels>(bits, at, units, 3, [](const LineSet<1, 1>& block, auto stores) {
            typename V::Reg chroma, luma;
            UnpackSixteenEvenOdd<V>(block.in[0], 20, chroma, luma);
            WriteEight<V, Width::Bits10>(block.out[0], 10, luma, stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfPixels>(bits, lines, WholePixels(job->in[0].numSymbols), blocks);
}

// Eight luma symbols a block half (10 bytes, read 16 at a time: five more
// symbols) to sixteen symbols with neutral chroma.
template <class V>
ZN_LANES_INLINE void LumaToLine(const PixelConversionJob* job) {
    constexpr int kHalfSymbols = 8;
    const LineBits<1, 1> bits = {{10}, {20}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<1, 1> at, int units) {
        return WholeBlocks<V::kHalves * kHalfSymbols>(bits, at, units, 5, [](const LineSet<1, 1>& block, auto stores) {
            const auto luma = UnpackEight10<V>(block.in[0], 10);
            const auto chroma = V::Set(kNeutralChroma);
            WriteChunks10<V>(block.out[0], 20, {V::UnpackLo16(chroma, luma), V::UnpackHi16(chroma, luma)}, stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfSymbols>(bits, lines, job->in[0].numSymbols, blocks);
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
