/*
 * Tests the bounded text helpers: narrow and wide formatting, conversion between wide and narrow
 * text in the current C locale, case-insensitive comparison, sleep and atomic exchange.
 * ExpectBounds runs one write per BoundCase into a Destination. Guard characters after the usable
 * size expose any write past it, and the test then checks the result code and the text left
 * behind. LocaleScope switches LC_CTYPE for one test and restores the previous locale when
 * destroyed. Tests that need code page 932 skip when it cannot be selected.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/xp_functions.h"

namespace {

using namespace Znapi;

constexpr char kGuard = '#';

// A destination of `size` characters followed by guard characters, so that a
// write past the end shows.
template <typename Char>
struct Destination {
    // Eight guard characters follow the usable size. For size 0 the whole buffer is guard, so any
    // write at all breaks GuardIntact.
    explicit Destination(int size) : size(size), bytes(size + 8, Char(kGuard)) {}
    Char* Data() { return &bytes[0]; }
    bool GuardIntact() const {
        // Only indices from size onward are checked, because the first size characters belong to
        // the call under test.
        for (size_t i = size; i < bytes.size(); ++i) {
            if (bytes[i] != Char(kGuard)) return false;
        }
        return true;
    }
    int size;
    std::basic_string<Char> bytes;
};

// One destination size, the result expected and the text left there (none
// for size 0, where nothing may be written).
template <typename Char>
struct BoundCase {
    int size;
    ResultCode expected;
    const Char* text;
};

// Runs write(dst, size) once per case into a guarded destination.
template <typename Char, typename Write>
void ExpectBounds(std::initializer_list<BoundCase<Char>> cases, Write write) {
    for (const BoundCase<Char>& c : cases) {
        Destination<Char> dst(c.size);
        EXPECT_EQ(write(dst.Data(), c.size), c.expected) << "size " << c.size;
        // A null text skips the content check; size 0 uses this, since not even a terminator fits.
        if (c.text != nullptr) {
            EXPECT_STREQ(dst.Data(), c.text) << "size " << c.size;
        }
        EXPECT_TRUE(dst.GuardIntact()) << "size " << c.size;
    }
}

TEST(XpSPrintF, ReportsTextThatDoesNotFitWithItsTerminator) {
    // "12345" needs 6 characters with its terminator. Sizes 7 and 6 fit. Size 5 leaves "1234" plus
    // a terminator and reports ResultBufTooSmall. Size 1 leaves only the terminator.
    ExpectBounds<char>({{7, ResultOk, "12345"},
                        {6, ResultOk, "12345"},
                        {5, ResultBufTooSmall, "1234"},
                        {1, ResultBufTooSmall, ""},
                        {0, ResultBufTooSmall, nullptr}},
                       [](char* dst, int size) { return XpSPrintF(dst, size, "%d", 12345); });
}

TEST(XpSPrintF, RefusesMissingArguments) {
    char dst[8];
    EXPECT_EQ(XpSPrintF(nullptr, 8, "%d", 1), ResultInvalidArg);
    EXPECT_EQ(XpSPrintF(dst, 8, nullptr), ResultInvalidArg);
    // A negative size is refused in the same way as a null pointer.
    EXPECT_EQ(XpSPrintF(dst, -1, "x"), ResultInvalidArg);
}

TEST(XpSPrintF, FormatsAsC99OnEveryTarget) {
    char dst[64];
    // %ls reads a wide string into narrow output, %lld a 64-bit value and %zu a size_t. %05.1f
    // pads 2.5 with zeros to five characters, giving "002.5".
    ASSERT_EQ(XpSPrintF(dst, sizeof dst, "%s|%ls|%lld|%zu|%05.1f", "ab", L"cd", -1234567890123LL,
                        static_cast<size_t>(42), 2.5),
              ResultOk);
    EXPECT_STREQ(dst, "ab|cd|-1234567890123|42|002.5");
}

TEST(XpSwPrintF, ReportsTextThatDoesNotFitWithItsTerminator) {
    ExpectBounds<wchar_t>({{6, ResultOk, L"12345"},
                           {5, ResultBufTooSmall, L"1234"},
                           {1, ResultBufTooSmall, L""},
                           {0, ResultBufTooSmall, nullptr}},
                          [](wchar_t* dst, int size) { return XpSwPrintF(dst, size, L"%d", 12345); });
    EXPECT_EQ(XpSwPrintF(nullptr, 4, L"x"), ResultInvalidArg);
}

TEST(XpSwPrintF, ReadsPercentLsAsWideAndPercentSAsNarrow) {
    wchar_t dst[32];
    // In the wide form, %s still reads a narrow argument and %ls a wide one.
    ASSERT_EQ(XpSwPrintF(dst, 32, L"%ls|%s|%d", L"caf\u00e9", "ab", 7), ResultOk);
    EXPECT_STREQ(dst, L"caf\u00e9|ab|7");
}

// Runs the conversions in a given C locale and restores the previous one.
class LocaleScope {
public:
    // setlocale with nullptr only queries the current name. The name is copied at once, because a
    // later setlocale call may overwrite the returned text.
    explicit LocaleScope(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr)) {
        // m_active records whether the requested locale could be selected, so a test can skip when
        // it is missing.
        m_active = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    // The destructor restores the locale on every exit, including an ASSERT that ends the test
    // early.
    ~LocaleScope() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    bool Active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

TEST(XpWideToNarrow, FitsExactlyOrReportsTooSmall) {
    ExpectBounds<char>({{4, ResultOk, "abc"},
                        {3, ResultBufTooSmall, "ab"},
                        {1, ResultBufTooSmall, ""},
                        {0, ResultBufTooSmall, nullptr}},
                       [](char* dst, int size) { return XpWideToNarrow(dst, L"abc", size); });
    char dst[4];
    EXPECT_EQ(XpWideToNarrow(nullptr, L"abc", 4), ResultInvalidArg);
    EXPECT_EQ(XpWideToNarrow(dst, nullptr, 4), ResultInvalidArg);
}

TEST(XpWideToNarrow, FailsOnACharacterTheLocaleCannotHold) {
    LocaleScope locale("C");
    char dst[16];
    // The euro sign cannot be represented in the "C" locale. Conversion stops there, leaves the
    // earlier text terminated, and reports ResultBufTooSmall rather than a separate code.
    EXPECT_EQ(XpWideToNarrow(dst, L"price \u20ac", sizeof dst), ResultBufTooSmall);
    EXPECT_STREQ(dst, "price ");
}

TEST(XpWideToNarrow, UsesTheCurrentLocale) {
    // setlocale returns null for a locale name it cannot select, and the test then skips.
    LocaleScope locale(".932");
    if (!locale.Active()) GTEST_SKIP() << "code page 932 is not available";
    char dst[16];
    ASSERT_EQ(XpWideToNarrow(dst, L"a\u3042", sizeof dst), ResultOk);
    // In this code page the second character becomes two bytes, so "a" plus that character needs 4
    // bytes with the terminator.
    EXPECT_STREQ(dst, "a\x82\xa0");
    // The two bytes of the last character do not fit after "a".
    EXPECT_EQ(XpWideToNarrow(dst, L"a\u3042", 3), ResultBufTooSmall);
    EXPECT_STREQ(dst, "a");
}

TEST(XpNarrowToWide, FitsExactlyOrReportsTooSmall) {
    ExpectBounds<wchar_t>({{4, ResultOk, L"abc"},
                           {3, ResultBufTooSmall, L"ab"},
                           {1, ResultBufTooSmall, L""},
                           {0, ResultBufTooSmall, nullptr}},
                          [](wchar_t* dst, int size) { return XpNarrowToWide(dst, "abc", size); });
    wchar_t dst[4];
    EXPECT_EQ(XpNarrowToWide(dst, nullptr, 4), ResultInvalidArg);
}

TEST(XpNarrowToWide, FailsOnBytesThatAreNoCharacterOfTheLocale) {
    LocaleScope locale(".932");
    if (!locale.Active()) GTEST_SKIP() << "code page 932 is not available";
    wchar_t dst[8];
    // The reverse conversion reads the two-byte sequence back as one wide character.
    ASSERT_EQ(XpNarrowToWide(dst, "a\x82\xa0", 8), ResultOk);
    EXPECT_STREQ(dst, L"a\u3042");
    // A lead byte without its second byte.
    EXPECT_EQ(XpNarrowToWide(dst, "a\x82", 8), ResultBufTooSmall);
    EXPECT_STREQ(dst, L"a");
}

TEST(XpStrNICmp, ComparesAtMostNCharactersIgnoringCase) {
    // With n = 2 only "AB" and "ab" are compared, and they are equal. With n = 3, 'c' sorts before
    // 'd'.
    EXPECT_EQ(XpStrNICmp("ABC", "abd", 2), 0);
    EXPECT_LT(XpStrNICmp("ABC", "abd", 3), 0);
    EXPECT_GT(XpStrNICmp("abe", "ABD", 3), 0);
    EXPECT_EQ(XpStrNICmp("Path", "PATH", 10), 0);
    // "ab" ends first, and its terminator sorts before 'c'.
    EXPECT_LT(XpStrNICmp("ab", "abc", 3), 0);
    // With n = 0 nothing is compared, so any two strings are equal.
    EXPECT_EQ(XpStrNICmp("x", "y", 0), 0);
}

TEST(XpSleep, SuspendsTheCallerForAtLeastTheTimeAsked) {
    const auto start = std::chrono::steady_clock::now();
    XpSleep(40);
    // The test asks for 40 ms and requires only 30 ms, leaving room for clock coarseness.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(XpInterlockedExchange, StoresAndReturnsThePreviousValue) {
    volatile int32_t value = 5;
    // The call returns the old value 5 and leaves -7 stored.
    EXPECT_EQ(XpInterlockedExchange(&value, -7), 5);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(XpInterlockedExchange(&value, 1), -7);
}

}  // namespace
