// The adapter-list way: quick, and enough for an address and an interface
// index.
#include <cstring>

#include "platform/adapter_addresses.h"
#include "platform/adapter_ip_config.h"
#include "platform/ipv6_address_class.h"

namespace Znapi {
namespace {

// Bytes of the first buffer tried; a longer list costs a further read at the size the system
// reports.
constexpr ULONG kFirstListSize = 14000;

bool IsUp(const IP_ADAPTER_ADDRESSES& adapter) { return adapter.OperStatus == IfOperStatusUp; }

// Whether a candidate fits the requested kind: any address does for kAddressIpv4, kAddressMatching
// compares with the caller's bytes, and the other kinds go by address class.
bool QualifiesInList(int kind, const uint8_t* candidate, const uint8_t* wanted) {
    switch (kind) {
    case kAddressIpv4:
        return true;
    case kAddressMatching:
        // The caller gives the network by its first two bytes; all zero asks
        // for an address outside the named classes.
        return IsAllZero(wanted, 16) ? IsUnclassified(candidate)
                                     : std::memcmp(candidate, wanted, 2) == 0;
    default:
        return IsOfKindClass(kind, candidate);
    }
}

// Settled addresses first; deprecated ones still work.
const uint8_t* FindQualifyingAddress(const IP_ADAPTER_ADDRESSES& adapter,
                                     const AdapterIpConfigRequest& request) {
    // Only socket addresses of this family yield bytes, so an IPv6 kind never returns an IPv4
    // address.
    const int family = IsIpv6Kind(request.kind) ? AF_INET6 : AF_INET;
    // Two passes: a deprecated address is returned only when no preferred address on the adapter
    // qualifies.
    for (const IP_DAD_STATE state : {IpDadStatePreferred, IpDadStateDeprecated}) {
        for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter.FirstUnicastAddress;
             unicast != nullptr; unicast = unicast->Next) {
            if (unicast->DadState != state) continue;
            const uint8_t* bytes = SocketAddressBytes(unicast->Address, family);
            if (bytes != nullptr && QualifiesInList(request.kind, bytes, request.address)) {
                return bytes;
            }
        }
    }
    return nullptr;
}

// A static address kept in the registry for a card that is down.
struct RegistryAddress {
    bool read = false;
    uint8_t bytes[4] = {};
    ULONG interfaceIndex = 0;
};

}  // namespace

bool UsesAdapterList(const AdapterIpConfigRequest& request) {
    return request.mask == nullptr && request.gateway == nullptr && request.driverIndex == 0;
}

ResultCode AdapterIpConfigFromList(NetworkSystem& system, const AdapterIpConfigRequest& request) {
    AdapterAddressList list;
    const ULONG family = IsIpv6Kind(request.kind) ? AF_INET6 : AF_INET;
    if (IsError(list.Read(system, family, kWithGatewaysAndPrefixes, kFirstListSize))) {
        return ResultNoAdapter;
    }
    bool adapterFound = false;
    RegistryAddress registry;
    for (const IP_ADAPTER_ADDRESSES* adapter = list.First(); adapter != nullptr;
         adapter = adapter->Next) {
        if (!HasHardwareAddress(*adapter, request.mac)) continue;
        const bool up = IsUp(*adapter);
        // An adapter that is down counts only if the registry lists it among the network cards.
        if (!up && !IsRegisteredNetworkCard(system, adapter->AdapterName)) continue;
        adapterFound = true;
        // Each matching adapter writes the index, so it ends as that of the adapter that returns,
        // of the registry card, or else of the last adapter examined.
        if (request.interfaceIndex != nullptr) *request.interfaceIndex = int(adapter->IfIndex);
        // Without an address out, the loop only records the index and whether an adapter exists.
        if (request.address == nullptr) continue;
        const uint8_t* found = FindQualifyingAddress(*adapter, request);
        if (found == nullptr) continue;
        // For IPv4 on a card that is down, the static address of the first non-DHCP card is read
        // once from the registry and kept as a fallback; an up adapter later in the list still
        // wins.
        if (request.kind == kAddressIpv4 && !up) {
            // What a card that is down reports is not its configured address.
            if ((adapter->Flags & IP_ADAPTER_DHCP_ENABLED) == 0 && !registry.read &&
                ReadStaticIpv4Address(system, adapter->AdapterName, registry.bytes)) {
                registry.read = true;
                registry.interfaceIndex = adapter->IfIndex;
            }
            continue;
        }
        std::memcpy(request.address, found, AddressBytes(request.kind));
        return ResultOk;
    }
    // Reached only when no up adapter gave an address; the registry copy fills four bytes and
    // carries its card's index.
    if (registry.read) {
        std::memcpy(request.address, registry.bytes, sizeof registry.bytes);
        if (request.interfaceIndex != nullptr) {
            *request.interfaceIndex = int(registry.interfaceIndex);
        }
        return ResultOk;
    }
    // ResultNoAddress means an adapter matched but gave no qualifying address; ResultNoAdapter
    // means none matched.
    return adapterFound ? ResultNoAddress : ResultNoAdapter;
}

}  // namespace Znapi
