// Built for SSSE3 (its name says so; see media/blocks/README.md).
//
// Samples move between packed bytes and 16-bit lanes with byte shuffles and
// multiplies by powers of two in place of per-lane shifts: a shuffle brings
// the two bytes that hold a sample into its lane, a multiply moves the
// sample to the top of the lane; going back, a multiply moves each sample to
// its place in the group's bytes and two shuffles gather the bytes.
#include "media/blocks/packed10_ssse3.h"

#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/blocks/packed10_tables.h"

namespace Znapi {
namespace Blocks {
namespace Ssse3 {
namespace {

// Sixteen samples from 20 bytes at src (26 readable): the top eight bits of
// each, in the lane order given.
__m128i TopBits16(const uint8_t* src, const LaneOrder& order) {
    const __m128i first = _mm_srli_epi16(LiftedSamples(Load16(src), order), 8);
    const __m128i second = _mm_srli_epi16(LiftedSamples(Load16(src + 10), order), 8);
    return _mm_packus_epi16(first, second);
}

int Unpack10To16Blocks(const uint8_t* src, uint8_t* dst, int samples, const LaneOrder& order) {
    const StreamedLines streaming = StreamWithin(dst, 16 * StepsWithRoom(samples, 8, 5));
    int done = 0;
    // Each load reaches six bytes past its eight samples: five more hold them.
    for (; samples - done >= 8 + 5; done += 8, src += 10, dst += 16) {
        Store16(dst, Samples(Load16(src), order), streaming);
    }
    return done;
}

int Unpack10To8Blocks(const uint8_t* src, uint8_t* dst, int samples, const LaneOrder& order) {
    const StreamedLines streaming = StreamWithin(dst, 16 * StepsWithRoom(samples, 16, 5));
    int done = 0;
    // The second load reaches six bytes past the block: five more samples
    // hold them.
    for (; samples - done >= 16 + 5; done += 16, src += 20, dst += 16) {
        Store16(dst, TopBits16(src, order), streaming);
    }
    return done;
}

// Packed to packed: two groups read into lanes in `order` and packed again
// by `pack`. The load reaches six bytes past the two groups.
template <typename Pack>
int Repack10(const uint8_t* src, uint8_t* dst, int samples, const LaneOrder& order, Pack pack) {
    auto chunk = [&](int i) { return pack(Samples(Load16(src + 10 * i), order)); };
    auto storeRun = [&](uint8_t* buffer) {
        for (int i = 0; i < 16; ++i) StoreChunk(buffer + 10 * i, chunk(i));
    };
    return WriteChunks<10, 16>(
        dst, samples, 8, 5, storeRun, [&] { return chunk(0); }, [&](int n) { src += 10 * n; });
}

}  // namespace

int Unpack10To16(const uint8_t* src, uint8_t* dst, int samples) {
    return Unpack10To16Blocks(src, dst, samples, kSamplesInOrder);
}

int Unpack10To16PairsSwapped(const uint8_t* src, uint8_t* dst, int samples) {
    return Unpack10To16Blocks(src, dst, samples, kPairsSwapped);
}

int Unpack10To8(const uint8_t* src, uint8_t* dst, int samples) {
    return Unpack10To8Blocks(src, dst, samples, kSamplesInOrder);
}

int Unpack10To8PairsSwapped(const uint8_t* src, uint8_t* dst, int samples) {
    return Unpack10To8Blocks(src, dst, samples, kPairsSwapped);
}

int Pack16To10(const uint8_t* src, uint8_t* dst, int samples) {
    auto chunk = [&](int i) { return PackedLsbFirst(LowTenBits(Load16(src + 16 * i))); };
    auto storeRun = [&](uint8_t* buffer) {
        for (int i = 0; i < 16; ++i) StoreChunk(buffer + 10 * i, chunk(i));
    };
    return WriteChunks<10, 16>(
        dst, samples, 8, 0, storeRun, [&] { return chunk(0); }, [&](int n) { src += 16 * n; });
}

int PackTwoPlanes16To10(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, int pixels) {
    // A 16-byte load of each plane holds eight pixels: two chunks.
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 8; ++k) {
            const __m128i y = LowTenBits(Load16(luma + 16 * k));
            const __m128i c = LowTenBits(Load16(chroma + 16 * k));
            StoreChunk(buffer + 20 * k, PackedLsbFirst(_mm_unpacklo_epi16(c, y)));
            StoreChunk(buffer + 20 * k + 10, PackedLsbFirst(_mm_unpackhi_epi16(c, y)));
        }
    };
    auto oneChunk = [&] {
        return PackedLsbFirst(LowTenBits(_mm_unpacklo_epi16(Load8(chroma), Load8(luma))));
    };
    return WriteChunks<10, 16>(dst, pixels, 4, 0, storeRun, oneChunk, [&](int n) {
        luma += 8 * n;
        chroma += 8 * n;
    });
}

int PackThreePlanes16To10(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                          int pixels) {
    // A 16-byte load of a chroma plane serves sixteen pixels (four chunks),
    // one of the luma plane eight pixels (two chunks).
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 4; ++k) {
            const __m128i cbs = LowTenBits(Load16(cb + 16 * k));
            const __m128i crs = LowTenBits(Load16(cr + 16 * k));
            for (int half = 0; half < 2; ++half) {
                const __m128i c =
                    half == 0 ? _mm_unpacklo_epi16(cbs, crs) : _mm_unpackhi_epi16(cbs, crs);
                const __m128i y = LowTenBits(Load16(luma + 32 * k + 16 * half));
                uint8_t* out = buffer + 40 * k + 20 * half;
                StoreChunk(out, PackedLsbFirst(_mm_unpacklo_epi16(c, y)));
                StoreChunk(out + 10, PackedLsbFirst(_mm_unpackhi_epi16(c, y)));
            }
        }
    };
    auto oneChunk = [&] {
        const __m128i chroma = _mm_unpacklo_epi16(Load4(cb), Load4(cr));
        return PackedLsbFirst(LowTenBits(_mm_unpacklo_epi16(chroma, Load8(luma))));
    };
    return WriteChunks<10, 16>(dst, pixels, 4, 0, storeRun, oneChunk, [&](int n) {
        luma += 8 * n;
        cb += 4 * n;
        cr += 4 * n;
    });
}

