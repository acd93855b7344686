/*
 * Checks kCapabilityTable, which is indexed by capability number. The tests cover which numbers
 * carry a name, that names are unique, that unnamed entries hold nothing and that every group
 * lists only named numbers. They also check the contents of the video, direction and encoder
 * groups, and pin the flags of the video standards 103..144 against their neighbours. NumberOf and
 * Range turn names and spans into the numbers the tests compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "device/capability_table.h"
#include "tests/device/set_members.h"

using testing::ElementsAre;
using Znapi::kCapabilityTable;

namespace {

// Linear search by name that skips unnamed entries; gives -1 when no entry has the name.
int NumberOf(const std::string& name) {
    for (int n = 0; n < static_cast<int>(kCapabilityTable.size()); ++n) {
        if (kCapabilityTable[n].name != nullptr && name == kCapabilityTable[n].name) return n;
    }
    return -1;
}

// Inclusive on both ends: Range(103, 108) gives the six numbers 103 to 108.
std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

}  // namespace

TEST(CapabilityTable, Names205EntriesBetween23And229) {
    std::vector<int> named;
    for (int n = 0; n < static_cast<int>(kCapabilityTable.size()); ++n) {
        if (kCapabilityTable[n].name != nullptr) named.push_back(n);
    }
    // Positions 23..229 are 207 numbers, so 205 named entries leave exactly two gaps, which the
    // last two checks place at 161 and 203.
    EXPECT_EQ(named.size(), 205u);
    EXPECT_EQ(named.front(), 23);
    EXPECT_EQ(named.back(), 229);
    EXPECT_EQ(NumberOf("TX_DVBT2"), 160);
    EXPECT_EQ(NumberOf("TX_HW8CH"), 162);
    EXPECT_EQ(kCapabilityTable[161].name, nullptr);
    EXPECT_EQ(kCapabilityTable[203].name, nullptr);
}

TEST(CapabilityTable, NamesAreUnique) {
    std::set<std::string> seen;
    for (const auto& entry : kCapabilityTable) {
        if (entry.name != nullptr) {
            EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
        }
    }
}

TEST(CapabilityTable, EntriesWithoutANameAreEmpty) {
    for (const auto& entry : kCapabilityTable) {
        if (entry.name != nullptr) continue;
        EXPECT_FALSE(entry.firstFlag);
        EXPECT_FALSE(entry.secondFlag);
        EXPECT_EQ(entry.group.LowestBit(), -1);
    }
}

TEST(CapabilityTable, SpotChecks) {
    EXPECT_STREQ(kCapabilityTable[23].name, "ENC_AAC");
    EXPECT_STREQ(kCapabilityTable[106].name, "2160P59_94B");
    EXPECT_STREQ(kCapabilityTable[229].name, "ENC_MP2V");
    EXPECT_EQ(NumberOf("RX_IQ"), 204);
    EXPECT_EQ(NumberOf("TODREF_STEADYCLOCK"), 227);
}

TEST(CapabilityTable, GroupsHoldNamedEntriesOnly) {
    int withGroup = 0;
    for (const auto& entry : kCapabilityTable) {
        const std::vector<int> members = SetMembers(entry.group);
        if (!members.empty()) ++withGroup;
        for (int member : members) {
            // A member without a name would mean the group lists a number the table leaves empty.
            EXPECT_NE(kCapabilityTable[member].name, nullptr) << entry.name << " holds " << member;
        }
    }
    // Exactly 13 entries have a non-empty group.
    EXPECT_EQ(withGroup, 13);
}

TEST(CapabilityTable, VideoGroupsCoverTheirStandards) {
    EXPECT_EQ(SetMembers(kCapabilityTable[NumberOf("HDSDI")].group), Range(120, 140));
    EXPECT_EQ(SetMembers(kCapabilityTable[NumberOf("12GSDI")].group), Range(103, 108));
    EXPECT_EQ(SetMembers(kCapabilityTable[NumberOf("3GSDI")].group), Range(109, 114));
    EXPECT_EQ(SetMembers(kCapabilityTable[NumberOf("6GSDI")].group), Range(115, 119));
    EXPECT_THAT(SetMembers(kCapabilityTable[NumberOf("SPISDI")].group), ElementsAre(143, 144));
}

TEST(CapabilityTable, DirectionGroupsHoldThemselvesAndTheirSubValues) {
    EXPECT_THAT(SetMembers(kCapabilityTable[NumberOf("INPUT")].group), ElementsAre(53, 58));
    EXPECT_THAT(SetMembers(kCapabilityTable[NumberOf("OUTPUT")].group),
                ElementsAre(57, 59, 60, 61, 62));
    // ENC_AG and ENC_AG2 share one group.
    EXPECT_EQ(kCapabilityTable[NumberOf("ENC_AG")].group,
              kCapabilityTable[NumberOf("ENC_AG2")].group);
    EXPECT_THAT(SetMembers(kCapabilityTable[NumberOf("ENC_AG")].group), ElementsAre(23, 24, 27));
}

TEST(CapabilityTable, VideoStandardsCarryTheSecondFlagOnly) {
    for (int n = 103; n <= 144; ++n) {
        EXPECT_FALSE(kCapabilityTable[n].firstFlag) << kCapabilityTable[n].name;
        EXPECT_TRUE(kCapabilityTable[n].secondFlag) << kCapabilityTable[n].name;
    }
    // The neighbours 102 and 145 carry the first flag, which bounds the range the loop checks.
    EXPECT_TRUE(kCapabilityTable[102].firstFlag);
    EXPECT_TRUE(kCapabilityTable[145].firstFlag);
}
