// The tests' own reading and writing of symbols in every line layout, bit by
// bit and without the library's helpers, so that it can judge them; and
// lines built from lists of values.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/media/pixelconv/job_shapes.h"

namespace zntest {

// Symbol k of a line (16-bit words whole, V210 slot k % 3 of word k / 3).
unsigned GetSymbol(Layout layout, const uint8_t* line, int64_t k);

// Changes only the bits of symbol k (the value cut to the symbol's width).
void PutSymbol(Layout layout, uint8_t* line, int64_t k, unsigned value);

// The bits of a line that symbols first to first + count - 1 occupy: from
// the first symbol's first bit to the last one's last, or to the end of the
// last V210 word.
struct BitRange {
    int64_t begin;
    int64_t end;
};
BitRange SymbolBits(Layout layout, int64_t first, int64_t count);

// A line of the given symbols, the bits after the last one zero.
std::vector<uint8_t> LineOf(Layout layout, const std::vector<unsigned>& symbols);
std::vector<unsigned> SymbolsOf(Layout layout, const uint8_t* line, int count);

// from, from + 1, ... : count symbols.
std::vector<unsigned> Counting(int count, unsigned from = 0);

}  // namespace zntest
