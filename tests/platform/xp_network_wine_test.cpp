// The network object on what Wine really offers: its adapter list and
// interface table, its route and neighbour functions, no network driver, the
// management service through COM, and registry keys this test writes into
// its own prefix.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/adapter_ip_config.h"
#include "platform/adapter_name_hash.h"
#include "platform/ip_address_text.h"
#include "platform/management_service.h"
#include "platform/xp_network_windows.h"
#include "tests/platform/network_fixture.h"

namespace {

using namespace Znapi;
using zntest::HexBytes;

// Gateways and prefixes are included, while friendly names, DNS servers, multicast and anycast
// entries are left out of the list.
constexpr ULONG kListFlags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_FRIENDLY_NAME |
                             GAA_FLAG_INCLUDE_PREFIX | GAA_FLAG_SKIP_DNS_SERVER |
                             GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_ANYCAST;

// The system's own list, read here without the code under test.
struct SystemList {
    // Holds the whole adapter list. The Next pointers point into this buffer, so it must not be
    // resized or freed while the list is walked.
    std::vector<uint8_t> buffer;
    const IP_ADAPTER_ADDRESSES* First() const {
        return reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
    }
};

// Uses a single zero-filled 64 KiB buffer with no retry. If the list is larger, the call does not
// return ERROR_SUCCESS and this returns false, so the test fails at its ASSERT.
bool ReadSystemList(ULONG family, SystemList* list) {
    ULONG size = 64 * 1024;
    list->buffer.assign(size, 0);
    return GetAdaptersAddresses(family, kListFlags, nullptr,
                                reinterpret_cast<IP_ADAPTER_ADDRESSES*>(list->buffer.data()),
                                &size) == ERROR_SUCCESS;
}

// Gives the 4 bytes of sin_addr for AF_INET. Any other family is read as sockaddr_in6 and yields
// its 16 bytes. A null sockaddr gives null, and callers skip it.
const uint8_t* AddressBytesOf(const SOCKET_ADDRESS& address) {
    const sockaddr* socket = address.lpSockaddr;
    if (socket == nullptr) return nullptr;
    if (socket->sa_family == AF_INET) {
        return reinterpret_cast<const uint8_t*>(
            &reinterpret_cast<const sockaddr_in*>(socket)->sin_addr);
    }
    return reinterpret_cast<const uint8_t*>(
        &reinterpret_cast<const sockaddr_in6*>(socket)->sin6_addr);
}

// Only adapters whose hardware address has 6 bytes are expected in the records, in the same order
// as the system's list. Each one is compared field by field with the system's data.
TEST(NetworkOnWine, AdapterListAgreesWithTheSystemsList) {
    SystemList list;
    ASSERT_TRUE(ReadSystemList(AF_UNSPEC, &list));
    XpNetworkWindows network;
    AdapterRecord records[32];
    int count = -1;
    ASSERT_EQ(network.GetAdapterList(32, &count, records), ResultOk);
    int expected = 0;
    for (const IP_ADAPTER_ADDRESSES* adapter = list.First(); adapter != nullptr;
         adapter = adapter->Next) {
        // Adapters with any other hardware address length do not advance the record index.
        if (adapter->PhysicalAddressLength != 6) continue;
        // Checked before indexing, so having fewer records than expected fails the test instead of
        // reading an unfilled record.
        ASSERT_LT(expected, count);
        const AdapterRecord& record = records[expected++];
        EXPECT_EQ(HexBytes(record.hardwareAddress, 6), HexBytes(adapter->PhysicalAddress, 6));
        EXPECT_EQ(record.hardwareAddressLength, 6u);
        EXPECT_EQ(record.interfaceIndex, adapter->IfIndex);
        EXPECT_EQ(record.nameHash, AdapterNameHash(adapter->AdapterName));
        // Eight zero hex digits are expected when the adapter has no IPv4 address.
        std::string ipv4 = "00000000";
        std::vector<std::string> ipv6;
        bool haveIpv4 = false;
        for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
             unicast != nullptr; unicast = unicast->Next) {
            const uint8_t* bytes = AddressBytesOf(unicast->Address);
            if (bytes == nullptr) continue;
            if (unicast->Address.lpSockaddr->sa_family == AF_INET) {
                // Only the first IPv4 address counts. Later ones are ignored.
                if (!haveIpv4) ipv4 = HexBytes(bytes, 4);
                haveIpv4 = true;
            } else if (ipv6.size() < 3) {
                ipv6.push_back(HexBytes(bytes, 16));
            }
        }
        EXPECT_EQ(HexBytes(record.ipv4Address, 4), ipv4);
        // Pads the missing slots with 32 zero digits. For example, one IPv6 address gives the
        // expected values [address, zeros, zeros].
        ipv6.resize(3, std::string(32, '0'));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(HexBytes(record.ipv6Addresses[i], 16), ipv6[i]);
    }
    // The record count must match exactly, so an extra record also fails the test.
    EXPECT_EQ(count, expected);
    std::cout << count << " adapters with a 6-byte hardware address\n";
}

