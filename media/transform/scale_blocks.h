// Block code of the down-scaling operations, each function a ScaleBlockRun
// (scale_lines.h), with the results of the per-group code.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

// The portable class's blocks: SSE2.
namespace Sse2 {

int Scale2Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale4Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale2Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale4Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale2Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale4Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);

}  // namespace Sse2

// MxTransformSsse3's blocks: 16 output bytes each. Only processors with SSSE3
// may call them.
namespace Ssse3 {

int Scale2Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale2Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);

}  // namespace Ssse3

// MxTransformAvx2's blocks: four output groups each (eight for 8-bit
// samples), packed 10-bit samples spread by byte shuffles. Only processors
// with AVX2 may call them.
namespace Avx2 {

int Scale2Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale4Uyvy8Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale2Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale4Uyvy16Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale2Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);
int Scale4Uyvy10Blocks(const uint8_t* const* lines, uint8_t* dst, int groups);

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
