// Reads packed 10-bit symbols of a line through the aligned 8-byte words that
// hold their bits, joining two words when a symbol straddles them. It may
// read bytes before the line's first byte and after its last one, but only
// inside the aligned words that hold line bytes: callers keep those readable.
//
// Baseline code only, like packed10_cursor.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "media/pixelconv/kernels/packed10_cursor.h"

namespace Znapi {
namespace PixelConversions {

class AlignedBitReader10 {
public:
    explicit AlignedBitReader10(const uint8_t* line)
        : words_(reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(line) & ~uintptr_t{7})),
          firstBit_(8 * static_cast<int64_t>(reinterpret_cast<uintptr_t>(line) & 7)) {}

    // Symbol k of the line.
    unsigned Get(int64_t k) const {
        const int64_t bit = firstBit_ + 10 * k;
        const uint8_t* word = words_ + 8 * (bit >> 6);
        const int shift = static_cast<int>(bit & 63);
        uint64_t bits = Load(word) >> shift;
        if (shift > 64 - 10) bits |= Load(word + 8) << (64 - shift);
        return static_cast<unsigned>(bits) & kSymbol10Mask;
    }

private:
    static uint64_t Load(const uint8_t* p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }

    const uint8_t* words_;
    int64_t firstBit_;
};

}  // namespace PixelConversions
}  // namespace Znapi
