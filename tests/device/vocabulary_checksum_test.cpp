/*
 * Checks that each compiled vocabulary table's dump hashes by CRC-32 to its reference checksum,
 * and that every dumped table has a reference.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "tests/device/crc32.h"
#include "tests/device/vocabulary_dump.h"
#include "vocabulary_reference_checksums.h"

// Lets the test framework print a parameter by its table name.
void PrintTo(const ReferenceChecksum& reference, std::ostream* os) { *os << reference.table; }

namespace {

class VocabularyChecksum : public testing::TestWithParam<ReferenceChecksum> {};

// Eight upper-case hex digits, so a failing check shows both checksums in the same form.
std::string Hex(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

// A mismatch prints the compiled table's dump; compare it with
// `vocabulary_checksums.py --dump <table>` to find the differing line.
TEST_P(VocabularyChecksum, MatchesTheReferenceTranscription) {
    const auto dumps = VocabularyDumps();
    const auto found = dumps.find(GetParam().table);
    ASSERT_NE(found, dumps.end()) << "no dump of " << GetParam().table;
    EXPECT_EQ(Hex(Crc32(found->second)), Hex(GetParam().crc)) << found->second;
}

INSTANTIATE_TEST_SUITE_P(Tables, VocabularyChecksum, testing::ValuesIn(kReferenceChecksums),
                         [](const testing::TestParamInfo<ReferenceChecksum>& info) {
                             // Each instance is named after its table.
                             return std::string(info.param.table);
                         });

TEST(VocabularyChecksums, CoverEveryDumpedTable) {
    std::set<std::string> referenced;
    for (const ReferenceChecksum& reference : kReferenceChecksums) referenced.insert(reference.table);
    for (const auto& dump : VocabularyDumps()) {
        // Fails for any dumped table that has no reference checksum.
        EXPECT_EQ(referenced.count(dump.first), 1u) << dump.first;
    }
}
