// The network object's queries over fixture adapter lists, interface tables,
// routes and neighbours, and the network driver's version.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/adapter_name_hash.h"
#include "platform/network_driver.h"
#include "tests/platform/network_fixture.h"

namespace {

using namespace Znapi;
using zntest::Bytes;
using zntest::FixtureAdapter;
using zntest::HexBytes;
using zntest::Ipv4;
using zntest::Ipv6;

using zntest::kMac;
using zntest::kOtherMac;
constexpr ULONG kAllAddressFlags = 0xBE;  // gateways, prefixes; no names, DNS, group addresses
constexpr ULONG kPlainAddressFlags = 0x2E;  // no names, DNS, group addresses

// Builds one fixture adapter; each address is wrapped with only its bytes set, the other address
// fields left at their defaults.
FixtureAdapter Adapter(const char* name, const Bytes& mac, ULONG index,
                       std::vector<Bytes> addresses = {}) {
    FixtureAdapter adapter;
    adapter.name = name;
    adapter.mac = mac;
    adapter.interfaceIndex = index;
    for (Bytes& address : addresses) adapter.addresses.push_back({std::move(address)});
    return adapter;
}

class NetworkTest : public zntest::NetworkFixture {};

// --- the adapter list ----------------------------------------------------

TEST_F(NetworkTest, ListsAdaptersWithSixByteAddressesInSystemOrder) {
    // Mixed order matters: the expectations show only the first usable IPv4 address is kept and
    // only the first three IPv6 addresses in list order, so 2001:db8::2 is dropped.
    FixtureAdapter first = Adapter("{first}", kMac, 7,
                                   {Ipv6(L"fe80::1"), Ipv4(10, 0, 0, 5), Ipv4(10, 0, 0, 6),
                                    Ipv6(L"2001:db8::1"), Ipv6(L"fd00::1"), Ipv6(L"2001:db8::2")});
    first.addresses.insert(first.addresses.begin(), {Ipv4(9, 9, 9, 9), IpDadStatePreferred, true});
    // The adapter with an 8-byte address and the one with none are both left out, so count is 2
    // and records[1] is {second}.
    system.adapters = {first,
                       Adapter("{wide}", Bytes(8, 0x11), 8, {Ipv4(10, 1, 0, 1)}),
                       Adapter("{loopback}", Bytes(), 1, {Ipv4(127, 0, 0, 1)}),
                       Adapter("{second}", kOtherMac, 9)};
    AdapterRecord records[4];
    int count = -1;
    ASSERT_EQ(Network().GetAdapterList(4, &count, records), ResultOk);
    ASSERT_EQ(count, 2);

    // Eight bytes are compared: the six bytes of kMac, then two zero bytes filling the rest of the
    // field.
    EXPECT_EQ(HexBytes(records[0].hardwareAddress, 8), HexBytes(kMac) + "0000");
    EXPECT_EQ(records[0].hardwareAddressLength, 6u);
    EXPECT_EQ(HexBytes(records[0].ipv4Address, 4), HexBytes(Ipv4(10, 0, 0, 5)))
        << "the first IPv4 address with a socket address";
    EXPECT_EQ(HexBytes(records[0].ipv6Addresses[0], 16), HexBytes(Ipv6(L"fe80::1")));
    EXPECT_EQ(HexBytes(records[0].ipv6Addresses[1], 16), HexBytes(Ipv6(L"2001:db8::1")));
    EXPECT_EQ(HexBytes(records[0].ipv6Addresses[2], 16), HexBytes(Ipv6(L"fd00::1")))
        << "three IPv6 addresses at most";
    EXPECT_EQ(records[0].interfaceIndex, 7u);
    EXPECT_EQ(records[0].nameHash, AdapterNameHash("{first}"));

    EXPECT_EQ(records[1].interfaceIndex, 9u);
    EXPECT_EQ(HexBytes(records[1].ipv4Address, 4), "00000000");
    // 48 bytes are the three 16-byte IPv6 slots, all zero for an adapter with no addresses.
    EXPECT_EQ(HexBytes(records[1].ipv6Addresses[0], 48), std::string(96, '0'));
    EXPECT_EQ(records[2].interfaceIndex, 0u) << "records past the count are cleared";

    // A single list read with unspecified family returns both families at once; flags and the
    // first buffer size are fixed values.
    ASSERT_EQ(system.adapterListCalls.size(), 1u);
    EXPECT_EQ(system.adapterListCalls[0].family, ULONG(AF_UNSPEC));
    EXPECT_EQ(system.adapterListCalls[0].flags, kAllAddressFlags);
    EXPECT_EQ(system.adapterListCalls[0].size, 30720u);
}

TEST_F(NetworkTest, AdapterListFillsAtMostTheCapacity) {
    // count is min(capacity, qualifying), and ResultBufTooSmall appears only when more adapters
    // qualify than fit: {1, 2} fills one record, sets count 1 and reports BufTooSmall; {0, 0} is
    // ResultOk with count 0.
    struct Case {
        int capacity;
        int qualifying;
        ResultCode result;
        int count;
    } const cases[] = {
        {1, 2, ResultBufTooSmall, 1}, {2, 2, ResultOk, 2}, {3, 2, ResultOk, 2},
        {0, 1, ResultBufTooSmall, 0}, {0, 0, ResultOk, 0}, {5, 0, ResultOk, 0},
    };
    for (const Case& c : cases) {
        // A loopback adapter with no hardware address leads every list and is never counted.
        system.adapters = {Adapter("{loopback}", Bytes(), 1)};
        for (int i = 0; i < c.qualifying; ++i) {
            system.adapters.push_back(Adapter("{card}", kMac, ULONG(10 + i)));
        }
        // One record past the capacity is filled with 0xCD so that any write beyond the capacity
        // would change its interfaceIndex.
        std::vector<AdapterRecord> records(c.capacity + 1);
        std::memset(records.data(), 0xCD, records.size() * sizeof(AdapterRecord));
        int count = -1;
        EXPECT_EQ(Network().GetAdapterList(c.capacity, &count, records.data()), c.result)
            << c.capacity << " for " << c.qualifying;
        EXPECT_EQ(count, c.count) << c.capacity << " for " << c.qualifying;
        // Records from count up to capacity - 1 must come back zeroed, not left at 0xCD.
        for (int i = c.count; i < c.capacity; ++i) {
            EXPECT_EQ(records[i].interfaceIndex, 0u) << "cleared record " << i;
        }
        EXPECT_EQ(records[c.capacity].interfaceIndex, 0xCDCDCDCDu) << "past the capacity";
    }
}

TEST_F(NetworkTest, AdapterListThatCannotBeReadLeavesTheCountAlone) {
    // When the system list cannot be read the result is ResultNoAdapter and count keeps its -1.
    system.adapterListError = ERROR_NOT_ENOUGH_MEMORY;
    AdapterRecord record;
    int count = -1;
    EXPECT_EQ(Network().GetAdapterList(1, &count, &record), ResultNoAdapter);
    EXPECT_EQ(count, -1);
}

// Adapters can arrive between asking for the size and reading the list.
TEST_F(NetworkTest, AdapterListGrowingBetweenCallsIsReadAgainAFewTimes) {
    // Each growth forces one more read: 1 growth takes 2 reads, 3 take 4, and 4 growths still stop
    // at 4 reads with ResultNoAdapter, so four reads is the limit.
    struct Case {
        int growths;
        ResultCode result;
        size_t calls;
    } const cases[] = {{1, ResultOk, 2}, {3, ResultOk, 4}, {4, ResultNoAdapter, 4}};
    for (const Case& c : cases) {
        system.adapters = {Adapter("{card}", kMac, 3)};
        system.listGrowths = c.growths;
        system.adapterListCalls.clear();
        AdapterRecord record;
        int count = 0;
        EXPECT_EQ(Network().GetAdapterList(1, &count, &record), c.result) << c.growths;
        ASSERT_EQ(system.adapterListCalls.size(), c.calls) << c.growths;
        // Each retry uses a larger buffer than the read before it.
        for (size_t i = 1; i < c.calls; ++i) {
            EXPECT_GT(system.adapterListCalls[i].size, system.adapterListCalls[i - 1].size)
                << "each call with the size the one before asked for";
        }
    }
}

TEST(AdapterNameHash, IsDjb2OverSignedCharacters) {
    // Empty and null names both give the start value 5381; "A" gives 5381 * 33 + 65 = 177638.
    EXPECT_EQ(AdapterNameHash(""), 5381);
    EXPECT_EQ(AdapterNameHash(nullptr), 5381);
    EXPECT_EQ(AdapterNameHash("A"), 177638);
    // As a signed char 0xE9 is -23: 5381 * 33 - 23 = 177550, then 177550 * 33 + 65 = 5859215.
    EXPECT_EQ(AdapterNameHash("\xE9" "A"), 5859215) << "a byte over 127 counts negative";
    EXPECT_EQ(AdapterNameHash("{4D36E972-E325-11CE-BFC1-08002BE10318}"), -334855492)
        << "32-bit wrap-around";
}

// --- addresses an adapter holds ----------------------------------------

TEST_F(NetworkTest, AdapterHasAddressOnlyOnAnOperationalAdapterWithThatHardwareAddress) {
    FixtureAdapter up = Adapter("{up}", kMac, 2, {Ipv4(10, 0, 0, 5), Ipv6(L"fe80::5")});
    FixtureAdapter down = Adapter("{down}", kMac, 3, {Ipv4(10, 0, 0, 9)});
    down.operStatus = IfOperStatusDown;
    FixtureAdapter other = Adapter("{other}", kOtherMac, 4, {Ipv4(10, 0, 0, 7)});
    // The down adapter with kMac is listed first, so a match needs an operational adapter, not
    // just the first with that address.
    system.adapters = {down, up, other};
    const Bytes unknownMac = {1, 2, 3, 4, 5, 6};
    struct Case {
        bool ipv6;
        const Bytes* mac;
        Bytes address;
        ResultCode result;
    } const cases[] = {
        {false, &kMac, Ipv4(10, 0, 0, 5), ResultOk},
        {false, &kMac, Ipv4(10, 0, 0, 9), ResultAddressNotFound},  // its adapter is down
        {false, &kMac, Ipv4(10, 0, 0, 7), ResultAddressNotFound},  // another adapter's
        {false, &kOtherMac, Ipv4(10, 0, 0, 7), ResultOk},
        {true, &kMac, Ipv6(L"fe80::5"), ResultOk},
        {true, &kMac, Ipv6(L"fe80::6"), ResultAddressNotFound},
        {false, &unknownMac, Ipv4(10, 0, 0, 5), ResultAddressNotFound},
    };
    for (const Case& c : cases) {
        system.adapterListCalls.clear();
        EXPECT_EQ(Network().AdapterHasAddress(c.ipv6, c.mac->data(), 0, c.address.data()),
                  c.result)
            << HexBytes(c.address);
        // Each query reads the list once, narrowed to the requested family, with its own flags and
        // a fixed 14000-byte buffer.
        ASSERT_EQ(system.adapterListCalls.size(), 1u);
        EXPECT_EQ(system.adapterListCalls[0].family, ULONG(c.ipv6 ? AF_INET6 : AF_INET));
        EXPECT_EQ(system.adapterListCalls[0].flags, kPlainAddressFlags);
        EXPECT_EQ(system.adapterListCalls[0].size, 14000u);
    }
    // A failed list read gives ResultNoAdapter, distinct from ResultAddressNotFound.
    system.adapterListError = ERROR_INVALID_PARAMETER;
    EXPECT_EQ(Network().AdapterHasAddress(false, kMac.data(), 0, Ipv4(10, 0, 0, 5).data()),
              ResultNoAdapter);
}

// --- interfaces by hardware address --------------------------------------

constexpr DWORD kNonOperational = IF_OPER_STATUS_NON_OPERATIONAL;
constexpr DWORD kOperational = IF_OPER_STATUS_OPERATIONAL;
constexpr DWORD kAdminUp = MIB_IF_ADMIN_STATUS_UP;
constexpr DWORD kAdminDown = MIB_IF_ADMIN_STATUS_DOWN;

TEST_F(NetworkTest, FindNicByMacPrefersAnOperationalInterface) {
    // Rows 1 and 2 are operational and admin-up, yet the expected index 4 shows neither is chosen.
    MIB_IFROW wireless = zntest::EthernetRow(2, kMac, kOperational, kAdminUp);
    wireless.dwType = IF_TYPE_IEEE80211;
    MIB_IFROW longer = zntest::EthernetRow(1, Bytes{0x00, 0x1B, 0x21, 0x80, 0xFE, 0xFF, 0, 0},
                                           kOperational, kAdminUp);
    system.interfaces = {longer, wireless, zntest::EthernetRow(3, kMac, kNonOperational, kAdminUp),
                         zntest::EthernetRow(4, kMac, kOperational, kAdminDown),
                         zntest::EthernetRow(5, kMac, kOperational, kAdminUp)};
    bool adminUp = true;
    int index = 0;
    // A null index pointer is accepted; only the admin state is written back.
    ASSERT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &adminUp, nullptr), ResultOk);
    // Row 4 wins although its admin status is down, so admin state plays no part in the choice,
    // only in what is reported.
    EXPECT_FALSE(adminUp) << "interface 4, the first operational one";
    ASSERT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &adminUp, &index), ResultOk);
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(adminUp);
}

