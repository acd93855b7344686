// The group routines between packed 10-bit samples and V210 words: twelve
// samples in 15 bytes (sample k at bits 10k to 10k + 9, least significant bit
// first) against four little-endian 32-bit words of three samples each (bits
// 0-9, 10-19 and 20-29; bits 30-31 zero), with SSE2, the baseline of every
// processor. The words are written with non-temporal stores where they are
// aligned to 16 bytes, and not fenced: the caller orders them before another
// thread reads them.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Blocks {

// Converts ceil(count / 12) whole groups; a count below 1 converts nothing.
// The words need no alignment.
void Packed10ToV210Words(const uint8_t* src, uint8_t* dstWords, int count);

// The inverse; bits 30-31 of the source words are ignored.
void V210WordsToPacked10(const uint8_t* srcWords, uint8_t* dst, int count);

}  // namespace Blocks
}  // namespace Znapi
