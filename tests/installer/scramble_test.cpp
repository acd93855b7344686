/*
 * Checks the payload scrambling against a fixed two-byte key: each byte pair is swapped and
 * combined with the key by exclusive or, and an odd last byte is left alone. Unscrambling must
 * restore the input for every length tried.
 */
#include "installer/scramble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr PayloadKey kKey = {0x5A, 0xC3};

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
    std::vector<unsigned char> bytes;
    for (int value : values) bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

}  // namespace

TEST(Scramble, StoredFormSwapsEachPairThenCombinesItWithTheKey) {
    std::vector<unsigned char> data = Bytes({0x01, 0x02, 0x03, 0x04, 0x05});
    ScramblePayload(data.data(), data.size(), kKey);
    // Pair (01 02) becomes (02^5A, 01^C3); the odd last byte stays.
    EXPECT_EQ(data, Bytes({0x02 ^ 0x5A, 0x01 ^ 0xC3, 0x04 ^ 0x5A, 0x03 ^ 0xC3, 0x05}));
}

TEST(Scramble, UnscrambleInvertsScrambleForEveryLength) {
    // Lengths 0 and 1 leave nothing to change, the odd lengths exercise the untouched last byte,
    // and 1001 covers a long odd run.
    for (size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 1001u}) {
        std::vector<unsigned char> original(length);
        for (size_t i = 0; i < length; ++i) original[i] = static_cast<unsigned char>(i * 37 + 11);
        std::vector<unsigned char> data = original;
        ScramblePayload(data.data(), data.size(), kKey);
        // With fewer than two bytes there is no pair, so the scrambled data equals the original.
        if (length >= 2) {
            EXPECT_NE(data, original) << "length " << length;
        }
        UnscramblePayload(data.data(), data.size(), kKey);
        EXPECT_EQ(data, original) << "length " << length;
    }
}

TEST(Scramble, LastByteOfAnOddLengthStaysAsStored) {
    std::vector<unsigned char> one = Bytes({0xAB});
    UnscramblePayload(one.data(), one.size(), kKey);
    EXPECT_EQ(one, Bytes({0xAB}));

    std::vector<unsigned char> three = Bytes({0x10, 0x20, 0x30});
    UnscramblePayload(three.data(), three.size(), kKey);
    // The swap is undone: the first stored byte, xored with 5A, becomes the second; the second,
    // xored with C3, becomes the first; and 30 stays.
    EXPECT_EQ(three, Bytes({0x20 ^ 0xC3, 0x10 ^ 0x5A, 0x30}));
}