TEST_F(NetworkTest, FindNicByMacTakesTheLastOfNonOperationalInterfaces) {
    // With no operational row for kMac, the later of rows 3 and 5 is taken; row 6 is operational
    // but has another address.
    system.interfaces = {zntest::EthernetRow(3, kMac, kNonOperational, kAdminDown),
                         zntest::EthernetRow(5, kMac, kNonOperational, kAdminUp),
                         zntest::EthernetRow(6, kOtherMac, kOperational, kAdminDown)};
    bool adminUp = false;
    int index = 0;
    ASSERT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &adminUp, &index), ResultOk);
    EXPECT_EQ(index, 5);
    EXPECT_TRUE(adminUp);
}

TEST_F(NetworkTest, FindNicByMacTriesTheCallersIndexFirst) {
    system.interfaces = {zntest::EthernetRow(4, kMac, kOperational, kAdminDown),
                         zntest::EthernetRow(9, kMac, kOperational, kAdminUp),
                         zntest::EthernetRow(10, kMac, kNonOperational, kAdminUp),
                         zntest::EthernetRow(11, kOtherMac, kOperational, kAdminUp)};
    struct Case {
        int given;
        int found;
        bool tableRead;
    } const cases[] = {
        {9, 9, false},   // the caller's interface, taken alone
        {10, 4, true},   // not operational: the table decides
        {11, 4, true},   // another hardware address
        {99, 4, true},   // no such interface
    };
    for (const Case& c : cases) {
        // Reset per case so tableRead shows whether the whole table was consulted.
        system.tableCalls = 0;
        int index = c.given;
        bool adminUp = false;
        ASSERT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &adminUp, &index), ResultOk);
        EXPECT_EQ(index, c.found) << c.given;
        // Given 9, an operational interface with kMac, the answer comes without a table read;
        // every other given index falls back to the scan, which picks row 4.
        EXPECT_EQ(system.tableCalls > 0, c.tableRead) << c.given;
    }
}

