// GetAdapterIpConfig through its three ways: the adapter list, the registry
// for a network card that is down, and the management service reached
// through the network driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ipv6_address_class.h"
#include "tests/platform/network_fixture.h"

namespace {

using namespace Znapi;
using zntest::Bytes;
using zntest::FixtureAdapter;
using zntest::FixtureObject;
using zntest::HexBytes;
using zntest::Ipv4;
using zntest::Ipv6;

using zntest::kMac;
using zntest::kOtherMac;
// Adapter name used for the card in these tests; registered card names are matched against it
// without regard to case and only over its length, as
// RegisteredCardsAreMatchedByServiceNameIgnoringCase expects.
const char kCardName[] = "{7E1B3C44-0A2D-4F11-9C3B-5D6E7F8091A2}";
// Flags every adapter-list call must pass, compared with what the fake system recorded.
constexpr ULONG kListFlags = 0xBE;

// Pairs an address with its duplicate-address-detection state, preferred by default; on the list
// way preferred addresses are taken before deprecated ones, and a tentative one is not taken, as
// ListReportsAnAdapterWithoutTheKindAsFound shows.
zntest::FixtureAddress At(Bytes address, IP_DAD_STATE state = IpDadStatePreferred) {
    return {std::move(address), state};
}

// Fixture over NetworkFixture's fake system, driver and management service; Network() gives the
// object under test, tests that need other fakes build their own XpNetworkWindows, and the checks
// read what the fakes recorded.
class AdapterIpConfigTest : public zntest::NetworkFixture {
protected:
    // One call on the adapter-list way: no mask, no gateway, no driver index.
    ResultCode FromList(int kind, Bytes* address, int* index, const Bytes& mac = kMac) {
        // Mask and gateway stay null, which with driver index 0 keeps the call on the list; the
        // list tests check that neither the service nor the driver was touched.
        return Network().GetAdapterIpConfig(mac.data(), 0, kind, address->data(), nullptr,
                                            nullptr, index);
    }

