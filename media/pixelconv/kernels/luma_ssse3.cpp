// Built for SSSE3 (its name says so; see media/blocks/README.md). The SSSE3
// luma-only kernels.
#include "media/pixelconv/kernels/luma_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {

// A pixel is two symbols in and one out; a block takes eight (20 bytes in,
// 10 out). Its second load reaches six bytes past it: three more pixels.
int32_t Uyvy10_Y10(const PixelConversionJob* job) {
    const LineBits<1, 1> bits = {{20}, {10}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<1, 1> at, int units) {
        return WholeBlocks<8>(bits, at, units, 3, [](const LineSet<1, 1>& block, auto stores) {
            Lanes::Reg chroma;
            Lanes::Reg luma;
            UnpackSixteenEvenOdd<Lanes>(block.in[0], 0, chroma, luma);
            WriteEight<Lanes, Width::Bits10>(block.out[0], 0, luma, stores);
        });
    };
    ConvertUnits<8>(bits, lines, WholePixels(job->in[0].numSymbols), blocks);
    return 0;
}

// Eight luma symbols (10 bytes, read 16 at a time: five more symbols) to
// sixteen symbols with neutral chroma.
int32_t Y10_Uyvy10(const PixelConversionJob* job) {
    const LineBits<1, 1> bits = {{10}, {20}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<1, 1> at, int units) {
        return WholeBlocks<8>(bits, at, units, 5, [](const LineSet<1, 1>& block, auto stores) {
            const Lanes::Reg luma = UnpackEight10<Lanes>(block.in[0], 0);
            const Lanes::Reg chroma = Lanes::Set(kNeutralChroma);
            WriteChunks10<Lanes>(block.out[0], 0, {Lanes::UnpackLo16(chroma, luma), Lanes::UnpackHi16(chroma, luma)},
                                 stores);
        });
    };
    ConvertUnits<8>(bits, lines, job->in[0].numSymbols, blocks);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
