// Built for AVX2 (its name says so; see media/blocks/README.md). The AVX2
// two-plane 4:2:0 kernels.
#include "media/pixelconv/kernels/two_plane420_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job) {
    SplitTo420<Lanes, Width::Bits10>(job);
    return 0;
}

int32_t Uyvy10_Yuv420P2_8(const PixelConversionJob* job) {
    SplitTo420<Lanes, Width::Bits8>(job);
    return 0;
}

int32_t Yuv420P2_10_Uyvy10(const PixelConversionJob* job) {
    JoinFrom420<Lanes, Width::Bits10>(job);
    return 0;
}

int32_t Yuv420P2_8_Uyvy10(const PixelConversionJob* job) {
    JoinFrom420<Lanes, Width::Bits8>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