TEST_F(NetworkTest, InterfaceQueriesFailWithoutAMatchingRow) {
    bool flag = false;
    int index = 0;
    system.interfaces = {zntest::EthernetRow(6, kOtherMac, kOperational, kAdminUp)};
    // No row with kMac, an empty table and a failing table read all give ResultSystemError, for
    // both queries.
    EXPECT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &flag, &index), ResultSystemError);
    EXPECT_EQ(Network().GetLinkStateByMac(kMac.data(), 0, 0, &flag), ResultSystemError);
    system.interfaces.clear();
    EXPECT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &flag, nullptr), ResultSystemError);
    system.interfaces = {zntest::EthernetRow(6, kMac, kOperational, kAdminUp)};
    system.interfaceTableError = ERROR_NOT_SUPPORTED;
    EXPECT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &flag, nullptr), ResultSystemError);
    EXPECT_EQ(Network().GetLinkStateByMac(kMac.data(), 0, 0, &flag), ResultSystemError);
}

TEST_F(NetworkTest, InterfaceTableGrowingBetweenCallsIsReadAgainAFewTimes) {
    system.interfaces = {zntest::EthernetRow(6, kMac, kOperational, kAdminUp)};
    bool adminUp = false;
    // Three growths cost four reads and succeed; four growths stop after four reads with
    // ResultSystemError.
    system.tableGrowths = 3;
    EXPECT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &adminUp, nullptr), ResultOk);
    EXPECT_EQ(system.tableCalls, 4);
    system.tableCalls = 0;
    system.tableGrowths = 4;
    EXPECT_EQ(Network().FindNicByMac(kMac.data(), 0, 0, &adminUp, nullptr), ResultSystemError);
    EXPECT_EQ(system.tableCalls, 4);
}

