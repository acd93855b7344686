// Built for AVX2 (its name says so; see media/blocks/README.md).
//
// The conversions of packed10_ssse3.cpp on both 128-bit halves of a
// register at once: each half holds the bytes of its own block (two loads
// into one register), since byte shuffles do not cross the halves. Packed
// outputs leave the halves as two chunks for the 16-byte stores of
// chunk_stores.h.
#include "media/blocks/packed10_avx2.h"

#include <immintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/packed10_tables.h"

namespace Znapi {
namespace Blocks {
namespace Avx2 {
namespace {

// Thirty-two samples from 40 bytes at src (46 readable), top eight bits each.
__m256i TopBits32(const uint8_t* src, const LaneOrder& order) {
    const __m256i first = _mm256_srli_epi16(LiftedSamples(LoadHalves(src, src + 10), order), 8);
    const __m256i second =
        _mm256_srli_epi16(LiftedSamples(LoadHalves(src + 20, src + 30), order), 8);
    // The halves hold samples 0-7 and 16-23, then 8-15 and 24-31.
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
}

int Unpack10To8Blocks(const uint8_t* src, uint8_t* dst, int samples, const LaneOrder& order) {
    const Alignment alignment = AlignmentOf(dst);
    const StreamedLines limit = StreamWithin(dst, 32 * StepsWithRoom(samples, 32, 5));
    int done = 0;
    // The last load reaches six bytes past the block: five more samples.
    for (; samples - done >= 32 + 5; done += 32, src += 40, dst += 32) {
        PrefetchAhead<40>(src);
        Store32(dst, TopBits32(src, order), alignment, limit);
    }
    return done;
}

template <typename Pack>
int Repack10(const uint8_t* src, uint8_t* dst, int samples, const LaneOrder& order, Pack pack) {
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 8; ++k) {
            const __m256i both = pack(Samples(LoadHalves(src + 20 * k, src + 20 * k + 10), order));
            StoreChunk(buffer + 20 * k, LowHalf(both));
            StoreChunk(buffer + 20 * k + 10, HighHalf(both));
        }
    };
    return StageChunkRuns<10, 16>(dst, samples, 8, 5, storeRun, [&](int n) { src += 10 * n; });
}

}  // namespace

int Unpack10To8(const uint8_t* src, uint8_t* dst, int samples) {
    const int done = Unpack10To8Blocks(src, dst, samples, kSamplesInOrder);
    return done + Ssse3::Unpack10To8(src + done / 4 * 5, dst + done, samples - done);
}

int Unpack10To8PairsSwapped(const uint8_t* src, uint8_t* dst, int samples) {
    const int done = Unpack10To8Blocks(src, dst, samples, kPairsSwapped);
    return done + Ssse3::Unpack10To8PairsSwapped(src + done / 4 * 5, dst + done, samples - done);
}

// Runs of sixteen chunks (160 bytes) fitted together in registers: no
// chunk passes through memory, so no load waits for the chunks' stores.
int Pack16To10(const uint8_t* src, uint8_t* dst, int samples) {
    const int runs = static_cast<int>(StepsWithRoom(samples, 128, 0));
    const StreamedLines limit = StreamWithin(dst, int64_t{runs} * 160);
    for (int run = 0; run < runs; ++run, src += 256, dst += 160) {
        PrefetchAhead<256>(src);
        __m128i chunks[16];
        for (int k = 0; k < 8; ++k) {
            const __m256i both = PackedLsbFirst(LowTenBits(Load32(src + 32 * k)));
            chunks[2 * k] = LowHalf(both);
            chunks[2 * k + 1] = HighHalf(both);
        }
        StoreEightChunks10(dst, chunks, limit);
        StoreEightChunks10(dst + 80, chunks + 8, limit);
    }
    const int done = runs * 128;
    return done + Ssse3::Pack16To10(src, dst, samples - done);
}

// Sixteen pixels from 32-byte loads of the luma and chroma planes: the
// interleaves work within halves, so the low halves of the two hold pixels
// 0-3 and 4-7, their high halves 8-11 and 12-15.
void StoreSixteenPixels(uint8_t* buffer, __m256i luma, __m256i chroma) {
    const __m256i first = PackedLsbFirst(_mm256_unpacklo_epi16(chroma, luma));
    const __m256i second = PackedLsbFirst(_mm256_unpackhi_epi16(chroma, luma));
    StoreChunk(buffer, LowHalf(first));
    StoreChunk(buffer + 10, LowHalf(second));
    StoreChunk(buffer + 20, HighHalf(first));
    StoreChunk(buffer + 30, HighHalf(second));
}

int PackTwoPlanes16To10(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, int pixels) {
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 4; ++k) {
            StoreSixteenPixels(buffer + 40 * k, LowTenBits(Load32(luma + 32 * k)),
                               LowTenBits(Load32(chroma + 32 * k)));
        }
    };
    const int done = StageChunkRuns<10, 16>(dst, pixels, 4, 0, storeRun, [&](int n) {
        luma += 8 * n;
        chroma += 8 * n;
    });
    return done + Ssse3::PackTwoPlanes16To10(luma, chroma, dst, pixels - done);
}

