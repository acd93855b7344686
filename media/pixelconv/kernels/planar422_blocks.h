// The three-plane 4:2:2 conversions of the vector levels over the lane
// template (see media/blocks/README.md): the interleaved line is always packed
// 10-bit, the planes packed 10-bit, 16-bit words or bytes. SSSE3 splits to
// planes of every width and joins packed 10-bit and byte planes (16-bit
// planes join through the shared block of media/blocks/packed10_ssse3.h);
// AVX2 only splits, to packed 10-bit planes. The byte planes compile for
// SSSE3 alone: the AVX2 lane set has no byte-line moves.
//
// Included by the vector files only.
#pragma once

#include "media/pixelconv/kernels/luma_kernels.h"
#include "media/pixelconv/kernels/planar422_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// A unit is a group Cb Y0 Cr Y1; a block half takes eight (40 bytes, four
// loads of 16 at distances of 10: the last reaches six bytes, two groups,
// past the half) and gives sixteen luma, eight Cb and eight Cr samples.
template <class V, Width W>
ZN_LANES_INLINE void SplitToThreePlanes(const PixelConversionJob* job) {
    constexpr int kSample = SampleBits(W);
    constexpr int kHalfGroups = 8;
    const LineBits<1, 3> bits = {{40}, {2 * kSample, kSample, kSample}};
    const LineSet<1, 3> lines = {{job->in[0].lines[0]},
                                 {job->out[0].lines[0], job->out[1].lines[0], job->out[2].lines[0]}};
    auto blocks = [&](LineSet<1, 3> at, int units) {
        return WholeBlocks<V::kHalves * kHalfGroups>(bits, at, units, 2, [](const LineSet<1, 3>& block, auto stores) {
            constexpr int kEight = EightSamplesBytes(W);
            const uint8_t* in = block.in[0];
            typename V::Reg chroma01, luma01, chroma23, luma23, cb, cr;
            UnpackSixteenEvenOdd<V>(in, 40, chroma01, luma01);
            UnpackSixteenEvenOdd<V>(in + 20, 40, chroma23, luma23);
            SplitEvenOdd<V>(chroma01, chroma23, cb, cr);
            if constexpr (W == Width::Bits10) {
                WriteChunks10<V>(block.out[0], 2 * kEight, {luma01, luma23}, stores);
            } else {
                WriteEight<V, W>(block.out[0], 2 * kEight, luma01);
                WriteEight<V, W>(block.out[0] + kEight, 2 * kEight, luma23);
            }
            WriteEight<V, W>(block.out[1], kEight, cb, stores);
            WriteEight<V, W>(block.out[2], kEight, cr, stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfGroups>(bits, lines, WholeGroups(job->in[0].numSymbols), blocks);
}

// A unit is a pixel pair; a block half takes eight (sixteen luma, eight Cb
// and eight Cr samples) and gives 40 bytes. Packed planes are read 16 bytes
// for 10: the chroma reads reach five samples past the half.
template <class V, Width W>
ZN_LANES_INLINE void JoinThreePlanes(const PixelConversionJob* job) {
    constexpr int kSample = SampleBits(W);
    constexpr int kHalfPairs = 8;
    constexpr int kReserve = W == Width::Bits10 ? 5 : 0;
    const LineBits<3, 1> bits = {{2 * kSample, kSample, kSample}, {40}};
    const LineSet<3, 1> lines = {{job->in[0].lines[0], job->in[1].lines[0], job->in[2].lines[0]},
                                 {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<3, 1> at, int units) {
        return WholeBlocks<V::kHalves * kHalfPairs>(bits, at, units, kReserve, [](const LineSet<3, 1>& block, auto stores) {
            constexpr int kEight = EightSamplesBytes(W);
            const auto luma01 = ReadEight<V, W>(block.in[0], 2 * kEight);
            const auto luma23 = ReadEight<V, W>(block.in[0] + kEight, 2 * kEight);
            const auto cb = ReadEight<V, W>(block.in[1], kEight);
            const auto cr = ReadEight<V, W>(block.in[2], kEight);
            const auto chroma01 = V::UnpackLo16(cb, cr);
            const auto chroma23 = V::UnpackHi16(cb, cr);
            WriteChunks10<V>(block.out[0], 40,
                             {V::UnpackLo16(chroma01, luma01), V::UnpackHi16(chroma01, luma01),
                              V::UnpackLo16(chroma23, luma23), V::UnpackHi16(chroma23, luma23)},
                             stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfPairs>(bits, lines, WholePixels(job->in[0].numSymbols), blocks);
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
