// The two-plane 4:2:0 conversions of the vector levels over the lane template
// (see media/blocks/README.md), for both plane widths (packed 10-bit and
// bytes). SSSE3 splits and joins at both widths; AVX2 only splits to packed
// 10-bit planes. The byte planes compile for SSSE3 alone: the AVX2 lane set
// has no byte-line moves.
//
// Included by the vector files only.
#pragma once

#include "media/pixelconv/kernels/planar422_kernels.h"
#include "media/pixelconv/kernels/two_plane420_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// A unit is a group Cb Y0 Cr Y1 of both lines; a block half takes four of
// each line (20 bytes, loads of 16 at 0 and 10: two groups more) and gives
// eight luma samples per line and eight chroma samples, the two lines'
// mean rounded down (bytes take it shifted right by 2 more).
template <class V, Width W>
ZN_LANES_INLINE void SplitTo420(const PixelConversionJob* job) {
    constexpr int kSample = SampleBits(W);
    constexpr int kHalfGroups = 4;
    const LineBits<2, 3> bits = {{40, 40}, {2 * kSample, 2 * kSample, 2 * kSample}};
    const LineSet<2, 3> lines = {{job->in[0].lines[0], job->in[0].lines[1]},
                                 {job->out[0].lines[0], job->out[0].lines[1], job->out[1].lines[0]}};
    auto blocks = [&](LineSet<2, 3> at, int units) {
        return WholeBlocks<V::kHalves * kHalfGroups>(bits, at, units, 2, [](const LineSet<2, 3>& block, auto stores) {
            constexpr int kEight = EightSamplesBytes(W);
            typename V::Reg upperChroma, upperLuma, lowerChroma, lowerLuma;
            UnpackSixteenEvenOdd<V>(block.in[0], 20, upperChroma, upperLuma);
            UnpackSixteenEvenOdd<V>(block.in[1], 20, lowerChroma, lowerLuma);
            WriteEight<V, W>(block.out[0], kEight, upperLuma, stores);
            WriteEight<V, W>(block.out[1], kEight, lowerLuma, stores);
            WriteEight<V, W>(block.out[2], kEight, V::ShiftRight(V::Add(upperChroma, lowerChroma), 1), stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfGroups>(bits, lines, WholeGroups(job->in[0].numSymbols), blocks);
}

// A unit is a luma sample of each line and one chroma sample; a block half
// takes eight of each and gives sixteen symbols (20 bytes) per line, the
// chroma repeated on both. Packed planes are read 16 bytes for 10: five
// samples more.
template <class V, Width W>
ZN_LANES_INLINE void JoinFrom420(const PixelConversionJob* job) {
    constexpr int kSample = SampleBits(W);
    constexpr int kHalfUnits = 8;
    constexpr int kReserve = W == Width::Bits10 ? 5 : 0;
    const LineBits<3, 2> bits = {{kSample, kSample, kSample}, {20, 20}};
    const LineSet<3, 2> lines = {{job->in[0].lines[0], job->in[0].lines[1], job->in[1].lines[0]},
                                 {job->out[0].lines[0], job->out[0].lines[1]}};
    auto blocks = [&](LineSet<3, 2> at, int units) {
        return WholeBlocks<V::kHalves * kHalfUnits>(bits, at, units, kReserve, [](const LineSet<3, 2>& block, auto stores) {
            constexpr int kEight = EightSamplesBytes(W);
            const auto chroma = ReadEight<V, W>(block.in[2], kEight);
            for (int line = 0; line < 2; ++line) {
                const auto luma = ReadEight<V, W>(block.in[line], kEight);
                WriteChunks10<V>(block.out[line], 20, {V::UnpackLo16(chroma, luma), V::UnpackHi16(chroma, luma)},
                                 stores);
            }
        });
    };
    ConvertUnits<V::kHalves * kHalfUnits>(bits, lines, job->in[0].numSymbols, blocks);
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
