// Blank_Uyvy10 fills a packed 10-bit 4:2:2 line with the blanking level
// (chroma 512, luma 64), pair by pair, and continues a line across calls by
// the phase; Copy10 copies packed 10-bit lines unchanged, plane by plane.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

constexpr unsigned kBlankChroma = 512;
constexpr unsigned kBlankLuma = 64;
// A whole group from phase 0: Cb 512, Y 64, Cr 512, Y 64.
constexpr uint8_t kBlankGroup[5] = {0x00, 0x02, 0x01, 0x20, 0x10};

namespace Reference {
int32_t Blank_Uyvy10(const PixelConversionJob* job);
int32_t Copy10(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Blank_Uyvy10(const PixelConversionJob* job);
int32_t Copy10(const PixelConversionJob* job);

// Writes `pairs` blanking pairs from `phase`, the first byte addressed as the
// job's line pointer is; returns the phase reached.
int BlankPairs(uint8_t* byte, int phase, int pairs);
}  // namespace Baseline

namespace Ssse3 {
int32_t Blank_Uyvy10(const PixelConversionJob* job);
int32_t Copy10(const PixelConversionJob* job);
}  // namespace Ssse3

}  // namespace PixelConversions
}  // namespace Znapi
