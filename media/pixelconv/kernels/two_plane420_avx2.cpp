// Built for AVX2 (its name says so; see media/blocks/README.md). The AVX2
// two-plane 4:2:0 kernel.
#include "media/pixelconv/kernels/two_plane420_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job) {
    SplitTo420<Lanes, Width::Bits10>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
