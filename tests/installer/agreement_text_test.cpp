/*
 * Checks that WidenAgreementText turns each byte into the wide character of the same value, with
 * no code page applied: 0xE9 gives U+00E9 and 0xFF gives U+00FF. It reads exactly the count it is
 * given, so zero bytes stay in the text, and it returns empty for a count of zero or less.
 */
#include "installer/agreement_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WideningCase {
    const char* name;
    std::vector<unsigned char> bytes;
    std::wstring text;
};

class WidenAgreementTextTest : public testing::TestWithParam<WideningCase> {};

}  // namespace

TEST_P(WidenAgreementTextTest, GivesEachByteTheCharacterOfItsValue) {
    const WideningCase& c = GetParam();
    // The byte count is passed as an int, so the vector's size is cast.
    EXPECT_EQ(WidenAgreementText(c.bytes.data(), static_cast<int>(c.bytes.size())), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WidenAgreementTextTest,
    testing::Values(
        WideningCase{"Empty", {}, L""},
        WideningCase{"CrLfLineEnds", {'A', '\r', '\n', 'B'}, L"A\r\nB"},
        WideningCase{"HighBytes", {0x7F, 0x80, 0xA9, 0xE9, 0xFF}, L"\u007F\u0080\u00A9\u00E9\u00FF"},
        // Exactly the given size: a zero byte is text, and nothing after the
        // last byte is read.
        WideningCase{"ZeroByteInside", {'a', 0, 'b'}, std::wstring(L"a\0b", 3)},
        WideningCase{"NoTerminator", {'x', 'y'}, L"xy"}),
    [](const testing::TestParamInfo<WideningCase>& info) { return std::string(info.param.name); });

TEST(WidenAgreementText, ReadsNothingForASizeOfZeroOrLess) {
    // A null pointer is allowed with a count of zero, since nothing is read.
    EXPECT_EQ(WidenAgreementText(nullptr, 0), L"");
    const unsigned char byte = 'z';
    EXPECT_EQ(WidenAgreementText(&byte, -1), L"");
}
