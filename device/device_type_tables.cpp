// The device-type tables' data.
#include "device/device_type_tables.h"

namespace Znapi {
namespace {

constexpr int kCapabilityRxIq = 204;
constexpr int kCapabilityRxT2mi = 212;

}  // namespace

constexpr std::array<DeviceTypeDescr, 3> kDeviceTypeTable = {{
    // type number, sub-type number, index, capabilities
    {90001, 0, 0, CapabilitySet()},
    {90002, 0, 1, CapabilitySet()},
    {90002, 1, 2, CapabilitySet()},
}};

constexpr std::array<DeviceTypeCapability, 2> kDeviceTypeCapabilityTable = {{
    {90002, CapabilitySet(kCapabilityRxIq)},
    {90002, CapabilitySet(kCapabilityRxT2mi)},
}};

}  // namespace Znapi
