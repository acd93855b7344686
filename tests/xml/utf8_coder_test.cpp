#include "xml/utf8_coder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32.h"

using namespace Znapi;

namespace {

struct DecodeCase {
    std::string bytes;
    int codePoint;
    size_t consumed;
};

}  // namespace

TEST(Utf8Coder, DecodesOneSequence) {
    const DecodeCase cases[] = {
        {"A", 0x41, 1},
        {std::string("\0", 1), 0, 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC3", -1, 1},           // cut by the block end
        {"\xC3" "A", -1, 1},       // the 41 is not consumed
        {"\xE2\x82" "A", -1, 2},
        {"\xF8\x80\x80\x80", -1, 1},
        {"\xFF", -1, 1},
        // Lenient by design: continuation bytes as leads, overlong forms and
        // surrogate values pass.
        {"\x80\x80", 0, 2},
        {"\xC0\x80", 0, 2},
        {"\xED\xA0\x80", 0xD800, 3},
    };
    for (const DecodeCase& c : cases) {
        const unsigned char* begin = reinterpret_cast<const unsigned char*>(c.bytes.data());
        const unsigned char* cursor = begin;
        EXPECT_EQ(DecodeUtf8Char(cursor, begin + c.bytes.size()), c.codePoint) << testing::PrintToString(c.bytes);
        EXPECT_EQ(static_cast<size_t>(cursor - begin), c.consumed) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8Coder, EncodesEveryLengthAndRoundTrips) {
    const struct {
        unsigned codePoint;
        std::string bytes;
    } cases[] = {
        {0x24, "\x24"}, {0x7F, "\x7F"}, {0x80, "\xC2\x80"}, {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        size_t count = 0;
        EncodeUtf8Char(c.codePoint, nullptr, count);
        EXPECT_EQ(count, c.bytes.size()) << c.codePoint;

        std::vector<unsigned char> out(3 + c.bytes.size(), 0xEE);
        count = 3;  // written after what is already there
        EncodeUtf8Char(c.codePoint, out.data(), count);
        EXPECT_EQ(count, 3 + c.bytes.size());
        EXPECT_EQ(std::string(out.begin() + 3, out.end()), c.bytes) << c.codePoint;
        EXPECT_EQ(out[0], 0xEE);

        const unsigned char* cursor = out.data() + 3;
        EXPECT_EQ(DecodeUtf8Char(cursor, out.data() + out.size()), static_cast<int>(c.codePoint));
    }
}

namespace {

// Pieces at the edges of well-formedness, each placed at every distance from
// a 16-byte block boundary between plain ASCII.
const std::string kPieces[] = {
    std::string("\0", 1),   "\x7F",         "\xC2\x80",         "\xDF\xBF",         "\xE0\xA0\x80",
    "\xED\x9F\xBF",         "\xEE\x80\x80", "\xEF\xBF\xBF",     "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",
    "\xC3\xA9\xE2\x82\xAC", // ill formed from here on
    "\xC0\x80",             "\xC1\xBF",     "\xE0\x9F\xBF",     "\xED\xA0\x80",     "\xF0\x8F\xBF\xBF",
    "\xF4\x90\x80\x80",     "\xF5\x80\x80\x80", "\x80",         "\xBF",             "\xC3",
    "\xE2\x82",             "\xF0\x9F\x98", "\xC3" "A",         "\xFE",             "\xFF",
};

// The UTF-16 form the system gives, NUL units left out.
std::wstring SystemForm(const std::string& bytes) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0], units);
    wide.erase(std::remove(wide.begin(), wide.end(), L'\0'), wide.end());
    return wide;
}

}  // namespace

// Well-formed text converts as the system converts it (NUL characters left
// out); anything else is refused, so that the system's own handling of it
// stays the only one.
TEST(Utf8Coder, ConvertsWellFormedTextAsTheSystemDoes) {
    for (const std::string& piece : kPieces) {
        for (size_t before = 0; before < 20; ++before) {
            for (size_t after : {size_t{0}, size_t{1}, size_t{17}}) {
                const std::string bytes = std::string(before, 'a') + piece + std::string(after, 'b') +
                                          (after ? std::string("\xC3\xA9", 2) : std::string());
                const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
                std::wstring out(bytes.size(), L'#');
                const ptrdiff_t units = ConvertWellFormedUtf8(data, bytes.size(), &out[0]);
                SCOPED_TRACE(testing::PrintToString(bytes));
                if (!IsStrictUtf8(data, bytes.size(), false)) {
                    EXPECT_EQ(units, -1);
                    continue;
                }
                ASSERT_GE(units, 0);
                EXPECT_EQ(out.substr(0, static_cast<size_t>(units)), SystemForm(bytes));
            }
        }
    }
}
