// The packed 10-bit cursors and the aligned bit reader of the scalar code.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "media/blocks/packed10_scalar.h"
#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::Blocks::AlignedBitReader10;
using Znapi::Blocks::Packed10Reader;
using Znapi::Blocks::Packed10Writer;
using Bytes = std::vector<uint8_t>;

TEST(Packed10Cursor, WritesAndReadsAGroupOfFour) {
    Bytes line(5, 0xFF);
    Packed10Writer writer(line.data());
    for (unsigned symbol : {512u, 64u, 512u, 64u}) writer.Put(symbol);
    EXPECT_EQ(line, (Bytes{0x00, 0x02, 0x01, 0x20, 0x10}));
    EXPECT_EQ(writer.byte(), line.data() + 5);
    EXPECT_EQ(writer.phase(), 0);
    Packed10Reader reader(line.data());
    for (unsigned symbol : {512u, 64u, 512u, 64u}) EXPECT_EQ(reader.Next(), symbol);
    EXPECT_EQ(reader.byte(), line.data() + 5);
}

// At phase p the writer keeps the 2p bits below the symbol, replaces the
// rest of that byte and stores the next byte whole; wider values are cut.
TEST(Packed10Cursor, WriterKeepsOnlyTheBitsBelowItsSymbol) {
    struct Case {
        int phase;
        unsigned symbol;
        Bytes after;
    };
    const Case cases[] = {
        {0, 0x3FF, {0xFF, 0x03, 0xAA}},
        {1, 0x001, {0x07, 0x00, 0xAA}},
        {2, 0x3FF, {0xFF, 0x3F, 0xAA}},
        {3, 0x7FF, {0xFF, 0xFF, 0xAA}},
        {3, 0x000, {0x3F, 0x00, 0xAA}},
    };
    for (const Case& c : cases) {
        Bytes line = {0xFF, 0xFF, 0xAA};
        Packed10Writer writer(line.data(), c.phase);
        writer.Put(c.symbol);
        EXPECT_EQ(line, c.after) << "phase " << c.phase;
        EXPECT_EQ(writer.byte(), line.data() + (c.phase == 3 ? 2 : 1));
    }
}

// Every symbol of lines at every offset from an 8-byte boundary, read
// through the aligned words, from buffers that end or start at a no-access
// page.
TEST(AlignedBitReader, ReadsEverySymbolAtEveryOffset) {
    std::mt19937 rng(TestSeed());
    for (int count : {1, 2, 3, 4, 5, 7, 8, 13, 31, 64, 101}) {
        for (int offset = 0; offset < 16; ++offset) {
            const size_t size = static_cast<size_t>(LayoutBytes(Layout::Packed10, count));
            for (bool atEnd : {true, false}) {
                GuardedBuffer line(size, atEnd ? GuardedBuffer::Flush(size, true) : GuardedBuffer::Placement{offset, false},
                                   uint8_t{0x5A});
                std::vector<unsigned> symbols;
                for (int k = 0; k < count; ++k) {
                    symbols.push_back(rng() % 1024);
                    PutSymbol(Layout::Packed10, line.data(), k, symbols.back());
                }
                const AlignedBitReader10 reader(line.data());
                for (int k = 0; k < count; ++k) {
                    ASSERT_EQ(reader.Get(k), symbols[static_cast<size_t>(k)]) << count << " symbols, symbol " << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zntest
