#include "media/pixelconv/kernels/luma_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {

// Driven by the input count, as the other levels are: an output count that
// asks for more pixels than the input holds cannot make it read past it.
int32_t Uyvy10_Y10(const PixelConversionJob* job) {
    const int pixels = WholePixels(job->in[0].numSymbols);
    const Symbols10 in = Line10(job->in[0].lines[0], 2 * pixels);
    Symbols10 out = Line10(job->out[0].lines[0], pixels);
    for (int i = 0; i < pixels; ++i) out.Set(i, in.Get(2 * i + 1));
    return 0;
}

int32_t Y10_Uyvy10(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    const Symbols10 in = Line10(job->in[0].lines[0], count);
    Symbols10 out = Line10(job->out[0].lines[0], 2 * count);
    for (int i = 0; i < count; ++i) {
        out.Set(2 * i, kNeutralChroma);
        out.Set(2 * i + 1, in.Get(i));
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
