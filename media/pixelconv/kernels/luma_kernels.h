// Between packed 10-bit 4:2:2 lines and packed 10-bit luma alone:
// Uyvy10_Y10 keeps the luma of every whole pixel (half the input count,
// rounded down, at every level), Y10_Uyvy10 pairs every luma symbol with
// neutral chroma (512).
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

constexpr unsigned kNeutralChroma = 512;

namespace Reference {
int32_t Uyvy10_Y10(const PixelConversionJob* job);
int32_t Y10_Uyvy10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Uyvy10_Y10(const PixelConversionJob* job);
int32_t Y10_Uyvy10(const PixelConversionJob* job);

// One line each from a group boundary: `pixels` luma symbols out, or
// `count` luma symbols in.
void Uyvy10ToLuma(const uint8_t* src, uint8_t* dst, int pixels);
void LumaToUyvy10(const uint8_t* src, uint8_t* dst, int count);
}  // namespace Baseline

namespace Ssse3 {
int32_t Uyvy10_Y10(const PixelConversionJob* job);
int32_t Y10_Uyvy10(const PixelConversionJob* job);
}  // namespace Ssse3

// Pixels of a 4:2:2 line of `count` symbols.
inline int WholePixels(int count) { return count > 0 ? count / 2 : 0; }

}  // namespace PixelConversions
}  // namespace Znapi
