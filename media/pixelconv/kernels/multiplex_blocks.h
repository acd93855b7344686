// The multiplexing conversions of the vector levels, written once for SSSE3
// and AVX2 over the lane template (media/blocks/lanes.h).
//
// A block half takes sixteen groups of four line symbols: 64 line symbols,
// and sixteen symbols (twenty bytes) of every stream; an AVX2 block's upper
// half takes the next sixteen groups. The shared run-place moves turn the
// line's registers into one register of eight samples per stream and back.
// Every load and store stays inside the block's own bytes, so whole blocks
// run in place up to the line's last one, and the walker of
// media/blocks/line_units.h converts the rest.
//
// Included by the vector files only.
#pragma once

#include "media/pixelconv/kernels/multiplex_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

constexpr int kHalfGroups = 16;
// Bytes of a stream's sixteen symbols in a block half.
constexpr int kStreamHalfBytes = 20;
// Bytes of a two-sample-interleave stream line in a block half.
constexpr int kStreamLineHalfBytes = 2 * kStreamHalfBytes;
// The second pair of groups of a ten-byte chunk, read from six bytes in by
// a load that ends with the chunk.
constexpr Blocks::LaneOrder kSamplesFrom6 = Blocks::Skipping(Blocks::kSamplesInOrder, 6);

// Lane half k of a register (the register itself for SSSE3).
template <class V>
ZN_LANES_INLINE __m128i HalfOf(typename V::Reg v, int k) {
    if constexpr (V::kHalves == 1) {
        return v;
    } else {
        return k == 0 ? V::Low(v) : V::High(v);
    }
}

// Sixteen samples from the 20 bytes at p (each half's at p + half), eight
// in each register.
template <class V>
ZN_LANES_INLINE void SixteenSamples(const uint8_t* p, int half, typename V::Reg& first, typename V::Reg& second) {
    first = Blocks::Samples(V::Load16(p, half), Blocks::kSamplesInOrder);
    second = Blocks::Samples(V::Load16(p + 4, half), kSamplesFrom6);
}

// The line side of the multiplexing conversions: packed 10-bit symbols, or
// 16-bit words holding them in their low ten bits (the upper six bits are
// ignored on input and written as zero).
enum class LineSide { Packed10, Words16 };

// ByRunPlace reads eight groups (32 line symbols) from p into four
// registers of eight symbols ordered by run place (kRunPlaces); Store
// writes 64 line symbols, eight registers of eight in line order: packed
// chunks with plain stores that may spill where `stores` allows (fitting
// them into aligned vectors for streaming cost more shuffles than the
// streaming saved), words streamed where the line is aligned. kHalfBytes is
// a block half's share of the line.
template <class V, LineSide kSide>
struct Line;

template <class V>
struct Line<V, LineSide::Packed10> {
    static constexpr int kGroupBits = 40;
    static constexpr int kHalfBytes = 80;
    ZN_LANES_INLINE static void ByRunPlace(const uint8_t* p, typename V::Reg v[4]) {
        v[0] = Blocks::Samples(V::Load16(p, kHalfBytes), Blocks::kRunPlaces);
        v[1] = Blocks::Samples(V::Load16(p + 10, kHalfBytes), Blocks::kRunPlaces);
        v[2] = Blocks::Samples(V::Load16(p + 20, kHalfBytes), Blocks::kRunPlaces);
        v[3] = Blocks::Samples(V::Load16(p + 24, kHalfBytes), Blocks::kRunPlacesFrom6);
    }
    template <class Stores>
    ZN_LANES_INLINE static void Store(uint8_t* p, const typename V::Reg (&symbols)[8], Stores stores) {
        WriteChunks10<V>(p, kHalfBytes, symbols, stores);
    }
};

template <class V>
struct Line<V, LineSide::Words16> {
    static constexpr int kGroupBits = 64;
    static constexpr int kHalfBytes = 128;
    ZN_LANES_INLINE static void ByRunPlace(const uint8_t* p, typename V::Reg v[4]) {
        alignas(16) static constexpr int8_t kByPlace[16] = {0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15};
        for (int r = 0; r < 4; ++r) {
            v[r] = V::Shuffle(Blocks::LowTenBits(V::Load16(p + 16 * r, kHalfBytes)), V::Table(kByPlace));
        }
    }
    template <class Stores>
    ZN_LANES_INLINE static void Store(uint8_t* p, const typename V::Reg (&symbols)[8], Stores) {
        const bool streaming = Blocks::Aligned16(p);
        for (int k = 0; k < V::kHalves; ++k) {
            for (int r = 0; r < 8; ++r) Blocks::Store16(p + k * kHalfBytes + 16 * r, HalfOf<V>(symbols[r], k), streaming);
        }
    }
};

// The line's groups: whole groups of eight symbols (two groups), or of
// sixteen for the two-sample interleave.
ZN_LANES_INLINE int MultiplexedGroups(int lineSymbols, int wholeSymbols) {
    return lineSymbols > 0 ? lineSymbols / wholeSymbols * wholeSymbols / 4 : 0;
}

