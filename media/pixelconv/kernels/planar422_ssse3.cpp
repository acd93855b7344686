// Built for SSSE3 (its name says so; see media/blocks/README.md). The SSSE3
// three-plane 4:2:2 kernels.
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/planar422_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {

int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job) {
    SplitToThreePlanes<Lanes, Width::Bits10>(job);
    return 0;
}

int32_t Uyvy10_Yuv422P16(const PixelConversionJob* job) {
    SplitToThreePlanes<Lanes, Width::Bits16>(job);
    return 0;
}

int32_t Uyvy10_Yuv422P8(const PixelConversionJob* job) {
    SplitToThreePlanes<Lanes, Width::Bits8>(job);
    return 0;
}

int32_t Yuv422P10_Uyvy10(const PixelConversionJob* job) {
    JoinThreePlanes<Lanes, Width::Bits10>(job);
    return 0;
}

// The shared block joins 16-bit planes four pixels at a time (the rest
// through zero-padded copies); its non-temporal stores are fenced.
int32_t Yuv422P16_Uyvy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    const LineBits<3, 1> bits = {{32, 16, 16}, {40}};
    const LineSet<3, 1> lines = {{job->in[0].lines[0], job->in[1].lines[0], job->in[2].lines[0]},
                                 {job->out[0].lines[0]}};
    ConvertUnits<2>(bits, lines, WholePixels(job->in[0].numSymbols), [](LineSet<3, 1> at, int pairs) {
        return Blocks::Ssse3::PackThreePlanes16To10(at.in[0], at.in[1], at.in[2], at.out[0], 2 * pairs) / 2;
    });
    return 0;
}

int32_t Yuv422P8_Uyvy10(const PixelConversionJob* job) {
    JoinThreePlanes<Lanes, Width::Bits8>(job);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