    // An adapter that is up, holding addresses of every class in an order
    // where the first one of a class is not always the one to take.
    FixtureAdapter RichAdapter() {
        FixtureAdapter adapter;
        adapter.name = kCardName;
        adapter.mac = kMac;
        adapter.interfaceIndex = 12;
        // Within each class a deprecated or tentative address comes before a preferred one, so
        // taking the first of a class gives the wrong answer; the only global address is
        // deprecated and must still be returned, and 64:ff9b::1 belongs to none of kinds 1 to 3,
        // so only kind 4 reaches it.
        adapter.addresses = {
            At(Ipv4(192, 0, 2, 9), IpDadStateDeprecated),
            At(Ipv4(169, 254, 1, 1), IpDadStateTentative),
            At(Ipv4(10, 0, 0, 5)),
            At(Ipv4(10, 0, 0, 6)),
            At(Ipv6(L"fe80::9"), IpDadStateDeprecated),
            At(Ipv6(L"2001:db8::9"), IpDadStateTentative),
            At(Ipv6(L"fe80::1")),
            At(Ipv6(L"fd00::1")),
            At(Ipv6(L"2001:db8::1"), IpDadStateDeprecated),
            At(Ipv6(L"64:ff9b::1")),
        };
        return adapter;
    }
};

// --- the adapter list --------------------------------------------------------

TEST_F(AdapterIpConfigTest, ListGivesEachKindPreferredAddressesFirst) {
    // Each row: the kind, what the address buffer holds on entry, the expected result and the
    // buffer's expected content afterwards.
    struct Case {
        int kind;
        Bytes wanted;  // kind 4: the caller's address
        ResultCode result;
        Bytes address;
    } const cases[] = {
        {kAddressIpv4, Bytes(4), ResultOk, Ipv4(10, 0, 0, 5)},
        {kAddressLinkLocal, Bytes(16), ResultOk, Ipv6(L"fe80::1")},
        {kAddressUniqueLocal, Bytes(16), ResultOk, Ipv6(L"fd00::1")},
        {kAddressGlobal, Bytes(16), ResultOk, Ipv6(L"2001:db8::1")},  // only a deprecated one
        {kAddressMatching, Ipv6(L"2001:db8:ffff::"), ResultOk, Ipv6(L"2001:db8::1")},
        {kAddressMatching, Ipv6(L"fd00:1234::"), ResultOk, Ipv6(L"fd00::1")},
        {kAddressMatching, Ipv6(L"::"), ResultOk, Ipv6(L"64:ff9b::1")},
        {kAddressMatching, Ipv6(L"3000::"), ResultNoAddress, Ipv6(L"3000::")},
    };
    // With kind 4 the buffer carries the address to match and is overwritten with the adapter's:
    // 2001:db8:ffff:: yields the deprecated 2001:db8::1 and :: the unclassified 64:ff9b::1, while
    // for 3000:: nothing matches and the buffer keeps the caller's bytes.
    system.adapters = {RichAdapter()};
    for (const Case& c : cases) {
        system.adapterListCalls.clear();
        Bytes address = c.wanted;
        int index = -1;
        EXPECT_EQ(FromList(c.kind, &address, &index), c.result) << c.kind << HexBytes(c.wanted);
        EXPECT_EQ(HexBytes(address), HexBytes(c.address)) << c.kind << HexBytes(c.wanted);
        // The index is written on every row, the failing 3000:: row too, since the adapter itself
        // was found.
        EXPECT_EQ(index, 12) << c.kind;
        // One list read per call here, with the family following the kind: AF_INET6 for every kind
        // but IPv4.
        ASSERT_EQ(system.adapterListCalls.size(), 1u);
        EXPECT_EQ(system.adapterListCalls[0].family,
                  ULONG(IsIpv6Kind(c.kind) ? AF_INET6 : AF_INET));
        EXPECT_EQ(system.adapterListCalls[0].flags, kListFlags);
        // 14000 bytes is the buffer size the list is first read with.
        EXPECT_EQ(system.adapterListCalls[0].size, 14000u);
    }
    // None of these calls started COM, queried the service or opened the driver.
    EXPECT_TRUE(management.queries.empty());
    EXPECT_EQ(management.comInitialisations, 0);
    EXPECT_TRUE(driver.opens.empty());
}

TEST_F(AdapterIpConfigTest, ListConsidersAdaptersThatAreUpOrRegisteredCards) {
    // other and wide are up but must not match: other has another MAC, and wide has an 8-byte
    // physical address whose first six bytes equal kMacQuery's MAC, so comparing six bytes alone
    // would wrongly take it with index 3.
    FixtureAdapter other = RichAdapter();
    other.mac = kOtherMac;
    other.interfaceIndex = 2;
    FixtureAdapter wide = RichAdapter();
    wide.mac = Bytes{0x00, 0x1B, 0x21, 0x80, 0xFE, 0xFF, 0x00, 0x00};
    wide.interfaceIndex = 3;
    FixtureAdapter down = RichAdapter();
    down.operStatus = IfOperStatusDown;
    down.name = "{down}";
    down.interfaceIndex = 4;
    FixtureAdapter up = RichAdapter();
    up.addresses = {At(Ipv4(10, 9, 9, 9))};
    up.interfaceIndex = 5;
    system.adapters = {other, wide, down, up};
    Bytes address(4);
    int index = 0;
    ASSERT_EQ(FromList(kAddressIpv4, &address, &index), ResultOk);
    EXPECT_EQ(HexBytes(address), HexBytes(Ipv4(10, 9, 9, 9)));
    EXPECT_EQ(index, 5);

    // Without up only the unregistered down card holds kMac, and the result is ResultNoAdapter
    // rather than ResultNoAddress.
    system.adapters = {other, wide, down};
    EXPECT_EQ(FromList(kAddressIpv4, &address, &index), ResultNoAdapter)
        << "a card that is down and not registered is not considered";
    // A MAC that no adapter has is likewise ResultNoAdapter.
    Bytes unknown = {1, 2, 3, 4, 5, 6};
    system.adapters = {RichAdapter()};
    EXPECT_EQ(FromList(kAddressIpv4, &address, &index, unknown), ResultNoAdapter);
}

TEST_F(AdapterIpConfigTest, ListReportsAnAdapterWithoutTheKindAsFound) {
    // The adapter has kMac, but its only link-local address is tentative, which kind 1 does not
    // take, so the call gives ResultNoAddress.
    FixtureAdapter adapter = RichAdapter();
    adapter.addresses = {At(Ipv4(10, 0, 0, 5)), At(Ipv6(L"fe80::1"), IpDadStateTentative)};
    system.adapters = {adapter};
    Bytes address(16, 0xEE);
    int index = 0;
    EXPECT_EQ(FromList(kAddressLinkLocal, &address, &index), ResultNoAddress);
    EXPECT_EQ(index, 12) << "the adapter's index all the same";
    // The address buffer is left untouched, still 16 bytes of 0xEE.
    EXPECT_EQ(HexBytes(address), std::string(32, 'e'));
}

TEST_F(AdapterIpConfigTest, RegisteredCardsAreMatchedByServiceNameIgnoringCase) {
    FixtureAdapter down = RichAdapter();
    down.operStatus = IfOperStatusDown;
    system.adapters = {down};
    struct Case {
        std::string serviceName;
        ResultCode result;
    } const cases[] = {
        {"{7e1b3c44-0a2d-4f11-9c3b-5d6e7f8091a2}", ResultOk},
        {std::string(kCardName) + " extra", ResultOk},  // compared over the adapter name
        {"{7E1B3C44-0A2D-4F11-9C3B-5D6E7F8091A}", ResultNoAdapter},
        {"{00000000-0A2D-4F11-9C3B-5D6E7F8091A2}", ResultNoAdapter},
    };
    // A fresh fake system per row so no earlier registration carries over; a decoy card is
    // registered first, so the match has to look past it.
    for (const Case& c : cases) {
        zntest::FakeNetworkSystem fresh;
        fresh.adapters = system.adapters;
        fresh.RegisterNetworkCard("{11111111-2222-3333-4444-555555555555}");
        // Lower case and a longer registered name both match; a name one character short or with a
        // different first group does not, which leaves the down card unconsidered.
        fresh.RegisterNetworkCard(c.serviceName);
        XpNetworkWindows network(fresh, driver, management);
        Bytes address(16);
        // Kind 1 for a down card comes from the adapter's own addresses, so the result only tells
        // whether the card was considered.
        EXPECT_EQ(network.GetAdapterIpConfig(kMac.data(), 0, kAddressLinkLocal, address.data(),
                                             nullptr, nullptr, nullptr),
                  c.result)
            << c.serviceName;
    }
}

// --- the registry, for a card that is down -------------------------------

class RegistryFallbackTest : public AdapterIpConfigTest {
protected:
    // A disconnected card with a static address: what the list shows for it
    // is an autoconfiguration address, the registry keeps the real one.
    FixtureAdapter DisconnectedCard(const char* name, ULONG index) {
        FixtureAdapter card;
        card.name = name;
        card.mac = kMac;
        card.interfaceIndex = index;
        card.operStatus = IfOperStatusDown;
        // What the list shows for the card: an autoconfiguration IPv4 address, which must not be
        // returned, and one preferred IPv6 address for each IPv6 kind.
        card.addresses = {At(Ipv4(169, 254, 7, 7)), At(Ipv6(L"fe80::7")), At(Ipv6(L"fd00::7")),
                          At(Ipv6(L"2001:db8::7")), At(Ipv6(L"64:ff9b::7"))};
        // Registering the name is what lets the down card be considered; callers get it as a side
        // effect of building the card.
        system.RegisterNetworkCard(name);
        return card;
    }
};

TEST_F(RegistryFallbackTest, ADisconnectedCardGivesItsStaticAddressFromTheRegistry) {
    system.adapters = {DisconnectedCard(kCardName, 21)};
    system.SetStaticAddresses(kCardName, {"192.168.5.7", "192.168.5.8"});
    Bytes address(4);
    int index = 0;
    ASSERT_EQ(FromList(kAddressIpv4, &address, &index), ResultOk);
    EXPECT_EQ(HexBytes(address), HexBytes(Ipv4(192, 168, 5, 7)));
    EXPECT_EQ(index, 21);
}

// Only IPv4 addresses come from the registry: the other kinds take the
// card's own addresses.
TEST_F(RegistryFallbackTest, EveryOtherKindTakesTheCardsOwnAddress) {
    system.adapters = {DisconnectedCard(kCardName, 21)};
    system.SetStaticAddresses(kCardName, {"192.168.5.7"});
    struct Case {
        int kind;
        Bytes wanted;
        Bytes address;
    } const cases[] = {
        {kAddressLinkLocal, Bytes(16), Ipv6(L"fe80::7")},
        {kAddressUniqueLocal, Bytes(16), Ipv6(L"fd00::7")},
        {kAddressGlobal, Bytes(16), Ipv6(L"2001:db8::7")},
        {kAddressMatching, Ipv6(L"::"), Ipv6(L"64:ff9b::7")},
    };
    for (const Case& c : cases) {
        Bytes address = c.wanted;
        int index = 0;
        system.registryReads = 0;
        ASSERT_EQ(FromList(c.kind, &address, &index), ResultOk) << c.kind;
        EXPECT_EQ(HexBytes(address), HexBytes(c.address)) << c.kind;
        EXPECT_EQ(index, 21);
    }
}

TEST_F(RegistryFallbackTest, NoStaticAddressMeansNoAddress) {
    struct Case {
        const char* what;
        bool dhcp;
        std::vector<std::string> stored;  // empty: no value
        ResultCode result;
    } const cases[] = {
        {"address assigned by DHCP", true, {"192.168.5.7"}, ResultNoAddress},
        {"no value", false, {}, ResultNoAddress},
        {"not an address", false, {"192.168.5"}, ResultNoAddress},
        {"octal-looking", false, {"192.168.005.7"}, ResultNoAddress},
        {"over 255", false, {"192.168.5.256"}, ResultNoAddress},
        {"too long a value", false, {std::string(300, '1')}, ResultNoAddress},
        {"static", false, {"10.1.2.3"}, ResultOk},
    };
    // A DHCP card ignores even a well-formed stored value; a value is refused when absent, with
    // three parts, with a zero-padded part, with a part over 255 or when 300 characters long; only
    // a plain dotted address is taken.
    for (const Case& c : cases) {
        // Each row gets its own fake system and network object so stored values do not carry over.
        zntest::FakeNetworkSystem fresh;
        FixtureAdapter card;
        card.name = kCardName;
        card.mac = kMac;
        card.interfaceIndex = 21;
        card.operStatus = IfOperStatusDown;
        card.dhcpEnabled = c.dhcp;
        card.addresses = {At(Ipv4(169, 254, 7, 7))};
        fresh.adapters = {card};
        fresh.RegisterNetworkCard(kCardName);
        if (!c.stored.empty()) fresh.SetStaticAddresses(kCardName, c.stored);
        XpNetworkWindows network(fresh, driver, management);
        Bytes address(4, 0xEE);
        EXPECT_EQ(network.GetAdapterIpConfig(kMac.data(), 0, kAddressIpv4, address.data(), nullptr,
                                             nullptr, nullptr),
                  c.result)
            << c.what;
        // Checked on failing rows only: the buffer must still hold 0xEE, not 169.254.7.7.
        if (c.result != ResultOk) {
            EXPECT_EQ(HexBytes(address), "eeeeeeee") << c.what << ": a card that is down does "
                                                        "not report what it shows";
        }
    }
}

TEST_F(RegistryFallbackTest, AnAdapterThatIsUpStillWinsAndTheFirstCardsAddressIsKept) {
    system.adapters = {DisconnectedCard("{first}", 21), DisconnectedCard("{second}", 22)};
    system.SetStaticAddresses("{first}", {"192.168.5.1"});
    system.SetStaticAddresses("{second}", {"192.168.5.2"});
    Bytes address(4);
    int index = 0;
    ASSERT_EQ(FromList(kAddressIpv4, &address, &index), ResultOk);
    EXPECT_EQ(HexBytes(address), HexBytes(Ipv4(192, 168, 5, 1)));
    EXPECT_EQ(index, 21);

    FixtureAdapter up = RichAdapter();
    up.interfaceIndex = 23;
    system.adapters.push_back(up);
    ASSERT_EQ(FromList(kAddressIpv4, &address, &index), ResultOk);
    EXPECT_EQ(HexBytes(address), HexBytes(Ipv4(10, 0, 0, 5)));
    EXPECT_EQ(index, 23);
}

// --- arguments ---------------------------------------------------------------

TEST_F(AdapterIpConfigTest, UnknownKindsAreRefusedBeforeAnythingIsAsked) {
    system.adapters = {RichAdapter()};
    Bytes address(16);
    Bytes mask(16);
    // Kinds below 0 or above 4 are refused on the list way (no mask) and on the way with a driver
    // index and a mask alike.
    for (int kind : {-1, 5, 6, 1000}) {
        EXPECT_EQ(Network().GetAdapterIpConfig(kMac.data(), 0, kind, address.data(), nullptr,
                                               nullptr, nullptr),
                  ResultInvalidArg)
            << kind;
        EXPECT_EQ(Network().GetAdapterIpConfig(kMac.data(), 1, kind, address.data(), mask.data(),
                                               nullptr, nullptr),
                  ResultInvalidArg)
            << kind;
    }
    // Refused even though a mask is given, since kind 4 reads the address buffer as its input.
    EXPECT_EQ(Network().GetAdapterIpConfig(kMac.data(), 0, kAddressMatching, nullptr, mask.data(),
                                           nullptr, nullptr),
              ResultInvalidArg)
        << "kind 4 without the address to match";
    EXPECT_TRUE(system.adapterListCalls.empty());
    EXPECT_EQ(management.comInitialisations, 0);
    // A null MAC gives ResultSystemError, not ResultInvalidArg, on both ways, and still starts no
    // COM.
    EXPECT_EQ(Network().GetAdapterIpConfig(nullptr, 0, kAddressIpv4, address.data(), nullptr,
                                           nullptr, nullptr),
              ResultSystemError);
    EXPECT_EQ(Network().GetAdapterIpConfig(nullptr, 0, kAddressIpv4, address.data(), mask.data(),
                                           nullptr, nullptr),
              ResultSystemError);
    EXPECT_EQ(management.comInitialisations, 0);
}

TEST_F(AdapterIpConfigTest, ListThatCannotBeReadOrGrowsIsHandled) {
    system.adapters = {RichAdapter()};
    // The list growing three times while it is read still ends in ResultOk.
    system.listGrowths = 3;
    Bytes address(4);
    int index = 0;
    EXPECT_EQ(FromList(kAddressIpv4, &address, &index), ResultOk);
    // A read failing with ERROR_NOT_ENOUGH_MEMORY is reported as ResultNoAdapter, not as a system
    // error.
    system.adapterListError = ERROR_NOT_ENOUGH_MEMORY;
    EXPECT_EQ(FromList(kAddressIpv4, &address, &index), ResultNoAdapter);
}

// --- the management service ----------------------------------------------

const wchar_t kGuidQuery[] =
    L"SELECT * FROM Win32_NetworkAdapterConfiguration WHERE ServiceName='ZNANWAMP' AND "
    L"SettingID='{1A2B3C4D-5E6F-7A8B-9CAD-BEEF01234567}'";
// The query by MAC used when the driver gives no GUID: configurations of every service but
// ZNANWAMP, with the MAC in upper-case colon-separated hex. The fake's answers are keyed by this
// exact text, so any change to the query's wording fails these tests.
const wchar_t kMacQuery[] =
    L"SELECT * FROM Win32_NetworkAdapterConfiguration WHERE ServiceName<>'ZNANWAMP' AND "
    L"MACAddress='00:1B:21:80:FE:FF'";
// The 16 bytes the driver returns in tests where it answers; after them the call issues
// kGuidQuery.
const Bytes kGuidReply = {0x4D, 0x3C, 0x2B, 0x1A, 0x6F, 0x5E, 0x8B, 0x7A,
                          0x9C, 0xAD, 0xBE, 0xEF, 0x01, 0x23, 0x45, 0x67};

// An enabled configuration with index 17. IPAddress and IPSubnet run in parallel, each subnet at
// its address's place: a dotted mask for IPv4, a prefix length for IPv6. The IPv6 gateway is
// listed first, so the IPv4 kind has to pick its gateway by family.
FixtureObject Configuration() {
    return {
        {L"IPEnabled", zntest::Flag(true)},
        {L"InterfaceIndex", zntest::Number(17)},
        {L"IPAddress", zntest::Texts({L"10.0.0.5", L"fe80::1", L"fd00::7", L"2001:db8:1::5",
                                      L"64:ff9b::1"})},
        {L"IPSubnet", zntest::Texts({L"255.255.255.0", L"64", L"48", L"56", L"96"})},
        {L"DefaultIPGateway", zntest::Texts({L"fe80::fffe", L"10.0.0.1"})},
    };
}

class ManagementTest : public AdapterIpConfigTest {
protected:
    struct Answer {
        ResultCode result;
        Bytes address, mask, gateway;
        int index;
    };

