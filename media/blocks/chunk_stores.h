// Loads and stores of the packed 10-bit blocks, for the vector files of this
// folder, of the frame transform and of the pixel-conversion kernels, and for
// the transform's baseline blocks. A packed output comes in chunks of 10 or 15
// bytes (eight or twelve samples) held in the low bytes of a register; these
// helpers put consecutive chunks into memory.
//
// File-local (media/blocks/README.md): all of it lies in an anonymous
// namespace and every function is always inlined, so each file compiles its
// own copy at its own level, inside its calling block function.
#pragma once

#include <emmintrin.h>

#include <cstddef>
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

// The 64-byte lines of a block's output that it writes with non-temporal
// stores: those that lie wholly inside the output, when the output starts on
// a 16-byte boundary. A line that a streaming store and an ordinary store
// both write is the slow case of these stores: the processor drains its
// partly filled write-combining buffer to memory, then reads the line back
// for the ordinary store. Lines at the ends of the output, which the
// caller's own stores may share, take ordinary stores only.
class StreamedLines {
public:
    StreamedLines() = default;
    StreamedLines(const uint8_t* begin, const uint8_t* end) {
        const auto first = (reinterpret_cast<uintptr_t>(begin) + 63) & ~uintptr_t{63};
        const auto last = reinterpret_cast<uintptr_t>(end) & ~uintptr_t{63};
        if (Aligned16(begin) && first < last) {
            begin_ = first;
            end_ = last;
        }
    }

    // Whether a store of `bytes` bytes (16 or 32) at p may stream: it lies
    // in the streamed lines, on a boundary of its size.
    [[gnu::always_inline]] bool Hold(const uint8_t* p, int bytes) const {
        const auto at = reinterpret_cast<uintptr_t>(p);
        return at >= begin_ && at + bytes <= end_ && (at & (bytes - 1)) == 0;
    }

    // Whether the 16-byte stores of `bytes` bytes from p (a multiple of 16)
    // may all stream: the caller decides once for a run of stores.
    [[gnu::always_inline]] bool HoldAll(const uint8_t* p, int64_t bytes) const {
        const auto at = reinterpret_cast<uintptr_t>(p);
        return at >= begin_ && at + bytes <= end_ && (at & 15) == 0;
    }

private:
    uintptr_t begin_ = 0;
    uintptr_t end_ = 0;
};

// A 16-byte store: non-temporal where the streamed lines hold it.
[[gnu::always_inline]] inline void Store16(uint8_t* p, __m128i v, const StreamedLines& lines) {
    Store16(p, v, lines.Hold(p, 16));
}

// The lines of a loop that writes `bytes` bytes from dst.
[[gnu::always_inline]] inline StreamedLines StreamWithin(const uint8_t* dst, int64_t bytes) {
    return bytes > 0 ? StreamedLines(dst, dst + bytes) : StreamedLines();
}

// Asks for the source bytes that a loop reads kPrefetchDistance bytes on
// from p, for a step that reads kBytes bytes: the processor's own prefetch
// leaves the reads of a frame waiting on memory, about a tenth of the time.
// Prefetches never fault, so they may reach past the line.
constexpr int kPrefetchDistance = 2048;

template <int kBytes>
[[gnu::always_inline]] inline void PrefetchAhead(const uint8_t* p) {
    for (int at = 0; at < kBytes; at += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchDistance + at), _MM_HINT_T0);
    }
}

