// The two-plane 4:2:2 conversions of the vector levels over the lane template
// (see media/blocks/README.md). SSSE3 splits to planes of every width and
// joins packed 10-bit and byte planes (16-bit planes join through the shared
// block of media/blocks/packed10_ssse3.h); AVX2 only splits, to packed 10-bit
// and 16-bit planes. The byte planes compile for SSSE3 alone: the AVX2 lane
// set has no byte-line moves.
//
// Included by the vector files only.
#pragma once

#include "media/pixelconv/kernels/planar422_kernels.h"
#include "media/pixelconv/kernels/two_plane422_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// A unit is a group Cb Y0 Cr Y1; a block half takes four (20 bytes, loads
// of 16 at 0 and 10: two groups more) and gives eight luma and eight chroma
// samples.
template <class V, Width W>
ZN_LANES_INLINE void SplitToTwoPlanes(const PixelConversionJob* job) {
    constexpr int kSample = SampleBits(W);
    constexpr int kHalfGroups = 4;
    const LineBits<1, 2> bits = {{40}, {2 * kSample, 2 * kSample}};
    const LineSet<1, 2> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0], job->out[1].lines[0]}};
    auto blocks = [&](LineSet<1, 2> at, int units) {
        return WholeBlocks<V::kHalves * kHalfGroups>(bits, at, units, 2, [](const LineSet<1, 2>& block, auto stores) {
            constexpr int kEight = EightSamplesBytes(W);
            typename V::Reg chroma, luma;
            UnpackSixteenEvenOdd<V>(block.in[0], 20, chroma, luma);
            WriteEight<V, W>(block.out[0], kEight, luma, stores);
            WriteEight<V, W>(block.out[1], kEight, chroma, stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfGroups>(bits, lines, WholeGroups(job->in[0].numSymbols), blocks);
}

// A unit is a luma sample and its chroma sample; a block half takes eight
// of each and gives sixteen symbols (20 bytes). Packed planes are read 16
// bytes for 10: five samples more.
template <class V, Width W>
ZN_LANES_INLINE void JoinTwoPlanes(const PixelConversionJob* job) {
    constexpr int kSample = SampleBits(W);
    constexpr int kHalfUnits = 8;
    constexpr int kReserve = W == Width::Bits10 ? 5 : 0;
    const LineBits<2, 1> bits = {{kSample, kSample}, {20}};
    const LineSet<2, 1> lines = {{job->in[0].lines[0], job->in[1].lines[0]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<2, 1> at, int units) {
        return WholeBlocks<V::kHalves * kHalfUnits>(bits, at, units, kReserve, [](const LineSet<2, 1>& block, auto stores) {
            constexpr int kEight = EightSamplesBytes(W);
            const auto luma = ReadEight<V, W>(block.in[0], kEight);
            const auto chroma = ReadEight<V, W>(block.in[1], kEight);
            WriteChunks10<V>(block.out[0], 20, {V::UnpackLo16(chroma, luma), V::UnpackHi16(chroma, luma)}, stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfUnits>(bits, lines, job->in[0].numSymbols, blocks);
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
