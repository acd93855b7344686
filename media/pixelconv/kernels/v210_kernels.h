// V210: three 10-bit symbols per little-endian 32-bit word, in slots 0, 1 and
// 2 at bits 0-9, 10-19 and 20-29, bits 30-31 zero. Uyvy10_V210 and
// V210_Uyvy10 convert between packed 10-bit lines and V210 words, driven by
// the input count; Pack_V210 writes a run of symbols read from slot 0 of
// its input into words from slot `phase` on, Unpack_V210 reads a run from
// slot `phase` on into words from slot 0. Both are driven by the output
// count and return the slot that follows the run.
//
// Writing slot s keeps only the slots below s of its word: slot 0 begins a
// word, and a run that ends inside a word leaves its later slots (and bits
// 30-31) zero, also in a word that a continued run found holding data.
#pragma once

#include <cstdint>

#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

namespace Reference {
int32_t Uyvy10_V210(const PixelConversionJob* job);
int32_t V210_Uyvy10(const PixelConversionJob* job);
int32_t Pack_V210(const PixelConversionJob* job);
int32_t Unpack_V210(const PixelConversionJob* job);
}  // namespace Reference

namespace Baseline {
int32_t Uyvy10_V210(const PixelConversionJob* job);
int32_t V210_Uyvy10(const PixelConversionJob* job);
int32_t Pack_V210(const PixelConversionJob* job);
int32_t Unpack_V210(const PixelConversionJob* job);

// One line each, `count` symbols from a group and word boundary.
void Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int count);
void V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int count);
}  // namespace Baseline

// The vector levels end every call with a store fence: their blocks may
// store non-temporally.
namespace Sse41 {
int32_t Uyvy10_V210(const PixelConversionJob* job);
int32_t V210_Uyvy10(const PixelConversionJob* job);
}  // namespace Sse41

namespace Avx2 {
int32_t Uyvy10_V210(const PixelConversionJob* job);
}  // namespace Avx2

}  // namespace PixelConversions
}  // namespace Znapi
