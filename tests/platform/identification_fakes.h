// Drivers of the four monitored classes as the device monitor sees them:
// they answer the identification requests (and, for class A, map a region
// of this process as the device's shared region) for the devices the test
// describes by path, and note requests that are not what the driver expects.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/simulated_device.h"

namespace zntest {

struct FakeDevice {
    uint64_t serial = 0;
    bool answers = true;          // the identification request succeeds
    bool answersShort = false;    // ... with a reply one byte short
    bool hasSubDevices = false;   // class A: the property request succeeds
    // Class A: the shared region whose address the map request hands out.
    const uint8_t* region = nullptr;
};

class IdentificationFakes {
public:
    explicit IdentificationFakes(SimulatedDevice& device);

    std::map<std::string, FakeDevice> devices;  // by path, as opened

    int maps = 0;
    int unmaps = 0;
    std::vector<std::string> malformed;

private:
    Reply Answer(const RecordedRequest& request);
};

// A shared region as a device of class A lays it out: its type at 256, its
// sub-device identifier (high word first) at 260 or, for the two late types,
// at 268.
void WriteRegion(uint8_t* region, uint32_t type, uint64_t subDeviceId);
constexpr uint32_t kLateRegionType = 2152;
constexpr uint32_t kOtherLateRegionType = 2154;

}  // namespace zntest
