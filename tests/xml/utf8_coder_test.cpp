#include "xml/utf8_coder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
