// Built for SSSE3 (its name says so; see media/blocks/README.md).
//
// A block takes sixteen groups of four line symbols: 64 line symbols, and
// sixteen symbols (twenty bytes) of every stream. The shared run-place
// moves (media/blocks/lanes.h) turn the line's registers into one register
// of eight samples per stream and back. Every load and store stays inside
// the block's own bytes, so whole blocks run in place up to the line's last
// one, and the walker of media/blocks/line_units.h converts the rest.
#include <tmmintrin.h>

#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/multiplex_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

constexpr int kBlockGroups = 16;
// Bytes of a stream's sixteen symbols in a block.
constexpr int kStreamBlockBytes = 20;
// The second pair of groups of a ten-byte chunk, read from six bytes in by
// a load that ends with the chunk.
constexpr Blocks::LaneOrder kSamplesFrom6 = Blocks::Skipping(Blocks::kSamplesInOrder, 6);

// Sixteen samples from the 20 bytes at p, eight in each register.
ZN_LANES_INLINE void SixteenSamples(const uint8_t* p, __m128i& first, __m128i& second) {
    first = Blocks::Samples(Blocks::Load16(p), Blocks::kSamplesInOrder);
    second = Blocks::Samples(Blocks::Load16(p + 4), kSamplesFrom6);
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
// the line's share of half a block.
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
    template <class Stores>
    ZN_LANES_INLINE static void Store(uint8_t* p, const __m128i (&symbols)[8], Stores stores) {
        WriteChunks10<Lanes>(p, 0, symbols, stores);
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
    template <class Stores>
    ZN_LANES_INLINE static void Store(uint8_t* p, const __m128i (&symbols)[8], Stores) {
        const bool streaming = Blocks::Aligned16(p);
        for (int r = 0; r < 8; ++r) Blocks::Store16(p + 16 * r, symbols[r], streaming);
    }
};

// The line's groups: whole groups of eight symbols (two groups), or of
// sixteen for the two-sample interleave.
ZN_LANES_INLINE int MultiplexedGroups(int lineSymbols, int wholeSymbols) {
    return lineSymbols > 0 ? lineSymbols / wholeSymbols * wholeSymbols / 4 : 0;
}

// The samples of the block's line by stream, sixteen of each in two
// registers: stream[s][h] holds those of groups 8h to 8h + 7.
template <LineSide kSide>
ZN_LANES_INLINE void LineByStream(const uint8_t* line, __m128i (&stream)[4][2]) {
    for (int h = 0; h < 2; ++h) {
        __m128i v[4];
        Line<kSide>::ByRunPlace(line + h * Line<kSide>::kHalfBytes, v);
        Blocks::TransposeRunPlaces(v);
        for (int place = 0; place < 4; ++place) stream[kStreamOfRunPlace[place]][h] = v[place];
    }
}

// The streams' samples, as LineByStream gives them, to the block's line.
template <LineSide kSide, class Stores>
ZN_LANES_INLINE void StoreByStream(uint8_t* line, const __m128i (&stream)[4][2], Stores stores) {
    __m128i symbols[8];
    for (int h = 0; h < 2; ++h) {
        Blocks::InterleaveRunPlaces(stream[0][h], stream[1][h], stream[2][h], stream[3][h], symbols + 4 * h);
    }
    Line<kSide>::Store(line, symbols, stores);
}

template <LineSide kSide>
ZN_LANES_INLINE void Demux4kLine(const PixelConversionJob* job) {
    const LineBits<1, 4> bits = {{Line<kSide>::kGroupBits}, {10, 10, 10, 10}};
    const LineSet<1, 4> lines = {
        {job->in[0].lines[0]},
        {job->out[0].lines[0], job->out[0].lines[1], job->out[0].lines[2], job->out[0].lines[3]}};
    auto blocks = [&](LineSet<1, 4> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<1, 4>& block, auto stores) {
            __m128i stream[4][2];
            LineByStream<kSide>(block.in[0], stream);
            for (int s = 0; s < 4; ++s) WriteChunks10<Lanes>(block.out[s], 0, stream[s], stores);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->in[0].numSymbols, 8), blocks);
}

