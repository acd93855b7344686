// Positions in a stream of packed 10-bit samples and single-sample access.
//
// Sample k of a stream lies at bits 10k to 10k + 9 counted from the stream's
// first byte. Least significant bit first (Uyvy10, Yuyv10) numbers the bits of
// each byte from bit 0 up; most significant bit first numbers them from bit 7
// down. Four samples fill a five-byte group exactly. Every access here touches
// only the two bytes that hold the sample.
//
// Compiled for the baseline processor only: vector files keep their own
// helpers.
#pragma once

#include <cstdint>
#include <cstring>

namespace Znapi {
namespace Qlx1_0 {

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

inline unsigned LoadLe16(const uint8_t* p) { return p[0] | p[1] << 8; }

inline void StoreLe16(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Four or eight bytes as a little-endian number, at any address.
inline uint32_t LoadLe32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint64_t LoadLe64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void StoreLe64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

inline unsigned ReadSample10(Packed10Cursor at) { return (LoadLe16(at.byte) >> at.bit) & 0x3FF; }

// Changes only the sample's ten bits.
inline void WriteSample10(Packed10Cursor at, unsigned value) {
    const unsigned mask = 0x3FFu << at.bit;
    const unsigned window = LoadLe16(at.byte);
    StoreLe16(at.byte, (window & ~mask) | ((value & 0x3FF) << at.bit));
}

// Writes the sample and clears the bits after it in its last byte, so that a
// line that ends inside a byte leaves zeros behind its last sample. Earlier
// samples sharing the first byte are kept.
inline void WriteSample10Ending(Packed10Cursor at, unsigned value) {
    const unsigned keep = (1u << at.bit) - 1;
    const unsigned window = LoadLe16(at.byte);
    StoreLe16(at.byte, (window & keep) | ((value & 0x3FF) << at.bit));
}

// Most significant bit first: the sample's bits run from bit 7 - bit of the
// first byte down. Clears the bits after the sample in its last byte.
inline void WriteSample10MsbEnding(Packed10Cursor at, unsigned value) {
    const int shift = 6 - at.bit;
    const unsigned keep = ~(0xFFFFu >> at.bit) & 0xFFFF;
    const unsigned window = at.byte[0] << 8 | at.byte[1];
    const unsigned merged = (window & keep) | ((value & 0x3FF) << shift);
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
    return static_cast<unsigned>(group >> (10 * j)) & 0x3FF;
}

}  // namespace Qlx1_0
}  // namespace Znapi
