/*
 * Performs the same 4:2:0 split and join as the baseline kernels, one symbol at a time through
 * Line10 views, so each output symbol follows directly from its index.
 */
#include "media/pixelconv/kernels/two_plane420_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"
#include "media/pixelconv/kernels/planar422_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {

int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job) {
    // Each whole group gives two luma and two chroma samples per line: 3 groups give 6 samples,
    // read from 12 symbols of each line.
    const int samples = 2 * WholeGroups(job->in[0].numSymbols);
    const Symbols10 upper = Line10(job->in[0].lines[0], 2 * samples);
    const Symbols10 lower = Line10(job->in[0].lines[1], 2 * samples);
    Symbols10 upperLuma = Line10(job->out[0].lines[0], samples);
    Symbols10 lowerLuma = Line10(job->out[0].lines[1], samples);
    Symbols10 chroma = Line10(job->out[1].lines[0], samples);
    for (int i = 0; i < samples; ++i) {
        upperLuma.Set(i, upper.Get(2 * i + 1));
        lowerLuma.Set(i, lower.Get(2 * i + 1));
        // Even positions hold Cb and Cr; the two lines' values are summed and shifted, so the mean
        // rounds down.
        chroma.Set(i, (upper.Get(2 * i) + lower.Get(2 * i)) >> 1);
    }
    return 0;
}

int32_t Yuv420P2_10_Uyvy10(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    const Symbols10 upperLuma = Line10(job->in[0].lines[0], count);
    const Symbols10 lowerLuma = Line10(job->in[0].lines[1], count);
    const Symbols10 chroma = Line10(job->in[1].lines[0], count);
    Symbols10 upper = Line10(job->out[0].lines[0], 2 * count);
    Symbols10 lower = Line10(job->out[0].lines[1], 2 * count);
    for (int i = 0; i < count; ++i) {
        // Chroma symbol i goes before luma symbol i on both lines, so the chroma line must hold as
        // many symbols as each luma line.
        upper.Set(2 * i, chroma.Get(i));
        upper.Set(2 * i + 1, upperLuma.Get(i));
        lower.Set(2 * i, chroma.Get(i));
        lower.Set(2 * i + 1, lowerLuma.Get(i));
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
