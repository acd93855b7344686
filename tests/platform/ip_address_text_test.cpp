// Address texts: what the standard text forms accept and what they refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/ip_address_text.h"
#include "tests/platform/network_fixture.h"

namespace {

using namespace Znapi;

std::string Hex(const uint8_t* bytes, size_t count) { return zntest::HexBytes(bytes, count); }

// Narrows each wide character on its own, which is exact only for ASCII; it serves only the
// failure messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct Ipv6Case {
    const wchar_t* text;
    const char* bytes;  // 32 hexadecimal digits
};

// Each text must parse to exactly the given bytes. A zone after '%' is accepted but leaves no
// trace in the bytes, so fe80::1%eth0 gives the same 16 bytes as fe80::1.
TEST(Ipv6Text, AcceptsTheStandardForms) {
    const Ipv6Case cases[] = {
        {L"::", "00000000000000000000000000000000"},
        {L"::1", "00000000000000000000000000000001"},
        {L"fe80::", "fe800000000000000000000000000000"},
        {L"fe80::1", "fe800000000000000000000000000001"},
        {L"2001:db8::", "20010db8000000000000000000000000"},
        {L"::2:3:4:5:6:7:8", "00000002000300040005000600070008"},
        {L"1:2:3:4:5:6:7::", "00010002000300040005000600070000"},
        {L"1:2:3:4:5:6:7:8", "00010002000300040005000600070008"},
        {L"1::8", "00010000000000000000000000000008"},
        {L"2001:db8:0:0:1::1", "20010db8000000000001000000000001"},
        {L"2001:0DB8:0000:0000:0000:FF00:0042:8329", "20010db8000000000000ff0000428329"},
        {L"FE80::ABCD:0:0:1", "fe80000000000000abcd000000000001"},
        {L"::ffff:1.2.3.4", "00000000000000000000ffff01020304"},
        {L"::1.2.3.4", "00000000000000000000000001020304"},
        {L"::ffff:255.255.255.255", "00000000000000000000ffffffffffff"},
        {L"1:2:3:4:5:6:1.2.3.4", "00010002000300040005000601020304"},
        {L"1::0.0.0.0", "00010000000000000000000000000000"},
        // With the zone the address belongs to, as the system writes link-local ones.
        {L"fe80::fc:ff:fe00:1%4", "fe8000000000000000fc00fffe000001"},
        {L"fe80::1%eth0", "fe800000000000000000000000000001"},
        {L"::ffff:1.2.3.4%1", "00000000000000000000ffff01020304"},
    };
    for (const Ipv6Case& c : cases) {
        uint8_t bytes[16];
        ASSERT_TRUE(ParseIpv6Text(c.text, bytes)) << Narrow(c.text);
        EXPECT_EQ(Hex(bytes, 16), c.bytes) << Narrow(c.text);
    }
}