// The samples of the block's line by stream: stream[s][h] holds those of
// groups 8h to 8h + 7 of each block half.
template <class V, LineSide kSide>
ZN_LANES_INLINE void LineByStream(const uint8_t* line, typename V::Reg (&stream)[4][2]) {
    for (int h = 0; h < 2; ++h) {
        typename V::Reg v[4];
        Line<V, kSide>::ByRunPlace(line + h * Line<V, kSide>::kHalfBytes / 2, v);
        Blocks::TransposeRunPlaces(v);
        for (int place = 0; place < 4; ++place) stream[kStreamOfRunPlace[place]][h] = v[place];
    }
}

// The streams' samples, as LineByStream gives them, to the block's line.
template <class V, LineSide kSide, class Stores>
ZN_LANES_INLINE void StoreByStream(uint8_t* line, const typename V::Reg (&stream)[4][2], Stores stores) {
    typename V::Reg symbols[8];
    for (int h = 0; h < 2; ++h) {
        Blocks::InterleaveRunPlaces(stream[0][h], stream[1][h], stream[2][h], stream[3][h], symbols + 4 * h);
    }
    Line<V, kSide>::Store(line, symbols, stores);
}

template <class V, LineSide kSide>
ZN_LANES_INLINE void Demux4kLine(const PixelConversionJob* job) {
    constexpr int kBlockGroups = V::kHalves * kHalfGroups;
    const LineBits<1, 4> bits = {{Line<V, kSide>::kGroupBits}, {10, 10, 10, 10}};
    const LineSet<1, 4> lines = {
        {job->in[0].lines[0]},
        {job->out[0].lines[0], job->out[0].lines[1], job->out[0].lines[2], job->out[0].lines[3]}};
    auto blocks = [&](LineSet<1, 4> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<1, 4>& block, auto stores) {
            typename V::Reg stream[4][2];
            LineByStream<V, kSide>(block.in[0], stream);
            for (int s = 0; s < 4; ++s) WriteChunks10<V>(block.out[s], kStreamHalfBytes, stream[s], stores);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->in[0].numSymbols, 8), blocks);
}

template <class V, LineSide kSide>
ZN_LANES_INLINE void Mux4kLine(const PixelConversionJob* job) {
    constexpr int kBlockGroups = V::kHalves * kHalfGroups;
    const LineBits<4, 1> bits = {{10, 10, 10, 10}, {Line<V, kSide>::kGroupBits}};
    const LineSet<4, 1> lines = {
        {job->in[0].lines[0], job->in[0].lines[1], job->in[0].lines[2], job->in[0].lines[3]},
        {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<4, 1> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<4, 1>& block, auto stores) {
            typename V::Reg stream[4][2];
            for (int s = 0; s < 4; ++s) SixteenSamples<V>(block.in[s], kStreamHalfBytes, stream[s][0], stream[s][1]);
            StoreByStream<V, kSide>(block.out[0], stream, stores);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->out[0].numSymbols, 8), blocks);
}

// Two-sample interleave: stream line t0 holds runs of four symbols of s0
// and s1 in turn, t1 those of s2 and s3; a block half takes forty bytes of
// each stream line.
template <class V, LineSide kSide>
ZN_LANES_INLINE void Demux2siLine(const PixelConversionJob* job) {
    constexpr int kBlockGroups = V::kHalves * kHalfGroups;
    const LineBits<1, 2> bits = {{Line<V, kSide>::kGroupBits}, {20, 20}};
    const LineSet<1, 2> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0], job->out[0].lines[1]}};
    auto blocks = [&](LineSet<1, 2> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<1, 2>& block, auto stores) {
            typename V::Reg stream[4][2];
            LineByStream<V, kSide>(block.in[0], stream);
            for (int t = 0; t < 2; ++t) {
                const auto& even = stream[2 * t];
                const auto& odd = stream[2 * t + 1];
                WriteChunks10<V>(block.out[t], kStreamLineHalfBytes,
                                 {V::UnpackLo64(even[0], odd[0]), V::UnpackHi64(even[0], odd[0]),
                                  V::UnpackLo64(even[1], odd[1]), V::UnpackHi64(even[1], odd[1])},
                                 stores);
            }
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->in[0].numSymbols, 16), blocks);
}

template <class V, LineSide kSide>
ZN_LANES_INLINE void Mux2siLine(const PixelConversionJob* job) {
    constexpr int kBlockGroups = V::kHalves * kHalfGroups;
    const LineBits<2, 1> bits = {{20, 20}, {Line<V, kSide>::kGroupBits}};
    const LineSet<2, 1> lines = {{job->in[0].lines[0], job->in[0].lines[1]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<2, 1> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<2, 1>& block, auto stores) {
            typename V::Reg stream[4][2];
            for (int t = 0; t < 2; ++t) {
                // Runs of four of the even stream in the low 64-bit lanes,
                // of the odd one in the high ones.
                typename V::Reg runs[4];
                SixteenSamples<V>(block.in[t], kStreamLineHalfBytes, runs[0], runs[1]);
                SixteenSamples<V>(block.in[t] + kStreamHalfBytes, kStreamLineHalfBytes, runs[2], runs[3]);
                for (int h = 0; h < 2; ++h) {
                    stream[2 * t][h] = V::UnpackLo64(runs[2 * h], runs[2 * h + 1]);
                    stream[2 * t + 1][h] = V::UnpackHi64(runs[2 * h], runs[2 * h + 1]);
                }
            }
            StoreByStream<V, kSide>(block.out[0], stream, stores);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->out[0].numSymbols, 16), blocks);
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
