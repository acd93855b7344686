/*
 * Applies the five-line vertical filter of the filtered weave to one row, for 8-bit samples and
 * for packed 10-bit ones. Each row goes in three passes: the optional block run takes whole blocks
 * from the row's start, an SSE2 loop takes full registers, and a scalar loop writes the units left
 * over. FilteredLuma and FilteredWords compute the same clamped sum, in scalar and vector form.
 * FilterLine8 and FilterLine10 are the With variants with no block run.
 */
#include "media/transform/filter_lines.h"

#include <emmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_scalar.h"
#include "media/blocks/packed10_sse2.h"
#include "media/transform/zn_sdi_symbol_ptr.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Example: five lines all at 100 give sum 800, and (800 + 4) / 8 = 100.
int FilteredLuma(int l0, int l1, int l2, int l3, int l4, int largest) {
    const int sum = -l0 + 4 * l1 + 2 * l2 + 4 * l3 - l4;
    if (sum < 0) return 0;
    const int value = (sum + 4) / 8;
    return value > largest ? largest : value;
}

// The filter on words of five lines, clamped to 0..largest.
__m128i FilteredWords(const __m128i l[5], __m128i largest) {
    // The sums fit in 16 bits: at most 10 × 1023 = 10230, and at least -2 × 1023.
    const __m128i sum =
        _mm_sub_epi16(_mm_add_epi16(_mm_slli_epi16(_mm_add_epi16(l[1], l[3]), 2),
                                    _mm_slli_epi16(l[2], 1)),
                      _mm_add_epi16(l[0], l[4]));
    // The arithmetic shift keeps negative sums negative, so the max with zero clamps them to 0.
    const __m128i value = _mm_srai_epi16(_mm_add_epi16(sum, _mm_set1_epi16(4)), 3);
    return _mm_min_epi16(_mm_max_epi16(value, _mm_setzero_si128()), largest);
}

}  // namespace

void FilterLine8(uint8_t* dst, const uint8_t* const lines[5], int width) {
    FilterLine8With(nullptr, dst, lines, width);
}

void FilterLine10(uint8_t* dst, const uint8_t* const lines[5], int width) {
    FilterLine10With(nullptr, dst, lines, width);
}

void FilterLine8With(FilterBlockRun run, uint8_t* dst, const uint8_t* const lines[5], int width) {
    // Negative widths give no units, and an odd width leaves its last sample unwritten.
    const int units = width > 0 ? width / 2 : 0;
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    const bool stream = Blocks::Aligned16(dst);
    int u = run != nullptr && units > 0 ? run(dst, lines, units) : 0;
    // Eight units per register: luma in the high byte of each word.
    for (; units - u >= 8; u += 8) {
        __m128i luma[5];
        // Luma is byte 2u + 1, the high byte of each little-endian word.
        for (int k = 0; k < 5; ++k) luma[k] = _mm_srli_epi16(Blocks::Load16(lines[k] + 2 * u), 8);
        const __m128i chroma = _mm_and_si128(Blocks::Load16(lines[2] + 2 * u), lowByte);
        const __m128i filtered = FilteredWords(luma, _mm_set1_epi16(255));
        Blocks::Store16(dst + 2 * u, _mm_or_si128(chroma, _mm_slli_epi16(filtered, 8)), stream);
    }
    for (; u < units; ++u) {
        const uint8_t* const* l = lines;
        dst[2 * u] = l[2][2 * u];
        dst[2 * u + 1] = static_cast<uint8_t>(FilteredLuma(l[0][2 * u + 1], l[1][2 * u + 1],
                                                           l[2][2 * u + 1], l[3][2 * u + 1],
                                                           l[4][2 * u + 1], 255));
    }
}

void FilterLine10With(FilterBlockRun run, uint8_t* dst, const uint8_t* const lines[5], int width) {
    const int units = width > 0 ? width / 2 : 0;
    const __m128i chromaWords = _mm_set1_epi32(0xFFFF);
    // Blocks end at group boundaries: an even unit count.
    int u = run != nullptr && units > 0 ? run(dst, lines, units) : 0;
    // Four units (two five-byte groups) per register; the loads read 13
    // bytes, which six units (15 bytes) hold.
    for (; units - u >= 6; u += 4) {
        __m128i words[5];
        // u stays even here, so 5 * u / 2 is exact: u = 4 starts at byte 10, the third group.
        for (int k = 0; k < 5; ++k) words[k] = Blocks::WidenedTwoGroups10<0>(lines[k] + 5 * u / 2);
        __m128i luma[5];
        // After widening, each unit's luma is in the upper half of its 32-bit word and its chroma
        // in the lower half.
        for (int k = 0; k < 5; ++k) luma[k] = _mm_srli_epi32(words[k], 16);
        const __m128i filtered = FilteredWords(luma, _mm_set1_epi16(1023));
        Blocks::PackEightWords10(_mm_or_si128(_mm_and_si128(words[2], chromaWords),
                                      _mm_slli_epi32(filtered, 16)),
                         dst + 5 * u / 2);
    }
    // When no units remain, this returns before building the symbol pointers.
    if (u == units) return;
    ZnSdiSymbolPtr l[5];
    for (int k = 0; k < 5; ++k) l[k] = ZnSdiSymbolPtr(lines[k], 0, width, 10, false);
    for (; u < units; ++u) {
        const int y = 2 * u + 1;
        Blocks::Packed10Cursor at{dst, 0};
        at.Advance(2 * u);
        Blocks::WriteSample10(at, l[2][2 * u]);
        at.Advance(1);
        Blocks::WriteSample10(at, static_cast<unsigned>(
                              FilteredLuma(l[0][y], l[1][y], l[2][y], l[3][y], l[4][y], 1023)));
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
