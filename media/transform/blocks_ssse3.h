// SSSE3 block code of MxTransformSsse3, each function a BlockRun
// (block_run.h). Only processors with SSSE3 may call them.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {

// Swaps the two samples of every pair: 16 samples per block.
int SwapPairs8Blocks(const uint8_t* src, uint8_t* dst, int samples);
int SwapPairs16Blocks(const uint8_t* src, uint8_t* dst, int samples);

// Two-sample-interleave merges, each a StepRun of the sub-image line walk
// (sub_image_lines.h): in = {A, B}. Non-temporal stores where the output
// position allows, ordinary ones elsewhere.
// Packed 10-bit: 16 steps (160 frame bytes) per block, byte shuffles.
int Merge2siUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
// Packed 10-bit to 16-bit words: two steps per block.
int Merge2siUyvy10ToUyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
// To planes Y, Cb, Cr: 32 pixels (8-bit) or 16 pixels (16-bit) per block.
int Merge2siUyvy8ToYuv422P8Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int Merge2siUyvy16ToYuv422P16Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

// Two-sample-interleave split of packed 10-bit lines: 16 steps (160 frame
// bytes) per block, non-temporal stores where A's or B's position allows.
int Split2siUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
// Planes Y, Cb, Cr of 16-bit samples to packed 10-bit A and B, the low ten
// bits of each sample: in = {Y, Cb, Cr}; 32 steps (128 pixels) per block,
// staged through the cache (chunk_stores.h).
int Split2siYuv422P16ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

// Packed 10-bit sub-images to V210 frame lines and back. The merge takes two
// steps (48 frame samples) a block and stores non-temporally where the frame
// line's position allows. The split stores a step's 15 bytes of A and of B
// with one ordinary 16-byte store each, reaching one byte into the next
// step's, so it takes a step only where another follows.
int Merge2siUyvy10ToV210Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int Split2siV210ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

// Quadrant merges (quadrant_lines.h). A line pair of Uyvy8 quadrant lines to
// two luma lines and their chroma line, 16 pixels per block; the chroma of a
// block is the mean of the two lines rounded half up.
int Yuv420PairBlocks(const uint8_t* const* in, uint8_t* const* out, int pixels);
// Packed 10-bit groups to 16-bit planes Y, Cb, Cr, eight groups per block.
int Uyvy10ToYuv422P16Groups(const uint8_t* const* in, uint8_t* const* out, int groups);

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