// For every operational adapter with a 6-byte hardware address, each of its IPv4 addresses must be
// found on it, and an address it does not list must not be.
TEST(NetworkOnWine, OperationalAdaptersHoldTheirOwnAddresses) {
    SystemList list;
    ASSERT_TRUE(ReadSystemList(AF_INET, &list));
    XpNetworkWindows network;
    for (const IP_ADAPTER_ADDRESSES* adapter = list.First(); adapter != nullptr;
         adapter = adapter->Next) {
        if (adapter->PhysicalAddressLength != 6 || adapter->OperStatus != IfOperStatusUp) continue;
        for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
             unicast != nullptr; unicast = unicast->Next) {
            const uint8_t* bytes = AddressBytesOf(unicast->Address);
            if (bytes == nullptr) continue;
            EXPECT_EQ(network.AdapterHasAddress(false, adapter->PhysicalAddress, 0, bytes),
                      ResultOk);
        }
        const uint8_t nowhere[4] = {192, 0, 2, 254};
        EXPECT_EQ(network.AdapterHasAddress(false, adapter->PhysicalAddress, 0, nowhere),
                  ResultAddressNotFound);
    }
}

// Reads the interface table directly with a 256 KiB buffer. Only Ethernet rows with a 6-byte
// address that are not non-operational are checked.
TEST(NetworkOnWine, InterfacesAreFoundByHardwareAddress) {
    std::vector<uint8_t> buffer(256 * 1024);
    ULONG size = static_cast<ULONG>(buffer.size());
    auto* table = reinterpret_cast<MIB_IFTABLE*>(buffer.data());
    ASSERT_EQ(GetIfTable(table, &size, FALSE), DWORD(NO_ERROR));
    XpNetworkWindows network;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_IFROW& row = table->table[i];
        if (row.dwType != IF_TYPE_ETHERNET_CSMACD || row.dwPhysAddrLen != 6 ||
            row.dwOperStatus == IF_OPER_STATUS_NON_OPERATIONAL) {
            continue;
        }
        bool adminUp = false;
        int index = 0;
        ASSERT_EQ(network.FindNicByMac(row.bPhysAddr, 0, 0, &adminUp, &index), ResultOk);
        // The admin state must match the table. For the link state, only the result code is
        // checked.
        EXPECT_EQ(adminUp, row.dwAdminStatus == MIB_IF_ADMIN_STATUS_UP);
        bool linkUp = false;
        EXPECT_EQ(network.GetLinkStateByMac(row.bPhysAddr, 0, 0, &linkUp), ResultOk);
    }
    // An address expected to match no interface. Both lookups must then report a system error, and
    // FindNicByMac accepts a null index pointer here.
    const uint8_t unknown[6] = {0x02, 0x5A, 0x4E, 0x00, 0x00, 0x01};
    bool flag = false;
    EXPECT_EQ(network.FindNicByMac(unknown, 0, 0, &flag, nullptr), ResultSystemError);
    EXPECT_EQ(network.GetLinkStateByMac(unknown, 0, 0, &flag), ResultSystemError);
}

