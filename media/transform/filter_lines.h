// The vertical filter of the filtered weave: one frame row between the rows
// of the first field, built from five field lines L0 to L4 (field 1 above,
// field 0, field 1, field 0 below, field 1 below). Per two-sample unit u of
// the row (samples 2u and 2u + 1, chroma then luma):
//   chroma = L2's chroma;
//   luma   = (-L0 + 4 L1 + 2 L2 + 4 L3 - L4 + 4) / 8, from 0 up to the
//            largest sample value (255 or 1023).
// Only whole units are written: width / 2 of them.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

// Lines of 8-bit samples.
void FilterLine8(uint8_t* dst, const uint8_t* const lines[5], int width);

// Lines of packed 10-bit samples, least significant bit first, each starting
// at a byte. Writes the row's samples' bits and no other bit.
void FilterLine10(uint8_t* dst, const uint8_t* const lines[5], int width);

}  // namespace Qlx1_0
}  // namespace Znapi
