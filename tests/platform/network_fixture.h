// A network object over fixture system calls, a simulated network driver
// and a fixture management service.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/xp_network_windows.h"
#include "tests/platform/fake_management.h"
#include "tests/platform/fake_network_system.h"
#include "tests/platform/simulated_device.h"

namespace zntest {

// A card's hardware address, and another one.
extern const Bytes kMac;
extern const Bytes kOtherMac;

Bytes Ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
Bytes Ipv6(const wchar_t* text);  // standard text form
std::string HexBytes(const uint8_t* bytes, size_t count);
std::string HexBytes(const Bytes& bytes);

class NetworkFixture : public ::testing::Test {
protected:
    FakeNetworkSystem system;
    SimulatedDevice driver;
    FakeManagement management;

    // Made on first use, so that a test can first say which run-time
    // functions the system has.
    Znapi::XpNetworkWindows& Network();

private:
    std::unique_ptr<Znapi::XpNetworkWindows> m_network;
};

}  // namespace zntest