TEST_F(NetworkTest, LinkStateComesFromTheRefreshedRow) {
    struct Case {
        DWORD inTable;
        DWORD refreshed;
        bool linkUp;
    } const cases[] = {
        {kOperational, IF_OPER_STATUS_DISCONNECTED, false},
        {IF_OPER_STATUS_CONNECTED, kOperational, true},
        {kOperational, IF_OPER_STATUS_CONNECTED, false},
    };
    for (const Case& c : cases) {
        // The table row and the refreshed entry differ; the answer follows the entry fetched for
        // interface 6.
        system.interfaces = {zntest::EthernetRow(6, kMac, c.inTable, kAdminUp)};
        system.entries[6] = zntest::EthernetRow(6, kMac, c.refreshed, kAdminUp);
        system.entryRequests.clear();
        // Starts at the opposite of the expected value so an untouched flag would fail the check.
        bool linkUp = !c.linkUp;
        ASSERT_EQ(Network().GetLinkStateByMac(kMac.data(), 0, 0, &linkUp), ResultOk);
        // Only the operational status counts as up: a refreshed row that is merely connected
        // reports false.
        EXPECT_EQ(linkUp, c.linkUp) << c.refreshed;
        EXPECT_EQ(system.entryRequests, std::vector<DWORD>{6});
    }
    // A failing entry read turns the whole query into ResultSystemError.
    system.entryFails = true;
    bool linkUp = false;
    EXPECT_EQ(Network().GetLinkStateByMac(kMac.data(), 0, 0, &linkUp), ResultSystemError);
}

