/*
 * Splits and joins 4:2:2 lines and three planes by symbol index, one Get or Set per symbol, over
 * views sized to the symbols each line carries.
 */
#include "media/pixelconv/kernels/planar422_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"
#include "media/pixelconv/kernels/luma_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {

int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job) {
    const int groups = WholeGroups(job->in[0].numSymbols);
    const Symbols10 in = Line10(job->in[0].lines[0], 4 * groups);
    Symbols10 y = Line10(job->out[0].lines[0], 2 * groups);
    Symbols10 cb = Line10(job->out[1].lines[0], groups);
    Symbols10 cr = Line10(job->out[2].lines[0], groups);
    // Group k holds Cb, Y0, Cr and Y1 at 4k to 4k+3. For example, group 2 sends symbols 8 and 10
    // to cb[2] and cr[2], and symbols 9 and 11 to y[4] and y[5].
    for (int k = 0; k < groups; ++k) {
        cb.Set(k, in.Get(4 * k));
        y.Set(2 * k, in.Get(4 * k + 1));
        cr.Set(k, in.Get(4 * k + 2));
        y.Set(2 * k + 1, in.Get(4 * k + 3));
    }
    return 0;
}

int32_t Yuv422P10_Uyvy10(const PixelConversionJob* job) {
    // Pairs come from the Y plane's count; each pair takes two Y symbols and one Cb and one Cr
    // symbol.
    const int pairs = WholePixels(job->in[0].numSymbols);
    const Symbols10 y = Line10(job->in[0].lines[0], 2 * pairs);
    const Symbols10 cb = Line10(job->in[1].lines[0], pairs);
    const Symbols10 cr = Line10(job->in[2].lines[0], pairs);
    Symbols10 out = Line10(job->out[0].lines[0], 4 * pairs);
    for (int k = 0; k < pairs; ++k) {
        out.Set(4 * k, cb.Get(k));
        out.Set(4 * k + 1, y.Get(2 * k));
        out.Set(4 * k + 2, cr.Get(k));
        out.Set(4 * k + 3, y.Get(2 * k + 1));
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
