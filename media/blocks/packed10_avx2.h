// AVX2 blocks of packed 10-bit lines: functions of packed10_ssse3.h (all but
// the unpacking to 16-bit samples) with the same contracts and results, each converting twice the samples of its
// SSSE3 twin per step and handing what is left of a line to the twin. Only
// processors with AVX2 (and so SSSE3) may call them.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Blocks {
namespace Avx2 {

int Unpack10To8(const uint8_t* src, uint8_t* dst, int samples);
int Unpack10To8PairsSwapped(const uint8_t* src, uint8_t* dst, int samples);

int Pack16To10(const uint8_t* src, uint8_t* dst, int samples);
int PackTwoPlanes16To10(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, int pixels);
int PackThreePlanes16To10(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                          int pixels);

int SwapPairs10(const uint8_t* src, uint8_t* dst, int samples);
int Packed10LsbToMsb(const uint8_t* src, uint8_t* dst, int samples);

int Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int samples);
int V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int samples);

}  // namespace Avx2
}  // namespace Blocks
}  // namespace Znapi
