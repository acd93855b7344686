/*
 * Checks that MxUtility::Instance yields one object for callers on any thread, and that its CRC-8
 * table holds the expected entries and, run over a byte string, gives the expected check value.
 */
#include "media/mx_utility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

using Znapi::MxUtility;

TEST(MxUtility, InstanceIsOneObjectForEveryCaller) {
    MxUtility* fromHere = &MxUtility::Instance();
    MxUtility* fromAnotherThread = nullptr;
    std::thread([&] { fromAnotherThread = &MxUtility::Instance(); }).join();
    EXPECT_EQ(fromHere, &MxUtility::Instance());
    EXPECT_EQ(fromHere, fromAnotherThread);
}

TEST(MxUtility, Crc8TableHoldsTheGeneratorRemainders) {
    const auto& table = MxUtility::Instance().Crc8Table();
    EXPECT_EQ(table[0], 0x00);
    EXPECT_EQ(table[1], 0x1D);
    EXPECT_EQ(table[2], 0x3A);
    EXPECT_EQ(table[0x80], 0x26);
    EXPECT_EQ(table[0xFF], 0xC4);
}

TEST(MxUtility, Crc8TableGivesTheStandardCheckValue) {
    // CRC-8 with this generator, initial value 0 and no final XOR gives 0x37
    // for the customary check text.
    const char* text = "123456789";
    uint8_t crc = 0;
    for (size_t i = 0; i < std::strlen(text); ++i) {
        // Each step indexes the table with the running CRC XORed with the next byte; an 8-bit CRC
        // has nothing left to shift in, so the entry read is the new CRC.
        crc = MxUtility::Instance().Crc8Table()[crc ^ static_cast<uint8_t>(text[i])];
    }
    EXPECT_EQ(crc, 0x37);
}
