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

// Filters whole blocks of units from the start of the row (whole five-byte
// groups of 10-bit samples), writing nothing beyond them, and returns how
// many units it filtered.
using FilterBlockRun = int (*)(uint8_t* dst, const uint8_t* const lines[5], int units);

// FilterLine8 and FilterLine10 with `run` taking the row's first blocks.
void FilterLine8With(FilterBlockRun run, uint8_t* dst, const uint8_t* const lines[5], int width);
void FilterLine10With(FilterBlockRun run, uint8_t* dst, const uint8_t* const lines[5], int width);

// Blocks of sixteen units. Only processors with AVX2 may call them.
namespace Avx2 {

int FilterLine8Blocks(uint8_t* dst, const uint8_t* const lines[5], int units);
int FilterLine10Blocks(uint8_t* dst, const uint8_t* const lines[5], int units);

}  // namespace Avx2

}  // namespace Qlx1_0
}  // namespace Znapi
