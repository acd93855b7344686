// Between packed 10-bit 4:2:2 lines and two packed 10-bit planes: luma, and
// chroma with Cb and Cr alternating (as many chroma as luma samples). The
// split takes whole groups of four input symbols at every level; the join
// every luma sample (an odd last one with its chroma sample).
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job);
int32_t Yuv422P2_10_Uyvy10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job);
int32_t Yuv422P2_10_Uyvy10(const PixelConversionJob* job);

// `groups` input groups into the two planes, from group boundaries.
void Uyvy10ToTwoPlanes(const uint8_t* src, uint8_t* luma, uint8_t* chroma, int groups);
// `count` luma symbols and their chroma, from group boundaries.
void TwoPlanesToUyvy10(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, int count);
}  // namespace Baseline

// The vector levels also convert to and from 16-bit and 8-bit planes in one
// pass (the 10-bit conversion and the width change).
namespace Ssse3 {
int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job);
int32_t Uyvy10_Yuv422P2_16(const PixelConversionJob* job);
int32_t Uyvy10_Yuv422P2_8(const PixelConversionJob* job);
int32_t Yuv422P2_10_Uyvy10(const PixelConversionJob* job);
int32_t Yuv422P2_16_Uyvy10(const PixelConversionJob* job);
int32_t Yuv422P2_8_Uyvy10(const PixelConversionJob* job);
}  // namespace Ssse3

namespace Avx2 {
int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job);
int32_t Uyvy10_Yuv422P2_16(const PixelConversionJob* job);
}  // namespace Avx2

}  // namespace PixelConversions
}  // namespace Znapi
