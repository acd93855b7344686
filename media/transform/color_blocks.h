// Block code of the colour conversions, each function a ColorBlockRun
// (color_lines.h).
#pragma once

#include <cstdint>

#include "media/transform/color_matrices.h"

namespace Znapi {
namespace Qlx1_0 {

// The portable class's blocks: SSE2, with the same single-precision steps as
// its per-pair code, lane by lane (the divisions as the exact products of
// split_reciprocal.h), so with the same results.
namespace Sse2 {

int Uyvy8ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy8ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy10ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy10ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Rgb8ToUyvy8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);

}  // namespace Sse2

// MxTransformSsse3's blocks. Only processors with SSSE3 may call them.
namespace Ssse3 {

// Eight pixels per block while 24 samples remain from the block's start.
// Their own rounding: luma scaled by the single-precision 1/219, chroma by
// each coefficient divided by 224 beforehand, the sum times 255 rounded to
// the nearest integer (ties to even), clamped to 0..255. They differ from
// the portable class only where a value lies within rounding of a half.
int Uyvy8ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy8ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);

// The portable class's steps and results.
int Uyvy10ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy10ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
// Eight pixels per block while 32 samples (bytes) remain: the portable
// class's steps and results.
int Rgb8ToUyvy8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);

}  // namespace Ssse3

// MxTransformAvx2's blocks, sixteen pixels each. Only processors with AVX2
// may call them.
namespace Avx2 {

// The SSSE3 blocks' rule on the very pixels that the SSSE3 blocks take.
int Uyvy8ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy8ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
// The portable class's steps and results.
int Uyvy10ToRgb8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Uyvy10ToRgba8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);
int Rgb8ToUyvy8Blocks(const uint8_t* src, uint8_t* dst, int pixels, const ColorMatrix& matrix);

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
