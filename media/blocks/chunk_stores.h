// Stores of the packed 10-bit blocks, for the vector files of this folder
// only. A block produces its output in chunks of 10 or 15 bytes (eight or
// twelve samples) held in the low bytes of a register, the bytes above them
// zero; these helpers put consecutive chunks into memory.
//
// Each vector file includes this header and compiles its own copy: all of it
// lies in an anonymous namespace and every function is always inlined, so no
// out-of-line copy built for one instruction set can be picked by the linker
// for another, and the code lands inside the calling block function of the
// file's level.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace Znapi {
namespace Blocks {
namespace {

[[gnu::always_inline]] inline bool Aligned16(const void* p) {
    return (reinterpret_cast<uintptr_t>(p) & 15) == 0;
}

[[gnu::always_inline]] inline __m128i Load16(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

[[gnu::always_inline]] inline __m128i Load8(const uint8_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

[[gnu::always_inline]] inline __m128i Load4(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// Non-temporal where the caller found the line aligned, the same bytes either way.
[[gnu::always_inline]] inline void Store16(uint8_t* p, __m128i v, bool streaming) {
    if (streaming) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
}

// Writes exactly the low `kBytes` bytes of v (5 to 16), with at most two
// overlapping stores.
template <int kBytes>
[[gnu::always_inline]] inline void StoreLowBytes(uint8_t* p, __m128i v) {
    static_assert(kBytes >= 5 && kBytes <= 16, "a chunk of 5 to 16 bytes");
    if constexpr (kBytes == 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    } else if constexpr (kBytes >= 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + kBytes - 8), _mm_srli_si128(v, kBytes - 8));
    } else {
        const int32_t first = _mm_cvtsi128_si32(v);
        const int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(v, kBytes - 4));
        std::memcpy(p, &first, 4);
        std::memcpy(p + kBytes - 4, &last, 4);
    }
}

// Chunk I of a run of chunks that begins at a 16-byte boundary: ORed into the
// vector being filled; each vector that becomes full is handed to `store`.
template <int kChunkBytes, int I, typename Store>
[[gnu::always_inline]] inline void PlaceChunk(uint8_t* dst, __m128i chunk, __m128i& filling, Store& store) {
    constexpr int start = I * kChunkBytes;
    constexpr int vector = start / 16;
    constexpr int offset = start % 16;
    filling = _mm_or_si128(filling, _mm_slli_si128(chunk, offset));
    if constexpr (offset + kChunkBytes >= 16) {
        store(dst + 16 * vector, filling);
        if constexpr (offset + kChunkBytes > 16) {
            filling = _mm_srli_si128(chunk, 16 - offset);
        } else {
            filling = _mm_setzero_si128();
        }
    }
}

template <int kChunkBytes, typename Store, typename Chunk, int... I>
[[gnu::always_inline]] inline void PlaceChunks(uint8_t* dst, Store& store, Chunk& chunk,
                                 std::integer_sequence<int, I...>) {
    __m128i filling = _mm_setzero_si128();
    (PlaceChunk<kChunkBytes, I>(dst, chunk(I), filling, store), ...);
}

// Writes kCount chunks of kChunkBytes bytes, chunk(i) giving chunk i, as
// kCount * kChunkBytes / 16 whole 16-byte vectors through store(address,
// vector): from a 16-byte-aligned dst, a streaming store can take them.
template <int kChunkBytes, int kCount, typename Store, typename Chunk>
[[gnu::always_inline]] inline void WriteChunkVectors(uint8_t* dst, Store store, Chunk chunk) {
    static_assert(kChunkBytes * kCount % 16 == 0, "whole vectors");
    PlaceChunks<kChunkBytes>(dst, store, chunk, std::make_integer_sequence<int, kCount>());
}

struct StreamingStore16 {
    [[gnu::always_inline]] void operator()(uint8_t* p, __m128i v) const {
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    }
};

struct UnalignedStore16 {
    [[gnu::always_inline]] void operator()(uint8_t* p, __m128i v) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
};

// The loops of a block function with a chunked output, in two parts: runs
// of kRun chunks of kChunkBytes bytes, written as whole vectors (streamed
// where dst is 16-byte aligned); then single chunks with exact stores. A
// chunk takes `chunkSamples` samples (or pixels) and is converted only where
// `room` more of them follow it, for source loads that reach past the chunk.
// runChunk(i) converts chunk i of a run, oneChunk() a single chunk, both
// counted from the sources' current position; next(n) moves the sources n
// chunks on. Each moves dst past what it wrote and returns the samples
// converted.
template <int kChunkBytes, int kRun, typename RunChunk, typename Next>
[[gnu::always_inline]] inline int WriteChunkRuns(uint8_t*& dst, int samples, int chunkSamples,
                                                 int room, RunChunk runChunk, Next next) {
    const int runSamples = kRun * chunkSamples;
    int done = 0;
    if (Aligned16(dst)) {
        for (; samples - done >= runSamples + room; done += runSamples) {
            WriteChunkVectors<kChunkBytes, kRun>(dst, StreamingStore16(), runChunk);
            dst += kRun * kChunkBytes;
            next(kRun);
        }
    } else {
        for (; samples - done >= runSamples + room; done += runSamples) {
            WriteChunkVectors<kChunkBytes, kRun>(dst, UnalignedStore16(), runChunk);
            dst += kRun * kChunkBytes;
            next(kRun);
        }
    }
    return done;
}

// The same runs through a small buffer that stays in the first-level cache:
// storeRun(buffer) writes the kRun chunks of a run one after another with a
// plain 16-byte store each (a chunk's spare bytes are overwritten by the
// next chunk, the last one's by nothing that is copied), and the buffer then
// goes to dst in whole 16-byte vectors. Two buffers take turns, so that a
// run's stores have reached the cache before its copy reads them back.
template <int kChunkBytes, int kRun, typename StoreRun, typename Next>
[[gnu::always_inline]] inline int StageChunkRuns(uint8_t*& dst, int samples, int chunkSamples,
                                                 int room, StoreRun storeRun, Next next) {
    constexpr int kRunBytes = kChunkBytes * kRun;
    static_assert(kRunBytes % 16 == 0, "whole vectors");
    alignas(16) uint8_t buffers[2][kRunBytes + 16];
    const bool streaming = Aligned16(dst);
    auto copyOut = [&](const uint8_t* buffer, uint8_t* to) {
        for (int offset = 0; offset < kRunBytes; offset += 16) {
            Store16(to + offset, _mm_load_si128(reinterpret_cast<const __m128i*>(buffer + offset)),
                    streaming);
        }
    };
    const int runSamples = kRun * chunkSamples;
    int done = 0;
    for (int run = 0; samples - done >= runSamples + room; done += runSamples, ++run) {
        storeRun(buffers[run & 1]);
        next(kRun);
        if (run > 0) copyOut(buffers[(run - 1) & 1], dst - kRunBytes);
        dst += kRunBytes;
    }
    if (done > 0) copyOut(buffers[(done / runSamples - 1) & 1], dst - kRunBytes);
    return done;
}

// A chunk at p: 16 bytes stored, of which the chunk's own come first.
[[gnu::always_inline]] inline void StoreChunk(uint8_t* p, __m128i chunk) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chunk);
}

template <int kChunkBytes, typename OneChunk, typename Next>
[[gnu::always_inline]] inline int WriteSingleChunks(uint8_t*& dst, int samples, int chunkSamples,
                                                    int room, OneChunk oneChunk, Next next) {
    int done = 0;
    for (; samples - done >= chunkSamples + room; done += chunkSamples) {
        StoreLowBytes<kChunkBytes>(dst, oneChunk());
        dst += kChunkBytes;
        next(1);
    }
    return done;
}

template <int kChunkBytes, int kRun, typename RunChunk, typename OneChunk, typename Next>
[[gnu::always_inline]] inline int WriteChunks(uint8_t* dst, int samples, int chunkSamples,
                                              int room, RunChunk runChunk, OneChunk oneChunk,
                                              Next next) {
    const int runs =
        WriteChunkRuns<kChunkBytes, kRun>(dst, samples, chunkSamples, room, runChunk, next);
    return runs + WriteSingleChunks<kChunkBytes>(dst, samples - runs, chunkSamples, room, oneChunk,
                                                 next);
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
