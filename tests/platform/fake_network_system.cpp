/*
 * Serves as the network and registry side of the system for tests: fixtures set by a test answer
 * calls that imitate IP helper and registry functions, and most calls are logged. The two
 * functions that are looked up at run time are plain function pointers, served by free functions
 * that forward to the newest live fake. The adapter list and interface table follow the
 * ask-for-size-then-retry protocol, and set growths make the needed size rise between calls.
 * Registry keys are stored lower-cased so lookups ignore case, while sub-key names keep the
 * spelling they were made with.
 */
#include "tests/platform/fake_network_system.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

namespace zntest {
namespace {

// The forwarding functions take no context argument, so they reach the fake through this global;
// fakes stack through m_previous.
FakeNetworkSystem* g_current = nullptr;

DWORD WINAPI BestRoute2Stand(NET_LUID* luid, NET_IFINDEX interfaceIndex,
                             const SOCKADDR_INET* source, const SOCKADDR_INET* destination,
                             ULONG sortOptions, MIB_IPFORWARD_ROW2* route, SOCKADDR_INET*) {
    // The last SOCKADDR_INET argument is neither read nor written.
    return g_current->AnswerBestRoute2(luid, interfaceIndex, source, destination, sortOptions,
                                       route);
}

DWORD WINAPI ResolveStand(MIB_IPNET_ROW2* row, const SOCKADDR_INET* source) {
    return g_current->AnswerResolve(row, source);
}

// Rounds up to a multiple of 8: 13 gives 16, 16 stays 16, 0 stays 0.
size_t Align8(size_t size) { return (size + 7) & ~size_t(7); }

std::string Lower(std::string text) {
    // Going through unsigned char keeps negative chars out of std::tolower.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HasFamily(const FixtureAddress& address, ULONG family) {
    // The family is judged by byte count; any other family, such as AF_UNSPEC, keeps every
    // address.
    if (family == AF_INET) return address.bytes.size() == 4;
    if (family == AF_INET6) return address.bytes.size() == 16;
    return true;
}

Bytes AddressBytes(const SOCKADDR_INET& address) {
    // Any family other than AF_INET6 is read as IPv4.
    if (address.si_family == AF_INET6) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&address.Ipv6.sin6_addr);
        return Bytes(bytes, bytes + 16);
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address.Ipv4.sin_addr);
    return Bytes(bytes, bytes + 4);
}

Bytes DwordBytes(DWORD address) {
    Bytes bytes(4);
    // The bytes are copied in memory order, the same order AddressBytes takes from sin_addr, so
    // one route or neighbour key answers both the DWORD and the SOCKADDR_INET calls.
    std::memcpy(bytes.data(), &address, 4);
    return bytes;
}

// Grows a fixture by `growth` once per call while `growths` lasts.
void Grow(int* growths, ULONG growth, ULONG* extra) {
    // The increase persists in *extra. With growths 2 and growth 100, calls give 100, then 200,
    // then stay at 200.
    if (*growths > 0) {
        --*growths;
        *extra += growth;
    }
}

}  // namespace

MIB_IFROW EthernetRow(DWORD index, const Bytes& mac, DWORD operStatus, DWORD adminStatus) {
    MIB_IFROW row{};
    row.dwIndex = index;
    row.dwType = IF_TYPE_ETHERNET_CSMACD;
    // The length is the full MAC size even when the copy below is clipped to MAXLEN_PHYSADDR
    // bytes.
    row.dwPhysAddrLen = static_cast<DWORD>(mac.size());
    std::memcpy(row.bPhysAddr, mac.data(), std::min<size_t>(mac.size(), MAXLEN_PHYSADDR));
    row.dwOperStatus = operStatus;
    row.dwAdminStatus = adminStatus;
    return row;
}

// The newest fixture answers the looked-up functions; the one before it
// answers again once the newer one is gone.
FakeNetworkSystem::FakeNetworkSystem() : m_previous(g_current) { g_current = this; }

FakeNetworkSystem::~FakeNetworkSystem() {
    // Only the newest fake hands g_current back to the one before it.
    if (g_current == this) g_current = m_previous;
}

Znapi::IpHelperLibrary FakeNetworkSystem::LoadIpHelper() {
    Znapi::IpHelperLibrary library;
    // A cleared flag leaves that member default-constructed, so the caller sees the function as
    // absent.
    if (hasResolveIpNetEntry2) library.resolveIpNetEntry2 = &ResolveStand;
    if (hasGetBestRoute2) library.getBestRoute2 = &BestRoute2Stand;
    return library;
}