    // Fills mask and gateway with 0xEE and the index with -1 so untouched outputs show, passes
    // kMac, then trims all three buffers to the kind's address length (AddressBytes) for
    // comparison.
    Answer Ask(int driverIndex, int kind, Bytes wanted = Bytes(16)) {
        Answer answer{};
        answer.address = wanted;
        answer.mask.assign(16, 0xEE);
        answer.gateway.assign(16, 0xEE);
        answer.index = -1;
        answer.result = Network().GetAdapterIpConfig(kMac.data(), driverIndex, kind,
                                                     answer.address.data(), answer.mask.data(),
                                                     answer.gateway.data(), &answer.index);
        const size_t bytes = static_cast<size_t>(AddressBytes(kind));
        answer.address.resize(bytes);
        answer.mask.resize(bytes);
        answer.gateway.resize(bytes);
        return answer;
    }
};

TEST_F(ManagementTest, EveryKindWithMaskGatewayAndIndex) {
    management.answers[kMacQuery] = {Configuration()};
    // The driver cannot be opened, so with index 0 the call falls back to kMacQuery.
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    struct Case {
        int kind;
        Bytes wanted;
        ResultCode result;
        Bytes address, mask, gateway;
    } const cases[] = {
        {kAddressIpv4, Bytes(16), ResultOk, Ipv4(10, 0, 0, 5), Ipv4(255, 255, 255, 0),
         Ipv4(10, 0, 0, 1)},
        {kAddressLinkLocal, Bytes(16), ResultOk, Ipv6(L"fe80::1"), Ipv6(L"ffff:ffff:ffff:ffff::"),
         Ipv6(L"fe80::fffe")},
        {kAddressUniqueLocal, Bytes(16), ResultOk, Ipv6(L"fd00::7"), Ipv6(L"ffff:ffff:ffff::"),
         Ipv6(L"fe80::fffe")},
        {kAddressGlobal, Bytes(16), ResultOk, Ipv6(L"2001:db8:1::5"),
         Ipv6(L"ffff:ffff:ffff:ff00::"), Ipv6(L"fe80::fffe")},
        // Equal to the caller's address under the element's own mask (/56).
        {kAddressMatching, Ipv6(L"2001:db8:1:ff::9"), ResultOk, Ipv6(L"2001:db8:1::5"),
         Ipv6(L"ffff:ffff:ffff:ff00::"), Ipv6(L"fe80::fffe")},
        {kAddressMatching, Ipv6(L"::"), ResultOk, Ipv6(L"64:ff9b::1"),
         Ipv6(L"ffff:ffff:ffff:ffff:ffff:ffff::"), Ipv6(L"fe80::fffe")},
        {kAddressMatching, Ipv6(L"2001:db8:2::"), ResultNoAddress, Ipv6(L"2001:db8:2::"),
         Bytes(16, 0xEE), Bytes(16, 0xEE)},
    };
    // Masks come from prefix lengths: 64 gives ffff:ffff:ffff:ffff::, 56 gives
    // ffff:ffff:ffff:ff00::. In the /56 row, 2001:db8:1:ff::9 and 2001:db8:1::5 agree on their
    // first 56 bits, the ff lying in bits 56 to 63, so they match. A miss leaves mask and gateway
    // at 0xEE and the address as given.
    for (const Case& c : cases) {
        const Answer answer = Ask(0, c.kind, c.wanted);
        EXPECT_EQ(answer.result, c.result) << c.kind << " " << HexBytes(c.wanted);
        EXPECT_EQ(HexBytes(answer.address), HexBytes(c.address)) << c.kind;
        EXPECT_EQ(HexBytes(answer.mask), HexBytes(c.mask)) << c.kind;
        EXPECT_EQ(HexBytes(answer.gateway), HexBytes(c.gateway)) << c.kind;
        // The index is written on every row, the miss included.
        EXPECT_EQ(answer.index, 17) << c.kind;
    }
}

TEST_F(ManagementTest, TheMakersAdapterIsFoundThroughTheNetworkDriver) {
    FixtureObject disabled = Configuration();
    disabled[L"IPEnabled"] = zntest::Flag(false);
    disabled[L"IPAddress"] = zntest::Texts({L"10.9.9.9"});
    FixtureObject unknown = Configuration();
    unknown[L"IPEnabled"] = zntest::NullProperty();
    FixtureObject lacking = Configuration();
    lacking.erase(L"IPEnabled");
    management.answers[kGuidQuery] = {disabled, unknown, lacking, Configuration()};
    driver.replies.push_back(zntest::Returns(kGuidReply));

    const Answer answer = Ask(0x01020304, kAddressIpv4);
    ASSERT_EQ(answer.result, ResultOk);
    EXPECT_EQ(HexBytes(answer.address), HexBytes(Ipv4(10, 0, 0, 5))) << "the first enabled one";
    // With the GUID from the driver only kGuidQuery runs; the query by MAC is not tried.
    EXPECT_EQ(management.queries, std::vector<std::wstring>{kGuidQuery});

    ASSERT_EQ(driver.opens.size(), 1u);
    EXPECT_EQ(driver.opens[0].path, "\\\\.\\ZnaNwAp");
    // The device is opened once, for reading and with read sharing.
    EXPECT_EQ(driver.opens[0].access, DWORD(GENERIC_READ));
    EXPECT_EQ(driver.opens[0].share, DWORD(FILE_SHARE_READ));
    const std::vector<zntest::RecordedRequest> requests = driver.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 0xB02C7070u);
    // The request carries the MAC's bytes, two zero bytes, then the driver index 0x01020304 low
    // byte first, and has room for a 16-byte reply.
    EXPECT_EQ(HexBytes(requests[0].input), HexBytes(kMac) + "0000" + "04030201");
    EXPECT_EQ(requests[0].outSize, 16u);
}

