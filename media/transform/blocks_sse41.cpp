// Compiled with SSE4.1 enabled: keep every helper here file-local, and use no
// inline function or template from elsewhere (the block stores of
// chunk_stores.h excepted: file-local and always inlined), or the linker
// could hand this file's copy to code that runs on any processor.
#include "media/transform/blocks_sse41.h"

#include <smmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Sse41 {
namespace {

// The shared block stores (always inlined, so this file's code keeps to its
// own functions): non-temporal where the destination allows, with the same
// bytes either way.
using Blocks::Aligned16;
using Blocks::Load16;
using Blocks::Store16;
using Blocks::StoreEightChunks10;
using Blocks::StoreLowBytes;
// The lane moves of the shared lane template.
using Blocks::kSamplesInOrder;
using Blocks::LaneOrder;
using Blocks::PackedLsbFirst;
using Blocks::Samples;

// Samples 0, 4, 1, 5, 2, 6, 3, 7 of two packed groups: the four places of
// each run of four side by side, one 32-bit pair per place; or the same of
// groups that start six bytes in.
constexpr int kByPlaceOrder[8] = {0, 4, 1, 5, 2, 6, 3, 7};
constexpr LaneOrder kByPlace = Blocks::LanesTaking(kByPlaceOrder);
constexpr LaneOrder kByPlaceFrom6 = Blocks::Skipping(kByPlace, 6);

// Four registers of eight samples by place (see kByPlace: pairs of the
// same place), rearranged so that register j holds the eight samples of
// place j in order.
void Transpose(__m128i v[4]) {
    const __m128i places01Low = _mm_unpacklo_epi32(v[0], v[1]);
    const __m128i places23Low = _mm_unpackhi_epi32(v[0], v[1]);
    const __m128i places01High = _mm_unpacklo_epi32(v[2], v[3]);
    const __m128i places23High = _mm_unpackhi_epi32(v[2], v[3]);
    v[0] = _mm_unpacklo_epi64(places01Low, places01High);
    v[1] = _mm_unpackhi_epi64(places01Low, places01High);
    v[2] = _mm_unpacklo_epi64(places23Low, places23High);
    v[3] = _mm_unpackhi_epi64(places23Low, places23High);
}

// The entry that receives place j of every run of four.
constexpr int kEntryOfPlace[4] = {3, 1, 2, 0};

// Eight samples of each entry (a: entry 0 ... d: entry 3) to 32 samples of
// the full line in four registers: d b c a per run.
void InterleaveWords(__m128i a, __m128i b, __m128i c, __m128i d, __m128i out[4]) {
    const __m128i db = _mm_unpacklo_epi16(d, b);
    const __m128i ca = _mm_unpacklo_epi16(c, a);
    const __m128i dbHigh = _mm_unpackhi_epi16(d, b);
    const __m128i caHigh = _mm_unpackhi_epi16(c, a);
    out[0] = _mm_unpacklo_epi32(db, ca);
    out[1] = _mm_unpackhi_epi32(db, ca);
    out[2] = _mm_unpacklo_epi32(dbHigh, caHigh);
    out[3] = _mm_unpackhi_epi32(dbHigh, caHigh);
}

}  // namespace

int InterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const bool streaming = Aligned16(out[0]);
    int done = 0;
    // Four steps (80 bytes of the full line) per block, two at a time; the
    // last 16-byte loads need two more groups of each entry after the block.
    for (; steps - done >= 6; done += 4) {
        __m128i groups[8];
        for (int h = 0; h < 2; ++h) {
            __m128i entry[4];
            for (int k = 0; k < 4; ++k) entry[k] = Samples(Load16(in[k] + 5 * (done + 2 * h)), kSamplesInOrder);
            __m128i full[4];
            InterleaveWords(entry[0], entry[1], entry[2], entry[3], full);
            for (int r = 0; r < 4; ++r) groups[4 * h + r] = PackedLsbFirst(full[r]);
        }
        StoreEightChunks10(out[0] + 20 * done, groups, streaming);
    }
    return done;
}

int InterleaveSamples4Uyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const bool streaming = Aligned16(out[0]);
    int done = 0;
    // 32 samples of the full line per block.
    for (; steps - done >= 8; done += 8) {
        __m128i full[4];
        InterleaveWords(Load16(in[0] + 2 * done), Load16(in[1] + 2 * done),
                        Load16(in[2] + 2 * done), Load16(in[3] + 2 * done), full);
        for (int r = 0; r < 4; ++r) Store16(out[0] + 8 * done + 16 * r, full[r], streaming);
    }
    return done;
}

int DeinterleaveSamples4Uyvy10Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const uint8_t* src = in[0];
    int done = 0;
    // 32 samples (40 bytes) per block; the last pair of groups is read from
    // byte 24, so that no load passes the block.
    for (; steps - done >= 2; done += 2, src += 40) {
        __m128i v[4] = {Samples(Load16(src), kByPlace), Samples(Load16(src + 10), kByPlace),
                        Samples(Load16(src + 20), kByPlace), Samples(Load16(src + 24), kByPlaceFrom6)};
        Transpose(v);
        for (int j = 0; j < 4; ++j) StoreLowBytes<10>(out[kEntryOfPlace[j]] + 5 * done, PackedLsbFirst(v[j]));
    }
    return done;
}

int DeinterleaveSamples4Uyvy16Steps(const uint8_t* const* in, uint8_t* const* out, int steps) {
    const __m128i byPlace = _mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const uint8_t* src = in[0];
    bool streaming[4];
    for (int k = 0; k < 4; ++k) streaming[k] = Aligned16(out[k]);
    int done = 0;
    // 32 samples (64 bytes) per block.
    for (; steps - done >= 2; done += 2, src += 64) {
        __m128i v[4];
        for (int r = 0; r < 4; ++r) v[r] = _mm_shuffle_epi8(Load16(src + 16 * r), byPlace);
        Transpose(v);
        for (int j = 0; j < 4; ++j) {
            const int entry = kEntryOfPlace[j];
            Store16(out[entry] + 8 * done, v[j], streaming[entry]);
        }
    }
    return done;
}

}  // namespace Sse41
}  // namespace Qlx1_0
}  // namespace Znapi
