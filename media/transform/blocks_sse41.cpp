// Built for SSE4.1 (its name says so; see media/blocks/README.md).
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
using Blocks::InterleaveRunPlaces;
using Blocks::kRunPlaces;
using Blocks::kRunPlacesFrom6;
using Blocks::kStreamOfRunPlace;
using Blocks::TransposeRunPlaces;
using Blocks::PackedLsbFirst;
using Blocks::Samples;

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
            InterleaveRunPlaces(entry[0], entry[1], entry[2], entry[3], full);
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
        InterleaveRunPlaces(Load16(in[0] + 2 * done), Load16(in[1] + 2 * done),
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
        __m128i v[4] = {Samples(Load16(src), kRunPlaces), Samples(Load16(src + 10), kRunPlaces),
                        Samples(Load16(src + 20), kRunPlaces), Samples(Load16(src + 24), kRunPlacesFrom6)};
        TransposeRunPlaces(v);
        for (int j = 0; j < 4; ++j) StoreLowBytes<10>(out[kStreamOfRunPlace[j]] + 5 * done, PackedLsbFirst(v[j]));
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
        TransposeRunPlaces(v);
        for (int j = 0; j < 4; ++j) {
            const int entry = kStreamOfRunPlace[j];
            Store16(out[entry] + 8 * done, v[j], streaming[entry]);
        }
    }
    return done;
}

}  // namespace Sse41
}  // namespace Qlx1_0
}  // namespace Znapi
