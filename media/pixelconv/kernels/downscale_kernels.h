// Shrinks packed 10-bit 4:2:2 pictures by box averaging, plane by plane:
// Uyvy10_Scale2 makes one output pixel pair of four input pixels across and
// two lines down, Uyvy10_Scale4 of eight across and four down. Sums are
// divided with truncation. Each plane's input count (symbols per input line)
// drives it; a call converts its whole groups (8 or 16 input symbols).
#pragma once

#include <cstdint>

#include "media/pixelconv/kernels/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Uyvy10_Scale2(const PixelConversionJob* job);
int32_t Uyvy10_Scale4(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Uyvy10_Scale2(const PixelConversionJob* job);
int32_t Uyvy10_Scale4(const PixelConversionJob* job);
}  // namespace Baseline

}  // namespace PixelConversions
}  // namespace Znapi
