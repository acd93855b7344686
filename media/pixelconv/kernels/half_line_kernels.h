// Reorders one packed 10-bit 4:2:2 line between the full-line order (left
// half, then right half) and the two-sample-interleave order (runs of four
// symbols, two pixels, taken from the left and the right half in turn).
//
// The count is taken down to a multiple of 8, so that each half is a whole
// number of five-byte groups; symbols after that are not touched.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t CnvFull_Q2si(const PixelConversionJob* job);
int32_t CnvQ2si_Full(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t CnvFull_Q2si(const PixelConversionJob* job);
int32_t CnvQ2si_Full(const PixelConversionJob* job);
}  // namespace Baseline

// Symbols of a line that both conversions handle.
inline int WholeRunPairs(int count) { return count > 0 ? count / 8 : 0; }

}  // namespace PixelConversions
}  // namespace Znapi
