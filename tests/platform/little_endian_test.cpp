/*
 * Checks the little-endian loads and stores at each of eight offsets from an aligned start,
 * placing eight bytes so they end at the GuardedBuffer's last byte. It also checks that the signed
 * loads extend the sign of their own width.
 */
#include "platform/little_endian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/support/guarded_buffer.h"

namespace {

using namespace Znapi;
using zntest::GuardedBuffer;

// Every byte has its top bit set and a distinct value, so a misplaced or sign-extended byte
// changes the result.
constexpr uint8_t kBytes[8] = {0x81, 0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8};

// Every access, at every offset from an aligned address, reads and writes
// exactly its own bytes, least significant first, even where they end at a
// page that cannot be touched.
TEST(LittleEndian, LoadsAndStoresTheirOwnBytesAtAnyAddress) {
    for (size_t phase = 0; phase < 8; ++phase) {
        GuardedBuffer buffer(phase + 8);
        uint8_t* at = buffer.data() + phase;
        std::copy(kBytes, kBytes + 8, at);
        EXPECT_EQ(LoadLe16(at + 6), 0xF8E7u) << phase;
        EXPECT_EQ(LoadLe32(at + 4), 0xF8E7D6C5u) << phase;
        EXPECT_EQ(LoadLe64(at), 0xF8E7D6C5B4A39281ull) << phase;

        StoreLe64(at, 0);
        StoreLe16(at + 6, 0x0201);
        // Bytes 2-5 take 03 04 05 06, while bytes 0-1 stay 0 from the clear and bytes 6-7 keep 01
        // 02.
        StoreLe32(at + 2, 0x06050403);
        const uint8_t stored[8] = {0, 0, 3, 4, 5, 6, 1, 2};
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(at[i], stored[i]) << phase << " byte " << i;
        StoreLe64(at, 0x0807060504030201ull);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(at[i], static_cast<uint8_t>(i + 1)) << phase << " byte " << i;
    }
}

TEST(LittleEndian, SignedLoadsExtendTheSignOfTheirWidth) {
    // 0x9281 read as int16 is 0x9281 - 0x10000 = -0x6D7F.
    EXPECT_EQ(LoadLeI16(kBytes), int16_t{-0x6D7F});
    EXPECT_EQ(LoadLeI32(kBytes), int32_t{-0x4B5C6D7F});
    EXPECT_EQ(LoadLeI64(kBytes), static_cast<int64_t>(0xF8E7D6C5B4A39281ull));
    const uint8_t positive[8] = {0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(LoadLeI16(positive), int16_t{0x7FFF});
    EXPECT_EQ(LoadLeI32(positive), int32_t{0x7FFF7FFF});
    const int widened = LoadLeI16(kBytes);
    EXPECT_EQ(widened, -0x6D7F) << "widening keeps the value";
}

}  // namespace
