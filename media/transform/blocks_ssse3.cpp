// Built for SSSE3 (its name says so; see media/blocks/README.md).
#include "media/transform/blocks_ssse3.h"

#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/transform/byte_gather_plans.h"
#include "media/transform/sub_image_v210_moves.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {
namespace {

// Blocks store with non-temporal stores where the destination allows it,
// otherwise with ordinary unaligned stores, with the same result.
using Blocks::Aligned16;
using Blocks::Load16;
using Blocks::Store16;
// The lane moves of the shared lane template.
using Blocks::LaneOrder;
using Blocks::LowTenBits;
using Blocks::PackedLsbFirst;
using Blocks::Samples;
using Blocks::StageChunkRunsTo;
using Blocks::StoreChunk;

// Blocks of 16 samples of `chunks` 16-byte chunks each, every chunk
// rearranged by `swap`.
int SwapPairBlocks(const uint8_t* src, uint8_t* dst, int samples, __m128i swap, int chunks) {
    const bool streaming = Aligned16(dst);
    int done = 0;
    for (; samples - done >= 16; done += 16) {
        for (int c = 0; c < chunks; ++c, src += 16, dst += 16) {
            Store16(dst, _mm_shuffle_epi8(Load16(src), swap), streaming);
        }
    }
    return done;
}

// Merged frame byte x of a 16-step block of packed 10-bit units: step x / 10,
// its first five bytes from A, the next five from B.
constexpr ByteSource Merge2si10Source(int x) {
    return x % 10 < 5 ? ByteSource{0, 5 * (x / 10) + x % 10} : ByteSource{1, 5 * (x / 10) + x % 10 - 5};
}

// Sub-image byte y of A (x < 80) or B: unit y / 5 of the sub-image is frame
// unit 2 * (y / 5), or the one after it for B.
constexpr ByteSource Split2si10Source(int x) {
    const int y = x % 80;
    return ByteSource{0, 10 * (y / 5) + 5 * (x / 80) + y % 5};
}

constexpr GatherPlan<10> kMerge2si10Plan = MakeGatherPlan<10>(Merge2si10Source, 80);
constexpr GatherPlan<10> kSplit2si10Plan = MakeGatherPlan<10>(Split2si10Source, 160);

// Lanes 0-3 take the samples of the group at byte 0, lanes 4-7 those of
// the group at byte 8.
constexpr LaneOrder kGroupsEightApart = {{0, 1, 1, 2, 2, 3, 3, 4, 8, 9, 9, 10, 10, 11, 11, 12},
                                         {64, 16, 4, 1, 64, 16, 4, 1}};
// Samples 1, 3, 5, 7 (luma), 0, 4 (Cb), 2, 6 (Cr) of two groups; or the
// same of groups that start six bytes in.
constexpr int kPlanarOrder[8] = {1, 3, 5, 7, 0, 4, 2, 6};
constexpr LaneOrder kPlanar = Blocks::LanesTaking(kPlanarOrder);
constexpr LaneOrder kPlanarFrom6 = Blocks::Skipping(kPlanar, 6);

}  // namespace

int SwapPairs8Blocks(const uint8_t* src, uint8_t* dst, int samples) {
    return SwapPairBlocks(src, dst, samples,
                          _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14), 1);
}

int SwapPairs16Blocks(const uint8_t* src, uint8_t* dst, int samples) {
    return SwapPairBlocks(src, dst, samples,
                          _mm_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13), 2);
}

int Merge2siUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* inputs[2] = {in[0], in[1]};
    uint8_t* dst = out[0];
    const bool streaming = Aligned16(dst);
    int done = 0;
    for (; steps - done >= 16; done += 16, inputs[0] += 80, inputs[1] += 80, dst += 160) {
        for (int c = 0; c < 10; ++c) {
            Store16(dst + 16 * c, GatherChunkOf(inputs, kMerge2si10Plan.chunk[c]), streaming);
        }
    }
    return done;
}

// A step: A's unit then B's, each four samples to four words.
int Merge2siUyvy10ToUyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* a = in[0];
    const uint8_t* b = in[1];
    uint8_t* dst = out[0];
    const bool streaming = Aligned16(dst);
    int done = 0;
    // Two steps per block; its 16-byte loads need two more units after it.
    for (; steps - done >= 4; done += 2, a += 10, b += 10, dst += 32) {
        const __m128i va = Load16(a);
        const __m128i vb = Load16(b);
        Store16(dst, Samples(_mm_unpacklo_epi64(va, vb), kGroupsEightApart), streaming);
        Store16(dst + 16, Samples(_mm_unpacklo_epi64(_mm_srli_si128(va, 5), _mm_srli_si128(vb, 5)), kGroupsEightApart),
                streaming);
    }
    return done;
}

