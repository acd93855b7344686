// Questions about the host's network adapters: routes, neighbours, adapters
// and their addresses, link states, the network driver's version. Addresses
// are raw bytes in network order: 4 for IPv4, 16 for IPv6, 6 for hardware.
#pragma once

#include <cstdint>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

// One adapter of GetAdapterList.
struct AdapterRecord {
    // FillRecord copies all 8 bytes of the adapter's physical address field; hardwareAddressLength
    // tells how many of them count.
    uint8_t hardwareAddress[8];
    uint32_t hardwareAddressLength;
    // The adapter's first IPv4 unicast address; zero when it has none.
    uint8_t ipv4Address[4];
    // The adapter's first three IPv6 unicast addresses in list order; rows with no address stay
    // zero.
    uint8_t ipv6Addresses[3][16];
    uint32_t interfaceIndex;
    // AdapterNameHash of the adapter's name.
    int32_t nameHash;
};

class IXpNetwork : public IInterface {
public:
    // GetNextHop copies 4 bytes for IPv4 or 16 for IPv6 into nextHop, and ResultNotFound means no
    // route was found.
    [[nodiscard]] virtual ResultCode GetNextHop(int interfaceIndex, bool ipv6, const uint8_t* source, int unused,
                                  const uint8_t* destination, uint8_t* nextHop) = 0;
    [[nodiscard]] virtual ResultCode GetAdapterIpConfig(const uint8_t mac[6], int driverIndex, int kind,
                                          uint8_t* address, uint8_t* mask, uint8_t* gateway,
                                          int* interfaceIndex) = 0;
    [[nodiscard]] virtual ResultCode GetNeighbourMac(const uint8_t* source, const uint8_t* neighbour, bool ipv6,
                                       int interfaceIndex, uint8_t mac[6]) = 0;
    // Every one of the capacity records is cleared first. When more listed adapters exist than
    // capacity, the first capacity are filled, *count equals capacity and the answer is
    // ResultBufTooSmall.
    [[nodiscard]] virtual ResultCode GetAdapterList(int capacity, int* count, AdapterRecord* records) = 0;
    [[nodiscard]] virtual ResultCode FindNicByMac(const uint8_t mac[6], int unused1, int unused2, bool* adminUp,
                                    int* interfaceIndex) = 0;
    [[nodiscard]] virtual ResultCode GetLinkStateByMac(const uint8_t mac[6], int unused1, int unused2,
                                         bool* linkUp) = 0;
    // True when the system's major version is 6 or more.
    virtual bool IsOsVersion6OrLater() = 0;
    [[nodiscard]] virtual ResultCode AdapterHasAddress(bool ipv6, const uint8_t mac[6], int unused,
                                         const uint8_t* address) = 0;
    // True for IPv4 in every case; true for IPv6 only on version 6 or later.
    virtual bool IsFamilySupported(bool ipv6) = 0;
    // Any null output is skipped, and none is written when reading the version fails.
    [[nodiscard]] virtual ResultCode GetNwDriverVersion(int* v1, int* v2, int* v3, int* v4) = 0;
};

}  // namespace Znapi
