// Byte gathers planned at compile time: a block's output, 16 bytes at a
// time, taken with two byte shuffles from windows of its inputs. For the
// vector files of the frame transform only, and file-local there (see
// media/blocks/README.md): everything lies in an anonymous namespace and the
// gather itself is always inlined.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "media/blocks/chunk_stores.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// A 16-byte piece of output gathered with byte shuffles from two 16-byte
// windows of a block's inputs: part p shuffles the window at `offset` of
// input `input` by `mask` (-128 where the byte comes from the other part).
struct GatherPart {
    int input;
    int offset;
    int8_t mask[16];
};

struct GatherChunk {
    GatherPart part[2];
};

template <int kChunks>
struct GatherPlan {
    GatherChunk chunk[kChunks];
};

struct ByteSource {
    int input;
    int index;
};

// The plan of a block whose output byte x comes from map(x), every input
// holding `inputBytes` bytes. A chunk whose bytes do not fit two windows
// stops the compilation (the constant evaluation indexes out of bounds).
template <int kChunks, typename Map>
constexpr GatherPlan<kChunks> MakeGatherPlan(Map map, int inputBytes) {
    GatherPlan<kChunks> plan{};
    for (int c = 0; c < kChunks; ++c) {
        bool placed[16] = {};
        for (int p = 0; p < 2; ++p) {
            GatherPart& part = plan.chunk[c].part[p];
            part.input = -1;
            for (int j = 0; j < 16; ++j) {
                const ByteSource from = map(16 * c + j);
                if (placed[j] || (part.input >= 0 && from.input != part.input)) continue;
                if (part.input < 0 || from.index < part.offset) part.offset = from.index;
                part.input = from.input;
            }
            if (part.input < 0) part = plan.chunk[c].part[0];
            if (part.offset > inputBytes - 16) part.offset = inputBytes - 16;
            for (int j = 0; j < 16; ++j) {
                const ByteSource from = map(16 * c + j);
                const int at = from.index - part.offset;
                const bool here = !placed[j] && from.input == part.input && at >= 0 && at < 16;
                part.mask[j] = static_cast<int8_t>(here ? at : -128);
                placed[j] = placed[j] || here;
            }
        }
        for (bool done : placed) {
            const int outOfBounds[1] = {0};
            (void)outOfBounds[done ? 0 : 1];
        }
    }
    return plan;
}

[[gnu::always_inline]] inline __m128i GatherChunkOf(const uint8_t* const* inputs, const GatherChunk& chunk) {
    __m128i bytes = _mm_setzero_si128();
    for (const GatherPart& part : chunk.part) {
        const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part.mask));
        bytes = _mm_or_si128(bytes, _mm_shuffle_epi8(Blocks::Load16(inputs[part.input] + part.offset), mask));
    }
    return bytes;
}

}  // namespace
}  // namespace Qlx1_0
}  // namespace Znapi
