// Built for AVX2 (its name says so; see media/blocks/README.md).
#include "media/transform/blocks_avx2.h"

#include <immintrin.h>

#include <cstring>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/transform/sub_image_v210_moves.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Avx2 {
namespace {

// The shared block stores and lane moves (always inlined, so this file's
// code keeps to its own functions).
using Blocks::Aligned16;
using Blocks::Alignment;
using Blocks::AlignmentOf;
using Blocks::BothHalves;
using Blocks::kSamplesInOrder;
using Blocks::InterleaveRunPlaces;
using Blocks::kRunPlaces;
using Blocks::kRunPlacesFrom6;
using Blocks::kStreamOfRunPlace;
using Blocks::TransposeRunPlaces;
using Blocks::HighHalf;
using Blocks::Load32;
using Blocks::LoadHalves;
using Blocks::LowHalf;
using Blocks::LowTenBits;
using Blocks::PackedLsbFirst;
using Blocks::Samples;
using Blocks::Store16;
using Blocks::StageChunkRunsTo;
using Blocks::Store32;
using Blocks::StoreChunk;

// Sixteen pixels from 32-byte loads of luma and chroma (the chroma of pixel
// pairs 0-3 in the low half, 4-7 in the high half): the units of pairs 0, 1
// and 4, 5 from the low interleave, 2, 3 and 6, 7 from the high one, so
// that A's units 0, 2 | 4, 6 and B's 1, 3 | 5, 7 each make a chunk a half.
void SplitSixteenPixels(uint8_t* const* buffers, int at, __m256i luma, __m256i chroma) {
    const __m256i low = _mm256_unpacklo_epi16(chroma, luma);
    const __m256i high = _mm256_unpackhi_epi16(chroma, luma);
    const __m256i a = PackedLsbFirst(_mm256_unpacklo_epi64(low, high));
    const __m256i b = PackedLsbFirst(_mm256_unpackhi_epi64(low, high));
    StoreChunk(buffers[0] + at, LowHalf(a));
    StoreChunk(buffers[0] + at + 10, HighHalf(a));
    StoreChunk(buffers[1] + at, LowHalf(b));
    StoreChunk(buffers[1] + at + 10, HighHalf(b));
}

// Chunks `low` and `high` of a gather plan in the two halves of a register.
__m256i GatherChunkPair(const uint8_t* const* inputs, const GatherChunk& low,
                        const GatherChunk& high) {
    __m256i bytes = _mm256_setzero_si256();
    for (int p = 0; p < 2; ++p) {
        const GatherPart& first = low.part[p];
        const GatherPart& second = high.part[p];
        const __m256i mask = LoadHalves(reinterpret_cast<const uint8_t*>(first.mask),
                                        reinterpret_cast<const uint8_t*>(second.mask));
        const __m256i window = LoadHalves(inputs[first.input] + first.offset,
                                          inputs[second.input] + second.offset);
        bytes = _mm256_or_si256(bytes, _mm256_shuffle_epi8(window, mask));
    }
    return bytes;
}

}  // namespace

int Split2siYuv422P16ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* luma = in[0];
    const uint8_t* cb = in[1];
    const uint8_t* cr = in[2];
    uint8_t* dst[2] = {out[0], out[1]};
    // Sixteen Cb and sixteen Cr interleave within halves (pairs 0-3, 8-11 |
    // 4-7, 12-15); two swaps of halves line them up with the luma of pixels
    // 0-15 and 16-31.
    auto storeRun = [&](uint8_t* const* buffers) {
        for (int k = 0; k < 4; ++k) {
            const __m256i cbs = LowTenBits(Load32(cb + 32 * k));
            const __m256i crs = LowTenBits(Load32(cr + 32 * k));
            const __m256i low = _mm256_unpacklo_epi16(cbs, crs);
            const __m256i high = _mm256_unpackhi_epi16(cbs, crs);
            SplitSixteenPixels(buffers, 40 * k, LowTenBits(Load32(luma + 64 * k)),
                               _mm256_permute2x128_si256(low, high, 0x20));
            SplitSixteenPixels(buffers, 40 * k + 20, LowTenBits(Load32(luma + 64 * k + 32)),
                               _mm256_permute2x128_si256(low, high, 0x31));
        }
    };
    // A chunk holds two units of each side: two steps.
    return StageChunkRunsTo<10, 16>(dst, steps, 2, 0, storeRun, [&](int chunks) {
        luma += 16 * chunks;
        cb += 8 * chunks;
        cr += 8 * chunks;
    });
}

