// Next hops and neighbours' hardware addresses.
#include <cstring>

#include "platform/xp_network_windows.h"

namespace Znapi {
namespace {

// Only the family and address bytes are set; port, flow and scope stay zero.
SOCKADDR_INET SocketAddress(bool ipv6, const uint8_t* bytes) {
    SOCKADDR_INET address{};
    if (ipv6) {
        address.Ipv6.sin6_family = AF_INET6;
        std::memcpy(&address.Ipv6.sin6_addr, bytes, 16);
    } else {
        address.Ipv4.sin_family = AF_INET;
        std::memcpy(&address.Ipv4.sin_addr, bytes, 4);
    }
    return address;
}

// The bytes keep network order, which the older IPv4 routing and resolution calls take.
DWORD Ipv4AsDword(const uint8_t* bytes) {
    DWORD address = 0;
    std::memcpy(&address, bytes, 4);  // stays in network order
    return address;
}

}  // namespace

// GetBestRoute2 serves both families when the library has it. Without it only IPv4 works, through
// BestRoute with destination before source, and IPv6 answers ResultNotSupported.
ResultCode XpNetworkWindows::GetNextHop(int interfaceIndex, bool ipv6, const uint8_t* source, int,
                                        const uint8_t* destination, uint8_t* nextHop) {
    if (m_getBestRoute2 != nullptr) {
        const SOCKADDR_INET from = SocketAddress(ipv6, source);
        const SOCKADDR_INET to = SocketAddress(ipv6, destination);
        MIB_IPFORWARD_ROW2 route{};
        SOCKADDR_INET bestSource{};
        if (m_getBestRoute2(nullptr, static_cast<NET_IFINDEX>(interfaceIndex), &from, &to, 0,
                            &route, &bestSource) != NO_ERROR) {
            return ResultNotFound;
        }
        if (ipv6) {
            std::memcpy(nextHop, &route.NextHop.Ipv6.sin6_addr, 16);
        } else {
            std::memcpy(nextHop, &route.NextHop.Ipv4.sin_addr, 4);
        }
        return ResultOk;
    }
    if (ipv6) return ResultNotSupported;
    MIB_IPFORWARDROW route{};
    if (m_system.BestRoute(Ipv4AsDword(destination), Ipv4AsDword(source), &route) != NO_ERROR) {
        return ResultNotFound;
    }
    std::memcpy(nextHop, &route.dwForwardNextHop, 4);
    return ResultOk;
}

ResultCode XpNetworkWindows::GetNeighbourMac(const uint8_t* source, const uint8_t* neighbour,
                                             bool ipv6, int interfaceIndex, uint8_t mac[6]) {
    // ResolveIpNetEntry2 is tried first. For IPv4 a failure, or an answer that is not 6 bytes
    // long, falls back to SendArp; for IPv6 it ends in ResultResolveFailed. Without the function,
    // IPv6 answers ResultIpv6NotAvailable.
    if (m_resolveIpNetEntry2 != nullptr) {
        MIB_IPNET_ROW2 row{};
        row.Address = SocketAddress(ipv6, neighbour);
        row.InterfaceIndex = static_cast<NET_IFINDEX>(interfaceIndex);
        const SOCKADDR_INET from = SocketAddress(ipv6, source);
        if (m_resolveIpNetEntry2(&row, &from) == NO_ERROR && row.PhysicalAddressLength == 6) {
            std::memcpy(mac, row.PhysicalAddress, 6);
            return ResultOk;
        }
        if (ipv6) return ResultResolveFailed;
    } else if (ipv6) {
        return ResultIpv6NotAvailable;
    }
    // Two ULONGs give SendArp 8 bytes of room, while length tells it to expect 6; exactly 6 bytes
    // are copied out.
    ULONG resolved[2] = {};
    ULONG length = 6;
    if (m_system.SendArp(Ipv4AsDword(neighbour), Ipv4AsDword(source), resolved, &length) !=
        NO_ERROR) {
        return ResultResolveFailed;
    }
    std::memcpy(mac, resolved, 6);
    return ResultOk;
}

}  // namespace Znapi