// Each refused text must return false and leave the output untouched, so the caller keeps whatever
// the buffer held.
TEST(Ipv6Text, RefusesEverythingElseAndLeavesTheOutputAlone) {
    const wchar_t* const refused[] = {
        L"",
        L":",
        L":::",
        L"1::2::3",          // two runs of zero groups
        L"fe80:::1",
        L":1::",
        L"1:",
        L":1:2:3:4:5:6:7:8",
        L"1:2:3:4:5:6:7:8:",
        L"1:2:3:4:5:6:7",
        L"1:2:3:4:5:6:7:8:9",
        L"1:2:3:4:5:6:7:8::",  // "::" stands for at least one group
        L"::1:2:3:4:5:6:7:8",
        L"1.2.3.4",
        L"1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16",
        L"12345::",           // five digits
        L"10000::",           // over FFFF
        L"fe80::1 ",
        L" fe80::1",
        L"fe80::1x",
        L"fe80::1%",
        L"fe80::1%4 ",
        L"fe80::1%%4",
        L"fe80::1%4%5",
        L"fe80::1%a/b",
        L"%4",
        L"fe80::%4:1",
        L"-1::",
        L"+1::",
        L"0x1::",
        L"::g",
        L"\xFF11::",          // a digit of another script
        L"::1.2.3",
        L"::1.2.3.4.5",
        L"::256.1.1.1",
        L"::1.2.3.04",        // read as octal elsewhere
        L"::01.2.3.4",
        L"::0x1.2.3.4",
        L"::-1.2.3.4",
        L"::+1.2.3.4",
        L"::1..3.4",
        L"::1.2.3.4:5",
        L"1.2.3.4::",
        L"::1.2.3.4::",
        L"1:2:3:4:5:6:7:1.2.3.4",
        L"1:2:3:4:5:6::1.2.3.4",
        L"::1:2:3:4:5:6:1.2.3.4",
    };
    for (const wchar_t* text : refused) {
        uint8_t bytes[16];
        // The 0xA5 fill exposes any byte a refused parse wrote before giving up.
        std::memset(bytes, 0xA5, sizeof bytes);
        EXPECT_FALSE(ParseIpv6Text(text, bytes)) << Narrow(text);
        EXPECT_EQ(Hex(bytes, 16), "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5") << Narrow(text);
    }
}

// The eight groups of an address with the given groups zero, written in
// the compressed form of RFC 5952 (lower case, no leading zeros, the
// longest run of two or more zero groups as "::", the first of equal runs).
std::wstring CanonicalText(const uint16_t groups[8]) {
    // bestLength starts at 1, so a lone zero group is never compressed. Only a strictly longer run
    // replaces the best, which keeps the first of equal runs.
    int bestStart = -1;
    int bestLength = 1;
    for (int start = 0; start < 8;) {
        int length = 0;
        while (start + length < 8 && groups[start + length] == 0) ++length;
        if (length > bestLength) {
            bestStart = start;
            bestLength = length;
        }
        // Jumps past a whole zero run, or past one non-zero group.
        start += length > 0 ? length : 1;
    }
    std::wstring text;
    wchar_t group[8];
    for (int i = 0; i < 8; ++i) {
        // For groups 1,0,0,2,0,0,0,3 the best run starts at 4 with length 3, giving 1:0:0:2::3;
        // the loop's own increment then moves i past the run.
        if (i == bestStart) {
            text += L"::";
            i += bestLength - 1;
            continue;
        }
        // A colon goes between groups but never after "::", so a leading run gives ::2 and a
        // trailing one 1::.
        if (!text.empty() && text.back() != L':') text += L':';
        // %x gives lower case without leading zeros; at most four digits, which fit the
        // eight-character buffer with its terminator.
        std::swprintf(group, 8, L"%x", groups[i]);
        text += group;
    }
    return text;
}

// Never compressed: each group is four upper-case digits with leading zeros, so 0xdb8 becomes 0DB8
// and a zero group 0000.
std::wstring FullText(const uint16_t groups[8]) {
    std::wstring text;
    wchar_t group[8];
    for (int i = 0; i < 8; ++i) {
        std::swprintf(group, 8, i == 0 ? L"%04X" : L":%04X", groups[i]);
        text += group;
    }
    return text;
}

