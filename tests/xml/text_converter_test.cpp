/*
 * Tests TextConverter on conversions among UTF-8, UTF-16, UTF-32 and system code pages, and on its
 * search for a cut point at the end of a block. Most conversions run in two passes. In the first
 * pass a converter given a null output returns only the number of output units needed. In the
 * second pass a new converter, with SetCapacity set to that count, writes the units. Tests that
 * need a code page first ask IsValidCodePage and skip the page or the test when the system lacks
 * it.
 */
#include "xml/text_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "xml/encoding_names.h"

using namespace Znapi;

namespace {

// Returns the UTF-16 form of `bytes` read as `sourceName`. A zero count leaves the string empty,
// so a null pointer is passed again rather than &out[0].
std::wstring ToUtf16(const wchar_t* sourceName, const std::string& bytes) {
    TextConverter counter(sourceName, bytes.data(), bytes.size());
    // A null output asks only for the number of UTF-16 units the text needs.
    const int needed = counter.Convert(nullptr, L"UTF-16");
    std::wstring out(needed, L'\0');
    // The writing pass uses a second converter built from the same input; the counting converter
    // is not reused.
    TextConverter converter(sourceName, bytes.data(), bytes.size());
    converter.SetCapacity(out.size());
    // The number written must equal the number counted; a mismatch is reported but the string is
    // still returned.
    EXPECT_EQ(converter.Convert(needed ? &out[0] : nullptr, L"UTF-16"), needed);
    return out;
}

// The reverse of ToUtf16. When `usedDefault` is given, it is always overwritten with the writing
// converter's flag, including with false.
std::string FromUtf16(const std::wstring& text, const wchar_t* targetName, bool* usedDefault = nullptr) {
    TextConverter counter(L"UTF-16", text.data(), text.size());
    const int needed = counter.Convert(nullptr, targetName);
    std::string out(needed, '\0');
    TextConverter converter(L"UTF-16", text.data(), text.size());
    converter.SetCapacity(out.size());
    EXPECT_EQ(converter.Convert(needed ? &out[0] : nullptr, targetName), needed);
    if (usedDefault) *usedDefault = converter.UsedDefault();
    return out;
}

// The vector is sized by the counting pass. Unlike the other helpers, this one does not check the
// count the writing pass returns.
std::vector<unsigned> Utf16ToUtf32(const std::wstring& units) {
    TextConverter counter(L"UTF-16", units.data(), units.size());
    std::vector<unsigned> out(counter.Convert(nullptr, L"UTF-32"));
    TextConverter converter(L"UTF-16", units.data(), units.size());
    converter.SetCapacity(out.size());
    converter.Convert(out.data(), L"UTF-32");
    return out;
}

// IsValidCodePage is nonzero only for code pages the system has installed.
bool SystemConverts(int codePage) {
    return IsValidCodePage(static_cast<UINT>(codePage)) != 0;
}

// This expands to a bare if statement, and GTEST_SKIP returns from the enclosing function. It is
// therefore only meant for use directly in a TEST body.
#define REQUIRE_CODE_PAGE(page)                                                                  \
    if (!SystemConverts(page)) GTEST_SKIP() << "code page " << (page) << " does not convert on this system"

}  // namespace

