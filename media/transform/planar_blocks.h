// Block code of the planar, 4:2:0 and luma-only conversions, each function a
// PlanarBlockRun (planar_lines.h) taking the planes in the order that its
// walker gives them. Blocks start at the line's first pixel; stores are
// non-temporal on 16-byte-aligned lines and ordinary elsewhere.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

// The portable class's blocks: SSE2, the baseline of every processor.
namespace Sse2 {

int Uyvy8ToYuv422P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy16ToYuv422P2_16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Yuv422P2_8ToUyvy8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Yuv422P2_16ToUyvy16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy8ToYuv422P8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy16ToYuv422P16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Yuv422P8ToUyvy8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Yuv422P16ToUyvy16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy8ToY8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Yuyv8ToY8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy16ToY16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
// 4:2:0 from a line pair: chroma is the average rounded down.
int Uyvy8ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);

}  // namespace Sse2

// MxTransformSsse3's blocks. Only processors with SSSE3 may call them.
namespace Ssse3 {

int Uyvy8ToYuv422P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy16ToYuv422P2_16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy8ToYuv422P8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy16ToYuv422P16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy8ToY8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
int Uyvy16ToY16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
// 4:2:0 from a line pair in blocks of 16 pixels while 16 remain, chroma the
// average rounded UP (the rounding of the byte-average instruction): the
// variant's documented difference from the portable class.
int Uyvy8ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);
// 4:2:0 from packed 10-bit, with the portable results.
int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);

}  // namespace Ssse3

// MxTransformAvx2's blocks. Only processors with AVX2 may call them.
namespace Avx2 {

// 4:2:0 from packed 10-bit, with the portable results.
int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels);

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
