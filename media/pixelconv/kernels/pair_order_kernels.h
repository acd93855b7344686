// Exchanges the two symbols of every pair of a packed 10-bit line: Cb, Y0,
// Cr, Y1 becomes Y0, Cb, Y1, Cr and back, so one kernel per level serves
// Uyvy10_Yuyv10 and Yuyv10_Uyvy10. Whole pairs only: an odd last symbol is
// not converted.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t SwapSymbolPairs10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t SwapSymbolPairs10(const PixelConversionJob* job);

// `pairs` pairs of one line, from a group boundary.
void SwapPairs10(const uint8_t* src, uint8_t* dst, int pairs);
}  // namespace Baseline

// The SSSE3 level also swaps into 16-bit words and bytes in one pass.
namespace Ssse3 {
int32_t SwapSymbolPairs10(const PixelConversionJob* job);
int32_t Uyvy10_Yuyv16(const PixelConversionJob* job);
int32_t Uyvy10_Yuyv8(const PixelConversionJob* job);
}  // namespace Ssse3

namespace Avx2 {
int32_t SwapSymbolPairs10(const PixelConversionJob* job);
}  // namespace Avx2

}  // namespace PixelConversions
}  // namespace Znapi
