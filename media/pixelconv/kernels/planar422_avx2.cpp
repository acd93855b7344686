// Built for AVX2 (its name says so; see media/blocks/README.md). The AVX2
// three-plane 4:2:2 kernel.
#include "media/pixelconv/kernels/planar422_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job) {
    SplitToThreePlanes<Lanes, Width::Bits10>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