TEST_F(ManagementTest, WhatHappensWhenTheDriverCannotHelp) {
    struct Case {
        const char* what;
        bool deviceThere;
        uint32_t failure;  // 0: the driver answers
        int driverIndex;
        ResultCode result;
        std::vector<std::wstring> queries;
    } const cases[] = {
        {"no driver, index 3", false, 0, 3, ResultConfigQueryFailed, {}},
        {"no driver, index 0", false, 0, 0, ResultOk, {kMacQuery}},
        {"adapter unknown, index 2", true, 0xE0000006, 2, ResultAdapterUnknown, {}},
        {"adapter unknown, index 0", true, 0xE0000006, 0, ResultOk, {kMacQuery}},
        {"request refused, index 2", true, 0xE0000005, 2, ResultConfigQueryFailed, {}},
        {"request refused, index 0", true, ERROR_INVALID_FUNCTION, 0, ResultOk, {kMacQuery}},
    };
    // With a non-zero driver index, a missing or failing driver ends the call without any query:
    // 0xE0000006 gives ResultAdapterUnknown, other failures ResultConfigQueryFailed. With index 0
    // every such case falls back to kMacQuery.
    for (const Case& c : cases) {
        // Own device and service per row so no reply or answer carries over.
        zntest::SimulatedDevice device;
        zntest::FakeManagement service;
        service.answers[kMacQuery] = {Configuration()};
        if (!c.deviceThere) device.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
        if (c.failure != 0) device.replies.push_back(zntest::FailsWith(c.failure));
        XpNetworkWindows network(system, device, service);
        Bytes address(4), mask(4);
        EXPECT_EQ(network.GetAdapterIpConfig(kMac.data(), c.driverIndex, kAddressIpv4,
                                             address.data(), mask.data(), nullptr, nullptr),
                  c.result)
            << c.what;
        EXPECT_EQ(service.queries, c.queries) << c.what;
        // COM is left as often as it is entered on every row, including those that end before a
        // query.
        EXPECT_EQ(service.comInitialisations, service.comUninitialisations) << c.what;
    }
}