// --- routes ----------------------------------------------------------------

TEST_F(NetworkTest, NextHopThroughTheNewerRouteFunction) {
    system.routes[Ipv4(192, 0, 2, 50)] = Ipv4(10, 0, 0, 1);
    system.routes[Ipv6(L"2001:db8::50")] = Ipv6(L"fe80::1");
    struct Case {
        bool ipv6;
        Bytes source;
        Bytes destination;
        ResultCode result;
        Bytes nextHop;
    } const cases[] = {
        {false, Ipv4(10, 0, 0, 5), Ipv4(192, 0, 2, 50), ResultOk, Ipv4(10, 0, 0, 1)},
        {true, Ipv6(L"fe80::5"), Ipv6(L"2001:db8::50"), ResultOk, Ipv6(L"fe80::1")},
        {false, Ipv4(10, 0, 0, 5), Ipv4(192, 0, 2, 51), ResultNotFound, Bytes(4, 0xEE)},
        {true, Ipv6(L"fe80::5"), Ipv6(L"2001:db8::51"), ResultNotFound, Bytes(16, 0xEE)},
    };
    for (const Case& c : cases) {
        system.routeCalls.clear();
        // Prefilled with 0xEE; a ResultNotFound case must leave every byte as it was.
        Bytes nextHop(c.nextHop.size(), 0xEE);
        EXPECT_EQ(Network().GetNextHop(12, c.ipv6, c.source.data(), 0, c.destination.data(),
                                       nextHop.data()),
                  c.result);
        EXPECT_EQ(HexBytes(nextHop), HexBytes(c.nextHop));
        ASSERT_EQ(system.routeCalls.size(), 1u);
        const zntest::RouteCall& call = system.routeCalls[0];
        // The newer route call receives interface 12 unchanged, no LUID and sort options 0.
        EXPECT_TRUE(call.viaBestRoute2);
        EXPECT_EQ(call.ipv6, c.ipv6);
        EXPECT_FALSE(call.luidGiven);
        EXPECT_EQ(call.interfaceIndex, 12u);
        EXPECT_EQ(call.sortOptions, 0u);
        EXPECT_EQ(HexBytes(call.source), HexBytes(c.source));
        EXPECT_EQ(HexBytes(call.destination), HexBytes(c.destination));
    }
}

