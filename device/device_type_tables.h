// What the library knows about device types beyond their ports: the types
// it lists, and the capabilities that one type adds to every port.
#pragma once

#include <array>

#include "device/capability_set.h"

namespace Znapi {

struct DeviceTypeDescr {
    int typeNumber;
    int subTypeNumber;
    int index;
    CapabilitySet capabilities;
};

struct DeviceTypeCapability {
    int typeNumber;
    CapabilitySet capabilities;
};

extern const std::array<DeviceTypeDescr, 3> kDeviceTypeTable;
extern const std::array<DeviceTypeCapability, 2> kDeviceTypeCapabilityTable;

}  // namespace Znapi
