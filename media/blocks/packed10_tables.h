// The byte shuffles, scales and masks of the packed 10-bit blocks, as data
// that the vector files of every level load (file-local: each file has its
// own copy).
#pragma once

#include <cstdint>

namespace Znapi {
namespace Blocks {
namespace {

// Where the samples of two five-byte groups (the first ten of sixteen
// bytes) go in eight 16-bit lanes: sample k of a group lies from bit
// 10k % 8 of bytes 10k / 8 and 10k / 8 + 1; `pick` brings those two bytes
// into the lane and `scale`, 2^(6 - 10k % 8), lifts the sample to bits 6-15.
struct LaneOrder {
    alignas(16) int8_t pick[16];
    alignas(16) int16_t scale[8];
};

constexpr LaneOrder kSamplesInOrder = {{0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9},
                                       {64, 16, 4, 1, 64, 16, 4, 1}};
// Lane j takes sample j ^ 1.
constexpr LaneOrder kPairsSwapped = {{1, 2, 0, 1, 3, 4, 2, 3, 6, 7, 5, 6, 8, 9, 7, 8},
                                     {16, 64, 1, 4, 16, 64, 1, 4}};
// Lane j takes sample 3 - j of its group.
constexpr LaneOrder kGroupsReversed = {{3, 4, 2, 3, 1, 2, 0, 1, 8, 9, 7, 8, 6, 7, 5, 6},
                                       {1, 4, 16, 64, 1, 4, 16, 64}};

// The lane order in which lane j takes sample `samples[j]` of the two
// groups, built as kSamplesInOrder is.
constexpr LaneOrder LanesTaking(const int (&samples)[8]) {
    LaneOrder order{};
    for (int lane = 0; lane < 8; ++lane) {
        const int bit = 10 * samples[lane];
        order.pick[2 * lane] = static_cast<int8_t>(bit / 8);
        order.pick[2 * lane + 1] = static_cast<int8_t>(bit / 8 + 1);
        order.scale[lane] = static_cast<int16_t>(1 << (6 - bit % 8));
    }
    return order;
}

// The same order for groups that start `bytes` bytes into each half.
constexpr LaneOrder Skipping(LaneOrder order, int bytes) {
    for (int8_t& pick : order.pick) pick = static_cast<int8_t>(pick + bytes);
    return order;
}

// Samples 0, 4, 1, 5, 2, 6, 3, 7 of two groups: the four places of each run
// of four side by side, one 32-bit pair per place; and the same of groups
// that start six bytes into the register.
constexpr int kRunPlacesOrder[8] = {0, 4, 1, 5, 2, 6, 3, 7};
constexpr LaneOrder kRunPlaces = LanesTaking(kRunPlacesOrder);
constexpr LaneOrder kRunPlacesFrom6 = Skipping(kRunPlaces, 6);

// The stream (or sub-image entry) that takes place p of every run of four
// when a line is dealt to four streams; its own inverse.
constexpr int kStreamOfRunPlace[4] = {3, 1, 2, 0};

// Eight samples of four groups from two registers: `first` holds the bytes
// of groups 0 and 1 from its start, `second` those of groups 2 and 3 from
// its byte 4; lanes 0-3 take theirs from `first`, lanes 4-7 from `second`
// (-1 picks nothing).
struct SplitLaneOrder {
    alignas(16) int8_t pickFirst[16];
    alignas(16) int8_t pickSecond[16];
    alignas(16) int16_t scale[8];
};

// The luma samples (1, 3, 5, 7 of each pair of groups), and the chroma
// samples (0, 2, 4, 6: Cb, Cr, Cb, Cr).
constexpr SplitLaneOrder kLumaOfFourGroups = {{1, 2, 3, 4, 6, 7, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1},
                                              {-1, -1, -1, -1, -1, -1, -1, -1, 7, 8, 9, 10, 12, 13, 14, 15},
                                              {16, 1, 16, 1, 16, 1, 16, 1}};
constexpr SplitLaneOrder kChromaOfFourGroups = {{0, 1, 2, 3, 5, 6, 7, 8, -1, -1, -1, -1, -1, -1, -1, -1},
                                                {-1, -1, -1, -1, -1, -1, -1, -1, 6, 7, 8, 9, 11, 12, 13, 14},
                                                {64, 4, 64, 4, 64, 4, 64, 4}};

// Back from lanes to groups: lane j of a group, multiplied by kGroupScales
// (shifted left by 2j), holds group bits 10j to 10j + 9 in its bytes L and
// H, so the group's bytes are L0, H0 | L1, H1 | L2, H2 | L3 and H3. `low`
// gathers the L bytes and H3, `high` the H bytes that share a byte with an
// L; -1 leaves a byte zero. Most significant bit first takes lanes in
// kGroupsReversed order and the group's bytes reversed: the forty bits read
// from bit 7 of the first byte are s0, s1, s2, s3, the least-significant-
// first group of s3, s2, s1, s0 back to front.
alignas(16) constexpr int16_t kGroupScales[8] = {1, 4, 16, 64, 1, 4, 16, 64};

struct ByteGather {
    alignas(16) int8_t low[16];
    alignas(16) int8_t high[16];
};

constexpr ByteGather kGroupsLsbFirst = {
    {0, 2, 4, 6, 7, 8, 10, 12, 14, 15, -1, -1, -1, -1, -1, -1},
    {-1, 1, 3, 5, -1, -1, 9, 11, 13, -1, -1, -1, -1, -1, -1, -1}};
constexpr ByteGather kGroupsMsbFirst = {
    {7, 6, 4, 2, 0, 15, 14, 12, 10, 8, -1, -1, -1, -1, -1, -1},
    {-1, 5, 3, 1, -1, -1, 13, 11, 9, -1, -1, -1, -1, -1, -1, -1}};

// V210 words to packed bytes: after the 64-bit lanes hold stream bits 0-59
// and 60-119 and the second lane has moved up four bits, its bytes follow
// the first lane's seven and a half.
alignas(16) constexpr int8_t kV210SecondLaneBytes[16] = {-1, -1, -1, -1, -1, -1, -1, 8,
                                                         9,  10, 11, 12, 13, 14, 15, -1};
// Packed bytes to V210 words: stream bits 0-63 (bytes 0-7) in the first
// lane, bits 56-119 (bytes 7-14) in the second.
alignas(16) constexpr int8_t kPackedToV210Lanes[16] = {0, 1, 2, 3, 4,  5,  6,  7,
                                                       7, 8, 9, 10, 11, 12, 13, 14};
constexpr uint64_t kThreeSamples = 0x3FFFFFFF;

// The bits of the 64-bit lane that begins at stream bit `base` which hold
// the first sample of a pair (a bit whose place in its 20-bit pair is below
// 10), pairs counted from stream bit 0.
constexpr uint64_t FirstOfPairBits(int base) {
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
        if ((base + i) % 20 < 10) mask |= uint64_t{1} << i;
    }
    return mask;
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
