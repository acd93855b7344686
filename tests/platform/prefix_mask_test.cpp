// Masks from prefix lengths, written into memory that ends at an untouchable
// page: a byte too many crashes the test.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/prefix_mask.h"
#include "tests/platform/network_fixture.h"
#include "tests/support/guarded_buffer.h"

namespace {

using namespace Znapi;

std::string Hex(const uint8_t* bytes, size_t count) { return zntest::HexBytes(bytes, count); }

struct MaskCase {
    int prefix;
    const char* mask;
};

// Each case gets a fresh guarded buffer of the family's mask size, filled with 0x5A first, so a
// byte PrefixToMask leaves unwritten shows up in the hex instead of passing as zero.
void ExpectMasks(bool ipv6, std::initializer_list<MaskCase> cases) {
    const size_t bytes = ipv6 ? kIpv6MaskBytes : kIpv4MaskBytes;
    for (const MaskCase& c : cases) {
        zntest::GuardedBuffer mask(bytes);
        for (size_t i = 0; i < bytes; ++i) mask.data()[i] = 0x5A;  // every byte must be written
        PrefixToMask(c.prefix, ipv6, mask.data());
        // A failing case is labelled with its family and prefix, such as "IPv6 /63".
        EXPECT_EQ(Hex(mask.data(), bytes), c.mask) << (ipv6 ? "IPv6 /" : "IPv4 /") << c.prefix;
    }
}

// Prefix 10 shows a partial byte: eight bits make the first byte ff and the remaining two give c0
// (1100 0000) in the second.
TEST(PrefixToMask, SetsTheLeadingBitsOfSixteenBytes) {
    ExpectMasks(true, {
        {0, "00000000000000000000000000000000"},
        {1, "80000000000000000000000000000000"},
        {7, "fe000000000000000000000000000000"},
        {10, "ffc00000000000000000000000000000"},
        {63, "fffffffffffffffe0000000000000000"},
        {64, "ffffffffffffffff0000000000000000"},
        {65, "ffffffffffffffff8000000000000000"},
        {127, "fffffffffffffffffffffffffffffffe"},
        {128, "ffffffffffffffffffffffffffffffff"},
    });
}

TEST(PrefixToMask, SetsTheLeadingBitsOfFourBytes) {
    ExpectMasks(false, {
        {0, "00000000"},
        {1, "80000000"},
        {8, "ff000000"},
        {24, "ffffff00"},
        {31, "fffffffe"},
        {32, "ffffffff"},
    });
}

// Prefixes past the family's width give the full mask and negative ones the empty mask, with no
// overflow at INT_MAX or INT_MIN. The IPv4 list includes 64 and 128, so the width must come from
// the family flag and not from the prefix.
TEST(PrefixToMask, ClampsPrefixesOutsideTheFamily) {
    ExpectMasks(false, {
        {33, "ffffffff"},
        {64, "ffffffff"},
        {128, "ffffffff"},
        {INT_MAX, "ffffffff"},
        {-1, "00000000"},
        {INT_MIN, "00000000"},
    });
    ExpectMasks(true, {
        {129, "ffffffffffffffffffffffffffffffff"},
        {999, "ffffffffffffffffffffffffffffffff"},
        {INT_MAX, "ffffffffffffffffffffffffffffffff"},
        {-1, "00000000000000000000000000000000"},
        {INT_MIN, "00000000000000000000000000000000"},
    });
}

}  // namespace
