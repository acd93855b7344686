/*
 * Widens packed 10-bit lines to 16-bit words, or narrows them to the top eight bits of each
 * sample, optionally exchanging the two samples of every pair. Each line runs in stages: single
 * samples until the packed cursor reaches a five-byte group, then the caller's block run, then
 * two-group blocks, then whole groups, and single samples for the tail. Kept-order narrowing hands
 * the whole line to Unpack10To8 instead.
 */
#include "media/transform/unpack10_lines.h"

#include <cstring>

#include "media/blocks/packed10_sse2.h"
#include "media/transform/plane_lines.h"
#include "media/transform/unpack10_to8.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

void Unpack10To16Line(Blocks::Packed10Cursor src, uint8_t* dst, int samples, SampleOrder order,
                      BlockRun run) {
    // Output position of the line's sample j: swapping exchanges the two
    // samples of every pair, and pairs start at even j.
    const int flip = order == SampleOrder::PairsSwapped ? 1 : 0;
    int j = 0;
    for (; j < samples && !src.AtGroupStart(); ++j, src.Advance(1)) {
        StoreLe16(dst + 2 * (j ^ flip), Blocks::ReadSample10(src));
    }
    // run receives the byte at the group boundary and the samples left, and returns how many it
    // converted; both cursors then skip exactly that many.
    if (run != nullptr && j < samples) {
        const int converted = run(src.byte, dst + 2 * j, samples - j);
        j += converted;
        src.Advance(converted);
    }
    // Blocks and groups start at even j, so swapping stays within them. A
    // block reads 13 bytes: at least 11 samples must remain.
    for (; samples - j >= 11; j += 8, src.byte += 10) {
        if (flip != 0) {
            Blocks::WidenTwoGroups10<1>(src.byte, dst + 2 * j);
        } else {
            Blocks::WidenTwoGroups10<0>(src.byte, dst + 2 * j);
        }
    }
    // With pairs swapped, first = 1 and second = 0, so a group's words come out as samples 1, 0,
    // 3, 2.
    const int first = flip;
    const int second = 1 - flip;
    for (; samples - j >= 4; j += 4, src.byte += 5) {
        const uint64_t group = Blocks::LoadGroup10(src.byte);
        const uint64_t words = uint64_t{Blocks::GroupSample10(group, first)} |
                               uint64_t{Blocks::GroupSample10(group, second)} << 16 |
                               uint64_t{Blocks::GroupSample10(group, 2 + first)} << 32 |
                               uint64_t{Blocks::GroupSample10(group, 2 + second)} << 48;
        std::memcpy(dst + 2 * j, &words, 8);
    }
    for (; j < samples; ++j, src.Advance(1)) {
        StoreLe16(dst + 2 * (j ^ flip), Blocks::ReadSample10(src));
    }
}

// Y0 Cb Y1 Cr, top eight bits of each, from whole pixel pairs.
void Unpack10ToYuyv8Line(Blocks::Packed10Cursor src, uint8_t* dst, int pairs, BlockRun run) {
    // Takes one pair: the second sample's top eight bits are written first, then the first's.
    auto onePair = [&](int p) {
        const unsigned cb = Blocks::ReadSample10(src);
        src.Advance(1);
        dst[2 * p] = static_cast<uint8_t>(Blocks::ReadSample10(src) >> 2);
        dst[2 * p + 1] = static_cast<uint8_t>(cb >> 2);
        src.Advance(1);
    };
    auto twoPairs = [&](int p) {
        const uint64_t group = Blocks::LoadGroup10(src.byte);
        // Top eight bits of samples 1, 0, 3, 2: sample k sits at group bits 10k to 10k + 9, so
        // shifting right by 10k + 2 and masking keeps its top eight bits.
        const uint32_t bytes = (group >> 12 & 0xFF) | (group >> 2 & 0xFF) << 8 |
                               (group >> 32 & 0xFF) << 16 | (group >> 22 & 0xFF) << 24;
        std::memcpy(dst + 2 * p, &bytes, 4);
        src.byte += 5;
    };
    int p = 0;
    for (; p < pairs && !src.AtGroupStart(); ++p) onePair(p);
    if (run != nullptr && p < pairs) {
        // Converts whole groups singly, while at least two pairs remain, for the count
        // UnitsBeforeAlignedStores gives in four-byte units, and only then hands over to run.
        for (int g = UnitsBeforeAlignedStores(dst + 2 * p, 4); g > 0 && pairs - p >= 2; --g) {
            twoPairs(p);
            p += 2;
        }
        // run counts samples, two per pair; every four converted samples span five packed bytes.
        const int converted = run(src.byte, dst + 2 * p, 2 * (pairs - p));
        p += converted / 2;
        src.byte += converted / 4 * 5;
    }
    // A block reads 13 bytes: at least 11 samples (six pairs) must remain.
    for (; pairs - p >= 6; p += 4, src.byte += 10) Blocks::NarrowTwoGroups10<1>(src.byte, dst + 2 * p);
    for (; pairs - p >= 2; p += 2) twoPairs(p);
    for (; p < pairs; ++p) onePair(p);
}

// A negative width gives no samples; with pairs swapped an odd width drops its last sample, so 7
// gives 6.
int LineSamples(const MxPlaneDescr& src, SampleOrder order) {
    const int width = src.Width > 0 ? src.Width : 0;
    return order == SampleOrder::PairsSwapped ? width / 2 * 2 : width;
}

}  // namespace

void Unpack10To16Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, SampleOrder order,
                       BlockRun run) {
    const int samples = LineSamples(src, order);
    Packed10Lines in(src);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        Unpack10To16Line(in.Line(), out.Line(), samples, order, run);
        in.Next(samples);
        // Widening to ptrdiff_t before doubling keeps 2 * samples from overflowing int; each
        // output line holds two bytes per sample.
        out.Next(2 * static_cast<ptrdiff_t>(samples));
    }
}

void Unpack10To8Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, SampleOrder order,
                      BlockRun run) {
    const int samples = LineSamples(src, order);
    Packed10Lines in(src);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        // Only the swapped order needs the pair walk; kept order goes straight to Unpack10To8 with
        // the line's byte and bit position.
        if (order == SampleOrder::PairsSwapped) {
            Unpack10ToYuyv8Line(in.Line(), out.Line(), samples / 2, run);
        } else {
            Unpack10To8(out.Line(), in.Line().byte, samples, in.Line().bit, run);
        }
        in.Next(samples);
        out.Next(samples);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
