// The byte moves of the two-sample-interleave merge and split between packed
// 10-bit sub-images and V210 frame lines, shared by their SSSE3 and AVX2
// blocks. A step is three units of each of A and B (15 bytes each) and eight
// V210 words: the frame's packed stream of the step, 30 bytes, holds the
// units A B A B A B, five bytes each.
//
// File-local (media/blocks/README.md), for vector files only.
#pragma once

#include <cstdint>

#include "media/blocks/packed10_tables.h"
#include "media/transform/byte_gather_plans.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Merge, two steps a block (30 bytes of each input): chunk c of the block is
// what V210WordsOfLanes takes for words 4c to 4c + 3, the frame stream bytes
// from 15c on in the order of kPackedToV210Lanes.
constexpr ByteSource Merge2siV210Source(int x) {
    const int stream = 15 * (x / 16) + Blocks::kPackedToV210Lanes[x % 16];
    return ByteSource{stream / 5 % 2, 5 * (stream / 10) + stream % 5};
}

constexpr GatherPlan<4> kMerge2siV210Plan = MakeGatherPlan<4>(Merge2siV210Source, 30);

// Split: a step's stream comes as two chunks, bytes 0-14 and 15-29. Byte y of
// the step's 15 bytes of A (side 0) or B (side 1) is stream byte
// 10 * (y / 5) + 5 * side + y % 5; mask[side][chunk] shuffles those of the
// chunk into place (-128 elsewhere).
struct Split2siV210Masks {
    alignas(16) int8_t mask[2][2][16];
};

constexpr Split2siV210Masks MakeSplit2siV210Masks() {
    Split2siV210Masks masks{};
    for (int side = 0; side < 2; ++side) {
        for (int chunk = 0; chunk < 2; ++chunk) {
            for (int y = 0; y < 16; ++y) {
                const int stream = 10 * (y / 5) + 5 * side + y % 5;
                const bool here = y < 15 && stream / 15 == chunk;
                masks.mask[side][chunk][y] = static_cast<int8_t>(here ? stream % 15 : -128);
            }
        }
    }
    return masks;
}

constexpr Split2siV210Masks kSplit2siV210Masks = MakeSplit2siV210Masks();

}  // namespace
}  // namespace Qlx1_0
}  // namespace Znapi
