// Built for SSSE3 (its name says so; see media/blocks/README.md). The
// baseline routines scale a line's last one or two groups.
//
// A step unpacks two groups of each input line into lanes ordered so that
// one horizontal add forms the output sums: for a group of eight symbols
// the lanes hold symbols 0, 4 | 1, 3 | 2, 6 | 5, 7, whose pair sums are
// Cb, first Y, Cr and second Y. Scaling by four adds the pair sums of its
// two halves in the same order once more.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/downscale_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

constexpr int kSumOrder[8] = {0, 4, 1, 3, 2, 6, 5, 7};
constexpr Blocks::LaneOrder kPairsToSum = Blocks::LanesTaking(kSumOrder);
// kSumOrder for eight 16-bit lanes.
alignas(16) constexpr int8_t kWordsToSum[16] = {0, 1, 8, 9, 2, 3, 6, 7, 4, 5, 12, 13, 10, 11, 14, 15};

__m128i SymbolsToSum(const uint8_t* p) { return Blocks::Samples(Blocks::Load16(p), kPairsToSum); }

// The input lines `inBytes` bytes on, for the scalar groups after the
// steps.
template <int kLines>
void ScaleRest(const uint8_t* const* lines, int64_t inBytes, uint8_t* out, int groups, ScaleGroups scale) {
    const uint8_t* rest[kLines];
    for (int line = 0; line < kLines; ++line) rest[line] = lines[line] + inBytes;
    scale(rest, out, groups);
}

// Output chunks of two groups (ten bytes) through the shared chunk stores:
// runs staged in the cache and streamed where the line is aligned, then
// single chunks stored exactly. A step's second load reaches six bytes past
// its two groups, so one more group must follow; the last one or two go to
// the baseline. Returns the groups converted.
template <int kLines, int kGroupBytes, typename Chunk>
int ScaleChunks(const uint8_t* const* lines, uint8_t* out, int groups, Chunk chunk) {
    const uint8_t* in[kLines];
    for (int line = 0; line < kLines; ++line) in[line] = lines[line];
    auto chunkAt = [&](int k) { return chunk(in, 2 * kGroupBytes * k); };
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 16; ++k) Blocks::StoreChunk(buffer + 10 * k, chunkAt(k));
    };
    auto next = [&](int chunks) {
        for (const uint8_t*& line : in) line += 2 * kGroupBytes * chunks;
    };
    return Blocks::WriteChunks<10, 16>(out, groups, 2, 1, storeRun, [&] { return chunkAt(0); }, next);
}

void ScaleLineBy2(const uint8_t* const* lines, uint8_t* out, int groups) {
    auto chunk = [](const uint8_t* const* in, int64_t offset) {
        const uint8_t* a = in[0] + offset;
        const uint8_t* b = in[1] + offset;
        const __m128i first = _mm_add_epi16(SymbolsToSum(a), SymbolsToSum(b));
        const __m128i second = _mm_add_epi16(SymbolsToSum(a + 10), SymbolsToSum(b + 10));
        return Blocks::PackedLsbFirst(_mm_srli_epi16(_mm_hadd_epi16(first, second), 2));
    };
    const int done = ScaleChunks<2, 10>(lines, out, groups, chunk);
    ScaleRest<2>(lines, 10 * int64_t{done}, out + 5 * done, groups - done, Baseline::ScaleGroupsBy2);
}

void ScaleLineBy4(const uint8_t* const* lines, uint8_t* out, int groups) {
    auto chunk = [](const uint8_t* const* in, int64_t offset) {
        const __m128i wordsToSum = _mm_load_si128(reinterpret_cast<const __m128i*>(kWordsToSum));
        // Quarters: symbols 0-7, 8-15, 16-23 and 24-31 of the two groups,
        // summed over the four lines.
        __m128i quarter[4] = {};
        for (int line = 0; line < 4; ++line) {
            for (int q = 0; q < 4; ++q) {
                quarter[q] = _mm_add_epi16(quarter[q], SymbolsToSum(in[line] + offset + 10 * q));
            }
        }
        const __m128i firstGroup = _mm_shuffle_epi8(_mm_hadd_epi16(quarter[0], quarter[1]), wordsToSum);
        const __m128i secondGroup = _mm_shuffle_epi8(_mm_hadd_epi16(quarter[2], quarter[3]), wordsToSum);
        return Blocks::PackedLsbFirst(_mm_srli_epi16(_mm_hadd_epi16(firstGroup, secondGroup), 4));
    };
    const int done = ScaleChunks<4, 20>(lines, out, groups, chunk);
    ScaleRest<4>(lines, 20 * int64_t{done}, out + 5 * done, groups - done, Baseline::ScaleGroupsBy4);
}

}  // namespace

// The chunk stores may stream: the fence orders them before the call returns.
int32_t Uyvy10_Scale2(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Baseline::ScalePlanes(job, 8, ScaleLineBy2);
    return 0;
}

int32_t Uyvy10_Scale4(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Baseline::ScalePlanes(job, 16, ScaleLineBy4);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