ULONG FakeNetworkSystem::ListBytes(ULONG family) const {
    size_t bytes = 0;
    for (const FixtureAdapter& adapter : adapters) {
        // Space is counted exactly as LayOutList takes it, so the layout fits in this many bytes:
        // an 8-aligned header and name per adapter ("eth0" takes 8 bytes), and per kept address an
        // entry and a SOCKADDR_IN6 slot, even for IPv4.
        bytes += Align8(sizeof(IP_ADAPTER_ADDRESSES)) + Align8(adapter.name.size() + 1);
        for (const FixtureAddress& address : adapter.addresses) {
            if (!HasFamily(address, family)) continue;
            bytes += Align8(sizeof(IP_ADAPTER_UNICAST_ADDRESS)) + Align8(sizeof(SOCKADDR_IN6));
        }
    }
    return static_cast<ULONG>(bytes);
}

void FakeNetworkSystem::LayOutList(ULONG family, uint8_t* buffer) const {
    size_t offset = 0;
    // Each call hands out the next 8-aligned slice of the buffer, in the same order ListBytes
    // counted.
    auto take = [&](size_t size) {
        uint8_t* place = buffer + offset;
        offset += Align8(size);
        return place;
    };
    IP_ADAPTER_ADDRESSES* previous = nullptr;
    for (const FixtureAdapter& fixture : adapters) {
        auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(take(sizeof(IP_ADAPTER_ADDRESSES)));
        adapter->Length = sizeof(IP_ADAPTER_ADDRESSES);
        adapter->IfIndex = fixture.interfaceIndex;
        adapter->Ipv6IfIndex = fixture.interfaceIndex;
        // The name and addresses live inside the caller's buffer, so every pointer built here is
        // valid only while that buffer lives.
        char* name = reinterpret_cast<char*>(take(fixture.name.size() + 1));
        std::memcpy(name, fixture.name.c_str(), fixture.name.size() + 1);
        adapter->AdapterName = name;
        std::memcpy(adapter->PhysicalAddress, fixture.mac.data(),
                    std::min<size_t>(fixture.mac.size(), MAX_ADAPTER_ADDRESS_LENGTH));
        adapter->PhysicalAddressLength = static_cast<DWORD>(fixture.mac.size());
        adapter->Flags = fixture.dhcpEnabled ? IP_ADAPTER_DHCP_ENABLED : 0;
        adapter->OperStatus = fixture.operStatus;
        // Appending through this pointer-to-pointer keeps fixture order; the buffer was zeroed, so
        // the last Next stays null.
        IP_ADAPTER_UNICAST_ADDRESS** link = &adapter->FirstUnicastAddress;
        for (const FixtureAddress& address : fixture.addresses) {
            if (!HasFamily(address, family)) continue;
            auto* unicast = reinterpret_cast<IP_ADAPTER_UNICAST_ADDRESS*>(
                take(sizeof(IP_ADAPTER_UNICAST_ADDRESS)));
            auto* socket = reinterpret_cast<SOCKADDR_IN6*>(take(sizeof(SOCKADDR_IN6)));
            unicast->Length = sizeof(IP_ADAPTER_UNICAST_ADDRESS);
            unicast->DadState = address.dadState;
            if (address.bytes.size() == 16) {
                socket->sin6_family = AF_INET6;
                std::memcpy(&socket->sin6_addr, address.bytes.data(), 16);
                unicast->Address.iSockaddrLength = sizeof(SOCKADDR_IN6);
            } else {
                // The IPv4 address sits in the larger IPv6 slot, which it fits.
                auto* socket4 = reinterpret_cast<SOCKADDR_IN*>(socket);
                socket4->sin_family = AF_INET;
                std::memcpy(&socket4->sin_addr, address.bytes.data(), 4);
                unicast->Address.iSockaddrLength = sizeof(SOCKADDR_IN);
            }
            // The entry stays linked even when its address pointer is left null.
            unicast->Address.lpSockaddr =
                address.withoutSocketAddress ? nullptr : reinterpret_cast<LPSOCKADDR>(socket);
            *link = unicast;
            link = &unicast->Next;
        }
        if (previous != nullptr) previous->Next = adapter;
        previous = adapter;
    }
}

