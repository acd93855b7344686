/*
 * Rewrites packed 10-bit lines one line at a time. SwapPairs10Lines walks whole five-byte groups
 * through PlaneLines, while LsbToMsbLines walks samples through Packed10Lines cursors, so
 * back-to-back lines may start inside a byte. Each line routine steps singly until the destination
 * reaches an aligned store, hands the middle to `run` when one is given, and then finishes the
 * rest itself.
 */
#include "media/transform/repack10_lines.h"

#include <emmintrin.h>

#include "media/blocks/packed10_sse2.h"
#include "media/transform/plane_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// A negative width counts as zero samples, so lines are visited but nothing is written.
int NonNegative(int n) { return n > 0 ? n : 0; }

// Bits 0-9 and 20-29 of a group, which are the first samples of its two pairs.
constexpr uint64_t kFirstOfPairs = 0x3FF | 0x3FFull << 20;

void SwapPairsGroup(const uint8_t* src, uint8_t* dst) {
    const uint64_t group = Blocks::LoadGroup10(src);
    // Moving the masked firsts up ten bits and the seconds down ten swaps both pairs in one step.
    Blocks::StoreGroup10(dst, (group & kFirstOfPairs) << 10 | (group >> 10 & kFirstOfPairs));
}

void SwapPairs10Line(const uint8_t* src, uint8_t* dst, int groups, BlockRun run) {
    int g = 0;
    if (run != nullptr) {
        for (int head = UnitsBeforeAlignedStores(dst, 5); head > 0 && g < groups; --head, ++g) {
            SwapPairsGroup(src + 5 * g, dst + 5 * g);
        }
        // `run` counts samples, so dividing by four gives groups: 40 samples are 10 groups.
        g += run(src + 5 * g, dst + 5 * g, 4 * (groups - g)) / 4;
    }
    const __m128i firstOfPairs = _mm_set1_epi64x(kFirstOfPairs);
    // A block reads 13 bytes: three groups must remain.
    for (; groups - g >= 3; g += 2) {
        const __m128i lanes = Blocks::LoadTwoGroups10(src + 5 * g);
        Blocks::StoreTwoGroups10(dst + 5 * g,
                         _mm_or_si128(_mm_slli_epi64(_mm_and_si128(lanes, firstOfPairs), 10),
                                      _mm_and_si128(_mm_srli_epi64(lanes, 10), firstOfPairs)));
    }
    for (; g < groups; ++g) SwapPairsGroup(src + 5 * g, dst + 5 * g);
}

void StoreGroupMsbFirst(uint8_t* dst, uint64_t lsbGroup) {
    const uint64_t msb = static_cast<uint64_t>(Blocks::GroupSample10(lsbGroup, 0)) << 30 |
                         Blocks::GroupSample10(lsbGroup, 1) << 20 | Blocks::GroupSample10(lsbGroup, 2) << 10 |
                         Blocks::GroupSample10(lsbGroup, 3);
    // The forty bits at the top of a 64-bit number, its bytes reversed: byte 0
    // holds bits 39-32.
    Blocks::StoreGroup10(dst, __builtin_bswap64(msb << 24));
}

void LsbToMsbLine(Blocks::Packed10Cursor src, Blocks::Packed10Cursor dst, int samples, BlockRun run) {
    auto oneSample = [&]() {
        Blocks::WriteSample10MsbEnding(dst, Blocks::ReadSample10(src));
        src.Advance(1);
        dst.Advance(1);
    };
    auto oneGroup = [&]() {
        StoreGroupMsbFirst(dst.byte, Blocks::LoadGroup10(src.byte));
        src.byte += 5;
        dst.byte += 5;
    };
    int j = 0;
    // Whole groups need both streams at a group boundary at once, which
    // happens only where they stand at the same place in their groups.
    if (src.bit == dst.bit) {
        // Single samples until src sits at a group start; because the bit places are equal, dst
        // then does too.
        for (; j < samples && !src.AtGroupStart(); ++j) oneSample();
        if (run != nullptr && j < samples) {
            for (int g = UnitsBeforeAlignedStores(dst.byte, 5); g > 0 && samples - j >= 4; --g) {
                oneGroup();
                j += 4;
            }
            // Both streams skip the whole groups among the converted samples, five bytes per four
            // samples.
            const int converted = run(src.byte, dst.byte, samples - j);
            j += converted;
            src.byte += converted / 4 * 5;
            dst.byte += converted / 4 * 5;
        }
        for (; samples - j >= 4; j += 4) oneGroup();
    }
    // Streams at different bit places, and any tail under four samples, go one sample at a time.
    for (; j < samples; ++j) oneSample();
}

}  // namespace

void SwapPairs10Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run) {
    // For example, Width 10 gives 2 groups, or 10 bytes per back-to-back line, and its last pair
    // is never written.
    const int groups = NonNegative(src.Width) / 4;
    PlaneLines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        SwapPairs10Line(in.Line(), out.Line(), groups, run);
        in.Next(5 * groups);
        out.Next(5 * groups);
    }
}

void LsbToMsbLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run) {
    const int samples = NonNegative(src.Width);
    // With Width 6 a line takes 60 bits, so a back-to-back next line starts four bits into byte 7.
    Packed10Lines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        LsbToMsbLine(in.Line(), out.Line(), samples, run);
        in.Next(samples);
        out.Next(samples);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
