// SSSE3 block code of MxTransformSsse3, each function a BlockRun
// (block_run.h). Only processors with SSSE3 may call them.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {

// Packed 10-bit samples from a five-byte group boundary to 16-bit words,
// eight samples per block, while at least 13 samples remain (so that a
// block's 16-byte load stays inside the line).
int Uyvy10ToUyvy16Blocks(const uint8_t* src, uint8_t* dst, int samples);
// The same with the two samples of every pair swapped.
int Uyvy10ToYuyv16Blocks(const uint8_t* src, uint8_t* dst, int samples);

// Swaps the two samples of every pair: 16 samples per block.
int SwapPairs8Blocks(const uint8_t* src, uint8_t* dst, int samples);
int SwapPairs16Blocks(const uint8_t* src, uint8_t* dst, int samples);

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
