/*
 * Measures memory bandwidth with a copy between two fresh 64-byte-aligned buffers, using aligned
 * 16-byte loads and non-temporal stores, timed by SecondsPerCall.
 */
#include "bench/streaming_copy.h"

#include <emmintrin.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bench/bench_timer.h"

namespace znbench {
namespace {

void StreamingCopy(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i + 16 <= bytes; i += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(src + i)));
    }
    _mm_sfence();
}

}  // namespace

double StreamingCopyRate(double bytes) {
    // Rounds down to a multiple of 64, at least 64: 100 bytes become 64, so the 16-byte copy loop
    // leaves no tail.
    const size_t size = std::max<size_t>(static_cast<size_t>(bytes) / 64 * 64, 64);
    auto* from = static_cast<uint8_t*>(_aligned_malloc(size, 64));
    auto* to = static_cast<uint8_t*>(_aligned_malloc(size, 64));
    std::memset(from, 0x5A, size);
    const double seconds = SecondsPerCall([&] { StreamingCopy(to, from, size); });
    _aligned_free(from);
    _aligned_free(to);
    // Doubled because each byte is read once and written once.
    return 2 * static_cast<double>(size) / seconds;
}

}  // namespace znbench
