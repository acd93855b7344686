// Built for SSSE3 (its name says so; see media/blocks/README.md). The SSSE3
// two-plane 4:2:2 kernels.
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/two_plane422_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {

int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job) {
    SplitToTwoPlanes<Lanes, Width::Bits10>(job);
    return 0;
}

int32_t Uyvy10_Yuv422P2_16(const PixelConversionJob* job) {
    SplitToTwoPlanes<Lanes, Width::Bits16>(job);
    return 0;
}

int32_t Uyvy10_Yuv422P2_8(const PixelConversionJob* job) {
    SplitToTwoPlanes<Lanes, Width::Bits8>(job);
    return 0;
}

int32_t Yuv422P2_10_Uyvy10(const PixelConversionJob* job) {
    JoinTwoPlanes<Lanes, Width::Bits10>(job);
    return 0;
}

// The shared block joins 16-bit planes four samples at a time (the rest
// through zero-padded copies); its non-temporal stores are fenced.
int32_t Yuv422P2_16_Uyvy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    const LineBits<2, 1> bits = {{16, 16}, {20}};
    const LineSet<2, 1> lines = {{job->in[0].lines[0], job->in[1].lines[0]}, {job->out[0].lines[0]}};
    ConvertUnits<4>(bits, lines, job->in[0].numSymbols, [](LineSet<2, 1> at, int samples) {
        return Blocks::Ssse3::PackTwoPlanes16To10(at.in[0], at.in[1], at.out[0], samples);
    });
    return 0;
}

int32_t Yuv422P2_8_Uyvy10(const PixelConversionJob* job) {
    JoinTwoPlanes<Lanes, Width::Bits8>(job);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