int Merge2siUyvy8ToYuv422P8Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    // Per four units: luma pairs, then the four Cb, then the four Cr.
    const __m128i planar = _mm_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, 0, 4, 8, 12, 2, 6, 10, 14);
    const bool streamY = Aligned16(out[0]), streamCb = Aligned16(out[1]),
               streamCr = Aligned16(out[2]);
    int done = 0;
    for (; steps - done >= 8; done += 8) {
        __m128i chroma[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i a = _mm_shuffle_epi8(Load16(in[0] + 4 * done + 16 * h), planar);
            const __m128i b = _mm_shuffle_epi8(Load16(in[1] + 4 * done + 16 * h), planar);
            Store16(out[0] + 4 * done + 16 * h, _mm_unpacklo_epi16(a, b), streamY);
            chroma[h] = _mm_unpackhi_epi8(a, b);
        }
        Store16(out[1] + 2 * done, _mm_unpacklo_epi64(chroma[0], chroma[1]), streamCb);
        Store16(out[2] + 2 * done, _mm_unpackhi_epi64(chroma[0], chroma[1]), streamCr);
    }
    return done;
}

int Merge2siUyvy16ToYuv422P16Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    // Per two units: luma pairs, then the two Cb, then the two Cr.
    const __m128i planar = _mm_setr_epi8(2, 3, 6, 7, 10, 11, 14, 15, 0, 1, 8, 9, 4, 5, 12, 13);
    const bool streamY = Aligned16(out[0]), streamCb = Aligned16(out[1]),
               streamCr = Aligned16(out[2]);
    int done = 0;
    for (; steps - done >= 4; done += 4) {
        __m128i chroma[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i a = _mm_shuffle_epi8(Load16(in[0] + 8 * done + 16 * h), planar);
            const __m128i b = _mm_shuffle_epi8(Load16(in[1] + 8 * done + 16 * h), planar);
            Store16(out[0] + 8 * done + 16 * h, _mm_unpacklo_epi32(a, b), streamY);
            chroma[h] = _mm_unpackhi_epi16(a, b);
        }
        Store16(out[1] + 4 * done, _mm_unpacklo_epi64(chroma[0], chroma[1]), streamCb);
        Store16(out[2] + 4 * done, _mm_unpackhi_epi64(chroma[0], chroma[1]), streamCr);
    }
    return done;
}

int Split2siUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* frame = in[0];
    uint8_t* a = out[0];
    uint8_t* b = out[1];
    const bool streamA = Aligned16(a), streamB = Aligned16(b);
    int done = 0;
    for (; steps - done >= 16; done += 16, frame += 160, a += 80, b += 80) {
        for (int c = 0; c < 5; ++c) {
            Store16(a + 16 * c, GatherChunkOf(&frame, kSplit2si10Plan.chunk[c]), streamA);
            Store16(b + 16 * c, GatherChunkOf(&frame, kSplit2si10Plan.chunk[5 + c]), streamB);
        }
    }
    return done;
}

