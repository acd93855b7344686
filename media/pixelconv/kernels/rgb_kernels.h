// Converts between packed 10-bit RGB lines (B, G, R per pixel; code 1020 is
// full intensity) and packed 10-bit 4:2:2 lines (Cb, Y0, Cr, Y1 per pixel
// pair; luma 64 to 940 and chroma 64 to 960 span the RGB range). The colour
// matrix comes with the job, in floating point for the reference level and
// in fixed point for the others; their results agree within a code or two.
//
// Rgb10_Uyvy10 takes whole pairs of pixels (six symbols): chroma comes from
// the first pixel of a pair alone. Uyvy10_Rgb10 takes whole groups (four
// symbols), both pixels using the group's chroma. Results are clamped to 0
// to 1023.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Rgb10_Uyvy10(const PixelConversionJob* job);
int32_t Uyvy10_Rgb10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Rgb10_Uyvy10(const PixelConversionJob* job);
int32_t Uyvy10_Rgb10(const PixelConversionJob* job);

// One line each from a group boundary, with the job's fixed-point matrix:
// `count` input symbols.
void RgbToUyvy10(const uint8_t* src, uint8_t* dst, int count, const int16_t* rgbToYcbcrFixed);
void Uyvy10ToRgb(const uint8_t* src, uint8_t* dst, int count, const int16_t* ycbcrToRgbFixed);
}  // namespace Baseline

namespace Ssse3 {
int32_t Rgb10_Uyvy10(const PixelConversionJob* job);
int32_t Uyvy10_Rgb10(const PixelConversionJob* job);
}  // namespace Ssse3

namespace Avx2 {
int32_t Uyvy10_Rgb10(const PixelConversionJob* job);
}  // namespace Avx2

}  // namespace PixelConversions
}  // namespace Znapi
