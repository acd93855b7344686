// Positions in a stream of V210 words and single-sample access: sample 3k + f
// lies in field f (bits 10f to 10f + 9) of little-endian 32-bit word k, bits
// 30-31 zero.
//
// Compiled for the baseline processor only: vector files keep their own
// helpers.
#pragma once

#include <cstdint>
#include <cstring>

namespace Znapi {
namespace Qlx1_0 {

struct V210Cursor {
    uint8_t* word;
    int field;  // 0, 1 or 2: the field that comes next

    void Advance(int64_t samples) {
        const int64_t fields = field + samples;
        word += fields / 3 * 4;
        field = static_cast<int>(fields % 3);
    }
};

inline uint32_t LoadV210Word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StoreV210Word(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

inline unsigned ReadV210Field(V210Cursor at) {
    return LoadV210Word(at.word) >> (10 * at.field) & 0x3FF;
}

// Field 0 starts a word: its other fields become zero, so a line that ends
// inside a word leaves zeros in the fields it does not fill. Fields 1 and 2
// change only their own ten bits.
inline void WriteV210Field(V210Cursor at, unsigned value) {
    value &= 0x3FF;
    if (at.field == 0) {
        StoreV210Word(at.word, value);
        return;
    }
    const int shift = 10 * at.field;
    const uint32_t word = LoadV210Word(at.word);
    StoreV210Word(at.word, (word & ~(0x3FFu << shift)) | value << shift);
}

}  // namespace Qlx1_0
}  // namespace Znapi
