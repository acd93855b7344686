// The tests' reference for where samples lie: bit by bit, written without
// the library's helpers, so that it can judge them.
#pragma once

#include <cstdint>

#include "media/transform/mx_plane_descr.h"

namespace zntest {

enum class Encoding {
    Bytes,        // one byte per sample
    Words,        // one little-endian 16-bit word per sample
    Packed10,     // sample k at bits 10k to 10k + 9, least significant bit first
    Packed10Msb,  // the same, most significant bit first
    V210,         // sample 3k + f in bits 10f to 10f + 9 of little-endian word k
};

// Sample k counted from base (16-bit words whole, unmasked).
unsigned GetSample(Encoding encoding, const uint8_t* base, int64_t k);

// Changes only sample k's bits, except that field 0 of a V210 word starts
// the word: its other bits become zero.
void PutSample(Encoding encoding, uint8_t* base, int64_t k, unsigned value);

// Clears the bits after sample k in the byte that holds its last bit.
void ClearRestOfByte(Encoding encoding, uint8_t* base, int64_t k);

// Bytes that samples 0 to n - 1 reach into (whole words for V210).
int64_t BytesSpanned(Encoding encoding, int64_t n);

// One plane as the reference sees it, under the pitch rule of the packing,
// copy and V210 operations: a positive Pitch puts line i at Data + i * Pitch,
// any other Pitch puts it samplesPerLine samples after the previous line
// (back to back: in a packed stream a line may start inside a byte). For the
// operations whose Pitch -1 selects a line distance, defaultDistance holds it
// and line i lies at Data + i * defaultDistance.
struct ModelPlane {
    Znapi::Qlx1_0::MxPlaneDescr descr;
    Encoding encoding;
    int64_t samplesPerLine;
    int width;  // the width the case was made for (not a decoy)
    int lines;  // the lines the operation covers
    int64_t defaultDistance = 0;

    unsigned Get(int line, int64_t k) const;
    void Put(int line, int64_t k, unsigned value) const;
    void ClearRestOfByte(int line, int64_t k) const;

private:
    int64_t LineDistance() const;  // 0 for lines back to back
    uint8_t* LineBase(int line) const;
    int64_t LineSample(int line, int64_t k) const;
};

}  // namespace zntest