// A surrogate becomes 63 ('?') unless a high one is directly followed by a low one, and the unit
// after an unpaired surrogate is still converted. For example, D83D D83D DE00: the first D83D is
// followed by another high surrogate, so it gives 63. The second pairs: 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600.
TEST(TextConverter, Utf16ToUtf32PairsOnlyAHighWithALowSurrogate) {
    const struct {
        std::wstring units;
        std::vector<unsigned> codePoints;
    } cases[] = {
        {L"\xD83D\xDE00", {0x1F600}},
        {L"a\xDBFF\xDFFF", {0x61, 0x10FFFF}},
        {L"\xD83D", {63}},                          // at the end
        {std::wstring(L"\xD83D\0", 2), {63, 0}},    // before a zero unit
        {L"\xD83D" L"A", {63, 0x41}},               // the A is kept
        {L"\xDE00\xD83D", {63, 63}},                // low before high
        {L"\xDE00" L"b", {63, 0x62}},
        {L"\xD83D\xD83D\xDE00", {63, 0x1F600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf32(c.units), c.codePoints);
    }
}

// A UTF-32 source length counts code points, not bytes. The value 2 covers 0x41 and 0x1F600, which
// need 1 + 2 = 3 UTF-16 units or 1 + 4 = 5 UTF-8 bytes.
TEST(TextConverter, Utf32SourceLengthCountsCodePoints) {
    // Two code points followed by values the converter must never read.
    const unsigned codePoints[] = {0x41, 0x1F600, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
    TextConverter toUtf16(L"UTF-32", codePoints, 2);
    wchar_t units[8] = {};
    toUtf16.SetCapacity(8);
    ASSERT_EQ(toUtf16.Convert(units, L"UTF-16"), 3);
    EXPECT_EQ(std::wstring(units, 3), L"A\xD83D\xDE00");
    // The zeroed slot after the third unit must stay zero, so nothing is written past the
    // converted text.
    EXPECT_EQ(units[3], 0);

    TextConverter toUtf8(L"UTF-32", codePoints, 2);
    EXPECT_EQ(toUtf8.Convert(nullptr, L"UTF-8"), 5);
}

// 0x110000 is above the Unicode range, 0xD800 and 0xDFFF are surrogates, and 0xFFFFFFFF is out of
// range. Each becomes one '?' and is counted by Replaced. 0x10FFFF, the largest code point, still
// converts: 4 + 2 = 6 UTF-16 units, or 4 + 4 = 8 UTF-8 bytes.
TEST(TextConverter, Utf32ValuesThatAreNotCharactersBecomeQuestionMarks) {
    const unsigned codePoints[] = {0x110000, 0xD800, 0xDFFF, 0xFFFFFFFFu, 0x10FFFF};
    TextConverter toUtf16(L"UTF-32", codePoints, 5);
    wchar_t units[8];
    toUtf16.SetCapacity(8);
    ASSERT_EQ(toUtf16.Convert(units, L"UTF-16"), 6);
    EXPECT_EQ(std::wstring(units, 6), L"????\xDBFF\xDFFF");
    EXPECT_EQ(toUtf16.Replaced(), 4u);

    TextConverter toUtf8(L"UTF-32", codePoints, 5);
    unsigned char bytes[16];
    toUtf8.SetCapacity(sizeof bytes);
    ASSERT_EQ(toUtf8.Convert(bytes, L"UTF-8"), 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), "????\xF4\x8F\xBF\xBF");
}

// The lowercase name is accepted. The cut sequence E2 82 at the end becomes a single 63, giving
// four code points from nine bytes.
TEST(TextConverter, Utf8ToUtf32DecodesEachSequence) {
    const std::string bytes = "A\xC3\xA9\xF0\x9F\x98\x80\xE2\x82";
    TextConverter converter(L"utf-8", bytes.data(), bytes.size());
    unsigned out[8];
    converter.SetCapacity(8);
    ASSERT_EQ(converter.Convert(out, L"UTF-32"), 4);
    EXPECT_EQ(std::vector<unsigned>(out, out + 4), (std::vector<unsigned>{0x41, 0xE9, 0x1F600, 63}));
}

// UTF-32 converts only to and from UTF-8 and UTF-16 here. Pairing it with a system code page
// returns 0 rather than converting through UTF-16.
TEST(TextConverter, PairsWithoutAConversionGiveNothing) {
    const unsigned codePoints[] = {0x41};
    TextConverter utf32ToAnsi(L"UTF-32", codePoints, 1);
    EXPECT_EQ(utf32ToAnsi.Convert(nullptr, L"windows-1252"), 0);
    const std::string latin = "abc";
    TextConverter latinToUtf32(L"windows-1252", latin.data(), latin.size());
    EXPECT_EQ(latinToUtf32.Convert(nullptr, L"UTF-32"), 0);
}

// 'A' plus a surrogate pair needs three units, but the capacity is two, so Convert returns 0. Only
// the slot past the capacity is checked for being left untouched.
TEST(TextConverter, OutputTooSmallGivesNothingAndWritesNothingBeyond) {
    const unsigned codePoints[] = {0x41, 0x1F600};
    wchar_t units[3] = {L'x', L'x', L'x'};
    TextConverter converter(L"UTF-32", codePoints, 2);
    converter.SetCapacity(2);
    EXPECT_EQ(converter.Convert(units, L"UTF-16"), 0);
    EXPECT_EQ(units[2], L'x');
}

TEST(TextConverter, SystemPagesBothWays) {
    struct Case {
        const wchar_t* name;
        int codePage;
        std::string bytes;
        std::wstring text;
    };
    // The converter finds each page from its name. The numbers serve only for the availability
    // check and the failure message.
    const Case cases[] = {
        {L"UTF-8", 65001, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", L"a\u00e9\u20ac\xD83D\xDE00"},
        {L"windows-1252", 1252, "\x80\xE9<", L"\u20ac\u00e9<"},
        {L"ISO-8859-1", 28591, "\xE9\xFF", L"\u00e9\u00ff"},
        {L"iso-8859-5", 28595, "\xB0", L"\u0410"},
        {L"shift_jis", 932, "\x82\xA0\x93\xFA", L"\u3042\u65e5"},
        {L"gb2312", 936, "\xC4\xE3", L"\u4f60"},
        {L"euc-kr", 51949, "\xB0\xA1", L"\uac00"},
        {L"big5", 950, "\xA4\xA4", L"\u4e2d"},
        {L"koi8-r", 20866, "\xC1", L"\u0430"},
        {L"ibm437", 437, "\x82", L"\u00e9"},
        {L"x-mac-ce", 10029, "\x87", L"\u00e1"},
    };
    for (const Case& c : cases) {
        if (!SystemConverts(c.codePage)) {
            std::cout << "code page " << c.codePage << " does not convert on this system: not checked\n";
            continue;
        }
        // Each case is checked in both directions: bytes to UTF-16, then the text back to the same
        // bytes.
        EXPECT_EQ(ToUtf16(c.name, c.bytes), c.text) << c.codePage;
        EXPECT_EQ(FromUtf16(c.text, c.name), c.bytes) << c.codePage;
    }
}

// Shift_JIS 82 A0 is U+3042, which UTF-8 writes as three bytes, so 3 + 1 = 4 bytes in all. The
// alias "sjis" and the lowercase "utf-8" are accepted.
TEST(TextConverter, BetweenTwoBytePagesGoesThroughUtf16) {
    REQUIRE_CODE_PAGE(932);
    const std::string sjis = "\x82\xA0" "a";
    TextConverter converter(L"sjis", sjis.data(), sjis.size());
    char out[8];
    converter.SetCapacity(sizeof out);
    ASSERT_EQ(converter.Convert(out, L"utf-8"), 4);
    EXPECT_EQ(std::string(out, 4), "\xE3\x81\x82" "a");
}

// U+4E2D has no form in windows-1252, so it comes out as '?' and sets usedDefault. 'é' has a form,
// so the flag is false.
TEST(TextConverter, CharactersWithoutAFormInTheTargetPageAreReported) {
    bool usedDefault = false;
    EXPECT_EQ(FromUtf16(L"a\u4e2d", L"windows-1252", &usedDefault), "a?");
    EXPECT_TRUE(usedDefault);
    FromUtf16(L"a\u00e9", L"windows-1252", &usedDefault);
    EXPECT_FALSE(usedDefault);
    // UTF-8 takes no used-default pointer: asking for one would make the
    // system refuse the conversion.
    EXPECT_EQ(FromUtf16(L"\u4e2d", L"utf-8", &usedDefault), "\xE4\xB8\xAD");
    // FromUtf16 wrote the flag again, so false here comes from this UTF-8 conversion and not from
    // the earlier call.
    EXPECT_FALSE(usedDefault);
}

// An unknown name and an empty name both convert like the ANSI page. The input is plain ASCII,
// which the test expects to come out unchanged whatever that page is.
TEST(TextConverter, UnknownNamesConvertWithTheAnsiPage) {
    const std::string bytes = "abc";
    EXPECT_EQ(ToUtf16(L"no-such-encoding", bytes), L"abc");
    EXPECT_EQ(ToUtf16(L"", bytes), L"abc");
}

// Only candidates whose page the system lacks are checked. For them, both directions give nothing
// instead of falling back to the ANSI page.
TEST(TextConverter, PagesTheSystemLacksConvertToNothing) {
    const struct {
        const wchar_t* name;
        int codePage;
    } candidates[] = {
        {L"x-ia5", 20105}, {L"x-ia5-german", 20106}, {L"x-ia5-swedish", 20107}, {L"x-ia5-norwegian", 20108},
        {L"x-cp20261", 20261}, {L"x-cp20269", 20269}, {L"x-europa", 29001}, {L"x-iscii-de", 57002},
        {L"cp1125", 1125}, {L"ibm-cp1133", 1133}, {L"x-mac-japanese", 10001}, {L"x-cp20001", 20001},
    };
    int lacking = 0;
    for (const auto& c : candidates) {
        if (SystemConverts(c.codePage)) continue;
        ++lacking;
        const std::string bytes = "abc";
        TextConverter converter(c.name, bytes.data(), bytes.size());
        EXPECT_EQ(converter.Convert(nullptr, L"UTF-16"), 0) << c.codePage;
        EXPECT_EQ(FromUtf16(L"abc", c.name), "") << c.codePage;
    }
    // The skip comes after the loop, so a system with every candidate installed reports a skip
    // rather than a pass with nothing checked.
    if (lacking == 0) GTEST_SKIP() << "this system converts every candidate page";
}

namespace {

// `cut` is how many trailing bytes must be held back so that the block ends on a whole character.
struct CutCase {
    const wchar_t* name;
    std::string bytes;
    size_t cut;
};

}  // namespace

// For example, "ab\xE2\x82" ends in the lead of a three-byte sequence plus one continuation byte,
// so the cut is 2. In "a+AOkA6Q", '+' and six base64 characters form a run that no '-' or other
// non-base64 character ends, so all seven are held back.
TEST(TextConverter, CutPointsInUtf8Utf7AndUtf16) {
    const CutCase cases[] = {
        {L"UTF-8", "ab\xE2\x82", 2},
        {L"UTF-8", "ab\xE2\x82\xAC", 0},
        {L"UTF-8", "\xC3\xA9", 0},                 // one complete character is not cut
        {L"UTF-8", "a", 0},
        {L"UTF-8", "\xC3", 1},
        {L"UTF-8", "x\xF0\x9F\x98", 3},
        {L"UTF-8", "x\xF0\x9F\x98\x80", 0},
        {L"UTF-8", "x\xC3\xA9\xA9", 0},            // a stray continuation completes nothing
        {L"UTF-8", "x\x80\x80\x80\x80", 0},
        {L"UTF-8", "", 0},
        // UTF-7: cut before a run of base64 that the block does not end.
        {L"utf-7", "a+AOkA6Q-b", 0},
        {L"utf-7", "a+AOkA6Q", 7},
        {L"utf-7", "a+AOkA", 5},
        {L"utf-7", "a+", 1},
        {L"utf-7", "a+-", 0},                    // "+-" is a plus sign
        {L"utf-7", "a+AOk.", 0},                 // a character that is not base64 ends the run
        {L"utf-7", "+AOkA6Q", 7},                // one run: the whole block
        {L"utf-7", "x", 0},
        {L"windows-1252", "ab\xE2\x82", 0},
        {L"no-such-encoding", "ab\x82", 0},
    };
    for (const CutCase& c : cases) {
        TextConverter converter(c.name, c.bytes.data(), c.bytes.size());
        // 99 is never expected, so seeing the right value shows FindCutPoint wrote the cut.
        size_t cut = 99;
        EXPECT_TRUE(converter.FindCutPoint(cut));
        EXPECT_EQ(cut, c.cut) << testing::PrintToString(c.bytes);
    }

    // A block ending in either a high or a low surrogate gets a cut of 2; plain text and the empty
    // block get 0.
    const struct {
        std::wstring units;
        size_t cut;
    } utf16[] = {{L"ab", 0}, {L"a\xD83D", 2}, {L"a\xDE00", 2}, {L"", 0}};
    for (const auto& c : utf16) {
        TextConverter converter(L"UTF-16", c.units.data(), c.units.size());
        size_t cut = 99;
        EXPECT_TRUE(converter.FindCutPoint(cut));
        EXPECT_EQ(cut, c.cut);
    }
}

namespace {

// A block of two-byte characters ending in a lone lead byte is cut so that
// what stays holds whole characters only.
void ExpectDoubleByteCut(const wchar_t* name, int codePage, const std::wstring& text) {
    // Encodes the whole text, then appends one lone lead byte. The block kept after the cut must
    // decode to a prefix of the text and encode back to the same bytes, which shows the cut falls
    // on a character boundary.
    const std::string whole = FromUtf16(text, name);
    ASSERT_FALSE(whole.empty());
    // The first byte of the first character's encoding. It serves as a lead byte because every
    // character of the texts used takes two bytes in these pages.
    const std::string lead = FromUtf16(text.substr(0, 1), name).substr(0, 1);
    const std::string block = whole + lead;
    TextConverter converter(name, block.data(), block.size());
    size_t cut = 0;
    ASSERT_TRUE(converter.FindCutPoint(cut)) << codePage;
    ASSERT_GE(cut, 1u) << codePage;
    // The cut may hold back whole characters before the lone lead byte too, so only its range is
    // checked.
    ASSERT_LE(cut, 40u) << codePage;
    const std::string kept = block.substr(0, block.size() - cut);
    const std::wstring keptText = ToUtf16(name, kept);
    // The kept text is compared with a prefix of the same length, whatever the number of
    // characters dropped.
    EXPECT_EQ(keptText, text.substr(0, keptText.size())) << codePage;
    EXPECT_EQ(FromUtf16(keptText, name), kept) << codePage;
}

}  // namespace

TEST(TextConverter, DoubleByteBlockEndingInALeadByteIsCutBeforeIt) {
    const struct {
        const wchar_t* name;
        int codePage;
        std::wstring text;
    } cases[] = {
        {L"shift_jis", 932, L"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059"},
        {L"gbk", 936, L"\u4e2d\u6587\u6587\u672c\u6d4b\u8bd5"},
        {L"ks_c_5601-1987", 949, L"\ud55c\uad6d\uc5b4\ud14d\uc2a4\ud2b8"},
        {L"big5", 950, L"\u4e2d\u6587\u6587\u5b57\u6e2c\u8a66"},
    };
    // Counts the pages actually checked, so the test skips rather than passes when the system has
    // none of them.
    int checked = 0;
    for (const auto& c : cases) {
        if (!SystemConverts(c.codePage)) {
            std::cout << "code page " << c.codePage << " does not convert on this system: not checked\n";
            continue;
        }
        ++checked;
        ExpectDoubleByteCut(c.name, c.codePage, c.text);
    }
    if (checked == 0) GTEST_SKIP() << "no double-byte page converts on this system";
}

namespace {

// With a double-byte ANSI code page the empty encoding name (the ANSI page)
// is searched for a cut too. Returns 0 when the checks pass.
int CheckAnsiDoubleByteCut() {
    // The empty name selects the ANSI page both for encoding and for the cut search; 0x93 is
    // appended as a trailing lone byte.
    const std::wstring text = L"\u65e5\u672c\u8a9e\u306e\u6587\u7ae0";
    const std::string block = FromUtf16(text, L"") + "\x93";
    TextConverter converter(L"", block.data(), block.size());
    size_t cut = 0;
    // Every failed check returns 1, so the single EXPECT_EQ in the test reports any of them. The
    // bound against block.size() keeps the substr below in range.
    if (!converter.FindCutPoint(cut) || cut < 1 || cut > 40 || cut > block.size()) return 1;
    const std::wstring kept = ToUtf16(L"", block.substr(0, block.size() - cut));
    if (kept.empty() || kept != text.substr(0, kept.size())) return 1;
    // The ANSI page is also what an empty name converts with.
    if (ToUtf16(L"", block.substr(0, block.size() - 1)) != text) return 1;
    return 0;
}

}  // namespace

// The ANSI code page follows the locale that the test program starts with,
// so the build runs this scenario as a test of its own, under a Japanese
// locale (see CMakeLists.txt).
TEST(TextConverter, AnsiPathWithADoubleByteAnsiCodePage) {
    // GetACP gives the ANSI code page of the running process.
    if (GetACP() != 932) GTEST_SKIP() << "runs with ANSI code page 932 only (started with LC_ALL=ja_JP.UTF-8)";
    EXPECT_EQ(CheckAnsiDoubleByteCut(), 0);
}
