/*
 * Checks that TempString formats wide text into a buffer of kCapacity characters. When the result
 * and its terminator do not fit, it must yield an empty string, not a cut one.
 */
#include "installer/temp_string.h"

#include <gtest/gtest.h>

#include <string>

TEST(TempString, FormatsWideStringsWithBothSpecifiers) {
    EXPECT_STREQ(TempString(L"%ls\\%ls", L"C:\\SDK", L"RIZEDUZ\\Doc\\").Text(),
                 L"C:\\SDK\\RIZEDUZ\\Doc\\");
    // In the run time's wide formatting %s also takes a wide string.
    EXPECT_STREQ(TempString(L"Failed to find resource %s", L"#146").Text(),
                 L"Failed to find resource #146");
    EXPECT_STREQ(TempString(L"#%d", 133).Text(), L"#133");
    EXPECT_STREQ(TempString(L"%ls", L"caf\u00e9 \u20ac").Text(), L"caf\u00e9 \u20ac");
}

TEST(TempString, KeepsTextThatFitsWithItsTerminator) {
    // kCapacity - 1 characters plus the terminator fill the buffer exactly.
    const std::wstring longest(TempString::kCapacity - 1, L'x');
    EXPECT_EQ(std::wstring(TempString(L"%ls", longest.c_str()).Text()), longest);
}

TEST(TempString, IsEmptyWhenTheTextDoesNotFit) {
    // kCapacity characters leave no room for the terminator, so the result is empty rather than
    // cut short.
    const std::wstring exact(TempString::kCapacity, L'x');
    EXPECT_STREQ(TempString(L"%ls", exact.c_str()).Text(), L"");
    const std::wstring longer(5000, L'y');
    EXPECT_STREQ(TempString(L"%ls\\%ls", L"C:", longer.c_str()).Text(), L"");
}
