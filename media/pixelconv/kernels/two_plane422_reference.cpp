/*
 * Scalar forms of the two-plane 4:2:2 split and join: each symbol is moved one at a time through
 * 10-bit line views, with chroma at even and luma at odd positions of the interleaved line.
 */
#include "media/pixelconv/kernels/two_plane422_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"
#include "media/pixelconv/kernels/planar422_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {

// Input symbol 2i is chroma sample i, symbol 2i + 1 luma sample i.
int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job) {
    // Each input group of four symbols holds two luma and two chroma samples, so each plane gets
    // twice the group count.
    const int samples = 2 * WholeGroups(job->in[0].numSymbols);
    const Symbols10 in = Line10(job->in[0].lines[0], 2 * samples);
    Symbols10 luma = Line10(job->out[0].lines[0], samples);
    Symbols10 chroma = Line10(job->out[1].lines[0], samples);
    for (int i = 0; i < samples; ++i) {
        chroma.Set(i, in.Get(2 * i));
        luma.Set(i, in.Get(2 * i + 1));
    }
    return 0;
}

int32_t Yuv422P2_10_Uyvy10(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    const Symbols10 luma = Line10(job->in[0].lines[0], count);
    const Symbols10 chroma = Line10(job->in[1].lines[0], count);
    Symbols10 out = Line10(job->out[0].lines[0], 2 * count);
    for (int i = 0; i < count; ++i) {
        // The luma count drives the join: two output symbols per luma sample, so count 3 writes C0
        // Y0 C1 Y1 C2 Y2.
        out.Set(2 * i, chroma.Get(i));
        out.Set(2 * i + 1, luma.Get(i));
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