int SwapPairs10(const uint8_t* src, uint8_t* dst, int samples) {
    if (SwapPairsLine<Lanes>(src, dst, int64_t{samples} / 4 * 5) > 0) return samples / 4 * 4;
    // Lines too short for a run: two groups at a time.
    return Repack10(src, dst, samples, kPairsSwapped, [](__m128i lanes) { return PackedLsbFirst(lanes); });
}

int Packed10LsbToMsb(const uint8_t* src, uint8_t* dst, int samples) {
    return Repack10(src, dst, samples, kGroupsReversed,
                    [](__m128i lanes) { return PackedGroups(lanes, kGroupsMsbFirst); });
}

int Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int samples) {
    const StreamedLines streaming = StreamWithin(dstWords, 16 * StepsWithRoom(samples, 12, 1));
    int done = 0;
    // The load reaches one byte past the twelve samples: a thirteenth holds it.
    for (; samples - done >= 12 + 1; done += 12, src += 15, dstWords += 16) {
        Store16(dstWords, GroupsToV210(Load16(src)), streaming);
    }
    return done;
}

// Runs of sixteen groups (240 bytes) fitted together in registers, then
// single groups.
int V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int samples) {
    const int runs = static_cast<int>(StepsWithRoom(samples, 16 * 12, 0));
    const StreamedLines limit = StreamWithin(dst, int64_t{runs} * 240);
    for (int run = 0; run < runs; ++run, srcWords += 256, dst += 240) {
        PrefetchAhead<256>(srcWords);
        __m128i chunks[16];
        for (int i = 0; i < 16; ++i) chunks[i] = V210ToGroups(Load16(srcWords + 16 * i));
        StoreSixteenChunks15(dst, chunks, limit);
    }
    const int done = runs * 16 * 12;
    return done + WriteSingleChunks<15>(dst, samples - done, 12, 0, [&] { return V210ToGroups(Load16(srcWords)); },
                                        [&](int n) { srcWords += 16 * n; });
}

}  // namespace Ssse3
}  // namespace Blocks
}  // namespace Znapi
