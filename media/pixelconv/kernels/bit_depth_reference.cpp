#include "media/pixelconv/kernels/bit_depth_kernels.h"

#include <algorithm>

#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {
namespace {

// Symbol k of every plane's input line, mapped, becomes symbol k of its
// output line; 10-bit output symbols are merged, so the bits after the last
// one keep their value.
template <typename In, typename Out, typename Map>
void ConvertPlanes(const PixelConversionJob* job, In (*inLine)(const uint8_t*, int),
                   Out (*outLine)(const uint8_t*, int), Map map) {
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        const In in = inLine(job->in[plane].lines[0], count);
        Out out = outLine(job->out[plane].lines[0], count);
        for (int k = 0; k < count; ++k) out.Set(k, map(in.Get(k)));
    }
}

}  // namespace

int32_t Cnv10_16(const PixelConversionJob* job) {
    ConvertPlanes(job, Line10, Line16, [](uint32_t v) { return v; });
    return 0;
}

int32_t Cnv10_8(const PixelConversionJob* job) {
    ConvertPlanes(job, Line10, Line8, [](uint32_t v) { return v >> 2; });
    return 0;
}

int32_t Cnv16_10(const PixelConversionJob* job) {
    ConvertPlanes(job, Line16, Line10, [](uint32_t v) { return v & 0x3FF; });
    return 0;
}

int32_t Cnv8_10(const PixelConversionJob* job) {
    ConvertPlanes(job, Line8, Line10, [](uint32_t v) { return v << 2; });
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
