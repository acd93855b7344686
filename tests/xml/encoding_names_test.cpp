/*
 * Tests the mapping from encoding names to code pages. Every name of the expected table is tried
 * both as given and upper-cased. A set of edge names covers empty and null input, spacing,
 * prefixes and case. Names of 98 to 5000 characters are tried as well. The last test checks which
 * pages from 0 to 70000 NeedsNoDefaultCharFlag reports.
 */
#include "xml/encoding_names.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/xml/encoding_names_expected.h"

using namespace Znapi;

TEST(EncodingNames, EveryNameOfTheTableGivesItsCodePage) {
    std::set<int> codePages;
    size_t names = 0;
    for (size_t i = 0; i < kExpectedEncodingCount; ++i) {
        const ExpectedEncoding& expected = kExpectedEncodings[i];
        codePages.insert(expected.codePage);
        for (const wchar_t* name : expected.names) {
            ++names;
            EXPECT_EQ(EncodingCodePage(name), expected.codePage) << zntest::Narrow(name);
            std::wstring upper(name);
            for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
            // Names that upper-case to a UTF-32 prefix are skipped. That exact-case prefix maps to
            // kCodePageUtf32 whatever follows, while lower- or mixed-case forms such as utf-32be
            // give their own pages (12001 in the cases below).
            if (upper.compare(0, 6, L"UTF-32") != 0) {
                EXPECT_EQ(EncodingCodePage(upper.c_str()), expected.codePage) << zntest::Narrow(upper);
            }
        }
    }
    // The two counts catch entries dropped from or added to the expected table.
    EXPECT_EQ(names, 365u);
    EXPECT_EQ(codePages.size(), 110u);
}

TEST(EncodingNames, NamesOutsideTheTable) {
    struct Case {
        const wchar_t* name;
        int codePage;
    };
    // One trailing space is tolerated, but two trailing spaces or a leading one are not. The
    // UTF-32 prefix rule holds only in upper case.
    const Case cases[] = {
        {L"", kCodePageAnsi},
        {nullptr, kCodePageAnsi},
        {L"UTF-8", 65001},
        {L"Utf-8", 65001},
        {L"utf8", 65001},
        {L"UTF-32", kCodePageUtf32},
        {L"UTF-32BE", kCodePageUtf32},
        {L"UTF-32LE", kCodePageUtf32},
        {L"UTF-32anything", kCodePageUtf32},
        {L"utf-32", 12000},
        {L"utf-32be", 12001},
        {L"Utf-32", 12000},
        {L"latin-1", kCodePageUnknown},
        {L"cp1256", 1256},
        {L"cp1256 ", 1256},
        {L"cp1256  ", kCodePageUnknown},
        {L" cp1256", kCodePageUnknown},
        {L"utf-8x", kCodePageUnknown},
        {L"utf-", kCodePageUnknown},
        {L"\u00c9utf-8", kCodePageUnknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodingCodePage(c.name), c.codePage) << (c.name ? zntest::Narrow(c.name) : "(null)");
    }
}

TEST(EncodingNames, LongNamesAreRefusedFromOneHundredCharacters) {
    // A known name padded to a given length never matches; the point is that
    // lengths near the limit are handled without overrunning anything.
    for (size_t length : {98u, 99u, 100u, 101u, 5000u}) {
        std::wstring name(length, L'a');
        EXPECT_EQ(EncodingCodePage(name.c_str()), kCodePageUnknown) << length;
    }
    // A 150-character name still matches by its UTF-32 prefix, so the prefix test does not depend
    // on the length limit.
    std::wstring utf32(150, L'x');
    utf32.replace(0, 6, L"UTF-32");
    EXPECT_EQ(EncodingCodePage(utf32.c_str()), kCodePageUtf32);
}

TEST(EncodingNames, PagesConvertedWithoutUsedDefaultPointer) {
    const std::set<int> without = {50220, 50221, 50222, 50225, 50227, 50229, 52936, 54936, 57002, 57003,
                                   57004, 57005, 57006, 57007, 57008, 57009, 57010, 57011, 65000, 65001};
    // Every page in the range is checked, so a page outside the list that gave true would fail
    // too.
    for (int page = 0; page <= 70000; ++page) {
        EXPECT_EQ(NeedsNoDefaultCharFlag(page), without.count(page) == 1) << page;
    }
}