// Steps of `stepSamples` samples that a loop takes while `room` more samples
// follow each step: the trip count of the block loops below.
[[gnu::always_inline]] inline int64_t StepsWithRoom(int samples, int stepSamples, int room) {
    return samples - room >= stepSamples ? (samples - room) / stepSamples : 0;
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

// The loops of a block function whose output comes in chunks of kChunkBytes
// bytes (10 or 15), in two parts; StageChunkRunsTo writes the runs of
// several outputs at once, storeRun(buffers) taking a buffer for each. First runs of kRun chunks through a small
// buffer that stays in the first-level cache: storeRun(buffer) writes the
// chunks one after another with a plain 16-byte store each (a chunk's spare
// bytes are overwritten by the next chunk, the last one's are never copied),
// and the buffer then goes to dst in whole 16-byte vectors, streamed where
// dst is aligned. Fitting the chunks together in registers instead would
// take more byte shifts than the extra stores and loads cost. Two buffers
// take turns, so that a run's stores have reached the cache before its copy
// reads them back. The runs stream only the whole cache lines that they
// fill (StreamedLines). Then single chunks with exact stores.
//
// A chunk takes `chunkSamples` samples (or pixels) and is converted only
// where `room` more of them follow it, for source loads that reach past the
// chunk. oneChunk() converts a chunk at the sources' current position;
// next(n) moves the sources n chunks on. Each part moves dst past what it
// wrote and returns the samples converted.
template <int kChunkBytes, int kRun, int kOutputs, typename StoreRun, typename Next>
[[gnu::always_inline]] inline int StageChunkRunsTo(uint8_t* (&dst)[kOutputs], int samples, int chunkSamples,
                                                   int room, StoreRun storeRun, Next next) {
    constexpr int kRunBytes = kChunkBytes * kRun;
    static_assert(kRunBytes % 16 == 0, "whole vectors");
    alignas(16) uint8_t buffers[2][kOutputs][kRunBytes + 16];
    const int runSamples = kRun * chunkSamples;
    const int runs = samples >= room ? (samples - room) / runSamples : 0;
    StreamedLines lines[kOutputs] = {};
    for (int o = 0; o < kOutputs; ++o) lines[o] = StreamedLines(dst[o], dst[o] + int64_t{runs} * kRunBytes);
    auto copyOut = [&](uint8_t (&run)[kOutputs][kRunBytes + 16]) {
        for (int o = 0; o < kOutputs; ++o) {
            uint8_t* to = dst[o] - kRunBytes;
            auto piece = [&](int offset) { return _mm_load_si128(reinterpret_cast<const __m128i*>(run[o] + offset)); };
            if (lines[o].HoldAll(to, kRunBytes)) {
                for (int offset = 0; offset < kRunBytes; offset += 16) Store16(to + offset, piece(offset), true);
            } else {
                for (int offset = 0; offset < kRunBytes; offset += 16) Store16(to + offset, piece(offset), lines[o]);
            }
        }
    };
    int done = 0;
    for (int run = 0; samples - done >= runSamples + room; done += runSamples, ++run) {
        uint8_t* staged[kOutputs];
        for (int o = 0; o < kOutputs; ++o) staged[o] = buffers[run & 1][o];
        storeRun(staged);
        next(kRun);
        if (run > 0) copyOut(buffers[(run - 1) & 1]);
        for (uint8_t*& to : dst) to += kRunBytes;
    }
    if (done > 0) copyOut(buffers[(done / runSamples - 1) & 1]);
    return done;
}

// The same for one output: storeRun(buffer).
template <int kChunkBytes, int kRun, typename StoreRun, typename Next>
[[gnu::always_inline]] inline int StageChunkRuns(uint8_t*& dst, int samples, int chunkSamples,
                                                 int room, StoreRun storeRun, Next next) {
    uint8_t* outputs[1] = {dst};
    const int done = StageChunkRunsTo<kChunkBytes, kRun>(
        outputs, samples, chunkSamples, room, [&](uint8_t* const* buffers) { storeRun(buffers[0]); }, next);
    dst = outputs[0];
    return done;
}

// Eight chunks of ten bytes (each in the low bytes of its register, the rest
// zero) as 80 bytes, fitted together in registers: five 16-byte stores,
// streamed where the caller found p aligned (a flag) or within a loop's
// StreamedLines.
template <typename Streaming>
[[gnu::always_inline]] inline void StoreEightChunks10(uint8_t* p, const __m128i chunks[8],
                                                      Streaming streaming) {
    const __m128i* g = chunks;
    Store16(p, _mm_or_si128(g[0], _mm_slli_si128(g[1], 10)), streaming);
    Store16(p + 16,
            _mm_or_si128(_mm_or_si128(_mm_srli_si128(g[1], 6), _mm_slli_si128(g[2], 4)),
                         _mm_slli_si128(g[3], 14)),
            streaming);
    Store16(p + 32, _mm_or_si128(_mm_srli_si128(g[3], 2), _mm_slli_si128(g[4], 8)), streaming);
    Store16(p + 48,
            _mm_or_si128(_mm_or_si128(_mm_srli_si128(g[4], 8), _mm_slli_si128(g[5], 2)),
                         _mm_slli_si128(g[6], 12)),
            streaming);
    Store16(p + 64, _mm_or_si128(_mm_srli_si128(g[6], 4), _mm_slli_si128(g[7], 6)), streaming);
}

// Sixteen chunks of fifteen bytes (each in the low bytes of its register,
// byte 15 zero) as 240 bytes fitted together in registers: vector k is the
// end of chunk k and the start of chunk k + 1, fifteen 16-byte stores. The
// chunks never pass through memory, so no load waits for their stores.
template <size_t... k>
[[gnu::always_inline]] inline void StoreSixteenChunks15(uint8_t* p, const __m128i (&chunks)[16],
                                                        const StreamedLines& limit, std::index_sequence<k...>) {
    (Store16(p + 16 * k,
             _mm_or_si128(_mm_srli_si128(chunks[k], k), _mm_slli_si128(chunks[k + 1], 15 - k)), limit),
     ...);
}

[[gnu::always_inline]] inline void StoreSixteenChunks15(uint8_t* p, const __m128i (&chunks)[16],
                                                        const StreamedLines& limit) {
    StoreSixteenChunks15(p, chunks, limit, std::make_index_sequence<15>{});
}

// An ordinary unaligned store.
[[gnu::always_inline]] inline void Store16(uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// A chunk at p: 16 bytes stored, of which the chunk's own come first.
[[gnu::always_inline]] inline void StoreChunk(uint8_t* p, __m128i chunk) { Store16(p, chunk); }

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

template <int kChunkBytes, int kRun, typename StoreRun, typename OneChunk, typename Next>
[[gnu::always_inline]] inline int WriteChunks(uint8_t* dst, int samples, int chunkSamples,
                                              int room, StoreRun storeRun, OneChunk oneChunk,
                                              Next next) {
    const int runs =
        StageChunkRuns<kChunkBytes, kRun>(dst, samples, chunkSamples, room, storeRun, next);
    return runs + WriteSingleChunks<kChunkBytes>(dst, samples - runs, chunkSamples, room, oneChunk,
                                                 next);
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
