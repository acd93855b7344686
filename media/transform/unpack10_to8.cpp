#include "media/transform/unpack10_to8.h"

#include <cstring>

#include "media/blocks/packed10_scalar.h"
#include "media/blocks/packed10_sse2.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Bits bit + 2 to bit + 9 after p (bit below 8), touching only their bytes.
uint8_t TopEightBits(const uint8_t* p, int bit) {
    const int first = bit + 2;
    const uint8_t* byte = p + (first >> 3);
    const int shift = first & 7;
    if (shift == 0) return byte[0];
    return static_cast<uint8_t>(byte[0] >> shift | byte[1] << (8 - shift));
}

// The four samples of the group at src, four bytes at dst.
void UnpackGroup(const uint8_t* src, uint8_t* dst) {
    const uint64_t group = Blocks::LoadGroup10(src);
    const uint32_t bytes = (group >> 2 & 0xFF) | (group >> 12 & 0xFF) << 8 |
                           (group >> 22 & 0xFF) << 16 | (group >> 32 & 0xFF) << 24;
    std::memcpy(dst, &bytes, 4);
}

}  // namespace

void Unpack10To8(uint8_t* dst, const uint8_t* src, int count, int bitOffset, BlockRun run) {
    src += bitOffset >> 3;
    int bit = bitOffset & 7;
    int j = 0;
    // Single samples up to a five-byte group boundary; an odd offset never
    // reaches one and stays on this path.
    for (; j < count && bit != 0; ++j) {
        dst[j] = TopEightBits(src, bit);
        bit += 10;
        src += bit >> 3;
        bit &= 7;
    }
    if (run != nullptr && bit == 0) {
        for (int g = UnitsBeforeAlignedStores(dst + j, 4); g > 0 && count - j >= 4; --g) {
            UnpackGroup(src, dst + j);
            j += 4;
            src += 5;
        }
        const int converted = run(src, dst + j, count - j);
        j += converted;
        src += converted / 4 * 5;
    }
    // A block reads 13 bytes: at least 11 samples must remain.
    for (; count - j >= 11; j += 8, src += 10) Blocks::NarrowTwoGroups10<0>(src, dst + j);
    for (; count - j >= 4; j += 4, src += 5) UnpackGroup(src, dst + j);
    for (; j < count; ++j) {
        dst[j] = TopEightBits(src, bit);
        bit += 10;
        src += bit >> 3;
        bit &= 7;
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
