// Blank_Uyvy10 fills a packed 10-bit 4:2:2 line with the blanking level
// (chroma 512, luma 64), pair by pair, and continues a line across calls by
// the phase; Copy10 copies packed 10-bit lines unchanged, plane by plane.
#pragma once

#include <cstdint>

#include "media/pixelconv/kernels/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

constexpr unsigned kBlankChroma = 512;
constexpr unsigned kBlankLuma = 64;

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

}  // namespace PixelConversions
}  // namespace Znapi
