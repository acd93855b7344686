// The AVX2 RGB kernel. Built for AVX2 (its name says so; see
// media/blocks/README.md).
#include "media/pixelconv/kernels/rgb_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t Uyvy10_Rgb10(const PixelConversionJob* job) {
    Uyvy10ToRgbLine<Lanes>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