TEST_F(ManagementTest, FailedQueriesAndMissingConfigurations) {
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    // No answer is stored for kMacQuery, so the fake's query fails; on the MAC way that is
    // ResultNoAdapter.
    EXPECT_EQ(Ask(0, kAddressIpv4).result, ResultNoAdapter) << "the query by address failed";

    zntest::SimulatedDevice device;
    // Once the driver has given the GUID, the query by GUID failing gives ResultConfigQueryFailed
    // instead.
    device.replies.push_back(zntest::Returns(kGuidReply));
    XpNetworkWindows network(system, device, management);
    Bytes address(4), mask(4);
    EXPECT_EQ(network.GetAdapterIpConfig(kMac.data(), 1, kAddressIpv4, address.data(),
                                         mask.data(), nullptr, nullptr),
              ResultConfigQueryFailed)
        << "the query by GUID failed";

    FixtureObject disabled = Configuration();
    disabled[L"IPEnabled"] = zntest::Flag(false);
    // A query by MAC that finds only a disabled configuration, or none, is ResultNoAdapter too.
    management.answers[kMacQuery] = {disabled};
    EXPECT_EQ(Ask(0, kAddressIpv4).result, ResultNoAdapter);
    management.answers[kMacQuery] = {};
    EXPECT_EQ(Ask(0, kAddressIpv4).result, ResultNoAdapter);
}