// Wine's route and neighbour functions are partly stubs; the object must
// report what they answer, whatever the Wine version.
TEST(NetworkOnWine, NextHopReportsWhatTheRouteFunctionAnswers) {
    // The expectation comes from calling GetBestRoute2 directly with loopback as both source and
    // destination. The test therefore holds whether or not that call succeeds.
    XpNetworkWindows network;
    ASSERT_TRUE(network.HasGetBestRoute2());
    SOCKADDR_INET loopback{};
    loopback.Ipv4.sin_family = AF_INET;
    const uint8_t address[4] = {127, 0, 0, 1};
    std::memcpy(&loopback.Ipv4.sin_addr, address, 4);
    MIB_IPFORWARD_ROW2 route{};
    SOCKADDR_INET best{};
    const bool routed =
        GetBestRoute2(nullptr, 0, &loopback, &loopback, 0, &route, &best) == NO_ERROR;
    uint8_t nextHop[4] = {};
    EXPECT_EQ(network.GetNextHop(0, false, address, 0, address, nextHop),
              routed ? ResultOk : ResultNotFound);
    // The next hop is compared only when the direct call found a route.
    if (routed) {
        EXPECT_EQ(HexBytes(nextHop, 4),
                  HexBytes(reinterpret_cast<const uint8_t*>(&route.NextHop.Ipv4.sin_addr), 4));
    }
}

TEST(NetworkOnWine, NeighbourResolutionReportsWhatTheSystemAnswers) {
    XpNetworkWindows network;
    const uint8_t loopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    uint8_t mac[6] = {};
    // Without ResolveIpNetEntry2, an IPv6 lookup reports that IPv6 is unavailable.
    if (!network.HasResolveIpNetEntry2()) {
        EXPECT_EQ(network.GetNeighbourMac(loopback6, loopback6, true, 1, mac),
                  ResultIpv6NotAvailable);
    }
    ULONG resolved[2] = {};
    // resolved has room for 8 bytes. length asks for the 6 bytes of a hardware address.
    ULONG length = 6;
    const uint8_t address[4] = {127, 0, 0, 1};
    IPAddr loopback = 0;
    std::memcpy(&loopback, address, 4);
    const bool answered = SendARP(loopback, loopback, resolved, &length) == NO_ERROR;
    // The resolve-failed result is required only when both the newer function is missing and
    // SendARP itself failed. Otherwise nothing is asserted.
    if (!network.HasResolveIpNetEntry2() && !answered) {
        EXPECT_EQ(network.GetNeighbourMac(address, address, false, 1, mac), ResultResolveFailed);
    }
}

TEST(NetworkOnWine, SystemVersionAndFamilies) {
    XpNetworkWindows network;
    EXPECT_TRUE(network.IsOsVersion6OrLater());
    EXPECT_TRUE(network.IsFamilySupported(false));
    EXPECT_TRUE(network.IsFamilySupported(true));
}

TEST(NetworkOnWine, WithoutTheNetworkDriver) {
    XpNetworkWindows network;
    int v[4] = {-1, -1, -1, -1};
    // The outputs must be left untouched when there is no driver. The first one still holding -1
    // shows this.
    EXPECT_EQ(network.GetNwDriverVersion(&v[0], &v[1], &v[2], &v[3]), ResultNoDriver);
    EXPECT_EQ(v[0], -1);
    const uint8_t mac[6] = {0x02, 0x5A, 0x4E, 0x00, 0x00, 0x01};
    uint8_t address[4];
    uint8_t mask[4];
    // With these arguments, the query fails outright rather than reporting that no adapter was
    // found.
    EXPECT_EQ(network.GetAdapterIpConfig(mac, 3, 0, address, mask, nullptr, nullptr),
              ResultConfigQueryFailed);
}

// --- the management service ------------------------------------------------

// Holds COM for the test's thread.
class ComInThread {
public:
    // Keeps the result of CoInitializeEx. S_OK and S_FALSE both count as success and both need a
    // matching CoUninitialize. Any failure is left unbalanced.
    explicit ComInThread(DWORD model) : m_result(CoInitializeEx(nullptr, model)) {}
    ~ComInThread() {
        if (SUCCEEDED(m_result)) CoUninitialize();
    }
    HRESULT Result() const { return m_result; }

private:
    HRESULT m_result;
};

