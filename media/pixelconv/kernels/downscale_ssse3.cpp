// Compiled for SSSE3 and nothing above it: every helper here is file-local
// (those of media/blocks are, in each file that includes them); the
// baseline routines scale a line's last odd group.
//
// A step unpacks two groups of each input line into lanes ordered so that
// one horizontal add forms the output sums: for a group of eight symbols
// the lanes hold symbols 0, 4 | 1, 3 | 2, 6 | 5, 7, whose pair sums are
// Cb, first Y, Cr and second Y. Scaling by four adds the pair sums of its
// two halves in the same order once more.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_lanes_ssse3.h"
#include "media/pixelconv/kernels/downscale_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

constexpr int kSumOrder[8] = {0, 4, 1, 3, 2, 6, 5, 7};
constexpr Blocks::LaneOrder kPairsToSum = Blocks::LanesTaking(kSumOrder);
// kSumOrder for eight 16-bit lanes.
alignas(16) constexpr int8_t kWordsToSum[16] = {0, 1, 8, 9, 2, 3, 6, 7, 4, 5, 12, 13, 10, 11, 14, 15};

// Eight symbols of a line at p in kSumOrder; `exact` loads only their ten
// bytes, where nothing of the line may follow.
__m128i SymbolsToSum(const uint8_t* p, bool exact) {
    return Blocks::Samples(exact ? Blocks::Load10(p) : Blocks::Load16(p), kPairsToSum);
}

// Two output groups; `last` stores exactly their ten bytes.
void StoreTwoGroups(uint8_t* out, __m128i symbols, bool last) {
    const __m128i packed = Blocks::PackedLsbFirst(symbols);
    if (last) {
        Blocks::StoreLowBytes<10>(out, packed);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
    }
}

// The input lines `inBytes` bytes on, for the scalar group after the
// steps.
template <int kLines>
void ScaleRest(const uint8_t* const* lines, int64_t inBytes, uint8_t* out, int groups, ScaleGroups scale) {
    const uint8_t* rest[kLines];
    for (int line = 0; line < kLines; ++line) rest[line] = lines[line] + inBytes;
    scale(rest, out, groups);
}

void ScaleLineBy2(const uint8_t* const* lines, uint8_t* out, int groups) {
    const uint8_t* a = lines[0];
    const uint8_t* b = lines[1];
    int j = 0;
    for (; groups - j >= 2; j += 2, a += 20, b += 20, out += 10) {
        const bool exact = groups - j < 3;
        const __m128i first = _mm_add_epi16(SymbolsToSum(a, false), SymbolsToSum(b, false));
        const __m128i second = _mm_add_epi16(SymbolsToSum(a + 10, exact), SymbolsToSum(b + 10, exact));
        StoreTwoGroups(out, _mm_srli_epi16(_mm_hadd_epi16(first, second), 2), groups - j < 4);
    }
    if (j < groups) ScaleRest<2>(lines, 10 * int64_t{j}, out, groups - j, Baseline::ScaleGroupsBy2);
}

void ScaleLineBy4(const uint8_t* const* lines, uint8_t* out, int groups) {
    const __m128i wordsToSum = _mm_load_si128(reinterpret_cast<const __m128i*>(kWordsToSum));
    int j = 0;
    for (; groups - j >= 2; j += 2, out += 10) {
        const bool exact = groups - j < 3;
        // Quarters: symbols 0-7, 8-15, 16-23 and 24-31 of the two groups,
        // summed over the four lines.
        __m128i quarter[4] = {};
        for (int line = 0; line < 4; ++line) {
            const uint8_t* p = lines[line] + 20 * int64_t{j};
            for (int q = 0; q < 4; ++q) {
                quarter[q] = _mm_add_epi16(quarter[q], SymbolsToSum(p + 10 * q, exact && q == 3));
            }
        }
        const __m128i firstGroup = _mm_shuffle_epi8(_mm_hadd_epi16(quarter[0], quarter[1]), wordsToSum);
        const __m128i secondGroup = _mm_shuffle_epi8(_mm_hadd_epi16(quarter[2], quarter[3]), wordsToSum);
        StoreTwoGroups(out, _mm_srli_epi16(_mm_hadd_epi16(firstGroup, secondGroup), 4), groups - j < 4);
    }
    if (j < groups) ScaleRest<4>(lines, 20 * int64_t{j}, out, groups - j, Baseline::ScaleGroupsBy4);
}

}  // namespace

int32_t Uyvy10_Scale2(const PixelConversionJob* job) {
    Baseline::ScalePlanes(job, 8, ScaleLineBy2);
    return 0;
}

int32_t Uyvy10_Scale4(const PixelConversionJob* job) {
    Baseline::ScalePlanes(job, 16, ScaleLineBy4);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
