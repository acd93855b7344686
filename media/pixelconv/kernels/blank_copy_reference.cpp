#include "media/pixelconv/kernels/blank_copy_kernels.h"

#include <algorithm>

#include "media/blocks/packed10_scalar.h"
#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {

// Symbol by symbol with whole-byte stores of each symbol's high bits. The
// first symbol's low bits share a byte with the symbol before it: only the
// bits from the symbol up are cleared there, so a line continued at a later
// phase keeps what lies before it and reads right whatever the byte held.
int32_t Blank_Uyvy10(const PixelConversionJob* job) {
    const int pairs = job->out[0].numSymbols / 2;
    if (pairs < 1) return job->phase;
    Blocks::Packed10Writer line(job->out[0].lines[0], job->phase);
    for (int pair = 0; pair < pairs; ++pair) {
        line.Put(kBlankChroma);
        line.Put(kBlankLuma);
    }
    return line.phase();
}

// The bits after the last symbol keep their value.
int32_t Copy10(const PixelConversionJob* job) {
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        const Symbols10 in = Line10(job->in[plane].lines[0], count);
        Symbols10 out = Line10(job->out[plane].lines[0], count);
        for (int k = 0; k < count; ++k) out.Set(k, in.Get(k));
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
