/*
 * Checks the device-type tables. Entries of kDeviceTypeTable carry no capabilities themselves, and
 * kDeviceTypeCapabilityTable adds only RX_IQ and RX_T2MI, all for one type number that
 * kDeviceTypeTable lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/capability_table.h"
#include "device/device_type_tables.h"
#include "tests/device/set_members.h"

using Znapi::kDeviceTypeCapabilityTable;
using Znapi::kDeviceTypeTable;

TEST(DeviceTypeTables, TypeEntriesHaveNoCapabilitiesOfTheirOwn) {
    for (const auto& type : kDeviceTypeTable) {
        EXPECT_EQ(type.capabilities.LowestBit(), -1) << type.typeNumber;
    }
}

TEST(DeviceTypeTables, OneListedTypeGainsRxIqAndRxT2mi) {
    std::vector<std::string> names;
    for (const auto& entry : kDeviceTypeCapabilityTable) {
        // Every entry must share the first entry's type number.
        EXPECT_EQ(entry.typeNumber, kDeviceTypeCapabilityTable.front().typeNumber);
        for (int capability : SetMembers(entry.capabilities)) {
            names.push_back(Znapi::kCapabilityTable[capability].name);
        }
    }
    EXPECT_THAT(names, testing::ElementsAre("RX_IQ", "RX_T2MI"));

    bool listed = false;
    for (const auto& type : kDeviceTypeTable) {
        // Stays true once any type matches.
        listed = listed || type.typeNumber == kDeviceTypeCapabilityTable.front().typeNumber;
    }
    EXPECT_TRUE(listed);
}