// A service that stops answering must not hold the caller for ever.
TEST_F(ManagementTest, EachResultIsWaitedForAtMostABoundedTime) {
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    FixtureObject disabled = Configuration();
    disabled[L"IPEnabled"] = zntest::Flag(false);
    management.answers[kMacQuery] = {disabled, Configuration()};
    // The fake stops answering at its second result, after the disabled configuration was passed
    // over, so two waits are recorded and the call gives ResultTimeout.
    management.timesOutAt = 1;
    EXPECT_EQ(Ask(0, kAddressIpv4).result, ResultTimeout);
    ASSERT_EQ(management.waits.size(), 2u);
    // Every wait is bounded: at least one second, at most one minute.
    for (DWORD wait : management.waits) {
        EXPECT_NE(wait, INFINITE);
        EXPECT_GE(wait, 1000u);
        EXPECT_LE(wait, 60000u);
    }
    // No service object is still alive when COM is left, even after a timeout.
    EXPECT_EQ(management.liveAtUninitialise, 0);
}

TEST_F(ManagementTest, ComIsInitialisedForTheQueryAndBalanced) {
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    struct Case {
        HRESULT initialised;
        ResultCode result;
        int uninitialisations;
        int connections;
    } const cases[] = {
        {S_OK, ResultOk, 1, 1},
        {S_FALSE, ResultOk, 1, 1},
        {RPC_E_CHANGED_MODE, ResultOk, 0, 1},  // the thread's own apartment serves
        {E_OUTOFMEMORY, ResultWmiFailed, 0, 0},
        {E_INVALIDARG, ResultWmiFailed, 0, 0},
    };
    // S_OK and S_FALSE both count as entering COM and are balanced by one uninitialise;
    // RPC_E_CHANGED_MODE runs the query without uninitialising; any other failure ends with
    // ResultWmiFailed before connecting.
    for (const Case& c : cases) {
        zntest::FakeManagement service;
        service.answers[kMacQuery] = {Configuration()};
        service.comResult = c.initialised;
        XpNetworkWindows network(system, driver, service);
        Bytes address(4), mask(4);
        EXPECT_EQ(network.GetAdapterIpConfig(kMac.data(), 0, kAddressIpv4, address.data(),
                                             mask.data(), nullptr, nullptr),
                  c.result)
            << std::hex << c.initialised;
        EXPECT_EQ(service.comInitialisations, 1);
        EXPECT_EQ(service.comUninitialisations, c.uninitialisations) << std::hex << c.initialised;
        EXPECT_EQ(service.connections, c.connections) << std::hex << c.initialised;
        EXPECT_EQ(service.liveObjects, 0) << "every object released";
        if (c.uninitialisations > 0) {
            EXPECT_EQ(service.liveAtUninitialise, 0) << "released before COM is left";
        }
    }
    // A failed connection is ResultWmiFailed as well, with COM balanced and no query sent.
    management.connectFails = true;
    EXPECT_EQ(Ask(0, kAddressIpv4).result, ResultWmiFailed);
    EXPECT_EQ(management.comInitialisations, management.comUninitialisations);
    EXPECT_TRUE(management.queries.empty());
}

