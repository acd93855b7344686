// SSSE3 blocks of packed 10-bit lines: to and from 8-bit and 16-bit samples,
// pair swaps, bit order and V210 words. Only processors with SSSE3 may call
// them.
//
// Packed 10-bit: sample k at bits 10k to 10k + 9, least significant bit
// first, four samples in a five-byte group. V210: three samples per
// little-endian 32-bit word at bits 0-9, 10-19 and 20-29, bits 30-31 zero.
//
// Every function takes line pointers and the number of samples (or pixels)
// left in the line, starting at a group boundary of each packed side and a
// word boundary of each V210 side. It converts whole blocks from the start,
// never reads or writes a byte beyond those samples, and returns how many
// samples (or pixels) it converted; the caller converts the rest. Outputs on
// 16-byte-aligned addresses are written with non-temporal stores where they
// fill whole 64-byte lines (chunk_stores.h), and no store fence: the caller
// orders them before another thread reads them.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Blocks {
namespace Ssse3 {

// Every sample as a 16-bit little-endian word (zero-extended).
int Unpack10To16(const uint8_t* src, uint8_t* dst, int samples);
// The same with the two samples of every pair swapped (samples is even).
int Unpack10To16PairsSwapped(const uint8_t* src, uint8_t* dst, int samples);

// The top eight bits of every sample, one byte each (value >> 2).
int Unpack10To8(const uint8_t* src, uint8_t* dst, int samples);
// The same with the two samples of every pair swapped (samples is even).
int Unpack10To8PairsSwapped(const uint8_t* src, uint8_t* dst, int samples);

// The low ten bits of every 16-bit little-endian word, packed.
int Pack16To10(const uint8_t* src, uint8_t* dst, int samples);
// 4:2:2 planes of 16-bit words to one packed line Cb Y Cr Y ...: the chroma
// plane holds Cb and Cr alternating, or they come from a plane each. Counts
// pixels; only the low ten bits of each word are taken.
int PackTwoPlanes16To10(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, int pixels);
int PackThreePlanes16To10(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                          int pixels);

// Packed to packed, from and to a group boundary: the two samples of every
// pair swapped (whole groups only: samples is a multiple of four); or the
// samples of every group packed most significant bit first.
int SwapPairs10(const uint8_t* src, uint8_t* dst, int samples);
int Packed10LsbToMsb(const uint8_t* src, uint8_t* dst, int samples);

// Twelve samples: 15 packed bytes to four V210 words and back. Bits 30-31 of
// the source words are ignored.
int Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int samples);
int V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int samples);

}  // namespace Ssse3
}  // namespace Blocks
}  // namespace Znapi