TEST(NetworkOnWine, ManagementServiceAnswersAboutAdapterConfigurations) {
    ManagementService& service = SystemManagementService();
    const HRESULT initialised = service.InitialiseCom();
    // S_FALSE is accepted because COM may already be initialised on this thread.
    ASSERT_TRUE(initialised == S_OK || initialised == S_FALSE);
    {
        // The inner scope releases the connection, the results and the object before
        // UninitialiseCom runs.
        std::unique_ptr<ManagementConnection> connection = service.Connect();
        ASSERT_NE(connection, nullptr);
        std::unique_ptr<ManagementResults> results =
            connection->Query(L"SELECT * FROM Win32_NetworkAdapterConfiguration");
        ASSERT_NE(results, nullptr);
        int objects = 0;
        std::unique_ptr<ManagementObject> object;
        // The loop ends on any answer other than an object, whether that is the end of the results
        // or a failure.
        while (results->Next(10000, &object) == NextObject::kObject) {
            ++objects;
            bool enabled = false;
            const PropertyRead enabledRead = object->ReadBool(L"IPEnabled", &enabled);
            ASSERT_TRUE(enabledRead == PropertyRead::kValue || enabledRead == PropertyRead::kNull);
            std::vector<std::wstring> addresses;
            // Read before the enabled check, but its result is asserted only for enabled adapters.
            const PropertyRead read = object->ReadTexts(L"IPAddress", &addresses);
            if (enabledRead != PropertyRead::kValue || !enabled) continue;
            ASSERT_TRUE(read == PropertyRead::kValue || read == PropertyRead::kNull);
            for (const std::wstring& text : addresses) {
                uint8_t bytes[16];
                // Each address text must parse as IPv4 or IPv6. On failure, the text is printed
                // narrowed one character at a time.
                EXPECT_TRUE(ParseIpv4Text(text, bytes) || ParseIpv6Text(text, bytes))
                    << "[" << std::string(text.begin(), text.end()) << "]";
            }
            uint32_t index = 0;
            const PropertyRead indexRead = object->ReadUnsigned(L"InterfaceIndex", &index);
            // InterfaceIndex may be absent from the class, but it must not read as null.
            EXPECT_TRUE(indexRead == PropertyRead::kValue || indexRead == PropertyRead::kMissing);
            // An unknown property is reported as missing, which is distinct from null.
            EXPECT_EQ(object->ReadTexts(L"NoSuchProperty", &addresses), PropertyRead::kMissing);
        }
        std::cout << objects << " adapter configurations\n";
        // A malformed query yields a null result set.
        EXPECT_EQ(connection->Query(L"SELECT * FROM"), nullptr) << "malformed";
    }
    service.UninitialiseCom();
}

TEST(NetworkOnWine, AdapterConfigurationThroughTheManagementService) {
    // Wine's configuration class has no ServiceName: nothing is selected.
    const uint8_t mac[6] = {0x02, 0x5A, 0x4E, 0x00, 0x00, 0x01};
    XpNetworkWindows network;
    uint8_t address[16];
    uint8_t mask[16];
    EXPECT_EQ(network.GetAdapterIpConfig(mac, 0, 0, address, mask, nullptr, nullptr),
              ResultNoAdapter);
    // From a thread in a single-threaded apartment the query runs in it.
    ResultCode fromApartment = ResultOk;
    HRESULT afterwards = S_OK;
    // The thread enters a single-threaded apartment first. After the query, a second
    // CoInitializeEx in the same model must return S_FALSE. This shows that COM is still
    // initialised there in that model. The extra success is balanced at once.
    std::thread apartment([&] {
        ComInThread com(COINIT_APARTMENTTHREADED);
        fromApartment = network.GetAdapterIpConfig(mac, 0, 1, address, mask, nullptr, nullptr);
        afterwards = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (SUCCEEDED(afterwards)) CoUninitialize();
    });
    // Joined before the captured results are read.
    apartment.join();
    EXPECT_EQ(fromApartment, ResultNoAdapter);
    EXPECT_EQ(afterwards, S_FALSE) << "the thread's apartment is left as it was";
}

