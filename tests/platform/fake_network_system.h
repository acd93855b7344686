// System calls of the network object answered from fixtures: adapter lists
// laid out as the system lays them out, interface tables, routes,
// neighbours, the system version and registry keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/network_system.h"

namespace zntest {

using Bytes = std::vector<uint8_t>;

struct FixtureAddress {
    Bytes bytes;  // 4 or 16
    IP_DAD_STATE dadState = IpDadStatePreferred;
    bool withoutSocketAddress = false;
};

struct FixtureAdapter {
    std::string name;
    Bytes mac;  // up to 8 bytes; its size is the reported length
    ULONG interfaceIndex = 0;
    IF_OPER_STATUS operStatus = IfOperStatusUp;
    bool dhcpEnabled = false;
    std::vector<FixtureAddress> addresses;
};

struct AdapterListCall {
    ULONG family;
    ULONG flags;
    ULONG size;
};

struct RouteCall {
    bool viaBestRoute2;
    bool ipv6;
    bool luidGiven;
    ULONG interfaceIndex;
    ULONG sortOptions;
    Bytes source;
    Bytes destination;
};

struct NeighbourCall {
    bool viaArp;
    bool ipv6;
    ULONG interfaceIndex;
    Bytes source;
    Bytes neighbour;
};

// An Ethernet row of the interface table.
MIB_IFROW EthernetRow(DWORD index, const Bytes& mac, DWORD operStatus, DWORD adminStatus);

class FakeNetworkSystem : public Znapi::NetworkSystem {
public:
    FakeNetworkSystem();
    ~FakeNetworkSystem() override;
    FakeNetworkSystem(const FakeNetworkSystem&) = delete;
    FakeNetworkSystem& operator=(const FakeNetworkSystem&) = delete;

    // The adapter list. Before each of the next `listGrowths` calls the
    // list grows by growthBytes, as when adapters arrive between two calls.
    std::vector<FixtureAdapter> adapters;
    ULONG adapterListError = ERROR_SUCCESS;
    int listGrowths = 0;
    ULONG growthBytes = 40000;  // more than any first buffer
    std::vector<AdapterListCall> adapterListCalls;

    // The interface table, and what GetIfEntry answers (the table's row for
    // the index unless entries holds another).
    std::vector<MIB_IFROW> interfaces;
    std::map<DWORD, MIB_IFROW> entries;
    bool entryFails = false;
    DWORD interfaceTableError = NO_ERROR;
    int tableGrowths = 0;
    int tableCalls = 0;
    std::vector<DWORD> entryRequests;

    // The functions older systems lack.
    bool hasGetBestRoute2 = true;
    bool hasResolveIpNetEntry2 = true;
    // Next hops by destination; hardware addresses by neighbour, as the
    // neighbour resolution and the address resolution protocol find them.
    std::map<Bytes, Bytes> routes;
    std::map<Bytes, Bytes> neighbours;
    std::map<Bytes, Bytes> arpAnswers;
    std::vector<RouteCall> routeCalls;
    std::vector<NeighbourCall> neighbourCalls;

    DWORD majorVersion = 10;

    // Registry below HKEY_LOCAL_MACHINE; key paths compare case-insensitively.
    void SetValue(const std::string& key, const std::string& name, const Bytes& raw);
    void SetText(const std::string& key, const std::string& name, const std::string& text);
    // A sub-key of the system's list of network cards with this service name.
    void RegisterNetworkCard(const std::string& serviceName);
    // The static address list of an adapter's TCP/IP settings.
    void SetStaticAddresses(const std::string& adapterName, const std::vector<std::string>& list);
    int registryReads = 0;

    // NetworkSystem
    Znapi::IpHelperLibrary LoadIpHelper() override;
    ULONG AdaptersAddresses(ULONG family, ULONG flags, IP_ADAPTER_ADDRESSES* adapters,
                            ULONG* size) override;
    DWORD InterfaceTable(MIB_IFTABLE* table, ULONG* size, BOOL sorted) override;
    DWORD InterfaceEntry(MIB_IFROW* row) override;
    DWORD BestRoute(DWORD destination, DWORD source, MIB_IPFORWARDROW* route) override;
    DWORD SendArp(DWORD destination, DWORD source, void* mac, ULONG* length) override;
    bool MajorVersionAtLeast(DWORD major) override;
    bool ReadMachineText(const std::string& key, const char* value, size_t maxBytes,
                         std::string* text) override;
    bool MachineSubKey(const std::string& key, DWORD index, std::string* name) override;

    // The run-time looked-up functions land here.
    DWORD AnswerBestRoute2(NET_LUID* luid, NET_IFINDEX interfaceIndex, const SOCKADDR_INET* source,
                           const SOCKADDR_INET* destination, ULONG sortOptions,
                           MIB_IPFORWARD_ROW2* route);
    DWORD AnswerResolve(MIB_IPNET_ROW2* row, const SOCKADDR_INET* source);

private:
    struct Key {
        std::map<std::string, Bytes> values;
        std::vector<std::string> subKeys;
    };
    Key& KeyAt(const std::string& path);
    ULONG ListBytes(ULONG family) const;
    void LayOutList(ULONG family, uint8_t* buffer) const;

    FakeNetworkSystem* m_previous;
    std::map<std::string, Key> m_keys;
    ULONG m_listExtra = 0;
    ULONG m_tableExtra = 0;
};

}  // namespace zntest
