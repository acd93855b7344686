/*
 * Checks that K9VtxStructId keeps its instance index and a code of at most four characters, read
 * up to the first NUL and padded with NULs. The id packs those characters with the first in the
 * top byte. Also checks the instance numbering in kK9VtxStructIds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "device/k9vtx_struct_id.h"

using Znapi::K9VtxStructId;

namespace {

// A code with its expected id and its expected four code bytes.
struct IdCase {
    const char* code;
    int32_t id;
    char chars[4];
};

// Prints a null code as (null), so gtest never reads a null pointer.
void PrintTo(const IdCase& c, std::ostream* os) { *os << (c.code ? c.code : "(null)"); }

// A code followed by more bytes after its NUL: reading four characters
// regardless would take the 'X' into the id.
const char kShortCodeInBuffer[] = {'A', 'B', '\0', 'X', 'Y'};

// Codes longer than four are cut ("ABCDE" matches "ABCD"), empty and null give 0, and the bytes
// 0xFF and 0x80 must not spread sign bits into the other bytes of the id.
const IdCase kIdCases[] = {
    {"264", 0x32363400, {'2', '6', '4', '\0'}},
    {"AAC", 0x41414300, {'A', 'A', 'C', '\0'}},
    {"VEN", 0x56454E00, {'V', 'E', 'N', '\0'}},
    {"ABCD", 0x41424344, {'A', 'B', 'C', 'D'}},
    {"ABCDE", 0x41424344, {'A', 'B', 'C', 'D'}},
    {kShortCodeInBuffer, 0x41420000, {'A', 'B', '\0', '\0'}},
    {"", 0, {'\0', '\0', '\0', '\0'}},
    {nullptr, 0, {'\0', '\0', '\0', '\0'}},
    {"\xFF\x80", static_cast<int32_t>(0xFF800000u), {'\xFF', '\x80', '\0', '\0'}},
};

class StructIdCode : public testing::TestWithParam<IdCase> {};

}  // namespace

TEST_P(StructIdCode, ReadsAtMostFourCharactersUpToTheNul) {
    const IdCase& c = GetParam();
    const K9VtxStructId structId(c.code, 5);
    EXPECT_EQ(structId.id, c.id);
    EXPECT_EQ(std::memcmp(structId.code, c.chars, 4), 0);
    EXPECT_EQ(structId.index, 5);
}

INSTANTIATE_TEST_SUITE_P(Codes, StructIdCode, testing::ValuesIn(kIdCases),
                         [](const testing::TestParamInfo<IdCase>& info) {
                             // Cases are named by index because codes may be null or unprintable.
                             return "Case" + std::to_string(info.index);
                         });

TEST(StructIds, ListInstancesPerCode) {
    std::map<std::string, int> instances;
    for (const auto& structId : Znapi::kK9VtxStructIds) {
        // Indices for each three-character code must run 0, 1, 2 in table order: the map starts
        // each code at 0 and the post-increment advances it.
        EXPECT_EQ(structId.index, instances[std::string(structId.code, 3)]++) << structId.code;
    }
    const std::map<std::string, int> expected = {
        {"AAC", 8}, {"AC3", 8}, {"AE3", 8}, {"DMD", 8}, {"MPA", 8}, {"ACP", 2}, {"AEN", 8},
        {"264", 1}, {"MP2", 1}, {"SYS", 1}, {"TMX", 1}, {"TPG", 1}, {"VCP", 1}, {"VEN", 1}};
    EXPECT_EQ(instances, expected);
}

TEST(StructIds, EveryCodeHasThreeCharactersAndANul) {
    for (const auto& structId : Znapi::kK9VtxStructIds) {
        EXPECT_EQ(structId.code[3], '\0');
        // The low byte of id is the fourth character, so it must be 0.
        EXPECT_EQ(structId.id & 0xFF, 0);
    }
}
