// The scalar toolkit of packed 10-bit lines: positions in a stream of
// samples, single-sample access, whole five-byte groups, sequential readers
// and writers, and a reader through aligned words.
//
// Sample k of a stream lies at bits 10k to 10k + 9 counted from the stream's
// first byte. Least significant bit first (Uyvy10, Yuyv10) numbers the bits of
// each byte from bit 0 up; most significant bit first numbers them from bit 7
// down. Four samples fill a five-byte group exactly. Every single-sample
// access touches only the two bytes that hold the sample.
//
// Baseline code only (see media/blocks/README.md): its inline functions are
// not file-local.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/little_endian.h"

namespace Znapi {
namespace Blocks {

constexpr unsigned kSymbol10Mask = 0x3FF;

struct Packed10Cursor {
    uint8_t* byte;  // the byte that holds the sample's first bit
    int bit;        // 0, 2, 4 or 6: the sample's place in its group is bit / 2

    bool AtGroupStart() const { return bit == 0; }

    void Advance(int64_t samples) {
        const int64_t bits = bit + 10 * samples;
        byte += bits >> 3;
        bit = static_cast<int>(bits & 7);
    }
};

inline unsigned ReadSample10(Packed10Cursor at) { return (LoadLe16(at.byte) >> at.bit) & kSymbol10Mask; }

// Changes only the sample's ten bits.
inline void WriteSample10(Packed10Cursor at, unsigned value) {
    const unsigned mask = kSymbol10Mask << at.bit;
    const unsigned window = LoadLe16(at.byte);
    StoreLe16(at.byte, (window & ~mask) | ((value & kSymbol10Mask) << at.bit));
}

// Writes the sample and clears the bits after it in its last byte, so that a
// line that ends inside a byte leaves zeros behind its last sample. Earlier
// samples sharing the first byte are kept.
inline void WriteSample10Ending(Packed10Cursor at, unsigned value) {
    const unsigned keep = (1u << at.bit) - 1;
    StoreLe16(at.byte, (at.byte[0] & keep) | ((value & kSymbol10Mask) << at.bit));
}

// Most significant bit first: the sample's bits run from bit 7 - bit of the
// first byte down. Clears the bits after the sample in its last byte.
inline void WriteSample10MsbEnding(Packed10Cursor at, unsigned value) {
    const int shift = 6 - at.bit;
    const unsigned keep = ~(0xFFFFu >> at.bit) & 0xFFFF;
    const unsigned window = at.byte[0] << 8 | at.byte[1];
    const unsigned merged = (window & keep) | ((value & kSymbol10Mask) << shift);
    at.byte[0] = static_cast<uint8_t>(merged >> 8);
    at.byte[1] = static_cast<uint8_t>(merged);
}

// A five-byte group as the low 40 bits of a number: sample j at bits 10j.
// Assembled in registers: going through a wider variable in memory would stall
// each load on the narrower stores before it.
inline uint64_t LoadGroup10(const uint8_t* p) {
    uint32_t low;
    std::memcpy(&low, p, 4);
    return low | static_cast<uint64_t>(p[4]) << 32;
}

inline void StoreGroup10(uint8_t* p, uint64_t group) {
    const uint32_t low = static_cast<uint32_t>(group);
    std::memcpy(p, &low, 4);
    p[4] = static_cast<uint8_t>(group >> 32);
}

inline uint64_t Group10(unsigned s0, unsigned s1, unsigned s2, unsigned s3) {
    return (s0 & 0x3FFull) | (s1 & 0x3FFull) << 10 | (s2 & 0x3FFull) << 20 | (s3 & 0x3FFull) << 30;
}

inline unsigned GroupSample10(uint64_t group, int j) {
    return static_cast<unsigned>(group >> (10 * j)) & kSymbol10Mask;
}

// The last one to three samples of a line, from a group boundary: each byte
// is written whole, so the bits after the last sample become zero.
template <typename Sample>
void PackLastSamples10(uint8_t* dst, int count, Sample sample) {
    uint64_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= uint64_t{sample(i) & kSymbol10Mask} << (10 * i);
    for (int b = 0; b < (10 * count + 7) / 8; ++b) dst[b] = static_cast<uint8_t>(bits >> (8 * b));
}

// Reads the samples of a line one after another from a cursor position:
// a byte and the phase 0 to 3, the sample's place in its group.
class Packed10Reader {
public:
    explicit Packed10Reader(const uint8_t* byte, int phase = 0) : at_{const_cast<uint8_t*>(byte), 2 * phase} {}

    unsigned Next() {
        const unsigned sample = ReadSample10(at_);
        at_.Advance(1);
        return sample;
    }

    const uint8_t* byte() const { return at_.byte; }
    int phase() const { return at_.bit / 2; }

private:
    Packed10Cursor at_;  // read only
};

// Writes samples one after another as WriteSample10Ending does: the bits
// after each sample in its last byte become zero, ready for the next.
class Packed10Writer {
public:
    explicit Packed10Writer(uint8_t* byte, int phase = 0) : at_{byte, 2 * phase} {}

    void Put(unsigned sample) {
        WriteSample10Ending(at_, sample);
        at_.Advance(1);
    }

    uint8_t* byte() const { return at_.byte; }
    int phase() const { return at_.bit / 2; }

private:
    Packed10Cursor at_;
};

// Reads sample k of a line through the aligned 8-byte words that hold its
// bits, joining two words when a sample straddles them. It may read bytes
// before the line's first byte and after its last one, but only inside the
// aligned words that hold line bytes: callers keep those readable.
class AlignedBitReader10 {
public:
    explicit AlignedBitReader10(const uint8_t* line)
        : words_(reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(line) & ~uintptr_t{7})),
          firstBit_(8 * static_cast<int64_t>(reinterpret_cast<uintptr_t>(line) & 7)) {}

    unsigned Get(int64_t k) const {
        const int64_t bit = firstBit_ + 10 * k;
        const uint8_t* word = words_ + 8 * (bit >> 6);
        const int shift = static_cast<int>(bit & 63);
        uint64_t bits = LoadLe64(word) >> shift;
        if (shift > 64 - 10) bits |= LoadLe64(word + 8) << (64 - shift);
        return static_cast<unsigned>(bits) & kSymbol10Mask;
    }

private:
    const uint8_t* words_;
    int64_t firstBit_;
};

}  // namespace Blocks
}  // namespace Znapi
