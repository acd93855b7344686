// The hand-over from a line walker to vector code: the vector code converts
// whole blocks from the start of the `samples` samples it is given, never
// touching a byte beyond them, and returns how many samples it converted; the
// walker finishes the line with the portable per-sample code.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

using BlockRun = int (*)(const uint8_t* src, uint8_t* dst, int samples);

}  // namespace Qlx1_0
}  // namespace Znapi