TEST_F(ManagementTest, ConfigurationReadingTable) {
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    struct Case {
        const char* what;
        const wchar_t* property;
        zntest::FixtureProperty value;
        bool removed;
        int kind;
        bool withMask;
        ResultCode result;
    };
    // A subnet is needed only when a mask is asked for: kind 1's address at place 1, with only one
    // subnet listed, fails with a mask and succeeds without; ffff:: is no prefix length, so it
    // counts as no subnet.
    const Case cases[] = {
        {"no interface index on older systems", L"InterfaceIndex", {}, true, 0, true, ResultOk},
        {"null interface index", L"InterfaceIndex", zntest::NullProperty(), false, 0, true,
         ResultNoAddress},
        {"unreadable interface index", L"InterfaceIndex", zntest::FailingProperty(), false, 0,
         true, ResultNoAddress},
        {"no addresses", L"IPAddress", {}, true, 0, true, ResultNoAddress},
        {"no subnet at the address's place", L"IPSubnet", zntest::Texts({L"255.255.255.0"}), false,
         1, true, ResultNoAddress},
        {"... without a mask asked for", L"IPSubnet", zntest::Texts({L"255.255.255.0"}), false, 1,
         false, ResultOk},
        {"no subnets at all", L"IPSubnet", {}, true, 0, true, ResultNoAddress},
        {"a subnet that is no prefix", L"IPSubnet",
         zntest::Texts({L"255.255.255.0", L"ffff::"}), false, 1, true, ResultNoAddress},
        {"no gateway", L"DefaultIPGateway", {}, true, 3, true, ResultOk},
        {"only gateways of the other family", L"DefaultIPGateway", zntest::Texts({L"10.0.0.1"}),
         false, 2, true, ResultOk},
    };
    // Each row removes or replaces one property of the good configuration and checks the result,
    // then the index and gateway on success.
    for (const Case& c : cases) {
        FixtureObject configuration = Configuration();
        if (c.removed) {
            configuration.erase(c.property);
        } else {
            configuration[c.property] = c.value;
        }
        management.answers[kMacQuery] = {configuration};
        Bytes address(16), mask(16), gateway(16, 0xEE);
        int index = -1;
        EXPECT_EQ(Network().GetAdapterIpConfig(kMac.data(), 0, c.kind, address.data(),
                                               c.withMask ? mask.data() : nullptr, gateway.data(),
                                               &index),
                  c.result)
            << c.what;
        if (c.result == ResultOk) {
            // A missing InterfaceIndex is taken as index 0, while a null or unreadable one fails
            // the call with ResultNoAddress.
            EXPECT_EQ(index, c.removed && std::wstring(c.property) == L"InterfaceIndex" ? 0 : 17)
                << c.what;
            // Without a gateway of the kind's family the gateway buffer is zeroed over the kind's
            // length instead of being left at 0xEE: 16 zero bytes for kinds 2 and 3.
            if (std::wstring(c.property) == L"DefaultIPGateway") {
                EXPECT_EQ(HexBytes(gateway.data(), size_t(AddressBytes(c.kind))),
                          std::string(size_t(AddressBytes(c.kind)) * 2, '0'))
                    << c.what << ": cleared";
            }
        }
    }
}

