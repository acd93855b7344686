/*
 * Checks the packed symbol accessor SymbolPtrImpl, which reads and writes 8-, 10- or 16-bit
 * symbols in a byte stream. In that stream each group of payload bits holds payload/width symbols
 * back to back, least significant bit first, and a new group starts every stride bits. Init
 * describes the layout, and Get and Set then address single symbols by index. Guarded buffers end
 * right before an untouchable page. The placement cases and the random writes are compared with an
 * independent bit-by-bit model of the same layout.
 */
#include "media/pixelconv/symbol_ptr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/guarded_buffer.h"

using Znapi::PixelConversions::SymbolPtr;
using Znapi::PixelConversions::SymbolPtrImpl;

namespace {

// Any width other than 8 or 10 gets the 16-bit accessor; the tests pass only 8, 10 and 16.
std::unique_ptr<SymbolPtr> MakeAccessor(int width) {
    switch (width) {
        case 8: return std::make_unique<SymbolPtrImpl<unsigned char, 8>>();
        case 10: return std::make_unique<SymbolPtrImpl<unsigned short, 10>>();
        default: return std::make_unique<SymbolPtrImpl<unsigned short, 16>>();
    }
}

// Independent bit-at-a-time model of the packed layout.
bool BitOf(const unsigned char* bytes, long bit) { return (bytes[bit / 8] >> (bit % 8)) & 1; }

// Uses the same numbering as BitOf: byte bit/8, and bit bit%8 counted from the least significant
// end.
void SetBitOf(unsigned char* bytes, long bit, bool on) {
    const unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
    bytes[bit / 8] = static_cast<unsigned char>(on ? bytes[bit / 8] | mask : bytes[bit / 8] & ~mask);
}

// The same four values and their five packed bytes serve both the read and the write test, so both
// directions check one layout.
const unsigned char kBlankingPair[] = {0x00, 0x02, 0x01, 0x20, 0x10};  // Cb Y Cr Y
const uint32_t kBlankingValues[] = {512, 64, 512, 64};

}  // namespace

