/*
 * Reads the system's interface table into a heap buffer and picks the row of an Ethernet interface
 * with a given hardware address, preferring one that is operational. ReadInterfaceTable negotiates
 * the buffer size, and MatchInterfaceByMac copies the chosen row out before the buffer is freed.
 */
#include "platform/interface_table.h"

#include <cstring>
#include <memory>
#include <new>

namespace Znapi {
namespace {

constexpr int kReadAttempts = 4;

// The whole table; the table can grow between asking its size and reading
// it, so a buffer too small is answered a few times.
std::unique_ptr<uint64_t[]> ReadInterfaceTable(NetworkSystem& system) {
    // Starts small and relies on the call writing the needed size back into size on
    // ERROR_INSUFFICIENT_BUFFER, so the next attempt allocates enough. After four attempts, or on
    // any other error, the result is nullptr.
    ULONG size = sizeof(MIB_IFTABLE);  // the header and one row
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        // uint64_t words keep the table 8-byte aligned; (size + 7) / 8 rounds up, so 100 bytes
        // become 13 words, or 104 bytes.
        std::unique_ptr<uint64_t[]> buffer(new (std::nothrow) uint64_t[(size + 7) / 8]);
        if (!buffer) return nullptr;
        const DWORD result =
            system.InterfaceTable(reinterpret_cast<MIB_IFTABLE*>(buffer.get()), &size, FALSE);
        if (result == NO_ERROR) return buffer;
        if (result != ERROR_INSUFFICIENT_BUFFER) break;
    }
    return nullptr;
}

}  // namespace

bool IsEthernetWithAddress(const MIB_IFROW& row, const uint8_t mac[6]) {
    return row.dwType == IF_TYPE_ETHERNET_CSMACD && row.dwPhysAddrLen == 6 &&
           std::memcmp(row.bPhysAddr, mac, 6) == 0;
}

bool IsOperational(const MIB_IFROW& row) {
    return row.dwOperStatus != IF_OPER_STATUS_NON_OPERATIONAL;
}

ResultCode MatchInterfaceByMac(NetworkSystem& system, const uint8_t mac[6], MIB_IFROW* row) {
    const std::unique_ptr<uint64_t[]> buffer = ReadInterfaceTable(system);
    if (!buffer) return ResultSystemError;
    const auto* table = reinterpret_cast<const MIB_IFTABLE*>(buffer.get());
    // Holds the last non-operational match, used only when no operational one turns up; it points
    // into buffer, which lives until the function returns.
    const MIB_IFROW* dormant = nullptr;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_IFROW& candidate = table->table[i];
        if (!IsEthernetWithAddress(candidate, mac)) continue;
        if (IsOperational(candidate)) {
            *row = candidate;
            return ResultOk;
        }
        dormant = &candidate;
    }
    if (dormant == nullptr) return ResultSystemError;
    *row = *dormant;
    return ResultOk;
}

}  // namespace Znapi
