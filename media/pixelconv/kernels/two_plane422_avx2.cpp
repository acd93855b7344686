// Built for AVX2 (its name says so; see media/blocks/README.md). The AVX2
// two-plane 4:2:2 kernels.
#include "media/pixelconv/kernels/two_plane422_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job) {
    SplitToTwoPlanes<Lanes, Width::Bits10>(job);
    return 0;
}

int32_t Uyvy10_Yuv422P2_16(const PixelConversionJob* job) {
    SplitToTwoPlanes<Lanes, Width::Bits16>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
