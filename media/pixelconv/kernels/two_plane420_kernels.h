// Between pairs of packed 10-bit 4:2:2 lines and packed 10-bit two-plane
// 4:2:0: a luma line for each input line and one chroma line (Cb and Cr
// alternating) for the pair. Going to 4:2:0 takes whole groups of four
// symbols and averages the two lines' chroma, rounded down; coming back
// repeats the one chroma line on both output lines for every luma symbol.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job);
int32_t Yuv420P2_10_Uyvy10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job);
int32_t Yuv420P2_10_Uyvy10(const PixelConversionJob* job);

// `groups` groups of both lines, from group boundaries.
void Uyvy10PairTo420(const uint8_t* upper, const uint8_t* lower, uint8_t* upperLuma, uint8_t* lowerLuma,
                     uint8_t* chroma, int groups);
// `count` luma symbols of both lines and their chroma, from group boundaries.
void Yuv420ToUyvy10Pair(const uint8_t* upperLuma, const uint8_t* lowerLuma, const uint8_t* chroma,
                        uint8_t* upper, uint8_t* lower, int count);
}  // namespace Baseline

// The vector levels also convert to and from 8-bit planes in one pass (the
// 10-bit conversion and the width change).
namespace Ssse3 {
int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job);
int32_t Uyvy10_Yuv420P2_8(const PixelConversionJob* job);
int32_t Yuv420P2_10_Uyvy10(const PixelConversionJob* job);
int32_t Yuv420P2_8_Uyvy10(const PixelConversionJob* job);
}  // namespace Ssse3

namespace Avx2 {
int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job);
}  // namespace Avx2

}  // namespace PixelConversions
}  // namespace Znapi
