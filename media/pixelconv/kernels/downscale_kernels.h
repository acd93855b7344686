// Shrinks packed 10-bit 4:2:2 pictures by box averaging, plane by plane:
// Uyvy10_Scale2 makes one output pixel pair of four input pixels across and
// two lines down, Uyvy10_Scale4 of eight across and four down. Sums are
// divided with truncation. Each plane's input count (symbols per input line)
// drives it; a call converts its whole groups (8 or 16 input symbols).
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Uyvy10_Scale2(const PixelConversionJob* job);
int32_t Uyvy10_Scale4(const PixelConversionJob* job);
}  // namespace Reference

// Scales `groups` groups from the start of the input lines (two or four,
// from a group boundary) into the output line.
using ScaleGroups = void (*)(const uint8_t* const* lines, uint8_t* out, int groups);

namespace Baseline {
int32_t Uyvy10_Scale2(const PixelConversionJob* job);
int32_t Uyvy10_Scale4(const PixelConversionJob* job);

void ScaleGroupsBy2(const uint8_t* const* lines, uint8_t* out, int groups);
void ScaleGroupsBy4(const uint8_t* const* lines, uint8_t* out, int groups);
// Every plane below numPlanes with at least one group of `groupSymbols`
// input symbols.
void ScalePlanes(const PixelConversionJob* job, int groupSymbols, ScaleGroups scale);
}  // namespace Baseline

// Two groups per vector step; lines are read and written exactly, with no
// spare bytes after them.
namespace Ssse3 {
int32_t Uyvy10_Scale2(const PixelConversionJob* job);
int32_t Uyvy10_Scale4(const PixelConversionJob* job);
}  // namespace Ssse3

}  // namespace PixelConversions
}  // namespace Znapi
