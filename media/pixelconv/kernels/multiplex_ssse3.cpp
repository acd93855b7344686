// Built for SSSE3 (its name says so; see media/blocks/README.md). The
// baseline line routines finish the four-stream lines.
//
// A vector step takes eight line symbols (two groups of four) into lanes
// ordered by their position in the group, lanes 2p and 2p + 1 holding
// position p, so that 32-bit interleaves collect each position, and so each
// stream, into one vector; the multiplexers run the interleaves backwards.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/pixelconv/kernels/multiplex_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

using Blocks::Load10;
using Blocks::Load16;

constexpr int kStepGroups = 8;  // four-stream step: 32 line symbols, eight per stream
constexpr int kBlockSymbols = 16;  // two-sample-interleave block: eight per stream line
constexpr int kStreamBytesPerStep = 10;

constexpr int kByPositionOrder[8] = {0, 4, 1, 5, 2, 6, 3, 7};
constexpr Blocks::LaneOrder kPackedByPosition = Blocks::LanesTaking(kByPositionOrder);
// The same order for eight 16-bit words.
alignas(16) constexpr int8_t kWordsByPosition[16] = {0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15};

__m128i WordsByPosition(__m128i words) {
    return _mm_shuffle_epi8(words, _mm_load_si128(reinterpret_cast<const __m128i*>(kWordsByPosition)));
}

// Eight samples of a stream line, exactly its ten bytes loaded.
__m128i StreamSamples(const uint8_t* p) { return Blocks::Samples(Load10(p), Blocks::kSamplesInOrder); }

// Eight line symbols at a time, loaded and stored without touching a byte
// past the symbols where `last` says they end the line.
template <LineSide kSide>
struct Line;

template <>
struct Line<LineSide::Packed10> {
    static constexpr int kBytes = 10;
    static __m128i ByPosition(const uint8_t* p, bool last) {
        return Blocks::Samples(last ? Load10(p) : Load16(p), kPackedByPosition);
    }
    static void Store(uint8_t* p, __m128i symbols, bool last) { Blocks::StorePackedLsbFirst(p, symbols, last); }
};

template <>
struct Line<LineSide::Words16> {
    static constexpr int kBytes = 16;
    static __m128i ByPosition(const uint8_t* p, bool) { return WordsByPosition(Blocks::LowTenBits(Load16(p))); }
    static void Store(uint8_t* p, __m128i symbols, bool) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), symbols);
    }
};

int GroupsOfFour(int lineSymbols) { return lineSymbols > 0 ? lineSymbols / 8 * 2 : 0; }

template <LineSide kSide>
int32_t Demux4k(const PixelConversionJob* job) {
    using L = Line<kSide>;
    const int groups = GroupsOfFour(job->in[0].numSymbols);
    const uint8_t* line = job->in[0].lines[0];
    uint8_t* const streams[4] = {job->out[0].lines[0], job->out[0].lines[1], job->out[0].lines[2],
                                 job->out[0].lines[3]};
    int g = 0;
    for (; groups - g >= kStepGroups; g += kStepGroups, line += 4 * L::kBytes) {
        const int64_t streamOffset = int64_t{g} / kStepGroups * kStreamBytesPerStep;
        const bool last = groups - g < 2 * kStepGroups;
        // Dword d of v[m] holds position d of groups 2m and 2m + 1.
        const __m128i v0 = L::ByPosition(line, false);
        const __m128i v1 = L::ByPosition(line + L::kBytes, false);
        const __m128i v2 = L::ByPosition(line + 2 * L::kBytes, false);
        const __m128i v3 = L::ByPosition(line + 3 * L::kBytes, last);
        const __m128i low01 = _mm_unpacklo_epi32(v0, v1), low23 = _mm_unpacklo_epi32(v2, v3);
        const __m128i high01 = _mm_unpackhi_epi32(v0, v1), high23 = _mm_unpackhi_epi32(v2, v3);
        const __m128i byPosition[4] = {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                                       _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
        for (int s = 0; s < 4; ++s) {
            Blocks::StorePackedLsbFirst(streams[s] + streamOffset, byPosition[kStreamOfRunPlace[s]], last);
        }
    }
    const int64_t restOffset = int64_t{g} / kStepGroups * kStreamBytesPerStep;
    uint8_t* const rest[4] = {streams[0] + restOffset, streams[1] + restOffset, streams[2] + restOffset,
                              streams[3] + restOffset};
    Baseline::DealGroupsOfFour(line, kSide, rest, groups - g);
    return 0;
}

// The multiplexers' line output, a unit (one step's line symbols) at a
// time: runs of sixteen units staged in a buffer that stays in the cache and
// streamed to the line where it is aligned, then single units, the last one
// stored exactly. storeUnit(at, unit, last) converts unit `unit` and stores
// it at `at`; the sources are addressed by the unit's number, so that no
// pointer is carried through memory from one unit to the next.
template <int kUnitBytes, typename StoreUnit>
void WriteUnits(uint8_t*& line, int units, StoreUnit storeUnit) {
    constexpr int kRun = 16;
    int first = 0;
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < kRun; ++k) storeUnit(buffer + kUnitBytes * k, first + k, false);
    };
    const int staged = Blocks::StageChunkRuns<kUnitBytes, kRun>(line, units, 1, 0, storeRun,
                                                               [&](int run) { first += run; });
    for (int u = staged; u < units; ++u, line += kUnitBytes) storeUnit(line, u, u == units - 1);
}

