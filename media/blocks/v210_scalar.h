// The scalar toolkit of V210 words: sample 3k + f lies in field f (bits 10f
// to 10f + 9) of little-endian 32-bit word k, bits 30-31 zero.
//
// Baseline code only (see media/blocks/README.md): its inline functions are
// not file-local.
#pragma once

#include <cstdint>

#include "platform/little_endian.h"

namespace Znapi {
namespace Blocks {

constexpr int kV210Fields = 3;
constexpr uint32_t kV210ThreeFields = 0x3FFFFFFF;

inline unsigned V210Field(uint32_t word, int field) { return (word >> (10 * field)) & 0x3FF; }

// The word with `sample` in `field` and only the fields below it kept: field
// 0 begins a word, and a run that ends inside a word leaves its later fields
// (and bits 30-31) zero.
inline uint32_t V210FieldsUpTo(uint32_t word, int field, unsigned sample) {
    constexpr uint32_t kKeptBelow[kV210Fields] = {0, 0x3FF, 0xFFFFF};
    return (word & kKeptBelow[field]) | (sample & 0x3FFu) << (10 * field);
}

struct V210Cursor {
    uint8_t* word;
    int field;  // 0, 1 or 2: the field that comes next

    void Advance(int64_t samples) {
        const int64_t fields = field + samples;
        word += fields / 3 * 4;
        field = static_cast<int>(fields % 3);
    }
};

inline unsigned ReadV210Field(V210Cursor at) { return V210Field(LoadLe32(at.word), at.field); }

// Field 0 starts a word: its other fields become zero, so a line that ends
// inside a word leaves zeros in the fields it does not fill. Fields 1 and 2
// change only their own ten bits.
inline void WriteV210Field(V210Cursor at, unsigned value) {
    value &= 0x3FF;
    if (at.field == 0) {
        StoreLe32(at.word, value);
        return;
    }
    const int shift = 10 * at.field;
    const uint32_t word = LoadLe32(at.word);
    StoreLe32(at.word, (word & ~(0x3FFu << shift)) | value << shift);
}

}  // namespace Blocks
}  // namespace Znapi
