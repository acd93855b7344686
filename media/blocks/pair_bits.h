// Where the samples of a packed 10-bit stream lie, as compile-time masks of
// 64-bit lanes, for the vector files of this folder (constants only: no
// code is shared between instruction sets).
#pragma once

#include <cstdint>

namespace Znapi {
namespace Blocks {
namespace {

// The bits of the 64-bit lane that begins at stream bit `base` which hold
// the first sample of a pair (a bit whose place in its 20-bit pair is below
// 10), pairs counted from stream bit 0.
constexpr uint64_t FirstOfPairBits(int base) {
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
        if ((base + i) % 20 < 10) mask |= uint64_t{1} << i;
    }
    return mask;
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