// --- the registry ------------------------------------------------------------

// Keys this test writes into its prefix, removed again at the end.
class PrefixKeys {
public:
    ~PrefixKeys() {
        // Removes the whole tree of every recorded key. Deleting a key twice or deleting a missing
        // key fails silently, and that failure is ignored.
        for (const std::string& key : m_keys) RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    }
    bool Set(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
        HKEY opened = nullptr;
        // Volatile: the system's list of network cards takes no other children.
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS) {
            return false;
        }
        // Recorded as soon as the key exists, so a failed value write still gets the key removed.
        m_keys.push_back(key);
        const bool set = RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data),
                                        size) == ERROR_SUCCESS;
        RegCloseKey(opened);
        return set;
    }

private:
    std::vector<std::string> m_keys;
};

// The trailing backslash lets an adapter name be appended directly.
const std::string kInterfaces =
    "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";

std::string TestAdapterName(const char* what) {
    // The process id keeps concurrent runs apart. For example, "bound" in process 4242 gives
    // "{zn-bound-4242}".
    return std::string("{zn-") + what + "-" + std::to_string(GetCurrentProcessId()) + "}";
}

TEST(NetworkOnWine, RegistryValuesAreReadWithinTheirBoundAndAlwaysEnd) {
    PrefixKeys keys;
    const std::string key = kInterfaces + TestAdapterName("bound");
    // Stored as bytes, nothing adds a terminator on the way out.
    const std::string full(260, '7');
    ASSERT_TRUE(keys.Set(key, "Unterminated", REG_BINARY, full.data(), 260));
    ASSERT_TRUE(keys.Set(key, "TooLong", REG_BINARY, (full + "7").data(), 261));
    ASSERT_TRUE(keys.Set(key, "Short", REG_BINARY, "10.1", 4));
    NetworkSystem& system = SystemNetworkCalls();
    // Pre-filled so the test shows that a successful read replaces the old contents.
    std::string text = "stale";
    ASSERT_TRUE(system.ReadMachineText(key, "Unterminated", 260, &text));
    EXPECT_EQ(text, full) << "all 260 bytes and nothing after them";
    // One byte over the 260-byte bound is rejected, not truncated.
    EXPECT_FALSE(system.ReadMachineText(key, "TooLong", 260, &text));
    ASSERT_TRUE(system.ReadMachineText(key, "Short", 260, &text));
    EXPECT_EQ(text, "10.1");
    EXPECT_FALSE(system.ReadMachineText(key, "Missing", 260, &text));
    // Both a missing value and a missing key give false.
    EXPECT_FALSE(system.ReadMachineText(key + "\\none", "Short", 260, &text));
}

TEST(NetworkOnWine, StaticAddressesAndRegisteredCardsFromThePrefix) {
    PrefixKeys keys;
    const std::string adapter = TestAdapterName("card");
    // sizeof counts the literal's own final null, so the data ends with the two nulls a
    // multi-string needs.
    const char addresses[] = "192.168.5.7\0" "192.168.5.8\0";
    ASSERT_TRUE(keys.Set(kInterfaces + adapter, "IPAddress", REG_MULTI_SZ, addresses,
                         sizeof addresses));
    NetworkSystem& system = SystemNetworkCalls();
    uint8_t address[4] = {};
    ASSERT_TRUE(ReadStaticIpv4Address(system, adapter.c_str(), address));
    EXPECT_EQ(HexBytes(address, 4), "c0a80507");

    // No card entry exists yet, so the adapter is not registered.
    EXPECT_FALSE(IsRegisteredNetworkCard(system, adapter.c_str()));
    const std::string cards = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\" +
                              std::to_string(GetCurrentProcessId());
    std::string service = adapter;
    // ServiceName is stored in upper case, yet the lookup below must still match. The comparison
    // therefore ignores case.
    for (char& c : service) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // The size includes the terminating null.
    ASSERT_TRUE(keys.Set(cards, "ServiceName", REG_SZ, service.c_str(),
                         static_cast<DWORD>(service.size() + 1)));
    EXPECT_TRUE(IsRegisteredNetworkCard(system, adapter.c_str()));
}

}  // namespace
