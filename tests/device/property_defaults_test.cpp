/*
 * Checks the kPropertyDefaults table: no name appears twice, a few entries sit at fixed places
 * with fixed values, and every entry whose name starts with CAP_ defaults to value 1, type code 0
 * and index 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/property_defaults.h"

using Znapi::kPropertyDefaults;

TEST(PropertyDefaults, NamesAreUnique) {
    std::set<std::string> seen;
    for (const auto& property : kPropertyDefaults) {
        EXPECT_TRUE(seen.insert(property.name).second) << property.name;
    }
}

TEST(PropertyDefaults, SpotChecks) {
    EXPECT_EQ(kPropertyDefaults.front().name, "PORT_COUNT");
    EXPECT_EQ(kPropertyDefaults[1].name, "REF_CLK_FREQ");
    EXPECT_EQ(kPropertyDefaults[1].value, 54000000);
    EXPECT_EQ(kPropertyDefaults[1].typeCode, 6);
    EXPECT_EQ(kPropertyDefaults[1].index, -1);
    EXPECT_EQ(kPropertyDefaults.back().name, "CAP_TX_T2MI");
}

// The CAP_ defaults switch on capabilities of the capability table.
TEST(PropertyDefaults, CapabilityDefaultsAreOnForEveryPort) {
    for (const auto& property : kPropertyDefaults) {
        // compare(0, 4, ...) looks at the first four characters only, so a name shorter than four
        // simply fails the match and is skipped.
        if (property.name.compare(0, 4, "CAP_") != 0) continue;
        EXPECT_EQ(property.value, 1) << property.name;
        EXPECT_EQ(property.typeCode, 0) << property.name;
        EXPECT_EQ(property.index, 0) << property.name;
    }
}
