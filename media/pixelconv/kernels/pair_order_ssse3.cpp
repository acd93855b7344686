// Built for SSSE3 (its name says so; see media/blocks/README.md). The SSSE3
// pair-order kernels.
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/pair_order_blocks.h"
#include "media/pixelconv/kernels/pair_order_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {

int32_t SwapSymbolPairs10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    SwapPairsOfLine<Blocks::Ssse3::SwapPairs10>(job);
    return 0;
}

// Pairs swapped and cut to their top eight bits by the shared block, 16
// samples a step (the rest through zero-padded copies).
int32_t Uyvy10_Yuyv8(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    const LineBits<1, 1> bits = {{20}, {16}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    ConvertUnits<8>(bits, lines, WholePixels(job->in[0].numSymbols), [](LineSet<1, 1> at, int units) {
        return Blocks::Ssse3::Unpack10To8PairsSwapped(at.in[0], at.out[0], 2 * units) / 2;
    });
    return 0;
}

// Pairs swapped and widened to 16-bit words by the shared block (the
// transform's row), four pairs a step (the rest through zero-padded copies).
int32_t Uyvy10_Yuyv16(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    const LineBits<1, 1> bits = {{20}, {32}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    ConvertUnits<4>(bits, lines, WholePixels(job->in[0].numSymbols), [](LineSet<1, 1> at, int units) {
        return Blocks::Ssse3::Unpack10To16PairsSwapped(at.in[0], at.out[0], 2 * units) / 2;
    });
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