int PackThreePlanes16To10(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                          int pixels) {
    // Sixteen Cb and sixteen Cr samples interleave within halves: the low
    // halves hold pixels 0-7 and 8-15, the high halves 16-23 and 24-31; two
    // swaps of halves line them up with the luma of pixels 0-15 and 16-31.
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 2; ++k) {
            const __m256i cbs = LowTenBits(Load32(cb + 32 * k));
            const __m256i crs = LowTenBits(Load32(cr + 32 * k));
            const __m256i low = _mm256_unpacklo_epi16(cbs, crs);
            const __m256i high = _mm256_unpackhi_epi16(cbs, crs);
            StoreSixteenPixels(buffer + 80 * k, LowTenBits(Load32(luma + 64 * k)),
                               _mm256_permute2x128_si256(low, high, 0x20));
            StoreSixteenPixels(buffer + 80 * k + 40, LowTenBits(Load32(luma + 64 * k + 32)),
                               _mm256_permute2x128_si256(low, high, 0x31));
        }
    };
    const int done = StageChunkRuns<10, 16>(dst, pixels, 4, 0, storeRun, [&](int n) {
        luma += 8 * n;
        cb += 4 * n;
        cr += 4 * n;
    });
    return done + Ssse3::PackThreePlanes16To10(luma, cb, cr, dst, pixels - done);
}

int SwapPairs10(const uint8_t* src, uint8_t* dst, int samples) {
    if (SwapPairsLine<Lanes>(src, dst, int64_t{samples} / 4 * 5) > 0) return samples / 4 * 4;
    return Ssse3::SwapPairs10(src, dst, samples);
}

int Packed10LsbToMsb(const uint8_t* src, uint8_t* dst, int samples) {
    const int done = Repack10(src, dst, samples, kGroupsReversed,
                              [](__m256i lanes) { return PackedGroups(lanes, kGroupsMsbFirst); });
    return done + Ssse3::Packed10LsbToMsb(src + done / 4 * 5, dst + done / 4 * 5, samples - done);
}

int Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int samples) {
    const Alignment alignment = AlignmentOf(dstWords);
    const StreamedLines limit = StreamWithin(dstWords, 32 * StepsWithRoom(samples, 24, 1));
    int done = 0;
    // The second half's load reaches one byte past the 24 samples.
    for (; samples - done >= 24 + 1; done += 24, src += 30, dstWords += 32) {
        PrefetchAhead<30>(src);
        Store32(dstWords, GroupsToV210(LoadHalves(src, src + 15)), alignment, limit);
    }
    return done + Ssse3::Packed10ToV210(src, dstWords, samples - done);
}

int V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int samples) {
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 8; ++k) {
            const __m256i both = V210ToGroups(Load32(srcWords + 32 * k));
            StoreChunk(buffer + 30 * k, LowHalf(both));
            StoreChunk(buffer + 30 * k + 15, HighHalf(both));
        }
    };
    const int done = StageChunkRuns<15, 16>(dst, samples, 12, 0, storeRun,
                                            [&](int n) { srcWords += 16 * n; });
    return done + Ssse3::V210ToPacked10(srcWords, dst, samples - done);
}

}  // namespace Avx2
}  // namespace Blocks
}  // namespace Znapi
