// Built for SSSE3 (its name says so; see media/blocks/README.md).
//
// A block takes sixteen groups of four line symbols: 64 line symbols, and
// sixteen symbols (twenty bytes) of every stream. The shared run-place
// moves (media/blocks/lanes.h) turn the line's registers into one register
// of eight samples per stream and back. Every load and store stays inside
// the block's own bytes, so whole blocks run in place up to the line's last
// one, and the walker of media/blocks/line_units.h converts the rest.
#include <tmmintrin.h>

#include <cstring>

#include "media/pixelconv/kernels/multiplex_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

using Blocks::InterleaveRunPlaces;
using Blocks::TransposeRunPlaces;

constexpr int kBlockGroups = 16;
// The second pair of groups of a ten-byte chunk, read from six bytes in by
// a load that ends with the chunk.
constexpr Blocks::LaneOrder kSamplesFrom6 = Blocks::Skipping(Blocks::kSamplesInOrder, 6);

// Eight samples from each of the 20 bytes at p.
ZN_LANES_INLINE void SixteenSamples(const uint8_t* p, __m128i& first, __m128i& second) {
    first = Blocks::Samples(Blocks::Load16(p), Blocks::kSamplesInOrder);
    second = Blocks::Samples(Blocks::Load16(p + 4), kSamplesFrom6);
}

// Sixteen samples, eight in each register, as the 20 packed bytes at p.
ZN_LANES_INLINE void StoreSixteen(uint8_t* p, __m128i first, __m128i second) {
    const __m128i low = Blocks::PackedLsbFirst(first);
    const __m128i high = Blocks::PackedLsbFirst(second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(low, _mm_slli_si128(high, 10)));
    const int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(high, 6));
    std::memcpy(p + 16, &last, 4);
}

// The line side of the multiplexing conversions: packed 10-bit symbols, or
// 16-bit words holding them in their low ten bits (the upper six bits are
// ignored on input and written as zero).
enum class LineSide { Packed10, Words16 };

// ByRunPlace reads eight groups
// (32 line symbols) from p into four registers of eight symbols ordered by
// run place (kRunPlaces); Store writes 64 line symbols, eight registers of
// eight in line order, streamed where the caller found the line aligned.
template <LineSide kSide>
struct Line;

template <>
struct Line<LineSide::Packed10> {
    static constexpr int kGroupBits = 40;
    static constexpr int kHalfBytes = 40;
    ZN_LANES_INLINE static void ByRunPlace(const uint8_t* p, __m128i v[4]) {
        v[0] = Blocks::Samples(Blocks::Load16(p), Blocks::kRunPlaces);
        v[1] = Blocks::Samples(Blocks::Load16(p + 10), Blocks::kRunPlaces);
        v[2] = Blocks::Samples(Blocks::Load16(p + 20), Blocks::kRunPlaces);
        v[3] = Blocks::Samples(Blocks::Load16(p + 24), Blocks::kRunPlacesFrom6);
    }
    ZN_LANES_INLINE static void Store(uint8_t* p, const __m128i (&symbols)[8], bool streaming) {
        __m128i chunks[8];
        for (int c = 0; c < 8; ++c) chunks[c] = Blocks::PackedLsbFirst(symbols[c]);
        Blocks::StoreEightChunks10(p, chunks, streaming);
    }
};

template <>
struct Line<LineSide::Words16> {
    static constexpr int kGroupBits = 64;
    static constexpr int kHalfBytes = 64;
    ZN_LANES_INLINE static void ByRunPlace(const uint8_t* p, __m128i v[4]) {
        const __m128i byPlace = _mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
        for (int r = 0; r < 4; ++r) v[r] = _mm_shuffle_epi8(Blocks::LowTenBits(Blocks::Load16(p + 16 * r)), byPlace);
    }
    ZN_LANES_INLINE static void Store(uint8_t* p, const __m128i (&symbols)[8], bool streaming) {
        for (int r = 0; r < 8; ++r) Blocks::Store16(p + 16 * r, symbols[r], streaming);
    }
};

// The line's groups: whole groups of eight symbols (two groups), or of
// sixteen for the two-sample interleave.
ZN_LANES_INLINE int Groups(int lineSymbols, int wholeSymbols) {
    return lineSymbols > 0 ? lineSymbols / wholeSymbols * wholeSymbols / 4 : 0;
}

// The samples of the block's line by stream, sixteen of each in two
// registers: stream[s][h] holds those of half h.
template <LineSide kSide>
ZN_LANES_INLINE void LineByStream(const uint8_t* line, __m128i (&stream)[4][2]) {
    for (int h = 0; h < 2; ++h) {
        __m128i v[4];
        Line<kSide>::ByRunPlace(line + h * Line<kSide>::kHalfBytes, v);
        TransposeRunPlaces(v);
        for (int place = 0; place < 4; ++place) stream[kStreamOfRunPlace[place]][h] = v[place];
    }
}

// Sixteen samples of each stream, eight a register, to the block's line.
template <LineSide kSide>
ZN_LANES_INLINE void StoreByStream(uint8_t* line, const __m128i (&stream)[4][2]) {
    __m128i symbols[8];
    for (int h = 0; h < 2; ++h) {
        InterleaveRunPlaces(stream[0][h], stream[1][h], stream[2][h], stream[3][h], symbols + 4 * h);
    }
    Line<kSide>::Store(line, symbols, Blocks::Aligned16(line));
}

