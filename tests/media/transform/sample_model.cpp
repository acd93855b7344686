/*
 * Locates every sample bit by bit. AddressOf maps bit b of sample k to a byte and a bit for each
 * encoding, and the sample readers, writers and sizes are all built on it one bit at a time.
 * ModelPlane turns a line and sample into a base pointer and a sample index: with a positive line
 * distance each line gets its own base, otherwise all lines start from Data and samples count on
 * through the lines.
 */
#include "tests/media/transform/sample_model.h"

namespace zntest {
namespace {

// The address of bit b of sample k: byte and bit within the byte.
struct BitAddress {
    int64_t byte;
    int bit;
};

BitAddress AddressOf(Encoding encoding, int64_t k, int b) {
    switch (encoding) {
        case Encoding::Bytes:
            return {k, b};
        case Encoding::Words:
            return {2 * k + b / 8, b % 8};
        case Encoding::Packed10: {
            // For example, sample 1 bit 0 is stream bit 10, so byte 1, bit 2.
            const int64_t p = 10 * k + b;
            return {p / 8, static_cast<int>(p % 8)};
        }
        case Encoding::Packed10Msb: {
            // The sample's most significant bit comes first in the stream.
            const int64_t p = 10 * k + (9 - b);
            // Stream bit 0 is bit 7 of its byte, so sample 0's bit 9 lands at byte 0, bit 7.
            return {p / 8, 7 - static_cast<int>(p % 8)};
        }
        case Encoding::V210: {
            // Three 10-bit fields fill 30 bits of each 32-bit word; sample 4 bit 0 is bit 42, so
            // byte 5, bit 2.
            const int64_t p = 32 * (k / 3) + 10 * (k % 3) + b;
            return {p / 8, static_cast<int>(p % 8)};
        }
    }
    // Reached only for a value outside the enumerators.
    return {0, 0};
}

int BitsPerSample(Encoding encoding) {
    switch (encoding) {
        case Encoding::Bytes:
            return 8;
        case Encoding::Words:
            return 16;
        default:
            return 10;
    }
}

bool GetBit(const uint8_t* base, BitAddress a) { return (base[a.byte] >> a.bit) & 1; }

void SetBit(uint8_t* base, BitAddress a, bool on) {
    const uint8_t mask = static_cast<uint8_t>(1u << a.bit);
    base[a.byte] = static_cast<uint8_t>(on ? base[a.byte] | mask : base[a.byte] & ~mask);
}

}  // namespace

unsigned GetSample(Encoding encoding, const uint8_t* base, int64_t k) {
    unsigned value = 0;
    for (int b = 0; b < BitsPerSample(encoding); ++b) {
        if (GetBit(base, AddressOf(encoding, k, b))) value |= 1u << b;
    }
    return value;
}

void PutSample(Encoding encoding, uint8_t* base, int64_t k, unsigned value) {
    // Putting field 0 zeroes the whole word, so fields 1 and 2 of that word must be put after it
    // or they are lost.
    if (encoding == Encoding::V210 && k % 3 == 0) {
        for (int b = 0; b < 32; ++b) SetBit(base, {4 * (k / 3) + b / 8, b % 8}, false);
    }
    for (int b = 0; b < BitsPerSample(encoding); ++b) {
        SetBit(base, AddressOf(encoding, k, b), (value >> b) & 1);
    }
}

void ClearRestOfByte(Encoding encoding, uint8_t* base, int64_t k) {
    // The last bit in stream order is bit 0 for the most-significant-first
    // stream and bit 9 otherwise; the bits after it lie above it (below it for
    // the most-significant-first stream) in the same byte.
    const bool msbFirst = encoding == Encoding::Packed10Msb;
    const BitAddress last = AddressOf(encoding, k, msbFirst ? 0 : BitsPerSample(encoding) - 1);
    if (msbFirst) {
        for (int bit = last.bit - 1; bit >= 0; --bit) SetBit(base, {last.byte, bit}, false);
    } else {
        for (int bit = last.bit + 1; bit < 8; ++bit) SetBit(base, {last.byte, bit}, false);
    }
}

int64_t BytesSpanned(Encoding encoding, int64_t n) {
    if (n <= 0) return 0;
    // Whole words: four samples need two words, so 8 bytes.
    if (encoding == Encoding::V210) return (n + 2) / 3 * 4;
    const int lastBit = encoding == Encoding::Packed10Msb ? 0 : BitsPerSample(encoding) - 1;
    // Packed10 with three samples ends at bit 29, in byte 3, so 4 bytes.
    return AddressOf(encoding, n - 1, lastBit).byte + 1;
}

int64_t ModelPlane::LineDistance() const {
    if (descr.Pitch > 0) return descr.Pitch;
    // A zero Pitch or a negative one other than -1 gives 0, which means lines back to back.
    return descr.Pitch == -1 ? defaultDistance : 0;
}

uint8_t* ModelPlane::LineBase(int line) const {
    return descr.Data + static_cast<int64_t>(line) * LineDistance();
}

int64_t ModelPlane::LineSample(int line, int64_t k) const {
    return LineDistance() > 0 ? k : line * samplesPerLine + k;
}

unsigned ModelPlane::Get(int line, int64_t k) const {
    return GetSample(encoding, LineBase(line), LineSample(line, k));
}

void ModelPlane::Put(int line, int64_t k, unsigned value) const {
    PutSample(encoding, LineBase(line), LineSample(line, k), value);
}

void ModelPlane::ClearRestOfByte(int line, int64_t k) const {
    zntest::ClearRestOfByte(encoding, LineBase(line), LineSample(line, k));
}

}  // namespace zntest