template <LineSide kSide>
ZN_LANES_INLINE void Mux4kLine(const PixelConversionJob* job) {
    const LineBits<4, 1> bits = {{10, 10, 10, 10}, {Line<kSide>::kGroupBits}};
    const LineSet<4, 1> lines = {
        {job->in[0].lines[0], job->in[0].lines[1], job->in[0].lines[2], job->in[0].lines[3]},
        {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<4, 1> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<4, 1>& block, auto stores) {
            __m128i stream[4][2];
            for (int s = 0; s < 4; ++s) SixteenSamples(block.in[s], stream[s][0], stream[s][1]);
            StoreByStream<kSide>(block.out[0], stream, stores);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->out[0].numSymbols, 8), blocks);
}

// Two-sample interleave: stream line t0 holds runs of four symbols of s0
// and s1 in turn, t1 those of s2 and s3; a block takes forty bytes of each
// stream line.
template <LineSide kSide>
ZN_LANES_INLINE void Demux2siLine(const PixelConversionJob* job) {
    const LineBits<1, 2> bits = {{Line<kSide>::kGroupBits}, {20, 20}};
    const LineSet<1, 2> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0], job->out[0].lines[1]}};
    auto blocks = [&](LineSet<1, 2> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<1, 2>& block, auto stores) {
            __m128i stream[4][2];
            LineByStream<kSide>(block.in[0], stream);
            for (int t = 0; t < 2; ++t) {
                const __m128i(&even)[2] = stream[2 * t];
                const __m128i(&odd)[2] = stream[2 * t + 1];
                WriteChunks10<Lanes>(block.out[t], 0,
                                     {_mm_unpacklo_epi64(even[0], odd[0]), _mm_unpackhi_epi64(even[0], odd[0]),
                                      _mm_unpacklo_epi64(even[1], odd[1]), _mm_unpackhi_epi64(even[1], odd[1])},
                                     stores);
            }
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->in[0].numSymbols, 16), blocks);
}

template <LineSide kSide>
ZN_LANES_INLINE void Mux2siLine(const PixelConversionJob* job) {
    const LineBits<2, 1> bits = {{20, 20}, {Line<kSide>::kGroupBits}};
    const LineSet<2, 1> lines = {{job->in[0].lines[0], job->in[0].lines[1]}, {job->out[0].lines[0]}};
    auto blocks = [&](LineSet<2, 1> at, int units) {
        return WholeBlocks<kBlockGroups>(bits, at, units, 0, [](const LineSet<2, 1>& block, auto stores) {
            __m128i stream[4][2];
            for (int t = 0; t < 2; ++t) {
                // Runs of four of the even stream in the low 64-bit lanes,
                // of the odd one in the high ones.
                __m128i runs[4];
                SixteenSamples(block.in[t], runs[0], runs[1]);
                SixteenSamples(block.in[t] + kStreamBlockBytes, runs[2], runs[3]);
                for (int h = 0; h < 2; ++h) {
                    stream[2 * t][h] = _mm_unpacklo_epi64(runs[2 * h], runs[2 * h + 1]);
                    stream[2 * t + 1][h] = _mm_unpackhi_epi64(runs[2 * h], runs[2 * h + 1]);
                }
            }
            StoreByStream<kSide>(block.out[0], stream, stores);
        });
    };
    ConvertUnits<kBlockGroups>(bits, lines, MultiplexedGroups(job->out[0].numSymbols, 16), blocks);
}

}  // namespace

int32_t Demux4k_Uyvy10(const PixelConversionJob* job) {
    Demux4kLine<LineSide::Packed10>(job);
    return 0;
}

int32_t Demux4k_Uyvy16_Uyvy10(const PixelConversionJob* job) {
    Demux4kLine<LineSide::Words16>(job);
    return 0;
}

// The multiplexers may stream their line: each call ends with a fence.
int32_t Mux4k_Uyvy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Mux4kLine<LineSide::Packed10>(job);
    return 0;
}

int32_t Mux4k_Uyvy10_Uyvy16(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Mux4kLine<LineSide::Words16>(job);
    return 0;
}

int32_t Demux4k2si_Uyvy10(const PixelConversionJob* job) {
    Demux2siLine<LineSide::Packed10>(job);
    return 0;
}

int32_t Demux4k2si_Uyvy16_Uyvy10(const PixelConversionJob* job) {
    Demux2siLine<LineSide::Words16>(job);
    return 0;
}

int32_t Mux4k2si_Uyvy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Mux2siLine<LineSide::Packed10>(job);
    return 0;
}

int32_t Mux4k2si_Uyvy10_Uyvy16(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Mux2siLine<LineSide::Words16>(job);
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