ULONG FakeNetworkSystem::AdaptersAddresses(ULONG family, ULONG flags,
                                           IP_ADAPTER_ADDRESSES* buffer, ULONG* size) {
    // The offered size is logged before anything can fail.
    adapterListCalls.push_back({family, flags, *size});
    // An injected error returns before a growth is used up.
    if (adapterListError != ERROR_SUCCESS) return adapterListError;
    // A growth is applied on every call while any remain, even on a call that then succeeds.
    Grow(&listGrowths, growthBytes, &m_listExtra);
    const ULONG needed = ListBytes(family) + m_listExtra;
    // An empty adapter list gives ERROR_NO_DATA whatever the offered size.
    if (adapters.empty()) return ERROR_NO_DATA;
    // With 200 needed and 0 offered, *size becomes 200. A retry with one growth of 50 then needs
    // 250 and fails again.
    if (*size < needed) {
        *size = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    // The needed size includes any growth bytes, which stay zero.
    std::memset(buffer, 0, needed);
    LayOutList(family, reinterpret_cast<uint8_t*>(buffer));
    return ERROR_SUCCESS;
}

DWORD FakeNetworkSystem::InterfaceTable(MIB_IFTABLE* table, ULONG* size, BOOL) {
    ++tableCalls;
    if (interfaceTableError != NO_ERROR) return interfaceTableError;
    // Each growth adds room for 20 more rows.
    Grow(&tableGrowths, 20 * sizeof(MIB_IFROW), &m_tableExtra);
    // This is the header up to the row array, plus one row per interface and any growth.
    const ULONG needed = static_cast<ULONG>(offsetof(MIB_IFTABLE, table) +
                                            interfaces.size() * sizeof(MIB_IFROW)) +
                         m_tableExtra;
    if (*size < needed) {
        *size = needed;
        return ERROR_INSUFFICIENT_BUFFER;
    }
    table->dwNumEntries = static_cast<DWORD>(interfaces.size());
    // Only the fixture rows are written; the extra space is left as the caller gave it.
    for (size_t i = 0; i < interfaces.size(); ++i) table->table[i] = interfaces[i];
    return NO_ERROR;
}

DWORD FakeNetworkSystem::InterfaceEntry(MIB_IFROW* row) {
    // Each request is logged, failing ones too.
    entryRequests.push_back(row->dwIndex);
    if (entryFails) return ERROR_INVALID_DATA;
    // An entry for the same index takes precedence over the interface table.
    auto entry = entries.find(row->dwIndex);
    if (entry != entries.end()) {
        *row = entry->second;
        return NO_ERROR;
    }
    for (const MIB_IFROW& candidate : interfaces) {
        if (candidate.dwIndex == row->dwIndex) {
            *row = candidate;
            return NO_ERROR;
        }
    }
    return ERROR_INVALID_DATA;
}

DWORD FakeNetworkSystem::BestRoute(DWORD destination, DWORD source, MIB_IPFORWARDROW* route) {
    // Logged as the IPv4-only call, with no LUID, index or sort options.
    routeCalls.push_back({false, false, false, 0, 0, DwordBytes(source), DwordBytes(destination)});
    auto found = routes.find(DwordBytes(destination));
    if (found == routes.end()) return ERROR_NOT_FOUND;
    // Only the next hop is written; the rest of the row is left untouched.
    std::memcpy(&route->dwForwardNextHop, found->second.data(), 4);
    return NO_ERROR;
}

DWORD FakeNetworkSystem::AnswerBestRoute2(NET_LUID* luid, NET_IFINDEX interfaceIndex,
                                          const SOCKADDR_INET* source,
                                          const SOCKADDR_INET* destination, ULONG sortOptions,
                                          MIB_IPFORWARD_ROW2* route) {
    const bool ipv6 = destination->si_family == AF_INET6;
    routeCalls.push_back({true, ipv6, luid != nullptr, interfaceIndex, sortOptions,
                          AddressBytes(*source), AddressBytes(*destination)});
    // A mixed-family request is logged but then rejected.
    if (source->si_family != destination->si_family) return ERROR_INVALID_PARAMETER;
    auto found = routes.find(AddressBytes(*destination));
    if (found == routes.end()) return ERROR_NOT_FOUND;
    // The next hop takes the destination's family, and 16 or 4 bytes are copied to match.
    route->NextHop.si_family = destination->si_family;
    if (ipv6) {
        std::memcpy(&route->NextHop.Ipv6.sin6_addr, found->second.data(), 16);
    } else {
        std::memcpy(&route->NextHop.Ipv4.sin_addr, found->second.data(), 4);
    }
    return NO_ERROR;
}

DWORD FakeNetworkSystem::AnswerResolve(MIB_IPNET_ROW2* row, const SOCKADDR_INET* source) {
    const bool ipv6 = row->Address.si_family == AF_INET6;
    // The source is read by its own family, so its logged bytes may differ in size from the
    // target's.
    neighbourCalls.push_back(
        {false, ipv6, row->InterfaceIndex, AddressBytes(*source), AddressBytes(row->Address)});
    auto found = neighbours.find(AddressBytes(row->Address));
    if (found == neighbours.end()) return ERROR_NOT_FOUND;
    row->PhysicalAddressLength = static_cast<ULONG>(found->second.size());
    std::memcpy(row->PhysicalAddress, found->second.data(), found->second.size());
    return NO_ERROR;
}

DWORD FakeNetworkSystem::SendArp(DWORD destination, DWORD source, void* mac, ULONG* length) {
    neighbourCalls.push_back({true, false, 0, DwordBytes(source), DwordBytes(destination)});
    auto found = arpAnswers.find(DwordBytes(destination));
    if (found == arpAnswers.end()) return ERROR_BAD_NET_NAME;
    // At most *length bytes are copied, and *length is set to the count. A 6-byte answer with
    // *length 4 copies 4 bytes.
    const ULONG bytes = std::min<ULONG>(*length, static_cast<ULONG>(found->second.size()));
    std::memcpy(mac, found->second.data(), bytes);
    *length = bytes;
    return NO_ERROR;
}

bool FakeNetworkSystem::MajorVersionAtLeast(DWORD major) { return majorVersion >= major; }

FakeNetworkSystem::Key& FakeNetworkSystem::KeyAt(const std::string& path) {
    const std::string lower = Lower(path);
    const size_t slash = lower.rfind('\\');
    // Each new key is added once as a sub-key of its parent, in the caller's spelling, and missing
    // parents are made first. "A\B\C" on an empty store makes A with B and A\B with C.
    if (slash != std::string::npos && m_keys.count(lower) == 0) {
        KeyAt(path.substr(0, slash)).subKeys.push_back(path.substr(slash + 1));
    }
    // Map references stay valid across the insertions done by the recursion.
    return m_keys[lower];
}

void FakeNetworkSystem::SetValue(const std::string& key, const std::string& name,
                                 const Bytes& raw) {
    // Value names are lower-cased as well, so reads ignore their case too.
    KeyAt(key).values[Lower(name)] = raw;
}

void FakeNetworkSystem::SetText(const std::string& key, const std::string& name,
                                const std::string& text) {
    Bytes raw(text.begin(), text.end());
    // Adds the terminating zero that the text reads expect.
    raw.push_back(0);
    SetValue(key, name, raw);
}

void FakeNetworkSystem::RegisterNetworkCard(const std::string& serviceName) {
    const std::string cards = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
    // Cards are numbered from the current count: the first registered is "1", the next "2". KeyAt
    // creates the parent key if absent.
    const std::string card = cards + "\\" + std::to_string(KeyAt(cards).subKeys.size() + 1);
    SetText(card, "ServiceName", serviceName);
}

void FakeNetworkSystem::SetStaticAddresses(const std::string& adapterName,
                                           const std::vector<std::string>& list) {
    Bytes raw;
    for (const std::string& address : list) {
        raw.insert(raw.end(), address.begin(), address.end());
        raw.push_back(0);
    }
    // Each address ends with a zero, and one more zero closes the list: {"a","b"} gives a\0b\0\0,
    // and an empty list gives a single 0.
    raw.push_back(0);
    SetValue("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\" + adapterName,
             "IPAddress", raw);
}

bool FakeNetworkSystem::ReadMachineText(const std::string& key, const char* value,
                                        size_t maxBytes, std::string* text) {
    // Every read is counted, misses included.
    ++registryReads;
    auto found = m_keys.find(Lower(key));
    if (found == m_keys.end()) return false;
    auto raw = found->second.values.find(Lower(value));
    // A stored value longer than maxBytes counts as a failed read.
    if (raw == found->second.values.end() || raw->second.size() > maxBytes) return false;
    const Bytes& bytes = raw->second;
    // The text stops at the first zero, so a multi-string yields only its first entry.
    text->assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
    return true;
}

bool FakeNetworkSystem::MachineSubKey(const std::string& key, DWORD index, std::string* name) {
    auto found = m_keys.find(Lower(key));
    // An index past the last sub-key returns false, which ends an enumeration; sub-keys come in
    // creation order.
    if (found == m_keys.end() || index >= found->second.subKeys.size()) return false;
    *name = found->second.subKeys[index];
    return true;
}

}  // namespace zntest
