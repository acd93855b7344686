/*
 * Portable scalar conversions between packed 10-bit symbols and 8-bit bytes or 16-bit
 * little-endian words. ConvertPlanes applies one line conversion per plane, and each Cnv entry
 * point pairs it with a line conversion and returns 0. The AVX2 level also calls ConvertPlanes and
 * finishes its line tails with these conversions.
 */
#include "media/pixelconv/kernels/bit_depth_kernels.h"

#include <algorithm>

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

// Symbols mapped to the packed line: whole groups, then the rest byte by
// byte. Every symbol is cut to ten bits first, so a wider input value cannot
// reach its neighbours.
template <typename Symbol>
void PackSymbols10(uint8_t* dst, int count, Symbol symbol) {
    // Each group of four symbols fills five bytes. For a count of 10, two groups fill 10 bytes and
    // PackLastSamples10 writes the last two symbols from dst offset 10.
    int k = 0;
    for (; count - k >= 4; k += 4, dst += 5) {
        Blocks::StoreGroup10(dst, Blocks::Group10(symbol(k), symbol(k + 1), symbol(k + 2), symbol(k + 3)));
    }
    Blocks::PackLastSamples10(dst, count - k, [&](int i) { return symbol(k + i); });
}

}  // namespace

void ConvertPlanes(const PixelConversionJob* job, LineConversion convert) {
    // Planes beyond the third are ignored, and a plane with no symbols is skipped. Only lines[0]
    // of each plane is converted.
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        if (count > 0) convert(job->in[plane].lines[0], job->out[plane].lines[0], count);
    }
}

void Packed10ToWords(const uint8_t* src, uint8_t* dst, int count) {
    const int groups = count / 4;
    for (int j = 0; j < groups; ++j) {
        const uint64_t group = Blocks::LoadGroup10(src + 5 * j);
        for (int i = 0; i < 4; ++i) StoreLe16(dst + 8 * j + 2 * i, Blocks::GroupSample10(group, i));
    }
    // The reader starts at the line, not after the groups, because Get takes the symbol's index in
    // the whole line. For a count of 10 it reads symbols 8 and 9.
    const Blocks::AlignedBitReader10 rest(src);
    for (int k = 4 * groups; k < count; ++k) StoreLe16(dst + 2 * k, rest.Get(k));
}

void Packed10ToBytes(const uint8_t* src, uint8_t* dst, int count) {
    const int groups = count / 4;
    for (int j = 0; j < groups; ++j) {
        const uint64_t group = Blocks::LoadGroup10(src + 5 * j);
        // Shifting right by 2 keeps the top eight of the ten bits, so 0x3FF gives 0xFF.
        for (int i = 0; i < 4; ++i) dst[4 * j + i] = static_cast<uint8_t>(Blocks::GroupSample10(group, i) >> 2);
    }
    Blocks::Packed10Reader rest(src + 5 * groups);
    for (int k = 4 * groups; k < count; ++k) dst[k] = static_cast<uint8_t>(rest.Next() >> 2);
}

void WordsToPacked10(const uint8_t* src, uint8_t* dst, int count) {
    PackSymbols10(dst, count, [src](int k) { return LoadLe16(src + 2 * k) & 0x3FFu; });
}

void BytesToPacked10(const uint8_t* src, uint8_t* dst, int count) {
    // The byte becomes the top eight bits of the symbol, so 0xFF gives 0x3FC.
    PackSymbols10(dst, count, [src](int k) { return unsigned{src[k]} << 2; });
}

int32_t Cnv10_16(const PixelConversionJob* job) {
    ConvertPlanes(job, Packed10ToWords);
    return 0;
}

int32_t Cnv10_8(const PixelConversionJob* job) {
    ConvertPlanes(job, Packed10ToBytes);
    return 0;
}

int32_t Cnv16_10(const PixelConversionJob* job) {
    ConvertPlanes(job, WordsToPacked10);
    return 0;
}

int32_t Cnv8_10(const PixelConversionJob* job) {
    ConvertPlanes(job, BytesToPacked10);
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
