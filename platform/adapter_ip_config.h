// One IP address of an adapter, of a kind the caller asks for, with its mask,
// default gateway and interface index where wanted. Three ways lead there:
// the system's adapter list (address and index only), the registry for a
// network card that is down, and the management service (reached through the
// maker's network driver for the maker's own adapters).
#pragma once

#include <cstdint>

#include "platform/driver_system.h"
#include "platform/management_service.h"
#include "platform/network_system.h"
#include "platform/result_code.h"

namespace Znapi {

struct AdapterIpConfigRequest {
    const uint8_t* mac;       // 6 bytes
    int driverIndex;          // the network driver's index of the maker's adapter
    int kind;                 // AddressKind
    uint8_t* address;         // out; for kAddressMatching also in
    uint8_t* mask;            // optional out
    uint8_t* gateway;         // optional out
    int* interfaceIndex;      // optional out
};

// The list is asked only for address and index, and only when the driver
// is not involved.
bool UsesAdapterList(const AdapterIpConfigRequest& request);

[[nodiscard]] ResultCode AdapterIpConfigFromList(NetworkSystem& system,
                                                 const AdapterIpConfigRequest& request);
[[nodiscard]] ResultCode AdapterIpConfigFromManagement(ManagementService& management,
                                                       DriverSystem& driver,
                                                       const AdapterIpConfigRequest& request);

// The registry's account of network cards and their static addresses.
bool IsRegisteredNetworkCard(NetworkSystem& system, const char* adapterName);
bool ReadStaticIpv4Address(NetworkSystem& system, const char* adapterName, uint8_t address[4]);

}  // namespace Znapi

namespace Znapi {

// Reads the address (and the mask, gateway and index where wanted) from one
// enabled configuration object of the management service; false when what
// was asked for is not there.
bool ReadAdapterConfiguration(ManagementObject& configuration,
                              const AdapterIpConfigRequest& request);

}  // namespace Znapi
