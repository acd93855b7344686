// The system's list of adapters with their addresses, read whole into one
// owned buffer, and the tests the queries make on its entries.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/network_system.h"
#include "platform/result_code.h"

namespace Znapi {

// What the queries leave out of the list.
constexpr ULONG kSkipNamesAndGroupAddresses =
    GAA_FLAG_SKIP_FRIENDLY_NAME | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_MULTICAST |
    GAA_FLAG_SKIP_ANYCAST;
// ... and what some of them add.
constexpr ULONG kWithGatewaysAndPrefixes =
    kSkipNamesAndGroupAddresses | GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_INCLUDE_PREFIX;

constexpr int kHardwareAddressBytes = 6;

class AdapterAddressList {
public:
    // GetAdaptersAddresses into firstSize bytes, then into the size the
    // system asks for while it reports a buffer too small (the list can grow
    // between two calls), a few times at most. ResultNoAdapter on failure.
    [[nodiscard]] ResultCode Read(NetworkSystem& system, ULONG family, ULONG flags,
                                  ULONG firstSize);
    const IP_ADAPTER_ADDRESSES* First() const;

private:
    std::unique_ptr<uint64_t[]> m_buffer;  // aligned for the list's records
};

// A 6-byte hardware address equal to mac.
bool HasHardwareAddress(const IP_ADAPTER_ADDRESSES& adapter, const uint8_t mac[6]);
bool HasSixByteHardwareAddress(const IP_ADAPTER_ADDRESSES& adapter);

// The address bytes of a socket address of the family (4 for AF_INET, 16
// for AF_INET6); null for none or another family.
const uint8_t* SocketAddressBytes(const SOCKET_ADDRESS& address, int family);

}  // namespace Znapi
