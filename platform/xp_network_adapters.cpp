// The adapter list, the addresses an adapter holds, and interface states by
// hardware address.
#include <cstring>

#include "platform/adapter_addresses.h"
#include "platform/adapter_name_hash.h"
#include "platform/interface_table.h"
#include "platform/xp_network_windows.h"

namespace Znapi {
namespace {

// First buffer sizes handed to AdapterAddressList::Read; the full list, with gateways and
// prefixes, starts larger than the address-only list.
constexpr ULONG kFirstFullListSize = 30720;
constexpr ULONG kFirstAddressListSize = 14000;
// The number of rows in AdapterRecord::ipv6Addresses.
constexpr int kRecordIpv6Addresses = 3;

// Writes only the fields it finds, so the record must be cleared beforehand. With unicast
// addresses v6a, v4a, v6b, v4b, v6c, v6d in that order, ipv4Address gets v4a and ipv6Addresses
// gets v6a, v6b, v6c; v4b and v6d are dropped.
void FillRecord(const IP_ADAPTER_ADDRESSES& adapter, AdapterRecord* record) {
    std::memcpy(record->hardwareAddress, adapter.PhysicalAddress, sizeof record->hardwareAddress);
    record->hardwareAddressLength = adapter.PhysicalAddressLength;
    record->interfaceIndex = adapter.IfIndex;
    record->nameHash = AdapterNameHash(adapter.AdapterName);
    bool haveIpv4 = false;
    int ipv6Count = 0;
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter.FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
        // SocketAddressBytes gives null for an address of the other family, so each unicast
        // address lands in at most one branch.
        if (const uint8_t* ipv4 = SocketAddressBytes(unicast->Address, AF_INET)) {
            if (!haveIpv4) std::memcpy(record->ipv4Address, ipv4, 4);
            haveIpv4 = true;
        } else if (const uint8_t* ipv6 = SocketAddressBytes(unicast->Address, AF_INET6)) {
            if (ipv6Count < kRecordIpv6Addresses) {
                std::memcpy(record->ipv6Addresses[ipv6Count++], ipv6, 16);
            }
        }
    }
}

// Compares 16 bytes for AF_INET6 and 4 otherwise, so address must hold that many.
bool HoldsAddress(const IP_ADAPTER_ADDRESSES& adapter, int family, const uint8_t* address) {
    const size_t bytes = family == AF_INET6 ? 16 : 4;
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter.FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
        const uint8_t* held = SocketAddressBytes(unicast->Address, family);
        if (held != nullptr && std::memcmp(held, address, bytes) == 0) return true;
    }
    return false;
}

}  // namespace

// Adapters that fail HasSixByteHardwareAddress are skipped without taking a record. With capacity
// 2 and three qualifying adapters, records 0 and 1 are filled, *count is 2 and the third gives
// ResultBufTooSmall.
ResultCode XpNetworkWindows::GetAdapterList(int capacity, int* count, AdapterRecord* records) {
    AdapterAddressList list;
    // When the list cannot be read, *count and the records are left untouched.
    if (IsError(list.Read(m_system, AF_UNSPEC, kWithGatewaysAndPrefixes, kFirstFullListSize))) {
        return ResultNoAdapter;
    }
    *count = 0;
    // Cleared so that fields FillRecord leaves, and records past *count, read as zero.
    for (int i = 0; i < capacity; ++i) records[i] = AdapterRecord{};
    for (const IP_ADAPTER_ADDRESSES* adapter = list.First(); adapter != nullptr;
         adapter = adapter->Next) {
        if (!HasSixByteHardwareAddress(*adapter)) continue;
        if (*count >= capacity) return ResultBufTooSmall;
        FillRecord(*adapter, &records[*count]);
        ++*count;
    }
    return ResultOk;
}

// Only an adapter with this hardware address that is also up counts: one that holds the address
// while down gives ResultAddressNotFound.
ResultCode XpNetworkWindows::AdapterHasAddress(bool ipv6, const uint8_t mac[6], int,
                                               const uint8_t* address) {
    const int family = ipv6 ? AF_INET6 : AF_INET;
    AdapterAddressList list;
    if (IsError(list.Read(m_system, family, kSkipNamesAndGroupAddresses, kFirstAddressListSize))) {
        return ResultNoAdapter;
    }
    for (const IP_ADAPTER_ADDRESSES* adapter = list.First(); adapter != nullptr;
         adapter = adapter->Next) {
        if (HasHardwareAddress(*adapter, mac) && adapter->OperStatus == IfOperStatusUp &&
            HoldsAddress(*adapter, family, address)) {
            return ResultOk;
        }
    }
    return ResultAddressNotFound;
}

// When interfaceIndex is null only the search by hardware address runs, and the index found is not
// reported.
ResultCode XpNetworkWindows::FindNicByMac(const uint8_t mac[6], int, int, bool* adminUp,
                                          int* interfaceIndex) {
    MIB_IFROW row{};
    bool found = false;
    if (interfaceIndex != nullptr) {
        // The caller's index is tried alone first: it is usually right.
        row.dwIndex = static_cast<DWORD>(*interfaceIndex);
        found = m_system.InterfaceEntry(&row) == NO_ERROR && IsEthernetWithAddress(row, mac) &&
                IsOperational(row);
    }
    // Reached when the caller's row cannot be read, is not Ethernet with this address, or is not
    // operational; a failed search returns its own error.
    if (!found) {
        ZN_RETURN_IF_ERROR(MatchInterfaceByMac(m_system, mac, &row));
    }
    // The caller's index is overwritten with the interface actually matched, which differs after a
    // fallback search.
    if (interfaceIndex != nullptr) *interfaceIndex = static_cast<int>(row.dwIndex);
    *adminUp = row.dwAdminStatus == MIB_IF_ADMIN_STATUS_UP;
    return ResultOk;
}

// The link state comes from a fresh read of the matched row, not from the search's copy.
ResultCode XpNetworkWindows::GetLinkStateByMac(const uint8_t mac[6], int, int, bool* linkUp) {
    MIB_IFROW row{};
    ZN_RETURN_IF_ERROR(MatchInterfaceByMac(m_system, mac, &row));
    // The table row may be stale by now.
    if (m_system.InterfaceEntry(&row) != NO_ERROR) return ResultSystemError;
    *linkUp = row.dwOperStatus == IF_OPER_STATUS_OPERATIONAL;
    return ResultOk;
}

}  // namespace Znapi
