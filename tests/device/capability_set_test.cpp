/*
 * Tests CapabilitySet, a set of capability numbers 0..255 held in 64-bit words. Number n sets bit
 * n % 64 of word n / 64, numbers outside the range give the empty set, | forms the union without
 * touching its operands, and LowestBit gives -1 for an empty set. Word returns 0 for the indices
 * -1 and 4. The closing static_asserts show that the type works in constant expressions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "device/capability_set.h"

using Znapi::CapabilitySet;

namespace {

// Expected layout of one number: the word it falls in and that word's value. For example, 200 lies
// in word 3 (200 / 64) at bit 8 (200 - 192), so the word holds 1 << 8.
struct MemberCase {
    int capability;
    int word;
    uint64_t wordValue;
};

const MemberCase kMemberCases[] = {
    {0, 0, uint64_t{1}},
    {1, 0, uint64_t{2}},
    {63, 0, uint64_t{1} << 63},
    {64, 1, uint64_t{1}},
    {127, 1, uint64_t{1} << 63},
    {128, 2, uint64_t{1}},
    {200, 3, uint64_t{1} << 8},
    {255, 3, uint64_t{1} << 63},
};

// Lets gtest print a failing case by its capability number.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.capability; }

class CapabilitySetMember : public testing::TestWithParam<MemberCase> {};

}  // namespace

TEST_P(CapabilitySetMember, SetsOneBitInItsWord) {
    const MemberCase& c = GetParam();
    const CapabilitySet set(c.capability);
    // Checking every word catches a bit placed in the wrong word as well as a missing one.
    for (int word = 0; word < CapabilitySet::kNumWords; ++word) {
        EXPECT_EQ(set.Word(word), word == c.word ? c.wordValue : 0u) << "word " << word;
    }
    EXPECT_EQ(set.LowestBit(), c.capability);
    EXPECT_TRUE(set.Contains(c.capability));
    // The number just below, or 1 for capability 0, must be absent, which catches a bit one place
    // off.
    EXPECT_FALSE(set.Contains(c.capability == 0 ? 1 : c.capability - 1));
}

INSTANTIATE_TEST_SUITE_P(Members, CapabilitySetMember, testing::ValuesIn(kMemberCases),
                         [](const testing::TestParamInfo<MemberCase>& info) {
                             return "Capability" + std::to_string(info.param.capability);
                         });

class CapabilitySetOutOfRange : public testing::TestWithParam<int> {};

TEST_P(CapabilitySetOutOfRange, GivesTheEmptySet) {
    const CapabilitySet set(GetParam());
    EXPECT_EQ(set, CapabilitySet());
    EXPECT_EQ(set.LowestBit(), -1);
    for (int word = 0; word < CapabilitySet::kNumWords; ++word) EXPECT_EQ(set.Word(word), 0u);
}

// Both edges of the range, plus INT_MIN and INT_MAX, which would overflow a shift or a word index
// if not rejected first.
INSTANTIATE_TEST_SUITE_P(Numbers, CapabilitySetOutOfRange,
                         testing::Values(-1, 256, 257, 320, INT_MIN, INT_MAX));

TEST(CapabilitySet, DefaultIsEmpty) {
    const CapabilitySet set;
    EXPECT_EQ(set.LowestBit(), -1);
    for (int n = 0; n < CapabilitySet::kNumCapabilities; ++n) EXPECT_FALSE(set.Contains(n));
}

TEST(CapabilitySet, ContainsNothingOutsideItsRange) {
    CapabilitySet all;
    for (int n = 0; n < CapabilitySet::kNumCapabilities; ++n) all = all | CapabilitySet(n);
    EXPECT_FALSE(all.Contains(-1));
    EXPECT_FALSE(all.Contains(256));
    EXPECT_EQ(all.Word(-1), 0u);
    EXPECT_EQ(all.Word(4), 0u);
    // With every number set, the last word is all ones.
    EXPECT_EQ(all.Word(3), ~uint64_t{0});
}

TEST(CapabilitySet, OrJoinsWithoutChangingTheOperands) {
    const CapabilitySet low(0);
    const CapabilitySet high(200);
    const CapabilitySet both = low | high;
    EXPECT_EQ(both.LowestBit(), 0);
    EXPECT_TRUE(both.Contains(0));
    EXPECT_TRUE(both.Contains(200));
    EXPECT_EQ(low, CapabilitySet(0));
    EXPECT_EQ(high, CapabilitySet(200));
    EXPECT_EQ(high | low, both);
}

TEST(CapabilitySet, OrOfEmptySetsIsEmpty) {
    EXPECT_EQ((CapabilitySet() | CapabilitySet()).LowestBit(), -1);
    EXPECT_EQ(CapabilitySet(256) | CapabilitySet(-1), CapabilitySet());
}

TEST(CapabilitySet, LowestBitScansAcrossWords) {
    // 64 lies in word 1, so the scan must pass over the empty word 0 and stop before 255 in word
    // 3.
    EXPECT_EQ((CapabilitySet(255) | CapabilitySet(64)).LowestBit(), 64);
    EXPECT_EQ((CapabilitySet(255) | CapabilitySet(192)).LowestBit(), 192);
    EXPECT_EQ((CapabilitySet(130) | CapabilitySet(129)).LowestBit(), 129);
}

TEST(CapabilitySet, EqualityComparesEveryWord) {
    EXPECT_NE(CapabilitySet(0), CapabilitySet(64));
    EXPECT_NE(CapabilitySet(255), CapabilitySet());
    EXPECT_EQ(CapabilitySet(5) | CapabilitySet(5), CapabilitySet(5));
}

// The tables build their groups at compile time.
static_assert(CapabilitySet(255).LowestBit() == 255, "usable in constant expressions");
// Numbers 3 and 1 set bits 0b1000 and 0b0010 of word 0, which together make 0xA.
static_assert((CapabilitySet(3) | CapabilitySet(1)).Word(0) == 0xA, "usable in constant expressions");
