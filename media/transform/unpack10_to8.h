// Unpack10To8: the top eight bits of packed 10-bit samples, one byte each.
#pragma once

#include <cstdint>

#include "media/transform/block_run.h"

namespace Znapi {
namespace Qlx1_0 {

// Writes count bytes: for each of count packed 10-bit samples (least
// significant bit first) that start bitOffset >= 0 bits after src, the
// sample's value >> 2. Reads only the bytes that hold those top bits.
// `run`, if given, converts blocks from a five-byte group boundary.
void Unpack10To8(uint8_t* dst, const uint8_t* src, int count, int bitOffset,
                 BlockRun run = nullptr);

}  // namespace Qlx1_0
}  // namespace Znapi
