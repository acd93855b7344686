// A ZnBb2Dal opened on the simulated Bb2 device.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dal/zn_bb2_dal.h"
#include "platform/driver_classes.h"
#include "platform/xp_driver_windows.h"
#include "tests/platform/dal/simulated_bb2_device.h"
#include "tests/platform/simulated_device.h"

namespace zntest {

constexpr const char* kBb2Path = "\\\\?\\sim#bb2#0#{f9882bf6-b32d-4098-801b-efb0ad1135f9}";

// The channels, as the driver defines them.
constexpr int kDeviceChannel = static_cast<int>(0xB0917526u);
constexpr int kCoreChannel = static_cast<int>(0xB091752Au);
constexpr int kBrpChannel = static_cast<int>(0xB0917532u);
constexpr int kStreamChannel = static_cast<int>(0xB0917536u);
constexpr int kVpdChannel = static_cast<int>(0xB091753Au);

// "00 10 aa" -> {0x00, 0x10, 0xAA}
Bytes Hex(const std::string& text);
// n bytes counting up from first
Bytes Counting(size_t n, uint8_t first = 0);
// Little-endian bytes of a value
Bytes Le32(uint32_t value);
Bytes Le64(uint64_t value);
Bytes Concat(std::initializer_list<Bytes> parts);

// Drivers for a ZnBb2Dal that talk to `device`.
inline Znapi::ZnBb2Dal::DriverFactory DriversOn(SimulatedDevice& device) {
    return [&device] { return new Znapi::XpDriverWindows(Znapi::DevClassDescBb2, device); };
}

class DalTest : public ::testing::Test {
protected:
    void OpenInMode(int mode) { ASSERT_EQ(dal.Open(kBb2Path, mode), Znapi::ResultOk); }
    void SetUp() override { OpenInMode(0); }
    void TearDown() override {
        EXPECT_TRUE(bb2.malformed.empty()) << bb2.malformed.front();
    }

    SimulatedDevice device;
    SimulatedBb2Device bb2{device};
    Znapi::ZnBb2Dal dal{DriversOn(device)};
};

}  // namespace zntest
