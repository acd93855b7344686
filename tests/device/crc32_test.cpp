#include <gtest/gtest.h>

#include "tests/device/crc32.h"

// The check values of the standard CRC-32.
TEST(Crc32, MatchesTheStandardCheckValues) {
    EXPECT_EQ(Crc32(""), 0x00000000u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crc32(std::string("\x00", 1)), 0xD202EF8Du);
}
