/*
 * Swaps the two symbols of each whole pair by index through the line_symbols.h views, reading and
 * writing one 10-bit symbol at a time.
 */
#include "media/pixelconv/kernels/pair_order_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"
#include "media/pixelconv/kernels/luma_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {

int32_t SwapSymbolPairs10(const PixelConversionJob* job) {
    const int pairs = WholePixels(job->in[0].numSymbols);
    const Symbols10 in = Line10(job->in[0].lines[0], 2 * pairs);
    Symbols10 out = Line10(job->out[0].lines[0], 2 * pairs);
    for (int i = 0; i < pairs; ++i) {
        // Both symbols of pair i are read from in by index; for example, pair 1 moves symbol 3
        // into place 2 and symbol 2 into place 3.
        out.Set(2 * i, in.Get(2 * i + 1));
        out.Set(2 * i + 1, in.Get(2 * i));
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
