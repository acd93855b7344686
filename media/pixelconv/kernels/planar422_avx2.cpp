// Built for AVX2 (its name says so; see media/blocks/README.md). The AVX2
// three-plane 4:2:2 kernels.
#include "media/pixelconv/kernels/planar422_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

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

int32_t Yuv422P8_Uyvy10(const PixelConversionJob* job) {
    JoinThreePlanes<Lanes, Width::Bits8>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