TEST_F(ManagementTest, AMatchingAddressNeedsItsSubnet) {
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    FixtureObject configuration = Configuration();
    // The subnet at 2001:db8:1::5's place is unreadable, so kind 4 fails rather than matching
    // without a mask.
    configuration[L"IPSubnet"] = zntest::Texts({L"255.255.255.0", L"64", L"48", L"x", L"96"});
    management.answers[kMacQuery] = {configuration};
    const Answer answer = Ask(0, kAddressMatching, Ipv6(L"2001:db8:1::"));
    EXPECT_EQ(answer.result, ResultNoAddress) << "its subnet is unreadable";
    // Four subnets for five addresses: 64:ff9b::1, the only one :: can match, has none.
    configuration[L"IPSubnet"] = zntest::Texts({L"255.255.255.0", L"64", L"48", L"56"});
    management.answers[kMacQuery] = {configuration};
    EXPECT_EQ(Ask(0, kAddressMatching, Ipv6(L"::")).result, ResultNoAddress)
        << "the unclassified address has no subnet";
}

TEST_F(ManagementTest, TheAddressMayBeLeftOutWhenOnlyTheMaskIsWanted) {
    driver.openErrors["\\\\.\\ZnaNwAp"] = ERROR_FILE_NOT_FOUND;
    management.answers[kMacQuery] = {Configuration()};
    Bytes mask(16, 0xEE);
    // With only the mask wanted the address buffer may be null; the mask comes from fd00::7's
    // prefix length 48.
    ASSERT_EQ(Network().GetAdapterIpConfig(kMac.data(), 0, kAddressUniqueLocal, nullptr,
                                           mask.data(), nullptr, nullptr),
              ResultOk);
    EXPECT_EQ(HexBytes(mask), HexBytes(Ipv6(L"ffff:ffff:ffff::")));
}

}  // namespace
