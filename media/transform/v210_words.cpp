/*
 * Converts between a packed 10-bit stream and V210 words in whole groups of twelve samples: 15
 * packed bytes against four 32-bit words of three fields each. Both functions round count up to
 * whole groups, so the caller's buffers must hold the rounded-up bytes.
 */
#include "media/transform/v210_words.h"

#include <cstring>

namespace Znapi {
namespace Qlx1_0 {
namespace {

constexpr uint64_t kThreeSamples = 0x3FFFFFFF;

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

uint32_t LoadWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreWord(uint8_t* p, uint64_t v) {
    const uint32_t word = static_cast<uint32_t>(v);
    std::memcpy(p, &word, 4);
}

// Count 13 gives two groups (30 packed bytes, 32 word bytes); zero or negative gives none.
int GroupCount(int count) { return count > 0 ? (count + 11) / 12 : 0; }

}  // namespace

void Packed10ToV210Words(const uint8_t* src, uint8_t* dstWords, int count) {
    for (int g = GroupCount(count); g > 0; --g, src += 15, dstWords += 16) {
        // Stream bits 0-63 and 56-119: every run of three samples lies
        // within one of the two.
        const uint64_t low = Load64(src);
        const uint64_t high = Load64(src + 7);
        StoreWord(dstWords, low & kThreeSamples);
        StoreWord(dstWords + 4, (low >> 30) & kThreeSamples);
        // Samples 6 to 8 start at stream bit 60, which is bit 4 of high.
        StoreWord(dstWords + 8, (high >> 4) & kThreeSamples);
        StoreWord(dstWords + 12, (high >> 34) & kThreeSamples);
    }
}

void V210WordsToPacked10(const uint8_t* srcWords, uint8_t* dst, int count) {
    for (int g = GroupCount(count); g > 0; --g, srcWords += 16, dst += 15) {
        // The mask drops bits 30-31, which would otherwise land on the next word's samples when
        // shifted.
        const uint64_t w0 = LoadWord(srcWords) & kThreeSamples;
        const uint64_t w1 = LoadWord(srcWords + 4) & kThreeSamples;
        const uint64_t w2 = LoadWord(srcWords + 8) & kThreeSamples;
        const uint64_t w3 = LoadWord(srcWords + 12) & kThreeSamples;
        const uint64_t low = w0 | w1 << 30 | w2 << 60;  // stream bits 0-63
        const uint64_t high = w2 >> 4 | w3 << 26;       // stream bits 64-119
        std::memcpy(dst, &low, 8);
        std::memcpy(dst + 8, &high, 7);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