TEST_F(NetworkTest, WithoutTheNewerRouteFunctionOnlyIpv4Routes) {
    system.hasGetBestRoute2 = false;
    system.routes[Ipv4(192, 0, 2, 50)] = Ipv4(10, 0, 0, 1);
    // Without the newer route function IPv6 gives ResultNotSupported before any route call, while
    // IPv4 goes through the older call (viaBestRoute2 false).
    EXPECT_FALSE(Network().HasGetBestRoute2());
    Bytes nextHop(16, 0xEE);
    const Bytes source6 = Ipv6(L"fe80::5");
    const Bytes destination6 = Ipv6(L"2001:db8::50");
    EXPECT_EQ(Network().GetNextHop(0, true, source6.data(), 0, destination6.data(), nextHop.data()),
              ResultNotSupported);
    // Thirty-two 'e' hex digits are the 16 prefilled 0xEE bytes, unchanged.
    EXPECT_EQ(HexBytes(nextHop), std::string(32, 'e')) << "untouched";
    EXPECT_TRUE(system.routeCalls.empty());

    const Bytes source = Ipv4(10, 0, 0, 5);
    Bytes destination = Ipv4(192, 0, 2, 50);
    ASSERT_EQ(Network().GetNextHop(0, false, source.data(), 0, destination.data(), nextHop.data()),
              ResultOk);
    EXPECT_EQ(HexBytes(nextHop.data(), 4), HexBytes(Ipv4(10, 0, 0, 1)));
    ASSERT_EQ(system.routeCalls.size(), 1u);
    EXPECT_FALSE(system.routeCalls[0].viaBestRoute2);
    EXPECT_EQ(HexBytes(system.routeCalls[0].source), HexBytes(source));
    EXPECT_EQ(HexBytes(system.routeCalls[0].destination), HexBytes(destination));
    destination = Ipv4(192, 0, 2, 51);
    EXPECT_EQ(Network().GetNextHop(0, false, source.data(), 0, destination.data(), nextHop.data()),
              ResultNotFound);
}

// --- neighbours --------------------------------------------------------------

TEST_F(NetworkTest, NeighbourResolvedByTheNewerFunctionOrByArpForIpv4) {
    // Six-byte answers are taken as they are; 8-byte answers are refused, and for IPv4 ARP is
    // asked next, while IPv6 has no such fallback.
    system.neighbours[Ipv4(10, 0, 0, 1)] = kOtherMac;
    system.neighbours[Ipv6(L"fe80::1")] = kOtherMac;
    system.neighbours[Ipv4(10, 0, 0, 2)] = Bytes(8, 0x44);   // not Ethernet
    system.neighbours[Ipv6(L"fe80::2")] = Bytes(8, 0x44);
    system.arpAnswers[Ipv4(10, 0, 0, 2)] = kMac;
    system.arpAnswers[Ipv4(10, 0, 0, 3)] = kMac;
    struct Case {
        bool ipv6;
        Bytes neighbour;
        ResultCode result;
        Bytes mac;
        bool arpAsked;
    } const cases[] = {
        {false, Ipv4(10, 0, 0, 1), ResultOk, kOtherMac, false},
        {true, Ipv6(L"fe80::1"), ResultOk, kOtherMac, false},
        {false, Ipv4(10, 0, 0, 2), ResultOk, kMac, true},  // a length of 8: ARP decides
        {false, Ipv4(10, 0, 0, 3), ResultOk, kMac, true},
        {false, Ipv4(10, 0, 0, 4), ResultResolveFailed, Bytes(6, 0xEE), true},
        {true, Ipv6(L"fe80::2"), ResultResolveFailed, Bytes(6, 0xEE), false},
        {true, Ipv6(L"fe80::3"), ResultResolveFailed, Bytes(6, 0xEE), false},
    };
    for (const Case& c : cases) {
        system.neighbourCalls.clear();
        const Bytes source = c.ipv6 ? Ipv6(L"fe80::5") : Ipv4(10, 0, 0, 5);
        Bytes mac(6, 0xEE);
        EXPECT_EQ(Network().GetNeighbourMac(source.data(), c.neighbour.data(), c.ipv6, 8,
                                            mac.data()),
                  c.result)
            << HexBytes(c.neighbour);
        EXPECT_EQ(HexBytes(mac), HexBytes(c.mac)) << HexBytes(c.neighbour);
        ASSERT_GE(system.neighbourCalls.size(), 1u);
        const zntest::NeighbourCall& resolve = system.neighbourCalls[0];
        EXPECT_FALSE(resolve.viaArp);
        EXPECT_EQ(resolve.interfaceIndex, 8u);
        EXPECT_EQ(HexBytes(resolve.source), HexBytes(source));
        EXPECT_EQ(HexBytes(resolve.neighbour), HexBytes(c.neighbour));
        EXPECT_EQ(system.neighbourCalls.size(), c.arpAsked ? 2u : 1u) << HexBytes(c.neighbour);
        if (c.arpAsked) {
            EXPECT_TRUE(system.neighbourCalls[1].viaArp);
            EXPECT_EQ(HexBytes(system.neighbourCalls[1].source), HexBytes(source));
        }
    }
}

