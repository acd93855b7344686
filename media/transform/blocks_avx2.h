// AVX2 block code of MxTransformAvx2, each function a StepRun of its line
// walk. Only processors with SSSE3, SSE4.1 and AVX2 may call them. No byte
// beyond the steps that a block covers is read or written.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {
namespace Avx2 {

// Two-sample-interleave merge of Uyvy8 sub-images (sub_image_lines.h): 128
// frame samples per block, stored with 32-byte non-temporal stores where the
// frame line's position allows.
int Merge2siUyvy8Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

// Two-sample-interleave split of planes Y, Cb, Cr of 16-bit samples into
// packed 10-bit A and B (the SSSE3 block's contract, blocks_ssse3.h), twice
// the pixels per step of a register.
int Split2siYuv422P16ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
// Two-sample-interleave merge and split between packed 10-bit sub-images and
// V210 frame lines: the blocks of the SSSE3 ones (blocks_ssse3.h) with a
// step's two halves in one register.
int Merge2siUyvy10ToV210Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int Split2siV210ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

// Four-way interleaving (interleave4_lines.h): non-temporal stores where the
// destination allows, ordinary ones elsewhere.
int InterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int DeinterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int DeinterleaveSamples4Uyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
