#include "media/pixelconv/kernels/pair_order_kernels.h"

#include "media/blocks/packed10_scalar.h"
#include "media/pixelconv/kernels/luma_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

// Symbols 0 and 2 of a group (bits 0-9 and 20-29).
constexpr uint64_t kEvenSymbols = 0x3FF003FF;

}  // namespace

// A group at a time: the even symbols move up ten bits, the odd ones down.
void SwapPairs10(const uint8_t* src, uint8_t* dst, int pairs) {
    int i = 0;
    for (; pairs - i >= 2; i += 2, src += 5, dst += 5) {
        const uint64_t group = Blocks::LoadGroup10(src);
        Blocks::StoreGroup10(dst, (group & kEvenSymbols) << 10 | (group >> 10 & kEvenSymbols));
    }
    if (i < pairs) {
        Blocks::Packed10Reader in(src);
        Blocks::Packed10Writer out(dst);
        const unsigned first = in.Next();
        out.Put(in.Next());
        out.Put(first);
    }
}

int32_t SwapSymbolPairs10(const PixelConversionJob* job) {
    SwapPairs10(job->in[0].lines[0], job->out[0].lines[0], WholePixels(job->in[0].numSymbols));
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