int Split2siYuv422P16ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* luma = in[0];
    const uint8_t* cb = in[1];
    const uint8_t* cr = in[2];
    uint8_t* dst[2] = {out[0], out[1]};
    // Per 16 pixels: the units Cb Y Cr Y of pixel pairs 0-3 and 4-7, the
    // even units packed for A, the odd ones for B.
    auto storeRun = [&](uint8_t* const* buffers) {
        for (int k = 0; k < 8; ++k) {
            const __m128i cbs = LowTenBits(Load16(cb + 16 * k));
            const __m128i crs = LowTenBits(Load16(cr + 16 * k));
            for (int h = 0; h < 2; ++h) {
                const __m128i chroma = h == 0 ? _mm_unpacklo_epi16(cbs, crs) : _mm_unpackhi_epi16(cbs, crs);
                const __m128i y = LowTenBits(Load16(luma + 32 * k + 16 * h));
                const __m128i units01 = _mm_unpacklo_epi16(chroma, y);
                const __m128i units23 = _mm_unpackhi_epi16(chroma, y);
                StoreChunk(buffers[0] + 20 * k + 10 * h, PackedLsbFirst(_mm_unpacklo_epi64(units01, units23)));
                StoreChunk(buffers[1] + 20 * k + 10 * h, PackedLsbFirst(_mm_unpackhi_epi64(units01, units23)));
            }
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
    const bool streaming = Aligned16(dst);
    int done = 0;
    for (; steps - done >= 2; done += 2, inputs[0] += 30, inputs[1] += 30, dst += 64) {
        for (int c = 0; c < 4; ++c) {
            Store16(dst + 16 * c,
                    Blocks::V210WordsOfLanes(GatherChunkOf(inputs, kMerge2siV210Plan.chunk[c])),
                    streaming);
        }
    }
    return done;
}

int Split2siV210ToUyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    using Lanes = Blocks::Ssse3::Lanes;
    const auto& masks = kSplit2siV210Masks.mask;
    const __m128i fromFirst[2] = {Lanes::Table(masks[0][0]), Lanes::Table(masks[1][0])};
    const __m128i fromSecond[2] = {Lanes::Table(masks[0][1]), Lanes::Table(masks[1][1])};
    const uint8_t* words = in[0];
    int done = 0;
    // A step's 16-byte stores reach one byte into the next step's.
    for (; steps - done >= 2; ++done, words += 32) {
        const __m128i first = Blocks::V210ToGroups(Load16(words));
        const __m128i second = Blocks::V210ToGroups(Load16(words + 16));
        for (int side = 0; side < 2; ++side) {
            Blocks::StoreChunk(out[side] + 15 * done,
                               _mm_or_si128(_mm_shuffle_epi8(first, fromFirst[side]),
                                            _mm_shuffle_epi8(second, fromSecond[side])));
        }
    }
    return done;
}

int Yuv420PairBlocks(const uint8_t* const* in, uint8_t* const* out, int pixels) {
    // The two lines are read one after the other, a run of up to kChunk
    // pixels each, the first line's chroma held meanwhile: reading both at
    // once, block by block, halves the rate at which memory delivers them.
    constexpr int kChunk = 2048;
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    const bool streaming[3] = {Aligned16(out[0]), Aligned16(out[1]), Aligned16(out[2])};
    alignas(16) uint8_t firstChroma[kChunk];
    const int blocks = pixels / 16 * 16;
    for (int chunk = 0; chunk < blocks; chunk += kChunk) {
        const int end = blocks - chunk < kChunk ? blocks : chunk + kChunk;
        for (int r = 0; r < 2; ++r) {
            for (int x = chunk; x < end; x += 16) {
                const __m128i first = Load16(in[r] + 2 * x);
                const __m128i second = Load16(in[r] + 2 * x + 16);
                Store16(out[r] + x,
                        _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8)),
                        streaming[r]);
                const __m128i chroma = _mm_packus_epi16(_mm_and_si128(first, lowBytes),
                                                        _mm_and_si128(second, lowBytes));
                __m128i* held = reinterpret_cast<__m128i*>(firstChroma + (x - chunk));
                if (r == 0) {
                    _mm_store_si128(held, chroma);
                } else {
                    Store16(out[2] + x, _mm_avg_epu8(_mm_load_si128(held), chroma), streaming[2]);
                }
            }
        }
    }
    return blocks;
}

int Uyvy10ToYuv422P16Groups(const uint8_t* const* in, uint8_t* const* out, int groups) {
    const uint8_t* src = in[0];
    const bool streamY = Aligned16(out[0]), streamCb = Aligned16(out[1]),
               streamCr = Aligned16(out[2]);
    int done = 0;
    for (; groups - done >= 8; done += 8, src += 40) {
        // The last two groups are read from byte 24, so that no load passes
        // the block's 40 bytes.
        const __m128i r0 = Samples(Load16(src), kPlanar);
        const __m128i r1 = Samples(Load16(src + 10), kPlanar);
        const __m128i r2 = Samples(Load16(src + 20), kPlanar);
        const __m128i r3 = Samples(Load16(src + 24), kPlanarFrom6);
        Store16(out[0] + 4 * done, _mm_unpacklo_epi64(r0, r1), streamY);
        Store16(out[0] + 4 * done + 16, _mm_unpacklo_epi64(r2, r3), streamY);
        const __m128i chroma01 = _mm_unpackhi_epi32(r0, r1);
        const __m128i chroma23 = _mm_unpackhi_epi32(r2, r3);
        Store16(out[1] + 2 * done, _mm_unpacklo_epi64(chroma01, chroma23), streamCb);
        Store16(out[2] + 2 * done, _mm_unpackhi_epi64(chroma01, chroma23), streamCr);
    }
    return done;
}

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
