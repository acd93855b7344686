/*
 * Reads and writes fixed-width symbols bit by bit, least significant bit first within each byte
 * and within each symbol. Width gives each layout's symbol size and FirstBit places symbol k;
 * GetSymbol, PutSymbol and SymbolBits build on both. LineOf sizes its buffer with LayoutBytes and
 * fills it through PutSymbol, and SymbolsOf reads symbols back through GetSymbol.
 */
#include "tests/media/pixelconv/test_lines.h"

#include <numeric>

namespace zntest {
namespace {

// Bits count from bit 0 of byte 0: bit 13 is bit 5 of byte 1.
bool BitAt(const uint8_t* line, int64_t bit) { return (line[bit / 8] >> (bit % 8)) & 1; }

// Only the one bit changes; the byte's other seven bits stay as they were.
void SetBitAt(uint8_t* line, int64_t bit, bool on) {
    const auto mask = static_cast<uint8_t>(1u << (bit % 8));
    line[bit / 8] = static_cast<uint8_t>(on ? line[bit / 8] | mask : line[bit / 8] & ~mask);
}

// Every layout other than Bytes and Words, V210 and Packed10 among them, takes 10 bits.
int Width(Layout layout) {
    switch (layout) {
        case Layout::Bytes:
            return 8;
        case Layout::Words:
            return 16;
        default:
            return 10;
    }
}

// The first bit of symbol k.
int64_t FirstBit(Layout layout, int64_t k) {
    // Three 10-bit slots per 32-bit word, bits 30 and 31 unused: symbol 4 is slot 1 of word 1 and
    // starts at 32 + 10 = 42.
    if (layout == Layout::V210) return 32 * (k / 3) + 10 * (k % 3);
    // Other layouts pack symbols back to back, so Packed10 symbol 3 starts at bit 30.
    return Width(layout) * k;
}

}  // namespace

unsigned GetSymbol(Layout layout, const uint8_t* line, int64_t k) {
    unsigned value = 0;
    for (int b = 0; b < Width(layout); ++b) value |= unsigned{BitAt(line, FirstBit(layout, k) + b)} << b;
    return value;
}

void PutSymbol(Layout layout, uint8_t* line, int64_t k, unsigned value) {
    // Bits of value above the symbol's width are dropped.
    for (int b = 0; b < Width(layout); ++b) SetBitAt(line, FirstBit(layout, k) + b, (value >> b) & 1);
}

BitRange SymbolBits(Layout layout, int64_t first, int64_t count) {
    if (count <= 0) return {0, 0};
    const int64_t last = first + count - 1;
    // A V210 run ends at the end of its last word: symbols 0 to 3 end at bit 64, not 52. A
    // Packed10 run of symbols 2 to 4 ends at 40 + 10 = 50.
    const int64_t end = layout == Layout::V210 ? 32 * (last / 3 + 1) : FirstBit(layout, last) + Width(layout);
    return {FirstBit(layout, first), end};
}

std::vector<uint8_t> LineOf(Layout layout, const std::vector<unsigned>& symbols) {
    // The vector starts zeroed, so V210's spare bits and the bits after the last symbol stay zero.
    std::vector<uint8_t> line(static_cast<size_t>(LayoutBytes(layout, static_cast<int64_t>(symbols.size()))));
    for (size_t k = 0; k < symbols.size(); ++k) PutSymbol(layout, line.data(), static_cast<int64_t>(k), symbols[k]);
    return line;
}

std::vector<unsigned> SymbolsOf(Layout layout, const uint8_t* line, int count) {
    std::vector<unsigned> symbols;
    for (int k = 0; k < count; ++k) symbols.push_back(GetSymbol(layout, line, k));
    return symbols;
}

std::vector<unsigned> Counting(int count, unsigned from) {
    // A negative count gives an empty list rather than a huge size.
    std::vector<unsigned> symbols(static_cast<size_t>(count > 0 ? count : 0));
    std::iota(symbols.begin(), symbols.end(), from);
    return symbols;
}

}  // namespace zntest
