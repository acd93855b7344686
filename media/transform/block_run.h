// The hand-over from a line walker to vector code: the vector code converts
// whole blocks from the start of the `samples` samples it is given, never
// touching a byte beyond them, and returns how many samples it converted; the
// walker finishes the line with the portable per-sample code.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

using BlockRun = int (*)(const uint8_t* src, uint8_t* dst, int samples);

// Blocks store non-temporally only on 16-byte boundaries. A walker whose
// output advances `unitBytes` bytes per unit (a group, a block) converts this
// many units itself first, so that the blocks' stores begin on a boundary;
// 0 where no count below 16 gets there.
inline int UnitsBeforeAlignedStores(const uint8_t* dst, int unitBytes) {
    for (int units = 0; units < 16; ++units) {
        if ((reinterpret_cast<uintptr_t>(dst + units * unitBytes) & 15) == 0) return units;
    }
    return 0;
}

}  // namespace Qlx1_0
}  // namespace Znapi
