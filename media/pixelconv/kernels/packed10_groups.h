// Whole five-byte groups of four packed 10-bit symbols, for the baseline
// kernels: the frame transform's group helpers plus the word and byte
// accesses around them. Baseline code only, like packed10_cursor.h.
#pragma once

#include <cstdint>
#include <cstring>

#include "media/transform/packed10_stream.h"

namespace Znapi {
namespace PixelConversions {

using Qlx1_0::Group10;
using Qlx1_0::GroupSample10;
using Qlx1_0::LoadGroup10;
using Qlx1_0::StoreGroup10;

inline unsigned LoadWord16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void StoreWord16(uint8_t* p, unsigned v) {
    const auto word = static_cast<uint16_t>(v);
    std::memcpy(p, &word, 2);
}

inline uint32_t LoadWord32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StoreWord32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// The last one to three symbols of a line, from a group boundary: each byte
// is written whole, so the bits after the last symbol become zero.
template <typename Symbol>
void PackLastSymbols10(uint8_t* dst, int count, Symbol symbol) {
    uint64_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= uint64_t{symbol(i) & 0x3FFu} << (10 * i);
    for (int b = 0; b < (10 * count + 7) / 8; ++b) dst[b] = static_cast<uint8_t>(bits >> (8 * b));
}

}  // namespace PixelConversions
}  // namespace Znapi
