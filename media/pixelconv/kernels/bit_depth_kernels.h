// Changes the width of every symbol of up to three planes, plane by plane:
// 10-bit packed to 16-bit words (the value unchanged in the low ten bits) or
// to bytes (shifted right by 2), 16-bit words to 10-bit packed (their low ten
// bits) and bytes to 10-bit packed (shifted left by 2). Each plane is
// converted with its own input count.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Cnv10_16(const PixelConversionJob* job);
int32_t Cnv10_8(const PixelConversionJob* job);
int32_t Cnv16_10(const PixelConversionJob* job);
int32_t Cnv8_10(const PixelConversionJob* job);
}  // namespace Reference

// Converts one line of `count` symbols from the start of a five-byte group.
using LineConversion = void (*)(const uint8_t* src, uint8_t* dst, int count);

namespace Baseline {
int32_t Cnv10_16(const PixelConversionJob* job);
int32_t Cnv10_8(const PixelConversionJob* job);
int32_t Cnv16_10(const PixelConversionJob* job);
int32_t Cnv8_10(const PixelConversionJob* job);

// One line each, `count` symbols from the start of a five-byte group; the
// kernels of every level finish their lines with them.
void Packed10ToWords(const uint8_t* src, uint8_t* dst, int count);
void Packed10ToBytes(const uint8_t* src, uint8_t* dst, int count);
void WordsToPacked10(const uint8_t* src, uint8_t* dst, int count);
void BytesToPacked10(const uint8_t* src, uint8_t* dst, int count);

// The first line of every input plane below numPlanes into the first line of
// the same output plane, each with its own count (planes without symbols
// are skipped). The vector kernels that call it fence the stores of their
// line routines.
void ConvertPlanes(const PixelConversionJob* job, LineConversion convert);
}  // namespace Baseline

// The vector levels. Their line routines convert whole vector steps and hand
// the rest of the line to the level below.
namespace Ssse3 {
int32_t Cnv10_16(const PixelConversionJob* job);
int32_t Cnv10_8(const PixelConversionJob* job);
int32_t Cnv16_10(const PixelConversionJob* job);
int32_t Cnv8_10(const PixelConversionJob* job);

void Packed10ToWords(const uint8_t* src, uint8_t* dst, int count);
void BytesToPacked10(const uint8_t* src, uint8_t* dst, int count);
}  // namespace Ssse3

namespace Avx2 {
int32_t Cnv10_16(const PixelConversionJob* job);
int32_t Cnv10_8(const PixelConversionJob* job);
int32_t Cnv16_10(const PixelConversionJob* job);
int32_t Cnv8_10(const PixelConversionJob* job);
}  // namespace Avx2

}  // namespace PixelConversions
}  // namespace Znapi
