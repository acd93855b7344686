/*
 * Checks kIoConfigTable against kCapabilityTable. Its 113 entries have unique names, and each
 * copies the number and both flags of the capability of the same name, or holds -1 when there is
 * none. The ten groups come first. Children are bits of positions in kIoConfigTable, not
 * capability numbers, so ChildNames maps them through this table. The last test uses this to show
 * that each video interface allows, in the same order, the standards its capability groups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "device/capability_table.h"
#include "device/io_config_table.h"
#include "tests/device/set_members.h"

using testing::ElementsAre;
using Znapi::kCapabilityTable;
using Znapi::kIoConfigTable;

namespace {

// Returns a pointer into kCapabilityTable, or null for an unknown name; subtracting the table's
// start gives the capability number.
const Znapi::CapabilityDescr* CapabilityNamed(const char* name) {
    for (const auto& entry : kCapabilityTable) {
        if (entry.name != nullptr && std::string(entry.name) == name) return &entry;
    }
    return nullptr;
}

// Compares every name without a null check, relying on all entries being named, which
// Has113UniquelyNamedEntries asserts.
int PositionOf(const std::string& name) {
    for (int i = 0; i < static_cast<int>(kIoConfigTable.size()); ++i) {
        if (name == kIoConfigTable[i].name) return i;
    }
    return -1;
}

// The children's bits are read as positions in kIoConfigTable and turned into those entries'
// names.
std::vector<std::string> ChildNames(const Znapi::IoConfigDescr& entry) {
    std::vector<std::string> names;
    for (int position : SetMembers(entry.children)) names.push_back(kIoConfigTable[position].name);
    return names;
}

}  // namespace

TEST(IoConfigTable, Has113UniquelyNamedEntries) {
    EXPECT_EQ(kIoConfigTable.size(), 113u);
    std::set<std::string> seen;
    for (const auto& entry : kIoConfigTable) {
        ASSERT_NE(entry.name, nullptr);
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
    }
}

TEST(IoConfigTable, SpotChecks) {
    EXPECT_STREQ(kIoConfigTable[0].name, "IODIR");
    EXPECT_STREQ(kIoConfigTable[53].name, "2160P59_94B");
    EXPECT_EQ(kIoConfigTable[53].capability, 106);
    EXPECT_EQ(kIoConfigTable[PositionOf("DISABLED")].capability, 52);
    EXPECT_EQ(kIoConfigTable[PositionOf("RFCLKEXT")].capability, 188);
    EXPECT_EQ(kIoConfigTable[PositionOf("TODREF_STEADYCLOCK")].capability, 227);
    EXPECT_EQ(PositionOf("TODREF_STEADYCLOCK"), 112);
}

TEST(IoConfigTable, CarriesTheNumberAndFlagsOfTheCapabilityOfTheSameName) {
    for (const auto& entry : kIoConfigTable) {
        const Znapi::CapabilityDescr* capability = CapabilityNamed(entry.name);
        if (capability == nullptr) {
            EXPECT_EQ(entry.capability, -1) << entry.name;
            continue;
        }
        // Pointer difference: a match at kCapabilityTable[106] gives 106, as for 2160P59_94B at
        // position 53.
        EXPECT_EQ(entry.capability, capability - kCapabilityTable.data()) << entry.name;
        EXPECT_EQ(entry.firstFlag, capability->firstFlag) << entry.name;
        EXPECT_EQ(entry.secondFlag, capability->secondFlag) << entry.name;
    }
}

TEST(IoConfigTable, TheTenGroupsComeFirst) {
    for (int i = 0; i < static_cast<int>(kIoConfigTable.size()); ++i) {
        const auto& entry = kIoConfigTable[i];
        // isGroup holds exactly for positions 0..9; a group carries no boolean or flag and has at
        // least one child.
        EXPECT_EQ(entry.isGroup, i < 10) << entry.name;
        if (entry.isGroup) {
            EXPECT_FALSE(entry.isBoolean || entry.firstFlag || entry.secondFlag) << entry.name;
            EXPECT_NE(entry.children.LowestBit(), -1) << entry.name;
        }
    }
}

TEST(IoConfigTable, ChildrenArePositionsInTheTable) {
    for (const auto& entry : kIoConfigTable) {
        for (int position : SetMembers(entry.children)) {
            // Every child position must be below 113.
            EXPECT_LT(position, static_cast<int>(kIoConfigTable.size())) << entry.name;
        }
    }
}

TEST(IoConfigTable, GroupsAllowTheirValues) {
    EXPECT_EQ(SetMembers(kIoConfigTable[PositionOf("IOSTD")].children).size(), 19u);
    EXPECT_THAT(ChildNames(kIoConfigTable[PositionOf("IODIR")]),
                ElementsAre("DISABLED", "INPUT", "INTINPUT", "INTOUTPUT", "MONITOR", "OUTPUT"));
    EXPECT_THAT(ChildNames(kIoConfigTable[PositionOf("INTOUTPUT")]),
                ElementsAre("INTOUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"));
    EXPECT_THAT(ChildNames(kIoConfigTable[PositionOf("INPUT")]), ElementsAre("INPUT", "SHAREDANT"));
}

TEST(IoConfigTable, BooleanGroupsAllowTrueAndFalse) {
    int booleanGroups = 0;
    for (const auto& entry : kIoConfigTable) {
        // TRUE and FALSE themselves are skipped, so only the entries offering them are counted.
        if (!entry.isBoolean || std::string(entry.name) == "TRUE" ||
            std::string(entry.name) == "FALSE") {
            continue;
        }
        ++booleanGroups;
        EXPECT_THAT(ChildNames(entry), ElementsAre("TRUE", "FALSE")) << entry.name;
    }
    // Eight entries offer the pair.
    EXPECT_EQ(booleanGroups, 8);
}

// A video interface value allows, by position in this table, exactly the
// standards that its capability groups by capability number.
TEST(IoConfigTable, VideoInterfacesAllowTheStandardsOfTheirCapabilityGroups) {
    for (const char* name : {"12GSDI", "3GSDI", "6GSDI", "HDSDI", "SDI", "SPISDI"}) {
        std::vector<std::string> groupNames;
        // Dereferenced without a check, so all six names must exist in kCapabilityTable.
        for (int member : SetMembers(CapabilityNamed(name)->group)) {
            groupNames.push_back(kCapabilityTable[member].name);
        }
        EXPECT_EQ(ChildNames(kIoConfigTable[PositionOf(name)]), groupNames) << name;
    }
}
