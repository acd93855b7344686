// How the vector kernels walk their lines: whole blocks in place, then the
// rest of the line through the same blocks on zero-padded copies, so that
// every unit of a line is converted by one formula and no load or store
// reaches past the line's own bytes.
//
// A kernel counts its work in units (a pixel, a pair, a group: whatever its
// conversion takes whole) and gives, for every line, the bits one unit
// occupies there. Lines start at a unit boundary that is a byte boundary;
// the blocks take a number of units that ends on a byte boundary of every
// line.
//
// New vector code finishes its lines with ConvertUnits: one formula for
// every unit and no hand-written tail to keep in step with the blocks.
//
// For vector files only, file-local like lanes.h (media/blocks/README.md).
// The functions instantiated with a file's blocks carry its level in their
// names.
#pragma once

#include <cstdint>
#include <cstring>

#include "media/blocks/lanes.h"

namespace Znapi {
namespace Blocks {
namespace {

template <int kIn, int kOut>
struct LineSet {
    const uint8_t* in[kIn];
    uint8_t* out[kOut];
};

// Bits that one unit of work occupies on each line.
template <int kIn, int kOut>
struct LineBits {
    int in[kIn];
    int out[kOut];
};

// The widest unit of any kernel, in bits (a pair of RGB pixels is 60).
constexpr int kMaxUnitBits = 64;

template <int kIn, int kOut>
ZN_LANES_INLINE LineSet<kIn, kOut> Advanced(LineSet<kIn, kOut> lines, const LineBits<kIn, kOut>& bits,
                                            int units) {
    for (int i = 0; i < kIn; ++i) lines.in[i] += int64_t{units} * bits.in[i] / 8;
    for (int o = 0; o < kOut; ++o) lines.out[o] += int64_t{units} * bits.out[o] / 8;
    return lines;
}

// Blocks of kUnits units in place while `reserve` more units follow each:
// they hold the bytes that the block's loads read beyond its own. block(lines,
// stores) is told by `stores` (Spill or Exact) whether its stores may reach
// past its output: all but the last block may, the next block overwrites.
template <int kUnits, int kIn, int kOut, typename Block>
ZN_LANES_INLINE int WholeBlocks(const LineBits<kIn, kOut>& bits, LineSet<kIn, kOut> lines, int units, int reserve,
                                Block block) {
    int done = 0;
    for (; units - done >= 2 * kUnits + reserve; done += kUnits) {
        block(lines, Spill{});
        lines = Advanced(lines, bits, kUnits);
    }
    if (units - done >= kUnits + reserve) {
        block(lines, Exact{});
        done += kUnits;
    }
    return done;
}

// The bits of `bits` bits from src to dst: whole bytes, and in a last
// partial byte only the bits below the end (the rest of it zero).
ZN_LANES_INLINE void CopyBits(uint8_t* dst, const uint8_t* src, int64_t bits) {
    const auto whole = static_cast<size_t>(bits / 8);
    std::memcpy(dst, src, whole);
    if (bits % 8 != 0) dst[whole] = static_cast<uint8_t>(src[whole] & ((1u << (bits % 8)) - 1));
}

// Converts `units` units of the lines: the any-width walker that new vector
// code uses to finish a line. blocks(lines, n) converts whole
// blocks from the start of lines that hold n units, reading and writing
// only their bytes, and returns the units it converted; it converts at
// least one block of kBlockUnits when given twice as many. What it leaves
// goes through it again from copies padded with zeros, and only the bytes
// of the units left are copied out.
template <int kBlockUnits, int kIn, int kOut, typename Blocks>
ZN_LANES_INLINE void ConvertUnits(const LineBits<kIn, kOut>& bits, LineSet<kIn, kOut> lines, int units,
                                  Blocks blocks) {
    if (units <= 0) return;
    const int done = blocks(lines, units);
    lines = Advanced(lines, bits, done);
    int left = units - done;
    if (left == 0) return;
    constexpr int kStagedUnits = 2 * kBlockUnits;
    constexpr size_t kStagedBytes = kStagedUnits * kMaxUnitBits / 8 + 32;
    alignas(16) uint8_t in[kIn][kStagedBytes];
    // The copies of the output start off the 16-byte grid: the blocks then
    // write them with cached stores, since they are read back at once (a
    // read of bytes still on their way to memory waits for them).
    constexpr int kOffGrid = 8;
    alignas(16) uint8_t out[kOut][kStagedBytes + kOffGrid];
    while (left > 0) {
        const int step = left < kBlockUnits ? left : kBlockUnits;
        LineSet<kIn, kOut> staged;
        for (int i = 0; i < kIn; ++i) {
            std::memset(in[i], 0, kStagedBytes);
            std::memcpy(in[i], lines.in[i], static_cast<size_t>((int64_t{step} * bits.in[i] + 7) / 8));
            staged.in[i] = in[i];
        }
        for (int o = 0; o < kOut; ++o) staged.out[o] = out[o] + kOffGrid;
        blocks(staged, kStagedUnits);
        for (int o = 0; o < kOut; ++o) CopyBits(lines.out[o], out[o] + kOffGrid, int64_t{step} * bits.out[o]);
        lines = Advanced(lines, bits, step);
        left -= step;
    }
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
