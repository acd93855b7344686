// The classes of IPv6 addresses and the kinds of address a caller asks for.
#include <gtest/gtest.h>

#include <string>

#include "platform/ip_address_text.h"
#include "platform/ipv6_address_class.h"

namespace {

using namespace Znapi;

struct ClassCase {
    const wchar_t* address;
    bool linkLocal, uniqueLocal, global, loopback, multicast;
};

// Each class is probed just inside and just outside its edges. fe80 through febf is link-local but
// fe7f and fec0 are not; fc00 through fdff is unique-local; 2000 through 3fff is global; only ::1
// is loopback, so :: and ::2 belong to no class.
TEST(Ipv6AddressClass, TellsTheClassesApartAtTheirEdges) {
    const ClassCase cases[] = {
        // address                linkLocal uniqueLocal global loopback multicast
        {L"fe80::1", true, false, false, false, false},
        {L"febf:ffff::1", true, false, false, false, false},
        {L"fec0::1", false, false, false, false, false},
        {L"fe7f::1", false, false, false, false, false},
        {L"fc00::1", false, true, false, false, false},
        {L"fdff::1", false, true, false, false, false},
        {L"fe00::1", false, false, false, false, false},
        {L"fbff::1", false, false, false, false, false},
        {L"2000::", false, false, true, false, false},
        {L"3fff:ffff::1", false, false, true, false, false},
        {L"4000::1", false, false, false, false, false},
        {L"1fff::1", false, false, false, false, false},
        {L"::1", false, false, false, true, false},
        {L"::", false, false, false, false, false},
        {L"::2", false, false, false, false, false},
        {L"1::1", false, false, false, false, false},
        {L"ff02::1", false, false, false, false, true},
        {L"ff00::", false, false, false, false, true},
        {L"::ffff:1.2.3.4", false, false, false, false, false},
    };
    for (const ClassCase& c : cases) {
        uint8_t address[16];
        ASSERT_TRUE(ParseIpv6Text(c.address, address));
        const std::string name(c.address, c.address + std::wcslen(c.address));
        EXPECT_EQ(IsLinkLocal(address), c.linkLocal) << name;
        EXPECT_EQ(IsUniqueLocal(address), c.uniqueLocal) << name;
        EXPECT_EQ(IsGlobalUnicast(address), c.global) << name;
        EXPECT_EQ(IsLoopback(address), c.loopback) << name;
        EXPECT_EQ(IsMulticast(address), c.multicast) << name;
        // An address is unclassified exactly when none of the five checks holds, as for 1::1 or
        // ::ffff:1.2.3.4.
        EXPECT_EQ(IsUnclassified(address),
                  !(c.linkLocal || c.uniqueLocal || c.global || c.loopback || c.multicast))
            << name;
        // The kind-based check must agree with the direct classifier for the three kinds tried.
        EXPECT_EQ(IsOfKindClass(kAddressLinkLocal, address), c.linkLocal) << name;
        EXPECT_EQ(IsOfKindClass(kAddressUniqueLocal, address), c.uniqueLocal) << name;
        EXPECT_EQ(IsOfKindClass(kAddressGlobal, address), c.global) << name;
    }
}

TEST(AddressKind, KnowsFiveKindsAndTheirSizes) {
    // Kinds just below and above 1-4, and one far above, are unknown.
    for (int kind : {-1, 5, 100}) EXPECT_FALSE(IsKnownAddressKind(kind)) << kind;
    EXPECT_EQ(AddressBytes(kAddressIpv4), 4);
    // Kinds 1 through 4 are known and each takes 16 bytes; kAddressIpv4 takes 4.
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_TRUE(IsKnownAddressKind(kind));
        EXPECT_EQ(AddressBytes(kind), 16) << kind;
    }
}

}  // namespace
