// Between packed 10-bit 4:2:2 lines (Cb, Y0, Cr, Y1 per pixel pair) and
// three packed 10-bit planes: Y, and Cb and Cr at half the luma width. The
// split takes whole groups of four input symbols; the join whole pixel pairs
// (an odd last luma sample is not read).
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job);
int32_t Yuv422P10_Uyvy10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job);
int32_t Yuv422P10_Uyvy10(const PixelConversionJob* job);

// `groups` input groups into the three planes, from group boundaries.
void Uyvy10ToPlanes(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int groups);
// `pairs` pixel pairs from the three planes, from group boundaries.
void PlanesToUyvy10(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int pairs);
}  // namespace Baseline

// The vector levels also convert to and from 16-bit and 8-bit planes in one
// pass (the 10-bit conversion and the width change).
namespace Ssse3 {
int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job);
int32_t Uyvy10_Yuv422P16(const PixelConversionJob* job);
int32_t Uyvy10_Yuv422P8(const PixelConversionJob* job);
int32_t Yuv422P10_Uyvy10(const PixelConversionJob* job);
int32_t Yuv422P16_Uyvy10(const PixelConversionJob* job);
int32_t Yuv422P8_Uyvy10(const PixelConversionJob* job);
}  // namespace Ssse3

namespace Avx2 {
int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job);
}  // namespace Avx2

// Whole groups of a 4:2:2 line of `count` symbols.
inline int WholeGroups(int count) { return count > 0 ? count / 4 : 0; }

}  // namespace PixelConversions
}  // namespace Znapi
