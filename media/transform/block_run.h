// The hand-over from a line walker to vector code: the vector code converts
// whole blocks from the start of the `samples` samples it is given, never
// touching a byte beyond them, and returns how many samples it converted; the
// walker finishes the line with the portable per-sample code.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

using BlockRun = int (*)(const uint8_t* src, uint8_t* dst, int samples);

// The same hand-over for operations that read or write several lines at
// once: `in` and `out` hold the line starts in the order that the operation
// names them, and `steps` counts the operation's steps along the line. The
// vector code converts whole steps from the starts, touching no byte beyond
// those `steps` steps, and returns how many it converted.
using StepRun = int (*)(const uint8_t* const* in, uint8_t* const* out, int steps);

// The portable code that takes the steps after the vector code's, any
// number of them.
using StepConvert = void (*)(const uint8_t* const* in, uint8_t* const* out, int steps);

// The steps that cover `width` samples or pixels: a width that is not a
// multiple of the step takes a whole last step; a width below 1 takes none.
inline int StepsOver(int width, int stepWidth) {
    return width > 0 ? width / stepWidth + (width % stepWidth != 0) : 0;
}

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
