// Changes the width of every symbol of up to three planes, plane by plane:
// 10-bit packed to 16-bit words (the value unchanged in the low ten bits) or
// to bytes (shifted right by 2), 16-bit words to 10-bit packed (their low ten
// bits) and bytes to 10-bit packed (shifted left by 2). Each plane is
// converted with its own input count.
#pragma once

#include <cstdint>

#include "media/pixelconv/kernels/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Cnv10_16(const PixelConversionJob* job);
int32_t Cnv10_8(const PixelConversionJob* job);
int32_t Cnv16_10(const PixelConversionJob* job);
int32_t Cnv8_10(const PixelConversionJob* job);
}  // namespace Reference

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
}  // namespace Baseline

}  // namespace PixelConversions
}  // namespace Znapi