TEST(SymbolPtr, ReadsPacked10BitSymbolsAtBothEndsOfAnExactBuffer) {
    zntest::GuardedBuffer buffer(sizeof kBlankingPair);
    std::memcpy(buffer.data(), kBlankingPair, sizeof kBlankingPair);
    SymbolPtrImpl<unsigned short, 10> symbols;
    // Four 10-bit symbols fill exactly 40 bits, the whole five-byte buffer; Init reports 1 when
    // the layout holds symbols.
    ASSERT_EQ(symbols.Init(buffer.data(), 4, 10, 10), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(symbols.Get(i), kBlankingValues[i]) << i;
}

TEST(SymbolPtr, WritesPacked10BitSymbolsAtBothEndsOfAnExactBuffer) {
    zntest::GuardedBuffer buffer(sizeof kBlankingPair);
    SymbolPtrImpl<unsigned short, 10> symbols;
    symbols.Init(buffer.data(), 4, 10, 10);
    for (int i = 0; i < 4; ++i) symbols.Set(i, kBlankingValues[i]);
    EXPECT_EQ(std::memcmp(buffer.data(), kBlankingPair, sizeof kBlankingPair), 0);
}

TEST(SymbolPtr, WritingTheLastSymbolChangesOnlyItsTwoBytes) {
    zntest::GuardedBuffer buffer(5);
    std::memset(buffer.data(), 0xAA, 5);
    SymbolPtrImpl<unsigned short, 10> symbols;
    symbols.Init(buffer.data(), 4, 10, 10);
    symbols.Set(3, 0);  // bits 30 to 39
    // Bits 30 to 39 are the top two bits of byte 3 and all of byte 4. Clearing them turns byte 3
    // from 0xAA into 0x2A and byte 4 into 0x00, while bytes 0 to 2 keep 0xAA.
    const unsigned char expected[] = {0xAA, 0xAA, 0xAA, 0x2A, 0x00};
    EXPECT_EQ(std::memcmp(buffer.data(), expected, 5), 0);
}

TEST(SymbolPtr, ReadsSixteenBitSymbolsAsLittleEndianWords) {
    zntest::GuardedBuffer buffer(4);
    const unsigned char words[] = {0x34, 0x12, 0x78, 0xF6};
    std::memcpy(buffer.data(), words, 4);
    SymbolPtrImpl<unsigned short, 16> symbols;
    symbols.Init(buffer.data(), 2, 16, 16);
    EXPECT_EQ(symbols.Get(0), 0x1234u);
    EXPECT_EQ(symbols.Get(1), 0xF678u);
}

TEST(SymbolPtr, StoresOnlyTheLowBitsOfAWideValue) {
    for (int width : {8, 10, 16}) {
        std::vector<unsigned char> bytes(8, 0);
        auto symbols = MakeAccessor(width);
        symbols->Init(bytes.data(), 2, width, width);
        // Every bit of the value is set, but only the low width bits may land; symbol 1 staying 0
        // shows that nothing spilled into the next symbol.
        symbols->Set(0, 0xFFFFFFFFu);
        EXPECT_EQ(symbols->Get(0), (1u << width) - 1) << width;
        EXPECT_EQ(symbols->Get(1), 0u) << width;
    }
}

TEST(SymbolPtr, APayloadBelowOneSymbolGivesAnInertAccessor) {
    for (int width : {8, 10, 16}) {
        zntest::GuardedBuffer buffer(4);
        std::memset(buffer.data(), 0x5A, 4);
        auto symbols = MakeAccessor(width);
        // A payload one bit narrower than a symbol holds no symbol, so Init returns 0; afterwards
        // Get yields 0 and Set leaves the 0x5A bytes alone.
        EXPECT_EQ(symbols->Init(buffer.data(), 4, width - 1, 32), 0) << width;
        EXPECT_EQ(symbols->Get(3), 0u) << width;
        symbols->Set(3, 0);
        EXPECT_EQ(buffer.data()[3], 0x5A) << width;
    }
}

// Where symbol i starts for a given grouping: writing all ones into a zeroed
// stream sets exactly its bits, and reading a stream with only those bits set
// gives all ones.
struct PlacementCase {
    int width;
    int payloadBits;
    int strideBits;
    int index;
    long firstBit;
};

// Builds case names such as W10_Payload30_Stride32_Symbol3.
std::string PlacementName(const testing::TestParamInfo<PlacementCase>& info) {
    const PlacementCase& c = info.param;
    return "W" + std::to_string(c.width) + "_Payload" + std::to_string(c.payloadBits) + "_Stride" +
           std::to_string(c.strideBits) + "_Symbol" + std::to_string(c.index);
}

class SymbolPlacementTest : public testing::TestWithParam<PlacementCase> {};

// firstBit is the group index times the stride plus the place in the group times the width. With
// width 10, payload 30 and stride 32 each group holds 3 symbols, so symbol 5 is group 1, place 2,
// at 32 + 20 = 52, and symbol 7 is at 64 + 10 = 74. With width 16 and stride 17 each symbol is its
// own group, so symbol 3 starts at 51.
const PlacementCase kPlacements[] = {
    {10, 10, 10, 0, 0},  {10, 10, 10, 1, 10}, {10, 10, 10, 3, 30},  // 3 spans words 1 and 2
    {10, 30, 32, 1, 10}, {10, 30, 32, 2, 20}, {10, 30, 32, 3, 32},
    {10, 30, 32, 5, 52}, {10, 30, 32, 7, 74},
    {8, 8, 8, 3, 24},    {8, 8, 10, 1, 10},   {8, 8, 10, 2, 20},    {8, 16, 20, 3, 28},
    {16, 16, 16, 1, 16}, {16, 16, 20, 1, 20}, {16, 32, 48, 2, 48},  {16, 16, 17, 3, 51},
};

TEST_P(SymbolPlacementTest, WritesExactlyTheSymbolsBits) {
    const PlacementCase& c = GetParam();
    std::vector<unsigned char> bytes(16, 0);
    auto symbols = MakeAccessor(c.width);
    // A count of index + 1 makes the tested symbol the last one in the stream.
    symbols->Init(bytes.data(), c.index + 1, c.payloadBits, c.strideBits);
    symbols->Set(c.index, 0xFFFFu);
    // All 128 bits are checked, so any write outside the symbol fails too.
    for (long bit = 0; bit < 128; ++bit) {
        const bool inSymbol = bit >= c.firstBit && bit < c.firstBit + c.width;
        EXPECT_EQ(BitOf(bytes.data(), bit), inSymbol) << "bit " << bit;
    }
}

TEST_P(SymbolPlacementTest, ReadsExactlyTheSymbolsBits) {
    const PlacementCase& c = GetParam();
    // One stream has only the symbol's bits set and the other has every bit but those. Reading all
    // ones and then zero shows that no neighbouring bit is read and no symbol bit is missed.
    std::vector<unsigned char> only(16, 0), allBut(16, 0xFF);
    for (long bit = c.firstBit; bit < c.firstBit + c.width; ++bit) {
        SetBitOf(only.data(), bit, true);
        SetBitOf(allBut.data(), bit, false);
    }
    auto symbols = MakeAccessor(c.width);
    symbols->Init(only.data(), c.index + 1, c.payloadBits, c.strideBits);
    EXPECT_EQ(symbols->Get(c.index), (1u << c.width) - 1);
    symbols->Init(allBut.data(), c.index + 1, c.payloadBits, c.strideBits);
    EXPECT_EQ(symbols->Get(c.index), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SymbolPlacementTest, testing::ValuesIn(kPlacements),
                         PlacementName);

// Random writes in random order against the bit-level model, on streams that
// end with the last symbol's last byte right before an untouchable page.
TEST(SymbolPtr, MatchesTheBitModelForRandomWrites) {
    // The seed is printed so that a failing run can be repeated with it.
    const unsigned seed = std::random_device()();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    struct Grouping { int width, payload, stride; };
    const Grouping groupings[] = {{8, 8, 8},    {8, 8, 10},   {8, 24, 27},  {10, 10, 10},
                                  {10, 30, 32}, {10, 20, 23}, {16, 16, 16}, {16, 16, 19}};
    for (const Grouping& g : groupings) {
        for (int count = 1; count <= 13; ++count) {
            // Symbols per group, for example 24/8 = 3 or 20/10 = 2; the bits between the payload
            // and the stride belong to no symbol.
            const int perGroup = g.payload / g.width;
            // The last symbol's last bit. For width 10, payload 30, stride 32 and count 4 it is 32
            // + 9 = 41, so the buffer is 6 bytes and ends right after that byte.
            const long lastBit = static_cast<long>((count - 1) / perGroup) * g.stride +
                                 (count - 1) % perGroup * g.width + g.width - 1;
            const size_t size = static_cast<size_t>(lastBit / 8 + 1);
            zntest::GuardedBuffer buffer(size);
            std::vector<unsigned char> model(size);
            // Starting buffer and model from the same random bytes shows whether bits outside the
            // written symbols are kept.
            for (size_t k = 0; k < size; ++k) model[k] = buffer.data()[k] = random() & 0xFF;

            auto symbols = MakeAccessor(g.width);
            symbols->Init(buffer.data(), count, g.payload, g.stride);
            std::vector<uint32_t> values(count);
            // Three times as many writes as symbols, at random indices, so symbols are overwritten
            // and written out of order.
            for (int step = 0; step < 3 * count; ++step) {
                const int i = static_cast<int>(random() % count);
                values[i] = random() & ((1u << g.width) - 1);
                symbols->Set(i, values[i]);
                const long first = static_cast<long>(i / perGroup) * g.stride + i % perGroup * g.width;
                for (int b = 0; b < g.width; ++b) SetBitOf(model.data(), first + b, (values[i] >> b) & 1);
            }
            ASSERT_EQ(std::memcmp(buffer.data(), model.data(), size), 0)
                << "width " << g.width << " grouping " << g.payload << "/" << g.stride << " count " << count;
            // Each symbol is read back against the model, including symbols never written, which
            // must give their random starting bits.
            for (int i = 0; i < count; ++i) {
                uint32_t expected = 0;
                const long first = static_cast<long>(i / perGroup) * g.stride + i % perGroup * g.width;
                for (int b = 0; b < g.width; ++b) expected |= uint32_t{BitOf(model.data(), first + b)} << b;
                ASSERT_EQ(symbols->Get(i), expected) << "symbol " << i;
            }
        }
    }
}
