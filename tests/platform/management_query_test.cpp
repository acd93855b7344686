// The management queries about an adapter: constant text and hexadecimal
// digits only, whatever bytes the driver or the caller give.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "platform/management_query.h"
#include "platform/win32.h"

namespace {

using namespace Znapi;

std::string Narrow(const wchar_t* text) { return std::string(text, text + std::wcslen(text)); }

// Data1 gives eight digits and Data2 and Data3 four each; the first two bytes of Data4 form one
// group and the other six the last. All digits are upper case inside braces.
TEST(ManagementQuery, SelectsTheMakersAdapterByItsSettingId) {
    const GUID guid = {0x1A2B3C4D, 0x5E6F, 0x7A8B,
                       {0x9C, 0xAD, 0xBE, 0xEF, 0x01, 0x23, 0x45, 0x67}};
    ManagementQueryText query;
    ASSERT_TRUE(BuildQueryByAdapterGuid(guid, &query));
    EXPECT_EQ(Narrow(query.text),
              "SELECT * FROM Win32_NetworkAdapterConfiguration WHERE ServiceName='ZNANWAMP' AND "
              "SettingID='{1A2B3C4D-5E6F-7A8B-9CAD-BEEF01234567}'");
}

TEST(ManagementQuery, SelectsOtherAdaptersByHardwareAddress) {
    // Six bytes as upper-case pairs joined by colons, so 0xFE stays FE.
    const uint8_t mac[6] = {0x00, 0x1B, 0x21, 0x80, 0xFE, 0xFF};
    ManagementQueryText query;
    ASSERT_TRUE(BuildQueryByHardwareAddress(mac, &query));
    EXPECT_EQ(Narrow(query.text),
              "SELECT * FROM Win32_NetworkAdapterConfiguration WHERE ServiceName<>'ZNANWAMP' AND "
              "MACAddress='00:1B:21:80:FE:FF'");
}

// Bytes with the top bit set must not widen into longer numbers: every byte
// value in every place yields a query of the same length whose variable part
// is hexadecimal digits.
TEST(ManagementQuery, EveryByteValueGivesTwoHexadecimalDigits) {
    // The references come from all-zero input, and the check below takes each '0' in a reference
    // as a place the input fills.
    ManagementQueryText reference;
    const GUID zero{};
    ASSERT_TRUE(BuildQueryByAdapterGuid(zero, &reference));
    const uint8_t zeroMac[6] = {};
    ManagementQueryText referenceMac;
    ASSERT_TRUE(BuildQueryByHardwareAddress(zeroMac, &referenceMac));

    auto expectSameShape = [](const ManagementQueryText& reference,
                              const ManagementQueryText& query, unsigned value) {
        const std::wstring expected = reference.text;
        const std::wstring got = query.text;
        // A byte widened through a signed type would print more digits and change the length,
        // which this check catches first.
        ASSERT_EQ(got.size(), expected.size()) << "byte " << value;
        for (size_t i = 0; i < got.size(); ++i) {
            // Filled places must hold upper-case hexadecimal digits; every other character must
            // match the reference.
            if (expected[i] == L'0') {
                EXPECT_TRUE(std::iswxdigit(got[i]) && !std::iswlower(got[i])) << "byte " << value;
            } else {
                EXPECT_EQ(got[i], expected[i]) << "byte " << value;
            }
        }
    };
    for (unsigned value = 0; value < 256; ++value) {
        const uint8_t b = static_cast<uint8_t>(value);
        // Every field repeats b, so 0x9C gives Data1 0x9C9C9C9C and Data2 0x9C9C, and every
        // printed digit comes from b.
        const GUID guid = {0x01010101u * b, static_cast<unsigned short>(0x0101 * b),
                           static_cast<unsigned short>(0x0101 * b), {b, b, b, b, b, b, b, b}};
        ManagementQueryText query;
        ASSERT_TRUE(BuildQueryByAdapterGuid(guid, &query));
        expectSameShape(reference, query, value);

        const uint8_t mac[6] = {b, b, b, b, b, b};
        ManagementQueryText macQuery;
        ASSERT_TRUE(BuildQueryByHardwareAddress(mac, &macQuery));
        expectSameShape(referenceMac, macQuery, value);
    }
}

}  // namespace