// Every pattern of zero and non-zero groups, so that every place and length
// of the compressed run is met, in the compressed and the full form.
TEST(Ipv6Text, ReadsBackEveryPlacementOfTheZeroRun) {
    // The values have one to four hexadecimal digits and include 0x8000, so group widths and a set
    // top bit are both exercised.
    const uint16_t values[8] = {0x2001, 0xdb8, 0xf, 0xabcd, 0x10, 0xffff, 0x1, 0x8000};
    // Bit i of pattern keeps group i non-zero. The 256 patterns run from no zero group (255) to
    // all eight zero (0), covering every placement of the zero run.
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
        uint16_t groups[8];
        uint8_t expected[16];
        for (int i = 0; i < 8; ++i) {
            groups[i] = (pattern >> i & 1) != 0 ? values[i] : 0;
            // Each group is stored high byte first.
            expected[2 * i] = static_cast<uint8_t>(groups[i] >> 8);
            expected[2 * i + 1] = static_cast<uint8_t>(groups[i]);
        }
        for (const std::wstring& text : {CanonicalText(groups), FullText(groups)}) {
            uint8_t bytes[16] = {};
            ASSERT_TRUE(ParseIpv6Text(text, bytes)) << Narrow(text);
            EXPECT_EQ(Hex(bytes, 16), Hex(expected, 16)) << Narrow(text);
        }
    }
}

struct Ipv4Case {
    const char* text;
    bool accepted;
    uint8_t bytes[4];
};

// The narrow and wide overloads must agree, and a refused text leaves the 7s in place.
TEST(Ipv4Text, ReadsFourDecimalNumbersUpTo255) {
    const Ipv4Case cases[] = {
        {"0.0.0.0", true, {0, 0, 0, 0}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"192.168.1.10", true, {192, 168, 1, 10}},
        {"10.0.100.1", true, {10, 0, 100, 1}},
        {"", false, {}},
        {"1.2.3", false, {}},
        {"1.2.3.", false, {}},
        {"1.2.3.4.", false, {}},
        {".1.2.3", false, {}},
        {"1.2.3.4.5", false, {}},
        {"256.0.0.1", false, {}},
        {"1000.1.1.1", false, {}},
        {"01.2.3.4", false, {}},
        {"1.2.3.010", false, {}},
        {"0x1.2.3.4", false, {}},
        {"-1.2.3.4", false, {}},
        {"+1.2.3.4", false, {}},
        {" 1.2.3.4", false, {}},
        {"1.2.3.4 ", false, {}},
        {"1.2.3.4x", false, {}},
        {"1..3.4", false, {}},
        {"1.2.3.4\n", false, {}},
    };
    for (const Ipv4Case& c : cases) {
        const std::string narrow = c.text;
        // Widening char by char is exact because every case is ASCII.
        const std::wstring wide(narrow.begin(), narrow.end());
        uint8_t fromNarrow[4] = {7, 7, 7, 7};
        uint8_t fromWide[4] = {7, 7, 7, 7};
        EXPECT_EQ(ParseIpv4Text(narrow, fromNarrow), c.accepted) << narrow;
        EXPECT_EQ(ParseIpv4Text(wide, fromWide), c.accepted) << narrow;
        const uint8_t untouched[4] = {7, 7, 7, 7};
        const uint8_t* expected = c.accepted ? c.bytes : untouched;
        EXPECT_EQ(Hex(fromNarrow, 4), Hex(expected, 4)) << narrow;
        EXPECT_EQ(Hex(fromWide, 4), Hex(expected, 4)) << narrow;
    }
}

// Accepting 999 and refusing 1000 shows the limit is three digits, not the 128 of an IPv6 prefix;
// a refused text leaves prefix at -7.
TEST(PrefixLengthText, IsOneToThreeDecimalDigits) {
    struct Case {
        const wchar_t* text;
        bool accepted;
        int prefix;
    } const cases[] = {
        {L"0", true, 0},   {L"64", true, 64},  {L"128", true, 128}, {L"999", true, 999},
        {L"", false, 0},   {L"1000", false, 0}, {L"-1", false, 0},  {L"+64", false, 0},
        {L"0x40", false, 0}, {L"64 ", false, 0}, {L"6 4", false, 0},
    };
    for (const Case& c : cases) {
        int prefix = -7;
        EXPECT_EQ(ParsePrefixLength(c.text, &prefix), c.accepted) << Narrow(c.text);
        EXPECT_EQ(prefix, c.accepted ? c.prefix : -7) << Narrow(c.text);
    }
}

}  // namespace