int Merge2siUyvy10ToV210Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* inputs[2] = {in[0], in[1]};
    uint8_t* dst = out[0];
    const Alignment alignment = AlignmentOf(dst);
    const GatherChunk* chunks = kMerge2siV210Plan.chunk;
    int done = 0;
    for (; steps - done >= 2; done += 2, inputs[0] += 30, inputs[1] += 30, dst += 64) {
        for (int half = 0; half < 2; ++half) {
            const __m256i lanes = GatherChunkPair(inputs, chunks[2 * half], chunks[2 * half + 1]);
            Store32(dst + 32 * half, Blocks::V210WordsOfLanes(lanes), alignment);
        }
    }
    return done;
}

int Split2siV210ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* words = in[0];
    const auto& masks = kSplit2siV210Masks.mask;
    const __m256i sameHalf = LoadHalves(reinterpret_cast<const uint8_t*>(masks[0][0]),
                                        reinterpret_cast<const uint8_t*>(masks[1][1]));
    const __m256i otherHalf = LoadHalves(reinterpret_cast<const uint8_t*>(masks[0][1]),
                                         reinterpret_cast<const uint8_t*>(masks[1][0]));
    int done = 0;
    for (; steps - done >= 2; ++done, words += 32) {
        const __m256i stream = Blocks::V210ToGroups(Load32(words));
        const __m256i swapped = _mm256_permute2x128_si256(stream, stream, 0x01);
        const __m256i units = _mm256_or_si256(_mm256_shuffle_epi8(stream, sameHalf),
                                              _mm256_shuffle_epi8(swapped, otherHalf));
        Blocks::StoreChunk(out[0] + 15 * done, Blocks::LowHalf(units));
        Blocks::StoreChunk(out[1] + 15 * done, Blocks::HighHalf(units));
    }
    return done;
}

int Merge2siUyvy8Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    uint8_t* dst = out[0];
    const Alignment alignment = AlignmentOf(dst);
    int done = 0;
    // 16 steps per block: 16 units of A and of B, side by side.
    for (; steps - done >= 16; done += 16, a += 64, b += 64, dst += 128) {
        for (int h = 0; h < 2; ++h) {
            const __m256i va = Load32(a + 32 * h);
            const __m256i vb = Load32(b + 32 * h);
            const __m256i low = _mm256_unpacklo_epi32(va, vb);
            const __m256i high = _mm256_unpackhi_epi32(va, vb);
            Store32(dst + 64 * h, _mm256_permute2x128_si256(low, high, 0x20), alignment);
            Store32(dst + 64 * h + 32, _mm256_permute2x128_si256(low, high, 0x31), alignment);
        }
    }
    return done;
}

int InterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    uint8_t* dst = out[0];
    const bool streaming = Aligned16(dst);
    int done = 0;
    // Four steps (64 samples of the full line) per block, a lane per pair of
    // steps; the second lane's 16-byte load needs two more groups of each
    // entry after the block.
    for (; steps - done >= 6; done += 4) {
        __m256i entry[4];
        for (int k = 0; k < 4; ++k) {
            const uint8_t* groups = in[k] + 5 * done;
            entry[k] = Samples(LoadHalves(groups, groups + 10), kSamplesInOrder);
        }
        __m256i full[4];
        InterleaveRunPlaces(entry[0], entry[1], entry[2], entry[3], full);
        const __m256i g01 = PackedLsbFirst(full[0]);
        const __m256i g23 = PackedLsbFirst(full[1]);
        const __m256i g45 = PackedLsbFirst(full[2]);
        const __m256i g67 = PackedLsbFirst(full[3]);
        // Per lane, 40 bytes: the first lane's are bytes 0-39 of the block,
        // the second lane's bytes 40-79.
        const __m256i first = _mm256_or_si256(g01, _mm256_bslli_epi128(g23, 10));
        const __m256i second = _mm256_or_si256(
            _mm256_or_si256(_mm256_bsrli_epi128(g23, 6), _mm256_bslli_epi128(g45, 4)),
            _mm256_bslli_epi128(g67, 14));
        const __m256i third = _mm256_bsrli_epi128(g67, 2);
        // Five 16-byte pieces: the first lane's 40 bytes, then the second's.
        const __m128i firstHigh = _mm256_extracti128_si256(first, 1);
        const __m128i secondHigh = _mm256_extracti128_si256(second, 1);
        uint8_t* block = dst + 20 * done;
        Store16(block, _mm256_castsi256_si128(first), streaming);
        Store16(block + 16, _mm256_castsi256_si128(second), streaming);
        Store16(block + 32, _mm_unpacklo_epi64(_mm256_castsi256_si128(third), firstHigh),
                streaming);
        Store16(block + 48, _mm_alignr_epi8(secondHigh, firstHigh, 8), streaming);
        Store16(block + 64, _mm_alignr_epi8(_mm256_extracti128_si256(third, 1), secondHigh, 8),
                streaming);
    }
    return done;
}

int DeinterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* src = in[0];
    int done = 0;
    // 64 samples (80 bytes) per block: the first lane takes samples 0-31, the
    // second 32-63; each lane's last pair of groups is read six bytes early,
    // so that no load passes the block.
    for (; steps - done >= 4; done += 4, src += 80) {
        __m256i v[4] = {Samples(LoadHalves(src, src + 40), kRunPlaces),
                        Samples(LoadHalves(src + 10, src + 50), kRunPlaces),
                        Samples(LoadHalves(src + 20, src + 60), kRunPlaces),
                        Samples(LoadHalves(src + 24, src + 64), kRunPlacesFrom6)};
        TransposeRunPlaces(v);
        for (int j = 0; j < 4; ++j) {
            // Sixteen samples: ten bytes in each lane, twenty in the entry.
            const __m256i groups = PackedLsbFirst(v[j]);
            const __m128i low = _mm256_castsi256_si128(groups);
            const __m128i high = _mm256_extracti128_si256(groups, 1);
            uint8_t* entry = out[kStreamOfRunPlace[j]] + 5 * done;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(entry),
                             _mm_or_si128(low, _mm_slli_si128(high, 10)));
            const int last = _mm_cvtsi128_si32(_mm_srli_si128(high, 6));
            std::memcpy(entry + 16, &last, 4);
        }
    }
    return done;
}

int DeinterleaveSamples4Uyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const __m256i byPlace =
        BothHalves(_mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15));
    // After the per-lane transpose a register holds its place's sample pairs
    // 0, 2, 4, 6 in the first lane and 1, 3, 5, 7 in the second.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const uint8_t* src = in[0];
    Alignment alignment[4];
    for (int k = 0; k < 4; ++k) alignment[k] = AlignmentOf(out[k]);
    int done = 0;
    // 64 samples (128 bytes) per block.
    for (; steps - done >= 4; done += 4, src += 128) {
        __m256i v[4];
        for (int r = 0; r < 4; ++r) v[r] = _mm256_shuffle_epi8(Load32(src + 32 * r), byPlace);
        TransposeRunPlaces(v);
        for (int j = 0; j < 4; ++j) {
            const int entry = kStreamOfRunPlace[j];
            Store32(out[entry] + 8 * done, _mm256_permutevar8x32_epi32(v[j], inOrder), alignment[entry]);
        }
    }
    return done;
}

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