template <LineSide kSide>
int32_t Mux4k(const PixelConversionJob* job) {
    using L = Line<kSide>;
    const int groups = GroupsOfFour(job->out[0].numSymbols);
    const uint8_t* const streams[4] = {job->in[0].lines[0], job->in[0].lines[1], job->in[0].lines[2],
                                       job->in[0].lines[3]};
    uint8_t* line = job->out[0].lines[0];
    auto storeUnit = [=](uint8_t* at, int unit, bool last) {
        const int64_t offset = int64_t{unit} * kStreamBytesPerStep;
        __m128i byPosition[4];
        for (int p = 0; p < 4; ++p) byPosition[p] = StreamSamples(streams[kStreamOfRunPlace[p]] + offset);
        const __m128i low01 = _mm_unpacklo_epi16(byPosition[0], byPosition[1]);
        const __m128i low23 = _mm_unpacklo_epi16(byPosition[2], byPosition[3]);
        const __m128i high01 = _mm_unpackhi_epi16(byPosition[0], byPosition[1]);
        const __m128i high23 = _mm_unpackhi_epi16(byPosition[2], byPosition[3]);
        L::Store(at, _mm_unpacklo_epi32(low01, low23), false);
        L::Store(at + L::kBytes, _mm_unpackhi_epi32(low01, low23), false);
        L::Store(at + 2 * L::kBytes, _mm_unpacklo_epi32(high01, high23), false);
        L::Store(at + 3 * L::kBytes, _mm_unpackhi_epi32(high01, high23), last);
    };
    const int units = groups / kStepGroups;
    WriteUnits<4 * L::kBytes>(line, units, storeUnit);
    const int64_t restOffset = int64_t{units} * kStreamBytesPerStep;
    const uint8_t* const rest[4] = {streams[0] + restOffset, streams[1] + restOffset, streams[2] + restOffset,
                                    streams[3] + restOffset};
    Baseline::GatherGroupsOfFour(rest, line, kSide, groups % kStepGroups);
    _mm_sfence();
    return 0;
}

int Blocks16(int lineSymbols) { return lineSymbols > 0 ? lineSymbols / kBlockSymbols : 0; }

// t0 takes positions 3 and 1 of the block's four groups, t1 positions 2
// and 0.
template <LineSide kSide>
int32_t Demux2si(const PixelConversionJob* job) {
    using L = Line<kSide>;
    const int blocks = Blocks16(job->in[0].numSymbols);
    const uint8_t* line = job->in[0].lines[0];
    uint8_t* t0 = job->out[0].lines[0];
    uint8_t* t1 = job->out[0].lines[1];
    for (int b = 0; b < blocks; ++b, line += 2 * L::kBytes, t0 += kStreamBytesPerStep, t1 += kStreamBytesPerStep) {
        const bool last = b == blocks - 1;
        const __m128i v0 = L::ByPosition(line, false);
        const __m128i v1 = L::ByPosition(line + L::kBytes, last);
        const __m128i positions01 = _mm_unpacklo_epi32(v0, v1);
        const __m128i positions23 = _mm_unpackhi_epi32(v0, v1);
        Blocks::StorePackedLsbFirst(t0, _mm_unpackhi_epi64(positions23, positions01), last);
        Blocks::StorePackedLsbFirst(t1, _mm_unpacklo_epi64(positions23, positions01), last);
    }
    return 0;
}

template <LineSide kSide>
int32_t Mux2si(const PixelConversionJob* job) {
    using L = Line<kSide>;
    const uint8_t* const t0 = job->in[0].lines[0];
    const uint8_t* const t1 = job->in[0].lines[1];
    uint8_t* line = job->out[0].lines[0];
    auto storeUnit = [=](uint8_t* at, int unit, bool last) {
        const int64_t offset = int64_t{unit} * kStreamBytesPerStep;
        const __m128i first = StreamSamples(t0 + offset);
        const __m128i second = StreamSamples(t1 + offset);
        // Positions 0 and 1, then 2 and 3, four groups each, paired by group.
        const __m128i pairs01 = WordsByPosition(_mm_unpackhi_epi64(second, first));
        const __m128i pairs23 = WordsByPosition(_mm_unpacklo_epi64(second, first));
        L::Store(at, _mm_unpacklo_epi32(pairs01, pairs23), false);
        L::Store(at + L::kBytes, _mm_unpackhi_epi32(pairs01, pairs23), last);
    };
    WriteUnits<2 * L::kBytes>(line, Blocks16(job->out[0].numSymbols), storeUnit);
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
