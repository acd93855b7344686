// Built for SSSE3 (its name says so; see media/blocks/README.md). The
// SSSE3 luma-only kernels.
#include "media/pixelconv/kernels/luma_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {

int32_t Uyvy10_Y10(const PixelConversionJob* job) {
    LumaOfLine<Lanes>(job);
    return 0;
}

int32_t Y10_Uyvy10(const PixelConversionJob* job) {
    LumaToLine<Lanes>(job);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