template <LineSide kSide>
int32_t Demux4k(const PixelConversionJob* job) {
    const LineBits<1, 4> bits = {{Line<kSide>::kGroupBits}, {10, 10, 10, 10}};
    const LineSet<1, 4> lines = {
        {job->in[0].lines[0]},
        {job->out[0].lines[0], job->out[0].lines[1], job->out[0].lines[2], job->out[0].lines[3]}};
    auto blocks = [&](LineSet<1, 4> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<1, 4>& block, auto) {
            __m128i stream[4][2];
            LineByStream<kSide>(block.in[0], stream);
            for (int s = 0; s < 4; ++s) StoreSixteen(block.out[s], stream[s][0], stream[s][1]);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, Groups(job->in[0].numSymbols, 8), blocks);
    return 0;
}

template <LineSide kSide>
int32_t Mux4k(const PixelConversionJob* job) {
    const LineBits<4, 1> bits = {{10, 10, 10, 10}, {Line<kSide>::kGroupBits}};
    const LineSet<4, 1> lines = {
        {job->in[0].lines[0], job->in[0].lines[1], job->in[0].lines[2], job->in[0].lines[3]},
        {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<4, 1> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<4, 1>& block, auto) {
            __m128i stream[4][2];
            for (int s = 0; s < 4; ++s) SixteenSamples(block.in[s], stream[s][0], stream[s][1]);
            StoreByStream<kSide>(block.out[0], stream);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, Groups(job->out[0].numSymbols, 8), blocks);
    _mm_sfence();
    return 0;
}

// Two-sample interleave: stream line t0 holds runs of four symbols of s0
// and s1 in turn, t1 those of s2 and s3. A block takes twenty bytes of each
// stream's symbols, forty of each stream line.
template <LineSide kSide>
int32_t Demux2si(const PixelConversionJob* job) {
    const LineBits<1, 2> bits = {{Line<kSide>::kGroupBits}, {20, 20}};
    const LineSet<1, 2> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0], job->out[0].lines[1]}};
    auto blocks = [&](LineSet<1, 2> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<1, 2>& block, auto) {
            __m128i stream[4][2];
            LineByStream<kSide>(block.in[0], stream);
            for (int t = 0; t < 2; ++t) {
                const __m128i(&even)[2] = stream[2 * t];
                const __m128i(&odd)[2] = stream[2 * t + 1];
                uint8_t* out = block.out[t];
                StoreSixteen(out, _mm_unpacklo_epi64(even[0], odd[0]), _mm_unpackhi_epi64(even[0], odd[0]));
                StoreSixteen(out + 20, _mm_unpacklo_epi64(even[1], odd[1]), _mm_unpackhi_epi64(even[1], odd[1]));
            }
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, Groups(job->in[0].numSymbols, 16), blocks);
    return 0;
}

template <LineSide kSide>
int32_t Mux2si(const PixelConversionJob* job) {
    const LineBits<2, 1> bits = {{20, 20}, {Line<kSide>::kGroupBits}};
    const LineSet<2, 1> lines = {{job->in[0].lines[0], job->in[0].lines[1]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<2, 1> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<2, 1>& block, auto) {
            __m128i stream[4][2];
            for (int t = 0; t < 2; ++t) {
                // Runs of four of the even stream in the low lanes, of the
                // odd one in the high lanes.
                __m128i runs[4];
                SixteenSamples(block.in[t], runs[0], runs[1]);
                SixteenSamples(block.in[t] + 20, runs[2], runs[3]);
                for (int h = 0; h < 2; ++h) {
                    stream[2 * t][h] = _mm_unpacklo_epi64(runs[2 * h], runs[2 * h + 1]);
                    stream[2 * t + 1][h] = _mm_unpackhi_epi64(runs[2 * h], runs[2 * h + 1]);
                }
            }
            StoreByStream<kSide>(block.out[0], stream);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, Groups(job->out[0].numSymbols, 16), blocks);
    _mm_sfence();
    return 0;
}

}  // namespace

int32_t Demux4k_Uyvy10(const PixelConversionJob* job) { return Demux4k<LineSide::Packed10>(job); }
int32_t Demux4k_Uyvy16_Uyvy10(const PixelConversionJob* job) { return Demux4k<LineSide::Words16>(job); }
int32_t Mux4k_Uyvy10(const PixelConversionJob* job) { return Mux4k<LineSide::Packed10>(job); }
int32_t Mux4k_Uyvy10_Uyvy16(const PixelConversionJob* job) { return Mux4k<LineSide::Words16>(job); }
int32_t Demux4k2si_Uyvy10(const PixelConversionJob* job) { return Demux2si<LineSide::Packed10>(job); }
int32_t Demux4k2si_Uyvy16_Uyvy10(const PixelConversionJob* job) { return Demux2si<LineSide::Words16>(job); }
int32_t Mux4k2si_Uyvy10(const PixelConversionJob* job) { return Mux2si<LineSide::Packed10>(job); }
int32_t Mux4k2si_Uyvy10_Uyvy16(const PixelConversionJob* job) { return Mux2si<LineSide::Words16>(job); }

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
