// SSE4.1 block code of MxTransformSse41, each function a StepRun of the
// four-way interleave line walk (interleave4_lines.h). Only processors with
// SSSE3 and SSE4.1 may call them. Unaligned loads; 16-byte stores are
// non-temporal where the destination allows, ordinary ones elsewhere. No byte
// beyond the steps that a block covers is read or written.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {
namespace Sse41 {

// in = {entries 0 to 3}, out = {full line}.
int InterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int InterleaveSamples4Uyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

// in = {full line}, out = {entries 0 to 3}.
int DeinterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps);
int DeinterleaveSamples4Uyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps);

}  // namespace Sse41
}  // namespace Qlx1_0
}  // namespace Znapi