TEST_F(NetworkTest, WithoutTheNewerNeighbourFunctionIpv6IsNotAvailable) {
    // Without the newer neighbour function IPv6 gives ResultIpv6NotAvailable with no calls made,
    // and IPv4 is answered by ARP alone.
    system.hasResolveIpNetEntry2 = false;
    system.arpAnswers[Ipv4(10, 0, 0, 1)] = kMac;
    EXPECT_FALSE(Network().HasResolveIpNetEntry2());
    const Bytes source6 = Ipv6(L"fe80::5");
    const Bytes neighbour6 = Ipv6(L"fe80::1");
    Bytes mac(6, 0xEE);
    EXPECT_EQ(Network().GetNeighbourMac(source6.data(), neighbour6.data(), true, 0, mac.data()),
              ResultIpv6NotAvailable);
    EXPECT_TRUE(system.neighbourCalls.empty());

    const Bytes source = Ipv4(10, 0, 0, 5);
    Bytes neighbour = Ipv4(10, 0, 0, 1);
    ASSERT_EQ(Network().GetNeighbourMac(source.data(), neighbour.data(), false, 0, mac.data()),
              ResultOk);
    EXPECT_EQ(HexBytes(mac), HexBytes(kMac));
    neighbour = Ipv4(10, 0, 0, 2);
    EXPECT_EQ(Network().GetNeighbourMac(source.data(), neighbour.data(), false, 0, mac.data()),
              ResultResolveFailed);
}

// --- system version and the network driver ----------------------------------

TEST_F(NetworkTest, FamiliesFollowTheSystemVersion) {
    struct Case {
        DWORD major;
        bool version6;
    } const cases[] = {{5, false}, {6, true}, {10, true}};
    for (const Case& c : cases) {
        system.majorVersion = c.major;
        EXPECT_EQ(Network().IsOsVersion6OrLater(), c.version6) << c.major;
        EXPECT_TRUE(Network().IsFamilySupported(false)) << c.major;
        EXPECT_EQ(Network().IsFamilySupported(true), c.version6) << c.major;
    }
}

TEST_F(NetworkTest, DriverVersionIsTheFourIntegersOfTheReply) {
    // The 16-byte reply is read as four 32-bit integers, least significant byte first: 01 00 00 00
    // is 1, and FF FF FF 7F is 0x7FFFFFFF.
    driver.replies.push_back(zntest::Returns(Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                                                   0xFF, 0xFF, 0xFF, 0x7F}));
    int v[4] = {};
    ASSERT_EQ(Network().GetNwDriverVersion(&v[0], &v[1], &v[2], &v[3]), ResultOk);
    EXPECT_EQ((std::vector<int>(v, v + 4)), (std::vector<int>{1, 2, 3, 0x7FFFFFFF}));
    // The device is opened once for read and write with shared read and write, then asked one
    // request with no input, a 16-byte output and no overlapped I/O.
    ASSERT_EQ(driver.opens.size(), 1u);
    EXPECT_EQ(driver.opens[0].path, "\\\\.\\ZnaNwAp");
    EXPECT_EQ(driver.opens[0].access, DWORD(GENERIC_READ | GENERIC_WRITE));
    EXPECT_EQ(driver.opens[0].share, DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE));
    const std::vector<zntest::RecordedRequest> requests = driver.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 0xB02C7074u);
    EXPECT_TRUE(requests[0].input.empty());
    EXPECT_EQ(requests[0].outSize, 16u);
    EXPECT_FALSE(requests[0].overlapped);
}

TEST_F(NetworkTest, DriverVersionWithoutTheDriverOrItsAnswer) {
    int v = 0;
    // An open device whose request fails gives ResultNotSupported; a device that cannot be opened
    // gives ResultNoDriver.
    driver.replies.push_back(zntest::FailsWith(ERROR_INVALID_FUNCTION));
    EXPECT_EQ(Network().GetNwDriverVersion(&v, &v, &v, &v), ResultNotSupported);
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    EXPECT_EQ(Network().GetNwDriverVersion(&v, &v, &v, &v), ResultNoDriver);
    // The count stays 1 because the second call stops at the failed open and sends no request.
    EXPECT_EQ(driver.Requests().size(), 1u) << "nothing asked of a device not there";
}

}  // namespace
